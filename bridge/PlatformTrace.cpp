/*
 * Writes each crossing of the platform boundary to the shared trace as a "platform" event, with a
 * direction of "call" for requests going out and "callback" for those coming in.
 */
#include "bridge/PlatformTrace.h"

#include "platform/base/Trace.h"

namespace zl::platform_trace {

namespace {
void record(const char* direction, const char* method) {
    Trace::shared().record("platform", {{"direction", std::string(direction)}, {"method", std::string(method)}});
}
// Keeps the argument's own type, so numbers are recorded as numbers and text as text. The public
// overloads narrow it to a string or a long long; an int widens to the latter.
template <class T>
void record(const char* direction, const char* method, T argument) {
    Trace::shared().record("platform", {{"direction", std::string(direction)}, {"method", std::string(method)}, {"argument", argument}});
}
}  // namespace

void call(const char* method) { record("call", method); }
void call(const char* method, const std::string& argument) { record("call", method, argument); }
void call(const char* method, long long argument) { record("call", method, argument); }
void callback(const char* method) { record("callback", method); }
void callback(const char* method, const std::string& argument) { record("callback", method, argument); }
void callback(const char* method, long long argument) { record("callback", method, argument); }

}  // namespace zl::platform_trace
