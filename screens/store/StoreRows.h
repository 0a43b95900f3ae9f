// The rows of the store's three lists, each a copy of its list's template layout:
//   BoostItemLayout    a boost, a lucky box, a mission-task skip or the coin doubler
//   MonsterItemLayout  a character: unlock with coins or gems, select for the next run
//   UpgradeItemLayout  a power-up's levels 1 to 7: buy the next level
// Rows pay and give by themselves (the wallet down by the price, the item up by the
// quantity), then announce the purchase as the store facade does. A row's buttons are named
// after the row's item ("button-buy:<item>"), so that taps, replays and the autopilot reach
// exactly one row; rows still tell their buttons apart by object.
#pragma once

#include <string>
#include <vector>

#include "goods/VGSInAppPurchase.h"
#include "gui/ObjFromName.h"
#include "gui/QLBGUILayout.h"
#include "platform/base/RefPtr.h"

namespace zl {

class VGSInAppPurchase;

/// What a row asks of the store scene.
class StoreRowDelegate {
public:
    virtual ~StoreRowDelegate() = default;
    /// The player is short of `currencyIdentifier`: the buy-currency screen.
    virtual void rowNeedsCurrency(const std::string& currencyIdentifier) = 0;
    /// A character row became the selected character.
    virtual void characterSelected(const std::string& itemIdentifier) {}
    /// The prize list of a lucky box.
    virtual void showPrizes(VGSInAppPurchase* product) {}
    /// A real-money purchase was asked of the platform store: the blocker shows.
    virtual void showContactingAppStore(VGSInAppPurchase* product) {}
};

/// What the rows share: the product, the lock setting, click routing and paying.
class StoreRowLayout : public QLBGUILayout {
public:
    /// Copies `source` into this row (made with new and init), then looks up its nodes.
    void copyFrom(const QLBGUILayout* source, QLBGUILoadLayoutDelegate* delegate);
    void setDelegate(StoreRowDelegate* delegate) { delegate_ = delegate; }
    VGSInAppPurchase* getProduct() const { return product_.get(); }
    /// The row's item identifier (what buying it gives).
    std::string itemIdentifier() const;
    /// The product the row would sell now (null when nothing: owned, maxed, secret).
    virtual VGSInAppPurchase* productOnSale() const { return product_.get(); }
    /// The name of the button that buys the row's product now ("" when none).
    virtual std::string buyButtonName() const = 0;
    /// Handles a click on one of this row's buttons (`name` is the button's base name).
    virtual void onRowButton(const std::string& name) = 0;
    virtual void redraw() = 0;
    /// Scale 1.3 over 0.3 s and back.
    void bounce();

    void onEnter() override;
    void onExit() override;

protected:
    /// The settings bool that locks this kind of row ("boostbutton", ...).
    virtual const char* lockKey() const = 0;
    /// Names the row's buttons after its item (see the header comment).
    void nameButtons(std::initializer_list<const char*> baseNames);
    /// Pays `price` of `currency` and gives `product`'s deliverable when the wallet holds
    /// enough (true), else traces "short" and opens the buy-currency screen (false).
    bool payAndGive(VGSInAppPurchase* product, const std::string& currency, int price);

    RefPtr<VGSInAppPurchase> product_;
    StoreRowDelegate* delegate_ = nullptr;  // the scene, which outlives its rows' screen time
    std::vector<std::string> buttonBases_;
};

/// A boosts-list row.
class BoostItemLayout : public StoreRowLayout {
public:
    ZL_REGISTRABLE_CLASS(BoostItemLayout)
    enum class Kind { Boost, LuckyBox, Skip, CoinDoubler };

    void setProduct(VGSInAppPurchase* product);
    Kind getKind() const { return kind_; }
    VGSInAppPurchase* productOnSale() const override;
    std::string buyButtonName() const override;
    void onRowButton(const std::string& name) override;
    void redraw() override;
    /// Slides the row out to the right by `distance` points in 0.2 s.
    void slideOut(float distance);

protected:
    const char* lockKey() const override { return "boostbutton"; }
    QLBGUILayout* newLayoutOfSameKind() const override { return new BoostItemLayout(); }

private:
    void buy();
    Kind kind_ = Kind::Boost;
};

/// A characters-list row.
class MonsterItemLayout : public StoreRowLayout {
public:
    ZL_REGISTRABLE_CLASS(MonsterItemLayout)

    void setProduct(VGSInAppPurchase* product);
    bool isSecret() const;
    bool isOwned() const;
    bool isSelected() const;
    VGSInAppPurchase* productOnSale() const override;
    std::string buyButtonName() const override;
    std::string selectButtonName() const;
    void onRowButton(const std::string& name) override;
    void redraw() override;
    /// Buys the character with its own currency (nothing for a secret or owned one).
    void unlock();
    /// Makes it the selected character; nothing when it already is or is not owned.
    void selectCharacter();
    /// The portrait frame "monster_<title>.png" ("monster_secret.png" for a locked secret).
    std::string portraitFrame() const;

protected:
    const char* lockKey() const override { return "monsterbutton"; }
    QLBGUILayout* newLayoutOfSameKind() const override { return new MonsterItemLayout(); }
};

/// An upgrades-list row: one power-up and its level products.
class UpgradeItemLayout : public StoreRowLayout {
public:
    ZL_REGISTRABLE_CLASS(UpgradeItemLayout)
    static constexpr int kMaxLevel = 7;

    void setLevels(std::vector<RefPtr<VGSInAppPurchase>> levels);
    /// "powerup.magnet": the item identifier without the game prefix and the level digit.
    const std::string& getPowerupName() const { return name_; }
    /// The level record's key: the name followed by "1".
    std::string levelKey() const { return name_ + "1"; }
    /// The current level (the record's last digit; 1 when there is no record).
    int currentLevel() const;
    /// Writes level 1 when the record is missing.
    void seedLevelRecord() const;
    VGSInAppPurchase* productOnSale() const override;
    std::string buyButtonName() const override;
    void onRowButton(const std::string& name) override;
    void redraw() override;
    /// Buys the next level when there is one.
    void buyNextLevel();

protected:
    const char* lockKey() const override { return "upgradebutton"; }
    QLBGUILayout* newLayoutOfSameKind() const override { return new UpgradeItemLayout(); }

private:
    std::vector<RefPtr<VGSInAppPurchase>> levels_;
    std::string name_;
};

/// The custom usage event of buying a power-up level ("Magnet" at 200 coins: 73), 0 for none.
int upgradePurchaseEvent(const std::string& title, int cost);
/// Lower case without white space ("Double Score" → "doublescore").
std::string compactName(const std::string& text);

}  // namespace zl
