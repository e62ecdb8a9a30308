#pragma once
/// Command-line options: flags and options with one value, declared before parsing so
/// that an unknown option is an error with the usage text. Every number an option takes
/// is read by one of the strict readers below, which refuse what is not wholly a number
/// of the range asked for and say so naming the option.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The whole text as a finite decimal number ("1.5", "-2", "1e3"); no spaces, no
/// "inf", "nan" or hexadecimal.
std::optional<double> toFinite(std::string_view text);
/// The whole text as a whole decimal number that fits the type.
std::optional<int64_t> toWhole(std::string_view text);
std::optional<uint64_t> toUnsigned(std::string_view text);

class CommandLine {
  public:
    CommandLine& flag(const std::string& name, const std::string& help);
    CommandLine& option(const std::string& name, const std::string& valueName,
                        const std::string& help);
    /// Marks declared options as ones that only look at a run or say where things are
    /// (a report, a folder to read from), never changing what the run does: a replay takes
    /// them from the viewer's command line, and a recording leaves them out.
    CommandLine& viewing(std::initializer_list<const char*> names);
    bool isViewing(const std::string& name) const;
    /// Marks declared options that run a tool instead of the game (a check, an export of
    /// files): no recording holds them, and a replay that does is refused.
    CommandLine& tools(std::initializer_list<const char*> names);
    bool isTool(const std::string& name) const;

    /// Text the usage ends with, after the options (commands of their own, say).
    CommandLine& closing(std::string text);

    /// False with `error` set for an unknown option, a missing or an empty value.
    bool parse(int argc, const char* const* argv, std::string& error);
    bool has(const std::string& name) const { return values_.count(name) > 0; }
    std::string value(const std::string& name, const std::string& fallback = "") const;
    std::string usage(const std::string& program) const;
    /// The options given, as command-line words ("--level", "3", "--pvp"), in the order
    /// they were declared; `keep` chooses the options.
    template <class Keep>
    std::vector<std::string> words(Keep keep) const {
        std::vector<std::string> out;
        for (const Declared& d : declared_)
            if (has(d.name) && keep(d.name)) {
                out.push_back(d.name);
                if (!d.valueName.empty()) out.push_back(value(d.name));
            }
        return out;
    }

    // Typed values. Each leaves `out` alone when the option is absent and returns false
    // with `error` ("--frames takes a whole number from 0 to 10, not \"x\"") when its
    // value is not one of the range.
    bool whole(const std::string& name, int64_t min, int64_t max, int64_t& out,
               std::string& error) const;
    /// Any value of the type (seeds).
    bool whole(const std::string& name, uint64_t& out, std::string& error) const;
    bool number(const std::string& name, double min, double max, double& out,
                std::string& error) const;
    /// "WxH", each side a whole number from `min` to `max`.
    bool size(const std::string& name, int min, int max, int& w, int& h, std::string& error) const;

    /// "" when at most one of the options was given, otherwise the error naming them.
    std::string conflict(std::initializer_list<const char*> names) const;
    /// "" when `name` is absent or `needed` is given, otherwise the error naming both.
    std::string needs(const std::string& name, const std::string& needed) const;

  private:
    struct Declared {
        std::string name, valueName, help;
        bool viewing = false, tool = false;
    };
    CommandLine& mark(std::initializer_list<const char*> names, bool Declared::*role);
    bool is(const std::string& name, bool Declared::*role) const;
    std::vector<Declared> declared_;
    std::map<std::string, std::string> values_;
    std::string closing_;
};

}  // namespace eng
