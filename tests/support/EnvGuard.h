#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace orvex::test {

// Sets an environment variable for the life of the object (the process's PATH, for example).
class EnvGuard {
public:
    EnvGuard(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
#ifdef _WIN32
        _putenv_s(name, value.c_str());
#else
        setenv(name, value.c_str(), 1);
#endif
    }
    ~EnvGuard() {
#ifdef _WIN32
        _putenv_s(m_name, m_old ? m_old->c_str() : "");
#else
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
#endif
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace orvex::test
