#include "screens/ScreenRegistrations.h"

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

}  // namespace zl
