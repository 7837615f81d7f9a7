#pragma once
#include "core/util/StringTable.h"

#include <QString>

#include <string>
#include <string_view>
#include <utility>

namespace orvex {

inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A text of the active table as a QString.
inline QString uiText(const StringTable& texts, std::string_view key) {
    return toQString(texts.text(key));
}
inline QString uiText(const StringTable& texts, int number) {
    return toQString(texts.text(number));
}

// A command's status-bar prompt and tool tip: the numbered text of the command, prompt before
// "\n", tool tip after it. Both empty when the table has no text for the command.
inline std::pair<QString, QString> commandPrompt(const StringTable& texts, int id) {
    std::string key = std::to_string(id);
    if (!texts.has(key))
        return {};
    QString text = toQString(texts.text(key));
    qsizetype nl = text.indexOf(u'\n');
    if (nl < 0)
        return {text, QString()};
    return {text.left(nl), text.mid(nl + 1)};
}

} // namespace orvex
