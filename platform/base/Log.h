// The engine log: one line per event worth telling, printf-style, to stderr and the trace.
// Tests capture lines with LogCapture to check that a failure was reported exactly once.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zl {

/// Writes one line (no trailing newline needed) to the engine log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Writes one already formatted line.
void logLine(const std::string& line);

/// Collects every log line written while it lives (nested captures all see each line).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    /// Number of captured lines containing `fragment`.
    size_t count(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void logLine(const std::string& line);
    std::vector<std::string> lines_;
};

/// Silences stderr echo of log lines (the trace and captures still get them).
void setLogEcho(bool echo);

}  // namespace zl
