#pragma once
#include "core/util/FileChooser.h"

namespace orvex::cli {

// The file choosers on the command line: a command takes the path from its arguments and sets it
// here before it runs the core command; without one the chooser counts as cancelled.
class ArgumentFileChooser : public FileChooser {
public:
    void setPath(std::string path) { m_path = std::move(path); }
    std::optional<std::string> openFile(const FileChoice&) override { return m_path; }
    std::optional<std::string> saveFile(const FileChoice&) override { return m_path; }

private:
    std::optional<std::string> m_path;
};

} // namespace orvex::cli
