#pragma once
#include <string>
#include <vector>

namespace orvex {

// A console program's arguments and output as UTF-8, the core's texts. On Windows the arguments
// come from the wide command line (the narrow one is in the system's code page and would lose
// every character outside it) and the console shows UTF-8; elsewhere both are UTF-8 already.
class Console {
public:
    Console(int argc, char** argv);
    int argc() const { return static_cast<int>(m_pointers.size()) - 1; }
    // The arguments, the program's name first, followed by a null pointer.
    char** argv() { return m_pointers.data(); }

private:
    std::vector<std::string> m_arguments;
    std::vector<char*> m_pointers;
};

} // namespace orvex
