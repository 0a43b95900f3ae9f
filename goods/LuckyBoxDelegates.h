// The questions the lucky-box tables ask about the player: whether a game is still worth
// playing, and whether a prize can still be received for a wager. LuckyBox answers both.
#pragma once

#include <string>

namespace zl {

/// Answers for the root game table.
class LuckyBoxGameTableDelegate {
public:
    virtual ~LuckyBoxGameTableDelegate() = default;
    /// Whether `item` is still worth receiving, so that games requiring it can be played.
    virtual bool canPlayGame(const std::string& item) = 0;
};

/// Answers for a pay table.
class LuckyBoxPayTableDelegate {
public:
    virtual ~LuckyBoxPayTableDelegate() = default;
    /// Whether `prize` can still be received when wagering `wager`.
    virtual bool canWagerOnSku(const std::string& prize, const std::string& wager) = 0;
};

}  // namespace zl
