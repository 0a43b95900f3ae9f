// The item identifiers and category names the game itself names. Everything else a player can
// own comes from the catalog files; these are the ones code refers to directly.
#pragma once

namespace zl::goods {

// Currencies and the items every new player holds.
inline constexpr char kCoins[] = "com.fernwick.zorblift2.coins";
inline constexpr char kGems[] = "com.fernwick.zorblift2.gems";
inline constexpr char kDefaultCharacter[] = "com.fernwick.zorblift2.char.zadeziv";
inline constexpr int kStartingCoins = 500;
inline constexpr int kStartingGems = 5;

// Items with a meaning of their own.
inline constexpr char kCoinDoubler[] = "com.fernwick.zorblift2.coindoubler";
inline constexpr char kScoreMultiplier[] = "com.fernwick.zorblift2.score-multiplier";
inline constexpr char kLuckyBox[] = "com.fernwick.zorblift2.luckybox";
inline constexpr char kSuperLuckyBox[] = "com.fernwick.zorblift2.superluckybox";
inline constexpr char kLuckyBoxGame[] = "com.fernwick.zorblift2.luckybox.game";
inline constexpr char kGuiPackage[] = "com.fernwick.zorblift2.gui";

// Category names the game queries.
inline constexpr char kCategoryCharacters[] = "Characters";
inline constexpr char kCategoryPowerups[] = "Powerups";
inline constexpr char kCategoryBoosts[] = "Boosts";
inline constexpr char kCategoryItemPacks[] = "Item Packs";
inline constexpr char kCategoryMissionTasks[] = "Mission Tasks";
inline constexpr char kCategoryIAP[] = "IAP";

// Custom parameters of products that the game reads.
inline constexpr char kParamHidden[] = "hidden";
inline constexpr char kParamSaleOnly[] = "sale_only";
inline constexpr char kParamSecret[] = "secret";
inline constexpr char kParamAutopurchase[] = "autopurchase";
inline constexpr char kParamItemPack[] = "item_pack";
inline constexpr char kGrantPrefix[] = "grant:";

}  // namespace zl::goods
