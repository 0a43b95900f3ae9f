#include "screens/ScreenRegistrations.h"

#include "gui/ScreenAutopilot.h"
#include "screens/bank/BankItemLayout.h"
#include "screens/bank/BankScreens.h"
#include "screens/bank/BankScrollView.h"
#include "screens/bank/PackItemLayout.h"
#include "screens/side/SideScreens.h"
#include "screens/side/SideScrollViews.h"
#include "screens/store/StoreRows.h"
#include "screens/store/StoreScene.h"
#include "screens/store/StoreScrollViews.h"

namespace zl {

void registerStoreScreens() {
    StoreScene::registerClass();
    BoostsScrollView::registerClass();
    MonsterScrollView::registerClass();
    UpgradesScrollView::registerClass();
    BoostItemLayout::registerClass();
    MonsterItemLayout::registerClass();
    UpgradeItemLayout::registerClass();
}

void registerBankScreens() {
    BankLayer::registerClass();
    BuyCurrencyLayer::registerClass();
    BankScrollView::registerClass();
    BankItemLayout::registerClass();
    PackItemLayout::registerClass();
}

void registerSideScreens() {
    AboutScene::registerClass();
    HelpScene::registerClass();
    FreeCoinScene::registerClass();
    HelpJumpScene::registerClass();
    HelpUsingItemsScene::registerClass();
    HelpWatchOutScene::registerClass();
    AboutScrollView::registerClass();
    HelpScrollView::registerClass();
    FreeCoinsScrollView::registerClass();
    MoreGamesScrollView::registerClass();
    AboutItemLayout::registerClass();
    HelpItemLayout::registerClass();
    FreeCoinItemLayout::registerClass();
    MoreGamesSlot::registerClass();
}



void addStoreAutopilotChoosers() {
    // The store: the cheapest thing it can afford and does not own, a character it just
    // bought selected, then play.
    ScreenAutopilot::add("StoreScene", [](Node* shown) {
        auto* store = dynamic_cast<StoreScene*>(shown);
        return store ? store->autopilotChoice() : std::string();
    });
    // Real money is not the autopilot's to spend: it leaves the bank and the short-of-currency
    // dialog, and closes the side screens and the help over a run.
    for (const char* screen : {"BankLayer", "BuyCurrencyLayer", "AboutScene", "HelpScene", "FreeCoinScene",
                               "gui-help-jump", "help-using-items", "help-watch-out"})
        ScreenAutopilot::add(screen, [](Node*) { return std::string("close"); });
}

}  // namespace zl
