// The engine log: one line per event worth telling, printf-style, to stderr and the trace.
// Every line has a level. Debug lines are diagnostics that may come every frame (the tilt
// force's zero-force lines): they go to the trace and to captures always, and to stderr only
// when the log is verbose (the program's --verbose). Every other line also goes to stderr.
// Tests capture lines with LogCapture to check that a failure was reported exactly once.
// Main thread only (the background writer hands its lines to the main thread).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zl {

/// How much a log line matters.
enum class LogLevel {
    Debug,    ///< diagnostics, possibly every frame: stderr only when verbose
    Info,     ///< what happened and is worth telling (a file recovered, a fallback taken)
    Warning,  ///< something is wrong and was stepped around
    Error,    ///< something failed
};

/// Writes one line (no trailing newline needed) to the engine log, at the Info level.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Writes one debug line (see above).
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Writes one already formatted line at `level`.
void logLine(const std::string& line, LogLevel level = LogLevel::Info);
/// The level's name in the trace ("debug", "info", "warning", "error").
const char* toString(LogLevel level);

/// Collects every log line written while it lives, debug lines too (nested captures all see
/// each line).
class LogCapture {
public:
    /// Captures every line from `least` up (debug lines too by default).
    explicit LogCapture(LogLevel least = LogLevel::Debug);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    /// Number of captured lines containing `fragment`.
    size_t count(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void logLine(const std::string& line, LogLevel level);
    std::vector<std::string> lines_;
    LogLevel least_;
};

/// Silences stderr echo of log lines (the trace and captures still get them).
void setLogEcho(bool echo);
/// Lets debug lines through to stderr as well (the trace and captures always get them).
void setLogVerbose(bool verbose);
/// True when a debug line would reach stderr.
bool isLogVerbose();

}  // namespace zl
