#include "engine/platform/json_check.h"

#include <cstring>
#include <vector>

namespace eng {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

/// Reads what the quick look is sure of; each reader leaves `p` after what it read.
struct Scanner {
    const char* p;
    const char* end;

    void spaces() {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    }

    // Plain ASCII with the short escapes; a \u escape, a control byte or a byte above 127
    // is left to the parser (surrogate pairs and UTF-8 have rules of their own).
    bool string() {
        ++p;  // the opening quote
        while (p < end) {
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                return true;
            }
            if (c < 0x20 || c >= 0x80) return false;
            if (c == '\\') {
                if (++p == end) return false;
                switch (*p) {
                    case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
                        break;
                    default:
                        return false;
                }
            }
            ++p;
        }
        return false;
    }

    /// `n` digits at least one; false when there are none.
    bool digits(int& n) {
        n = 0;
        while (p < end && digit(*p)) ++p, ++n;
        return n > 0;
    }

    // JSON's number grammar, with at most 20 digits before the exponent and two in it: any
    // such number is a finite double, so no parser could find it out of range.
    bool number() {
        if (*p == '-') ++p;
        if (p == end) return false;
        int before = 0, fraction = 0, exponent = 0;
        if (*p == '0') {
            ++p;
            before = 1;
        } else if (!digits(before)) {
            return false;
        }
        if (p < end && *p == '.') {
            ++p;
            if (!digits(fraction)) return false;
        }
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < end && (*p == '+' || *p == '-')) ++p;
            if (!digits(exponent)) return false;
        }
        return before + fraction <= 20 && exponent <= 2;
    }

    bool word(const char* w) {
        const size_t n = std::strlen(w);
        if (static_cast<size_t>(end - p) < n || std::memcmp(p, w, n) != 0) return false;
        p += n;
        return true;
    }
};

}  // namespace

bool surelyJson(std::string_view text) {
    Scanner s{text.data(), text.data() + text.size()};
    std::vector<char> open;  // the closing bracket of each container we are in
    enum class Want { Value, Key, After } want = Want::Value;
    for (;;) {
        s.spaces();
        if (want == Want::After) {
            if (open.empty()) return s.p == s.end;
            if (s.p == s.end) return false;
            if (*s.p == ',') {
                ++s.p;
                want = open.back() == '}' ? Want::Key : Want::Value;
            } else if (*s.p == open.back()) {
                ++s.p;
                open.pop_back();
            } else {
                return false;
            }
            continue;
        }
        if (s.p == s.end) return false;
        if (want == Want::Key) {
            if (*s.p != '"' || !s.string()) return false;
            s.spaces();
            if (s.p == s.end || *s.p != ':') return false;
            ++s.p;
            want = Want::Value;
            continue;
        }
        // A value.
        const char c = *s.p;
        if (c == '{' || c == '[') {
            ++s.p;
            s.spaces();
            const char close = c == '{' ? '}' : ']';
            if (s.p < s.end && *s.p == close) {
                ++s.p;
                want = Want::After;
            } else {
                open.push_back(close);
                want = c == '{' ? Want::Key : Want::Value;
            }
            continue;
        }
        bool ok;
        if (c == '"') ok = s.string();
        else if (c == '-' || digit(c)) ok = s.number();
        else if (c == 't') ok = s.word("true");
        else if (c == 'f') ok = s.word("false");
        else if (c == 'n') ok = s.word("null");
        else ok = false;
        if (!ok) return false;
        want = Want::After;
    }
}

}  // namespace eng
