/*
 * Turns trace records into single JSON lines and appends them to the open file. Both record
 * overloads pass their range to write, which stamps the current frame, quotes the keys and has
 * encode turn each value into JSON.
 */
#include "platform/base/Trace.h"

#include <cmath>

namespace zl {

Trace& Trace::shared() {
    static Trace trace;
    return trace;
}

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path) {
    // Closes an earlier trace first, so reopening neither leaks its handle nor loses its buffered
    // lines.
    close();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

std::string Trace::quote(const std::string& text) {
    std::string out = "\"";
    // Reading bytes as unsigned keeps those of UTF-8 sequences, 0x80 and above, out of the control
    // range below, so they pass through unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

namespace {
std::string encode(const TraceValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return Trace::quote(*s);
    if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    // double is the one alternative left here; a type added to TraceValue needs its own branch
    // above, or std::get throws.
    const double d = std::get<double>(v);
    // JSON has no spelling for NaN or infinity.
    if (!std::isfinite(d)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", d);
    return buf;
}
}  // namespace

// The template can stay in the source file because both of its uses, the record overloads, are
// here too.
template <class It>
void Trace::write(const char* kind, It first, It last) {
    if (!file_) return;
    std::string line = "{\"frame\":" + std::to_string(frame_) + ",\"kind\":" + quote(kind);
    for (It it = first; it != last; ++it) {
        line += ',';
        line += quote(it->first);
        line += ':';
        line += encode(it->second);
    }
    line += "}\n";
    std::fwrite(line.data(), 1, line.size(), file_);
}

void Trace::record(const char* kind, std::initializer_list<TraceField> fields) {
    write(kind, fields.begin(), fields.end());
}

void Trace::record(const char* kind, const std::vector<TraceField>& fields) {
    write(kind, fields.begin(), fields.end());
}

}  // namespace zl
