/*
 * Splits a prize's table text into identifier and amount.
 */
#include "goods/LuckyBoxPrize.h"

#include <cstdlib>

#include "platform/base/RefPtr.h"

namespace zl {

LuckyBoxPrize* LuckyBoxPrize::create(const std::string& text) {
    return createAutoreleased<LuckyBoxPrize>([&](LuckyBoxPrize& p) { return p.initFromString(text); });
}

bool LuckyBoxPrize::initFromString(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        identifier_ = text;
        amount_ = 1;
    } else {
        // The first colon splits: "coin:50" gives "coin" and 50. atoi yields 0 when no number
        // follows, so "coin:" has the amount 0, not 1.
        identifier_ = text.substr(0, colon);
        amount_ = std::atoi(text.c_str() + colon + 1);
    }
    return true;
}

}  // namespace zl
