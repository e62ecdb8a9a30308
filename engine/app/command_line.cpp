#include "engine/app/command_line.h"

namespace eng {

CommandLine& CommandLine::flag(const std::string& name, const std::string& help) {
    declared_.push_back({name, "", help});
    return *this;
}

CommandLine& CommandLine::option(const std::string& name, const std::string& valueName,
                                 const std::string& help) {
    declared_.push_back({name, valueName, help});
    return *this;
}

bool CommandLine::parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string inlineValue;
        bool hasInline = false;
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
            values_[arg] = "";
        } else if (hasInline) {
            values_[arg] = inlineValue;
        } else if (i + 1 < argc) {
            values_[arg] = argv[++i];
        } else {
            error = arg + " needs " + found->valueName;
            return false;
        }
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
        if (left.size() < 26) left.resize(26, ' ');
        u += left + " " + s.help + "\n";
    }
    return u;
}

}  // namespace eng
