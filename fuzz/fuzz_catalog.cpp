// The catalog's JSON files: the input's first byte picks which of the four files it replaces
// (the others come from the pack), then the catalog is built and every product asked what it
// costs and whether it can be bought, as the store screens do.
#include <cstdio>

#include "fuzz/FuzzSupport.h"
#include "platform/base/Array.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "goods/VGSInAppPurchaseStatus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const files[] = {"sku.json", "deliverable.json", "currency.json", "category.json"};
    zl::fuzz::setUp();
    if (size == 0) return 0;
    static int written = -1;  // the scratch copy in place from the last input
    const int which = data[0] % 4;
    if (written >= 0 && written != which) std::remove((zl::fuzz::scratchDirectory() + files[written]).c_str());
    zl::fuzz::writeInput(files[which], data + 1, size - 1);
    written = which;
    zl::VGSInAppPurchaseCatalog::purgeSharedCatalog();
    zl::VGSInventory::releaseInventory();
    zl::VGSInventory::initializeInventory();
    zl::VGSInAppPurchaseCatalog* catalog = zl::VGSInAppPurchaseCatalog::sharedCatalog();
    for (const zl::RefPtr<zl::Ref>& item : *catalog->getInAppPurchases()) {
        auto* product = dynamic_cast<zl::VGSInAppPurchase*>(item.get());
        if (!product) continue;
        zl::VGSInAppPurchaseStatus status{};
        product->isPurchasable(status);
        product->formattedPrice();
        product->getItemIdentifier();
    }
    catalog->getInAppPurchasesByCategoryOfCharacter();
    catalog->getNonconsumableItems();
    zl::VGSInAppPurchaseCatalog::purgeSharedCatalog();
    zl::fuzz::endInput();
    return 0;
}
