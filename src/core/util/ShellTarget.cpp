/*
 * Decides what text may be handed to the shell. Blanks and tabs around the text are removed, and
 * text with a line break is refused. A URL passes only with an allowed scheme, and text without a
 * scheme passes only when the caller's exists callback accepts it as a path.
 */
#include "core/util/ShellTarget.h"

#include <array>

namespace orvex {

namespace {
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
// The scheme of a URL ("http" of "http://..."), lower case; empty for text without one. One
// letter before ':' is a drive letter.
std::string schemeOf(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon < 2 || !isAsciiLetter(text.front()))
        return {};
    std::string scheme;
    for (char c : text.substr(0, colon)) {
        // A character outside the scheme alphabet means there is no scheme, so the text goes on as
        // a path.
        if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return {};
        scheme += lower(c);
    }
    return scheme;
}
} // namespace

std::optional<ShellTarget> shellTarget(std::string_view text, const std::function<bool(const std::string&)>& exists) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty() || text.find_first_of("\r\n") != std::string_view::npos)
        return std::nullopt;
    const std::string scheme = schemeOf(text);
    if (!scheme.empty()) {
        static constexpr std::array<std::string_view, 4> kAllowed = {"http", "https", "ftp", "mailto"};
        for (std::string_view allowed : kAllowed)
            if (scheme == allowed)
                return ShellTarget{ShellTarget::Url, std::string(text)};
        // Any other scheme is refused without asking whether it exists.
        return std::nullopt;
    }
    std::string path(text);
    // The trimmed text is what the callback checks and what the target carries.
    if (!exists(path))
        return std::nullopt;
    return ShellTarget{ShellTarget::Path, std::move(path)};
}

} // namespace orvex
