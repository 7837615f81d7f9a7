#include "gui/widgets/Cp932LimitValidator.h"

#include "core/util/Codec.h"

namespace orvex {

// Checks the whole text on every change and ignores the cursor position. A character outside
// CP932, or too many bytes, makes it Invalid.
QValidator::State Cp932LimitValidator::validate(QString& input, int&) const {
    const std::string text = input.toStdString();
    if (firstCharacterOutsideCp932(text))
        return Invalid;
    return cp932Length(text) <= m_limit ? Acceptable : Invalid;
}

} // namespace orvex
