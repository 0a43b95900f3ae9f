// PlatformTrace: the "platform" trace kind, one record for every call into the platform side
// ("call") and every callback out of it ("callback"), with the method name and its argument.
#pragma once

#include <string>

namespace zl::platform_trace {

/// Records a call into the platform side.
void call(const char* method);
void call(const char* method, const std::string& argument);
void call(const char* method, long long argument);
/// Records a callback from the platform side.
void callback(const char* method);
void callback(const char* method, const std::string& argument);
void callback(const char* method, long long argument);

}  // namespace zl::platform_trace
