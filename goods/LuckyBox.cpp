/*
 * Opens lucky boxes: one wager item is spent and a drawn prize goes into the inventory. The
 * catalog item kLuckyBoxGame leads to a configuration, read on first use, that names the root
 * table, the wagers and the category marking a prize as a further game. placeBet(wager) gets a
 * game from the root table, draws from that game's pay table, and draws again while the prize is
 * itself a game. Parsed tables stay in tables_ with this object as their delegate; canPlayGame and
 * canWagerOnSku answer whether an item still has something to offer.
 */
#include "goods/LuckyBox.h"

#include "goods/GoodsIdentifiers.h"
#include "goods/LuckyBoxGameTable.h"
#include "goods/LuckyBoxPayTable.h"
#include "goods/LuckyBoxPrize.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/Random48.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"

namespace zl {

namespace {

/// A prize that leads to another game this many times in one opening is a loop in the tables.
constexpr int kMaxGameChain = 16;

RefPtr<LuckyBox>& sharedSlot() {
    static RefPtr<LuckyBox> box;
    return box;
}

// The test and the random source live outside the instance, so they stay installed across
// purgeSharedInstance().
LuckyBox::ItemMaxedTest& maxedTest() {
    static LuckyBox::ItemMaxedTest test;
    return test;
}

LuckyBox::RandomSource& randomSource() {
    static LuckyBox::RandomSource source;
    return source;
}

double drawUniform() {
    if (const auto& source = randomSource()) return source();
    return Random48::shared().drand48();
}

}  // namespace

LuckyBox::LuckyBox() : wagers_(RefPtr<Array>::adopt(new Array())), tables_(RefPtr<Dictionary>::adopt(new Dictionary())) {}

LuckyBox* LuckyBox::sharedInstance() {
    if (!sharedSlot()) sharedSlot() = RefPtr<LuckyBox>::adopt(new LuckyBox());
    return sharedSlot().get();
}

// The next sharedInstance() call makes a new box with nothing loaded, so configuration and tables
// are then read afresh.
void LuckyBox::purgeSharedInstance() { sharedSlot().reset(); }

void LuckyBox::setItemMaxedTest(ItemMaxedTest test) { maxedTest() = std::move(test); }
// An empty source brings Random48 back. A source must not return 0 for ever, because placeBet
// repeats the draw until it gets another value.
void LuckyBox::setRandomSource(RandomSource source) { randomSource() = std::move(source); }

// An installed test replaces the inventory's answer entirely. The two have opposite senses: the
// test says "maxed", the inventory "can have more".
bool LuckyBox::isItemMaxed(const std::string& identifier) {
    if (const auto& test = maxedTest()) return test(identifier);
    return !VGSInventory::canHaveMore(identifier);
}

// --- Configuration -----------------------------------------------------------------------------

void LuckyBox::loadConfig() {
    if (configLoaded_) return;
    // Set before anything is read, so a failed load is logged once and not tried again; the names
    // stay empty and getTable() then returns null.
    configLoaded_ = true;
    VGSInAppPurchase* game = VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(goods::kLuckyBoxGame);
    if (!game) {
        log("LuckyBox: the catalog has no item %s, so there is no lucky-box configuration", goods::kLuckyBoxGame);
        return;
    }
    const std::string path = game->relativePayloadPathForFile(kConfigFile);
    Dictionary* config = Dictionary::createWithContentsOfFile(path);
    if (!config) {
        log("LuckyBox: %s is missing or unreadable; no lucky box can be opened", path.c_str());
        return;
    }
    rootTable_ = config->valueForKey("root-game-table")->text();
    gameCategory_ = config->valueForKey("game-category")->text();
    // Entries that are not strings are dropped here. The static_casts to String in the wager loops
    // rely on that.
    if (Array* wagers = config->arrayForKey("wager-skus"))
        for (const auto& w : *wagers)
            if (auto* s = dynamic_cast<String*>(w.get())) wagers_->addObject(String::create(s->text()));
}

const std::string& LuckyBox::rootTable() {
    loadConfig();
    return rootTable_;
}

Array* LuckyBox::wagerIdentifiers() {
    loadConfig();
    return wagers_.get();
}

const std::string& LuckyBox::gameCategory() {
    loadConfig();
    return gameCategory_;
}

// --- Tables ------------------------------------------------------------------------------------

std::string LuckyBox::readTableText(const std::string& item, const std::string& fileName, std::string* fullPath) {
    VGSInAppPurchase* product = VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(item);
    if (!product) return {};
    FileSystem& fs = FileSystem::shared();
    const std::string path = fs.fullPathForFilename(product->relativePayloadPathForFile(fileName));
    if (!fs.isFileExist(path)) {
        log("LuckyBox: table %s is missing", path.c_str());
        return {};
    }
    // Written only when the file exists. Callers treat an empty result as no table, whether the
    // product, the file or its content is missing.
    if (fullPath) *fullPath = path;
    return fs.getStringFromFile(path);
}

LuckyBoxGameTable* LuckyBox::getTable() {
    const std::string& name = rootTable();
    if (name.empty()) return nullptr;
    if (auto* cached = tables_->objectForKeyAs<LuckyBoxGameTable>(name)) return cached;
    std::string path;
    const std::string text = readTableText(goods::kLuckyBoxGame, name, &path);
    // A failure is not cached, so a later call looks for the file again.
    if (text.empty()) return nullptr;
    LuckyBoxGameTable* table = LuckyBoxGameTable::create(text, path);
    table->setDelegate(this);
    tables_->setObject(table, name);
    return table;
}

LuckyBoxPayTable* LuckyBox::getGameFromSku(const std::string& game) {
    if (game.empty()) return nullptr;
    if (auto* cached = tables_->objectForKeyAs<LuckyBoxPayTable>(game)) return cached;
    if (!VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(game)) return nullptr;
    std::string path;
    // The table lies in the game product's own payload and is named after its identifier: game
    // "a.b" reads "a.b.csv".
    const std::string text = readTableText(game, game + ".csv", &path);
    if (text.empty()) return nullptr;
    LuckyBoxPayTable* table = LuckyBoxPayTable::create(text, path);
    table->setDelegate(this);
    tables_->setObject(table, game);
    return table;
}

VGSInAppPurchase* LuckyBox::gameProduct(const std::string& identifier) {
    VGSInAppPurchase* product = VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(identifier);
    // Without the check for an empty category, products with no category would pass as games when
    // the configuration failed to load.
    if (!product || gameCategory().empty() || product->getCategory() != gameCategory()) return nullptr;
    return product;
}

// --- Wagers ------------------------------------------------------------------------------------

std::string LuckyBox::getFirstAvailableWager() {
    // The order in the configuration decides which owned wager is used first. With none owned the
    // result is empty, which placeBet refuses.
    for (const auto& w : *wagerIdentifiers()) {
        const std::string& wager = static_cast<String*>(w.get())->text();
        if (VGSInventory::numberOfItem(wager) >= 1) return wager;
    }
    return {};
}

int LuckyBox::getWagerCountFromIventoryByIdentifier(const std::string& wager) { return VGSInventory::numberOfItem(wager); }

int LuckyBox::getAllWagerCount() {
    int total = 0;
    for (const auto& w : *wagerIdentifiers()) total += VGSInventory::numberOfItem(static_cast<String*>(w.get())->text());
    return total;
}

void LuckyBox::addWagerToInventory(const std::string& wager) { VGSInventory::modifyGameItem(wager, 1); }
void LuckyBox::removeWagerFromInventory(const std::string& wager) { VGSInventory::modifyGameItem(wager, -1); }

// --- Delegate answers --------------------------------------------------------------------------

bool LuckyBox::canPlayGame(const std::string& item) { return !isItemMaxed(item); }

bool LuckyBox::canWagerOnSku(const std::string& prize, const std::string& wager) {
    std::set<std::string> visiting;
    return canWagerOnSku(prize, wager, visiting);
}

bool LuckyBox::canWagerOnSku(const std::string& prize, const std::string& wager, std::set<std::string>& visiting) {
    // A plain item can be won until it is maxed. A game whose table cannot be read is judged the
    // same way, as if it were an item.
    if (!gameProduct(prize)) return !isItemMaxed(prize);
    LuckyBoxPayTable* table = getGameFromSku(prize);
    if (!table) return !isItemMaxed(prize);
    // A game whose prizes lead back to itself offers nothing new along that path.
    if (!visiting.insert(prize).second) return false;
    // One winnable prize is enough to make the game worth offering; a wager with no entries in the
    // table leaves this false.
    bool any = false;
    if (Array* entries = table->getEntriesForBetSku(wager))
        for (const auto& entry : *entries) {
            auto* inner = static_cast<Dictionary*>(entry.get())->objectForKeyAs<LuckyBoxPrize>(LuckyBoxPayTable::kPrizeKey);
            if (inner && canWagerOnSku(inner->getIdentifier(), wager, visiting)) {
                any = true;
                break;
            }
        }
    // The set holds only the current path, so a game reached through two branches is examined in
    // both. With A leading to B and B back to A, the second A counts as false, but the other
    // prizes of A and B can still make the answer true.
    visiting.erase(prize);
    return any;
}

// --- Opening -----------------------------------------------------------------------------------

LuckyBoxPrize* LuckyBox::placeBet(const std::string& wager, LuckyBoxPayTable* table) {
    double x = drawUniform();
    while (x == 0.0) x = drawUniform();  // a draw of exactly 0 would fall before every entry
    // Adjusted before the lookup and on every draw, so that the prize is picked from a table that
    // reflects the inventory at this moment.
    table->adjustPayTableFromInventoryAtWager(wager);
    return table->getPrizeForBetSku(wager, static_cast<float>(x));
}

LuckyBoxPrize* LuckyBox::placeBet(const std::string& wager) {
    if (wager.empty() || VGSInventory::numberOfItem(wager) < 1) {
        log("LuckyBox: no \"%s\" wager is owned; the box stays closed", wager.c_str());
        return nullptr;
    }
    LuckyBoxGameTable* root = getTable();
    if (!root) return nullptr;
    std::string game = root->getNextPlayableGameIdentifier();
    if (game.empty()) return nullptr;

    RefPtr<LuckyBoxPrize> prize;
    // Each pass with chain 0 to 15 makes one draw. If the sixteenth prize is still a game, chain
    // reaches 16 and the opening is given up.
    for (int chain = 0;; ++chain) {
        if (chain == kMaxGameChain) {
            log("LuckyBox: game %s keeps leading to other games; the box stays closed", game.c_str());
            return nullptr;
        }
        LuckyBoxPayTable* table = getGameFromSku(game);
        if (!table) return nullptr;
        prize = placeBet(wager, table);
        if (!prize) return nullptr;
        prize->setGame(game);
        // The first prize that is not a game ends the chain; otherwise its identifier names the
        // next table to draw from.
        if (!gameProduct(prize->getIdentifier())) break;
        game = prize->getIdentifier();
    }

    // The wager is taken only once a final prize is known, so each earlier return leaves it with
    // the player. Prizes passed through on the way are not granted.
    removeWagerFromInventory(wager);
    if (VGSInAppPurchaseCatalog::sharedCatalog()->isCurrency(prize->getIdentifier()))
        VGSInventory::modifyCurrency(prize->getIdentifier(), prize->getAmount());
    else
        VGSInventory::modifyGameItem(prize->getIdentifier(), prize->getAmount());
    return prize.get();
}

}  // namespace zl
