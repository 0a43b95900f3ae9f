/*
 * Turns a bought product's id into a numeric revenue code and sends it, or a numbered usage event,
 * to the current bridge, tracing each event that goes out.
 */
#include "bridge/Analytics.h"

#include <utility>

#include "bridge/PlatformBridge.h"
#include "bridge/PlatformTrace.h"

namespace zl {

std::optional<int> Analytics::revenueCodeFor(const std::string& productId) {
    static const std::pair<const char*, int> codes[] = {
        {"com.wexo1.zl2.gems1", 0},  {"com.wexo1.zl2.gems2", 1},  {"com.wexo1.zl2.gems3", 2},
        {"com.wexo1.zl2.gems4", 3},  {"com.wexo1.zl2.gems5", 4},  {"com.wexo1.zl2.gems6", 5},
        {"com.wexo1.zl2.gems7", 6},  {"com.wexo1.zl2.coins1", 7}, {"com.wexo1.zl2.coins2", 8},
        {"com.wexo1.zl2.coins3", 9}, {"com.wexo1.zl2.coins4", 10},
        {"com.wexo1.zorblift2.adventurekit", 103}, {"com.wexo1.zorblift2.coindoubler", 104},
    };
    // The whole id must match exactly, including its prefix; "com.wexo1.zl2.coins1" gives 7.
    for (const auto& [id, code] : codes)
        if (productId == id) return code;
    // An empty optional marks an unknown product, because 0 is itself a valid code (gems1).
    return std::nullopt;
}

void Analytics::trackRevenueEventAll(const std::string& productId) {
    const std::optional<int> code = revenueCodeFor(productId);
    // Returns before the trace, so an unknown product leaves no record and never reaches the
    // platform.
    if (!code) return;
    platform_trace::call("trackRevenueEventAll", *code);
    PlatformBridge::current().trackRevenueEventAll(*code);
}

void Analytics::trackCustomEvent(int number) {
    platform_trace::call("trackCustomEvent", number);
    PlatformBridge::current().trackCustomEvent(number);
}

}  // namespace zl
