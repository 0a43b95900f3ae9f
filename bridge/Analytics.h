// Analytics: usage and revenue events sent to the platform's analytics class.
#pragma once

#include <optional>
#include <string>

namespace zl {

/// Analytics calls (static operations).
class Analytics {
public:
    /// Sends the revenue code of a bought platform product; nothing for an unknown product.
    static void trackRevenueEventAll(const std::string& productId);
    /// Sends a numbered usage event.
    static void trackCustomEvent(int number);
    /// The revenue code of a platform product: gems1..7 -> 0..6, coins1..4 -> 7..10, the
    /// adventure kit 103, the coin doubler 104; nothing for any other.
    static std::optional<int> revenueCodeFor(const std::string& productId);
};

}  // namespace zl
