/*
 * Turns printf-style calls into finished lines and hands them to stderr, the live captures and the
 * trace. The variadic functions format through logFormatted, which passes its result to logLine,
 * where each destination has its own filter: the echo and verbose switches govern stderr, a
 * capture compares levels, and the trace takes every line while it is open.
 */
#include "platform/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "platform/base/String.h"
#include "platform/base/Trace.h"

namespace zl {

namespace {
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
bool& echo() {
    static bool on = true;
    return on;
}
bool& verbose() {
    static bool on = false;
    return on;
}

// Formats and writes one line; `args` is consumed.
void logFormatted(LogLevel level, const char* format, va_list args) {
    char stackBuffer[512];
    // The first pass consumes the copy, which leaves args intact for a second pass when the text
    // does not fit. A text of 511 characters still fits with its terminator; one of 600 resizes
    // the line to 600 and is formatted again, the extra byte being the string's own terminator. A
    // formatting error leaves the line empty, and it is still logged.
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    std::string line;
    if (needed >= 0 && static_cast<size_t>(needed) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(needed));
    } else if (needed > 0) {
        line.resize(static_cast<size_t>(needed));
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    while (!line.empty() && line.back() == '\n') line.pop_back();
    logLine(line, level);
}

}  // namespace

void setLogEcho(bool on) { echo() = on; }
void setLogVerbose(bool on) { verbose() = on; }
bool isLogVerbose() { return verbose(); }

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void logLine(const std::string& line, LogLevel level) {
    if (echo() && (level != LogLevel::Debug || verbose())) std::fprintf(stderr, "%s\n", line.c_str());
    for (LogCapture* c : captures())
        if (level >= c->least_) c->lines_.push_back(line);
    Trace& trace = Trace::shared();
    if (trace.isOpen()) trace.record("log", {{"text", line}, {"level", std::string(toString(level))}});
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(LogLevel::Info, format, args);
    va_end(args);
}

// The early return tests each destination logLine writes to; one added there but not here would
// miss debug lines.
void logDebug(const char* format, ...) {
    // Nobody would see it: skip the formatting, so that a per-frame line costs nothing.
    if (!(echo() && verbose()) && captures().empty() && !Trace::shared().isOpen()) return;
    va_list args;
    va_start(args, format);
    logFormatted(LogLevel::Debug, format, args);
    va_end(args);
}

LogCapture::LogCapture(LogLevel least) : least_(least) { captures().push_back(this); }
// Removes itself by value, so captures may end in any order.
LogCapture::~LogCapture() {
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

size_t LogCapture::count(const std::string& fragment) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
        [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

}  // namespace zl
