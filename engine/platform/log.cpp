/*
 * Sends each line to stderr or to the innermost live capture; captures form a stack linked through
 * `outer_`, with `g_capture` at its top.
 */
#include "engine/platform/log.h"

#include <cstdio>

namespace eng::log {

namespace {
LogCapture* g_capture = nullptr;
bool g_infoToStderr = true;
}  // namespace

void setInfoToStderr(bool on) { g_infoToStderr = on; }

void write(Level level, std::string_view text) {
    bool toStderr = level == Level::Error || g_infoToStderr;
    if (g_capture) {
        g_capture->lines_.push_back({level, std::string(text)});
        // Overrides the choice above: a quiet capture holds back errors too, and an echoing one
        // prints info even after setInfoToStderr(false).
        toStderr = g_capture->echo_;
    }
    if (toStderr) {
        // The length is passed because a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s%.*s\n", level == Level::Error ? "error: " : "",
                     static_cast<int>(text.size()), text.data());
    }
}

void info(std::string_view text) { write(Level::Info, text); }
void error(std::string_view text) { write(Level::Error, text); }

LogCapture::LogCapture(bool echo) : echo_(echo), outer_(g_capture) { g_capture = this; }
// Captures must end in reverse order of creation, or `g_capture` could be left pointing at a
// destroyed one.
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

bool LogCapture::containsError(std::string_view fragment) const {
    for (const Line& l : lines_)
        if (l.level == Level::Error && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: the line "aa" adds 1 for "a".
int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (const Line& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace eng::log
