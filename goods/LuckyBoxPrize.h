// LuckyBoxPrize: one prize of a pay table: what is given, how much, and the game (pay table)
// it was drawn from. Written in a table as "<identifier>" or "<identifier>:<amount>".
#pragma once

#include <string>

#include "platform/base/Ref.h"

namespace zl {

/// A prize a lucky box can give.
class LuckyBoxPrize : public Ref {
public:
    /// A new autoreleased prize read from its table text.
    static LuckyBoxPrize* create(const std::string& text);

    /// "<identifier>:<amount>" gives that amount; without ":" the amount is 1.
    bool initFromString(const std::string& text);

    const std::string& getIdentifier() const { return identifier_; }
    int getAmount() const { return amount_; }
    /// The game identifier of the pay table the prize was last drawn from.
    const std::string& getGame() const { return game_; }
    void setGame(const std::string& game) { game_ = game; }

private:
    std::string identifier_;
    int amount_ = 1;
    std::string game_;
};

}  // namespace zl
