// Trace: a JSON Lines record of what happened in a run, one object per line, each with the
// frame number and a kind ("notification", "log", and the kinds later modules add).
// Recording is a no-op until a file is opened, so it costs nothing in ordinary runs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zl {

/// One value of a trace field.
using TraceValue = std::variant<std::string, long long, double, bool>;
using TraceField = std::pair<const char*, TraceValue>;

/// The process's trace writer.
class Trace {
public:
    static Trace& shared();

    /// Starts writing to `path` (truncating it); false when the file cannot be opened.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    /// The frame number stamped on every record from now on.
    void setFrame(uint64_t frame) { frame_ = frame; }
    uint64_t frame() const { return frame_; }

    /// Writes {"frame":…, "kind":kind, fields…} as one line.
    void record(const char* kind, std::initializer_list<TraceField> fields);
    void record(const char* kind, const std::vector<TraceField>& fields);

    /// JSON string escaping (quotes included).
    static std::string quote(const std::string& text);

private:
    Trace() = default;
    ~Trace();
    template <class It>
    void write(const char* kind, It first, It last);

    std::FILE* file_ = nullptr;
    uint64_t frame_ = 0;
};

}  // namespace zl
