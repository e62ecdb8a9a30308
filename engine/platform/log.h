#pragma once
/// The debug log: two levels, lines written as the game's own texts. Output goes to
/// stderr unless a capture is installed; tests read lines through `LogCapture`.
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Info, Error };

struct Line {
    Level level;
    std::string text;
};

void info(std::string_view text);
void error(std::string_view text);

/// While alive, records every line (and keeps stderr quiet unless `echo` is set).
/// Captures nest: the innermost one receives the lines.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    /// True when a line of this level contains `fragment`.
    bool contains(std::string_view fragment) const;
    bool containsError(std::string_view fragment) const;
    /// How many lines contain `fragment`.
    int count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void write(Level, std::string_view);
    std::vector<Line> lines_;
    bool echo_;
    LogCapture* outer_;
};

/// When false, info lines are not written to stderr (errors always are). Default true.
void setInfoToStderr(bool on);

void write(Level level, std::string_view text);

}  // namespace eng::log
