// GoodsLaunch: the goods' part of launch: the inventory is read, then the store facade made
// the products' delegate.
#pragma once

namespace zl {

/// Initialises the inventory, then the store.
void startGoods();
/// Makes startGoods the application's goods launch step.
void installGoodsLaunchStep();

}  // namespace zl
