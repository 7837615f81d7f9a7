#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// What the shell's "open" is given, after its refusal rules: a web or mail address (http, https,
// ftp, mailto) goes to the default handler; anything without such a scheme is a path of a
// program, document or folder that must exist. Blank text, a missing path and any other scheme
// ("file:", "javascript:", a registered protocol handler) are refused. A drive letter ("C:") is
// no scheme.
struct ShellTarget {
    enum Kind { Path, Url };
    Kind kind;
    std::string text; // blanks around it removed
};

std::optional<ShellTarget> shellTarget(std::string_view text, const std::function<bool(const std::string&)>& exists);

} // namespace orvex
