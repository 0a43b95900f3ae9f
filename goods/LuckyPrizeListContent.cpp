/*
 * Looks up layout names in the shared catalog and builds an image path or a label from the product
 * found, returning nothing for an empty or unknown name.
 */
#include "goods/LuckyPrizeListContent.h"

#include <cctype>

#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"

namespace zl {

std::optional<std::string> LuckyPrizeListContent::storeImageForNode(const std::string& nodeName) {
    if (nodeName.empty()) return std::nullopt;
    VGSInAppPurchase* product = VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(nodeName);
    if (!product) return std::nullopt;
    return product->storePayloadPath() + "/" + product->getItemIdentifier() + ".png";
}

std::optional<std::string> LuckyPrizeListContent::labelTextForKey(const std::string& key) {
    if (key.empty()) return std::nullopt;
    VGSInAppPurchase* product = VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(key);
    if (!product) return std::nullopt;
    std::string title = product->getTitle();
    // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes,
    // hence the cast.
    for (char& c : title) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Compared after lowering, so "Gem" becomes "gems"; only the whole title counts, and "gem
    // pack" stays as it is.
    if (title == "gem" || title == "coin") title += 's';
    return title;
}

}  // namespace zl
