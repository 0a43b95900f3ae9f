// StoreScene: where coins and gems are spent between runs. Three tabs (boosts, characters,
// upgrades), each a list of rows; badges count what can be bought now; play starts the next
// run, home goes back to the main menu, bank opens the bank. It reacts to purchase results:
// the contacting-the-store blocker, the buy-currency screen when short, the lucky-box flow
// after buying a lucky box, the push dialog after an adventure kit.
#pragma once

#include <array>
#include <string>

#include "gui/ObjFromName.h"
#include "gui/QLBTouchBlocker.h"
#include "screens/side/LayoutScene.h"
#include "screens/store/StoreRows.h"

namespace zl {

class StoreScrollView;
class QLBTouchBlocker;

/// The store screen.
class StoreScene : public LayoutScene, public StoreRowDelegate {
public:
    ZL_REGISTRABLE_CLASS(StoreScene)
    enum Tab : int { kBoosts = 0, kMonsters = 1, kUpgrades = 2 };
    /// The custom usage events of opening each tab.
    static constexpr int kTabEvents[3] = {69, 67, 68};

    static StoreScene* create();
    bool init() override;
    void onEnter() override;
    const char* screenName() const override { return "StoreScene"; }
    void QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) override;

    int getTab() const { return tab_; }
    /// Shows `tab` (sends its event unless it is already shown), then updates the badges.
    void showTab(int tab, bool sendEvent = true);
    /// The list of a tab (null when the layout lacks it).
    StoreScrollView* list(int tab) const { return lists_[tab]; }
    /// The badge count of a tab: its rows that can be bought now.
    int badgeCount(int tab) const;
    void updateBadges();

    void showContactingAppStore(VGSInAppPurchase* product) override;
    void hideContactingAppStore();
    bool isContactingAppStore() const;
    /// Pushes the lucky-box screens when they exist.
    void openLuckyBoxFlow();
    bool isPushDialogShown() const;

    // Row delegate.
    void rowNeedsCurrency(const std::string& currencyIdentifier) override;
    void characterSelected(const std::string& itemIdentifier) override;

    /// The reactions to "QLBOFXInAppPurchaseSucceeded" / "QLBOFXInAppPurchaseFailed".
    void onPurchaseSucceeded(VGSInAppPurchase* product);
    void onPurchaseFailed(VGSInAppPurchase* product, int status);
    /// The message shown for a failure status ("" for none).
    static std::string failureMessage(int status);

    /// What a player on autopilot taps now: the cheapest thing in sight it can afford and does
    /// not own (its tab first; rows scrolled out of the list's window are not seen), then a
    /// character it just bought, then "play".
    std::string autopilotChoice();

protected:
    void onButton(const std::string& buttonName, Ref* button) override;

private:
    void play();
    void goHome();
    void showAdventureKit();

    int tab_ = kBoosts;
    std::array<StoreScrollView*, 3> lists_{};  // kept in items_
    RefPtr<QLBTouchBlocker> blocker_;
    RefPtr<Node> pushDialog_;
    std::string boughtCharacter_;  // bought in this visit, not yet selected
    bool autopilotBought_ = false;  // the autopilot has bought its one thing of this visit
};

}  // namespace zl
