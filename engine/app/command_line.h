#pragma once
/// Command-line options: flags and options with one value, declared before parsing so
/// that an unknown option is an error with the usage text.
#include <map>
#include <string>
#include <vector>

namespace eng {

class CommandLine {
  public:
    CommandLine& flag(const std::string& name, const std::string& help);
    CommandLine& option(const std::string& name, const std::string& valueName,
                        const std::string& help);

    /// False with `error` set for an unknown option or a missing value.
    bool parse(int argc, const char* const* argv, std::string& error);
    bool has(const std::string& name) const { return values_.count(name) > 0; }
    std::string value(const std::string& name, const std::string& fallback = "") const;
    std::string usage(const std::string& program) const;

  private:
    struct Declared {
        std::string name, valueName, help;
    };
    std::vector<Declared> declared_;
    std::map<std::string, std::string> values_;
};

}  // namespace eng
