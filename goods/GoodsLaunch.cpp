/*
 * Installing runs nothing by itself: the application is handed a function pointer, and startGoods
 * does the work once called.
 */
#include "goods/GoodsLaunch.h"

#include "app/GameApplication.h"
#include "goods/VGSInventory.h"
#include "goods/VGSStore.h"

namespace zl {

void startGoods() {
    VGSInventory::initializeInventory();
    VGSStore::initializeStore();
}

void installGoodsLaunchStep() { GameApplication::setGoodsStep(&startGoods); }

}  // namespace zl
