#include "gui/widgets/Cp932LimitValidator.h"

#include "core/util/Codec.h"

namespace orvex {

QValidator::State Cp932LimitValidator::validate(QString& input, int&) const {
    return cp932Length(input.toStdString()) <= m_limit ? Acceptable : Invalid;
}

} // namespace orvex
