/*
 * Turns the program's argument words into a table of option texts, then reads numbers and sizes
 * out of it on request. Options are declared first, since parsing looks up each word among the
 * declarations and stops at the first one it can't accept. Parsing checks only that a value is
 * present; its form and range are checked later, when a typed reader is called for that option.
 * Those readers share strict converters that return nothing unless the whole text is a number.
 */
#include "engine/app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

// The conversion stops at the first character that doesn't fit, so success alone is not enough:
// "12x" reads as 12 with ptr left on the "x", and the comparison with end refuses it. A number too
// large for T comes back through ec.
template <class T>
std::optional<T> fromChars(std::string_view text) {
    T v{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// Used for the bounds in error messages: %g drops trailing zeros, so 0.5 shows as "0.5" where
// std::to_string would give "0.500000". It keeps six significant digits, so 1000000 shows as
// "1e+06".
std::string shortest(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

std::optional<double> toFinite(std::string_view text) {
    // from_chars also reads "inf" and "nan"; neither is a number of ours.
    std::optional<double> v = fromChars<double>(text);
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<int64_t> toWhole(std::string_view text) {
    return fromChars<int64_t>(text);
}

// A minus sign is not part of an unsigned number for from_chars, so "-1" is refused rather than
// wrapped round to a huge value.
std::optional<uint64_t> toUnsigned(std::string_view text) {
    return fromChars<uint64_t>(text);
}

CommandLine& CommandLine::flag(const std::string& name, const std::string& help) {
    declared_.push_back({name, "", help});
    return *this;
}

CommandLine& CommandLine::option(const std::string& name, const std::string& valueName,
                                 const std::string& help) {
    declared_.push_back({name, valueName, help});
    return *this;
}

// The role is a pointer to the bool member to set, which lets both kinds of mark share this loop.
// Names not declared yet are passed over silently, so marking has to come after the flag() and
// option() calls it refers to.
CommandLine& CommandLine::mark(std::initializer_list<const char*> names, bool Declared::*role) {
    for (const char* n : names)
        for (Declared& d : declared_)
            if (d.name == n) d.*role = true;
    return *this;
}

bool CommandLine::is(const std::string& name, bool Declared::*role) const {
    for (const Declared& d : declared_)
        if (d.name == name) return d.*role;
    return false;
}

CommandLine& CommandLine::viewing(std::initializer_list<const char*> names) {
    return mark(names, &Declared::viewing);
}

bool CommandLine::isViewing(const std::string& name) const {
    return is(name, &Declared::viewing);
}

CommandLine& CommandLine::tools(std::initializer_list<const char*> names) {
    return mark(names, &Declared::tool);
}

bool CommandLine::isTool(const std::string& name) const {
    return is(name, &Declared::tool);
}

bool CommandLine::parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string inlineValue;
        bool hasInline = false;
        // Splits at the first '=' only: "--set=a=b" gives the name "--set" and the value "a=b".
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        const Declared* found = nullptr;
        for (const Declared& s : declared_)
            if (s.name == arg) found = &s;
        if (!found) {
            error = "unknown option " + arg;
            return false;
        }
        if (found->valueName.empty()) {
            if (hasInline) {
                error = arg + " takes no value";
                return false;
            }
            // The empty text is just a placeholder: has() looks for the key, so its presence is
            // what says the flag was given.
            values_[arg] = "";
            continue;
        }
        if (!hasInline && i + 1 >= argc) {
            error = arg + " needs " + found->valueName;
            return false;
        }
        // The next word is taken as the value whatever it looks like, even with leading dashes, so
        // negative numbers work. Advancing i keeps it from being read as an option itself.
        std::string v = hasInline ? inlineValue : argv[++i];
        // An empty value would read as the option left out ("--data-dir ''" would keep
        // the user folder): refuse it.
        if (v.empty()) {
            error = arg + " needs " + found->valueName + ", not an empty value";
            return false;
        }
        // A repeated option overwrites its earlier value, so the last one on the command line
        // wins.
        values_[arg] = std::move(v);
    }
    return true;
}

std::string CommandLine::value(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

std::string CommandLine::usage(const std::string& program) const {
    std::string u = "usage: " + program + " [options]\n";
    for (const Declared& s : declared_) {
        std::string left = "  " + s.name + (s.valueName.empty() ? "" : " " + s.valueName);
        // Pads the left column to 26 characters so the help texts line up; a longer name and value
        // are kept whole and push their help to the right.
        if (left.size() < 26) left.resize(26, ' ');
        u += left + " " + s.help + "\n";
    }
    return u + closing_;
}

CommandLine& CommandLine::closing(std::string text) {
    closing_ = std::move(text);
    return *this;
}

bool CommandLine::whole(const std::string& name, int64_t min, int64_t max, int64_t& out,
                        std::string& error) const {
    if (!has(name)) return true;
    const std::string text = value(name);
    const std::optional<int64_t> v = toWhole(text);
    if (!v || *v < min || *v > max) {
        error = name + " takes a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not \"" + text + "\"";
        return false;
    }
    out = *v;
    return true;
}

bool CommandLine::whole(const std::string& name, uint64_t& out, std::string& error) const {
    if (!has(name)) return true;
    const std::string text = value(name);
    const std::optional<uint64_t> v = toUnsigned(text);
    if (!v) {
        error = name + " takes a whole number from 0 to " + std::to_string(UINT64_MAX) +
                ", not \"" + text + "\"";
        return false;
    }
    out = *v;
    return true;
}

bool CommandLine::number(const std::string& name, double min, double max, double& out,
                         std::string& error) const {
    if (!has(name)) return true;
    const std::string text = value(name);
    const std::optional<double> v = toFinite(text);
    // toFinite has already turned away NaN, which would slip through here because both comparisons
    // are false for it.
    if (!v || *v < min || *v > max) {
        error = name + " takes a number from " + shortest(min) + " to " + shortest(max) +
                ", not \"" + text + "\"";
        return false;
    }
    out = *v;
    return true;
}

bool CommandLine::size(const std::string& name, int min, int max, int& w, int& h,
                       std::string& error) const {
    if (!has(name)) return true;
    const std::string text = value(name);
    const size_t x = text.find('x');
    const std::optional<int64_t> a = toWhole(std::string_view(text).substr(0, x));
    // Without an 'x', x + 1 would wrap to 0 and the whole text would be read as the height too, so
    // that case gives no value. "1280x720" splits into 1280 and 720, while "1x2x3" fails because
    // "2x3" is not a whole number.
    const std::optional<int64_t> b =
        x == std::string::npos ? std::nullopt : toWhole(std::string_view(text).substr(x + 1));
    if (!a || !b || *a < min || *a > max || *b < min || *b > max) {
        error = name + " takes WIDTHxHEIGHT, each a whole number from " + std::to_string(min) +
                " to " + std::to_string(max) + ", not \"" + text + "\"";
        return false;
    }
    // Both sides lie between two int bounds by now, so the narrowing loses nothing; w and h are
    // set together or not at all.
    w = static_cast<int>(*a);
    h = static_cast<int>(*b);
    return true;
}

std::string CommandLine::conflict(std::initializer_list<const char*> names) const {
    std::vector<std::string> given;
    for (const char* n : names)
        if (has(n)) given.emplace_back(n);
    if (given.size() < 2) return "";
    std::string list;
    // Joins the names as a sentence would: two give "a and b", three give "a, b and c".
    for (size_t i = 0; i < given.size(); ++i)
        list += (i == 0 ? "" : i + 1 == given.size() ? " and " : ", ") + given[i];
    return list + " cannot be used together";
}

std::string CommandLine::needs(const std::string& name, const std::string& needed) const {
    if (!has(name) || has(needed)) return "";
    return name + " works only with " + needed;
}

}  // namespace eng
