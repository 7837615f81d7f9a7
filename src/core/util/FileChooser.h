#pragma once
#include <optional>
#include <string>
#include <vector>

namespace orvex {

// One entry of a chooser's file-type list: the text the operator reads and its pattern.
struct FileTypeFilter {
    std::string description; // e.g. "All(*.*)"
    std::string pattern;     // e.g. "*.*"
};

// What a file chooser opens with.
struct FileChoice {
    std::string folder;                  // shown first; empty: the chooser's own choice
    std::vector<FileTypeFilter> filters; // the file types offered, the first one chosen; a name saved
                                         // without an extension gets the chosen type's ("*.cfg": ".cfg")
    std::string fileName;                // the name proposed (saving); empty for none
};

// The system's file-open and file-save choosers. Paths are UTF-8 and full; nothing when the
// operator cancels. The GUI shows the real choosers, orvex-cli takes the path from its
// arguments, tests answer from a script.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual std::optional<std::string> openFile(const FileChoice& choice) = 0;
    virtual std::optional<std::string> saveFile(const FileChoice& choice) = 0;
};

} // namespace orvex
