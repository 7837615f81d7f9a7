#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvex {

// An INI file held as its bytes, edited the way the Windows profile functions edit it: sections
// and keys match without regard to ASCII case and to blanks around them, the first matching
// section and the first matching key count, and everything the edit does not own (other sections,
// other keys, comments, blank lines, line endings, a byte-order mark, non-ASCII bytes) stays byte
// for byte as it was.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string content) : m_content(std::move(content)) {}

    // Sets one value. An existing key keeps its own spelling and the blanks around its '='; a new
    // key goes after the last non-blank line of its section; a new section is appended at the end.
    // False, and nothing changed, for names or values that would break the line structure (line
    // breaks, a '=' in the key, a ']' in the section, an empty key or section).
    bool setValue(std::string_view section, std::string_view key, std::string_view value);

    // The value of a key, blanks around it removed and one pair of enclosing double quotes taken off.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    const std::string& content() const { return m_content; }

private:
    std::string m_content;
};

// Line ending used for a file that has none yet: CRLF on Windows, LF elsewhere.
std::string_view defaultIniLineEnding();

// Whose file an INI edit writes: Orvex's own files are replaced atomically (writeFileAtomically);
// other software's files are rewritten in place (writeFileInPlace), keeping their owner, group and
// mode, and working where the file is writable but its folder is not.
enum class IniFileOwner { Orvex, OtherSoftware };

// Sets one value in an INI file, creating the file when absent (its folder must exist).
bool writeIniValue(const std::filesystem::path& path, std::string_view section, std::string_view key,
                   std::string_view value, IniFileOwner owner = IniFileOwner::Orvex);
// Sets several values of one section, in the order given, with a single write of the file.
bool writeIniValues(const std::filesystem::path& path, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& values,
                    IniFileOwner owner = IniFileOwner::Orvex);
// Reads one value of an INI file; nothing when the file, section or key is absent.
std::optional<std::string> readIniValue(const std::filesystem::path& path, std::string_view section,
                                        std::string_view key);

} // namespace orvex
