/*
 * Reads a game's chances per wager, reshapes them to what the player can still receive, and finds
 * the prize for a drawn number. The entries in wagers_ are the shared state: initWithCsv fills
 * them, adjustPayTableFromInventoryAtWager rewrites them in place, and getPrizeForBetSku only
 * reads them. Adjusting therefore comes before the draw and needs a delegate. It lasts as long as
 * the table does: a prize once taken out does not come back.
 */
#include "goods/LuckyBoxPayTable.h"

#include <cstdlib>
#include <vector>

#include "goods/LuckyBoxCsv.h"
#include "goods/LuckyBoxDelegates.h"
#include "goods/LuckyBoxPrize.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"

namespace zl {

namespace {

double chanceOf(const Ref* entry) {
    return static_cast<const Dictionary*>(entry)->valueForKey(LuckyBoxPayTable::kChanceKey)->doubleValue();
}

// Each write rounds the chance to six decimals: 1/3 is kept as 0.333333, and a chance below
// 0.0000005 becomes 0.
void setChance(Ref* entry, double chance) {
    static_cast<Dictionary*>(entry)->setString(formatString("%f", chance), LuckyBoxPayTable::kChanceKey);
}

LuckyBoxPrize* prizeOf(const Ref* entry) {
    return static_cast<const Dictionary*>(entry)->objectForKeyAs<LuckyBoxPrize>(LuckyBoxPayTable::kPrizeKey);
}

}  // namespace

LuckyBoxPayTable::LuckyBoxPayTable() : wagers_(RefPtr<Dictionary>::adopt(new Dictionary())) {}

LuckyBoxPayTable* LuckyBoxPayTable::create(const std::string& csv, const std::string& file) {
    auto* table = new LuckyBoxPayTable();
    table->initWithCsv(csv, file);
    table->autorelease();
    return table;
}

bool LuckyBoxPayTable::initWithCsv(const std::string& csv, const std::string& file) {
    const auto lines = luckybox::readCsvRows(csv);
    if (lines.empty()) return true;
    const std::vector<std::string> prizes(lines[0].begin() + 1, lines[0].end());
    luckybox::CsvNumbers numbers;
    for (size_t i = 1; i < lines.size(); ++i) {
        RefPtr<Array> entries = RefPtr<Array>::adopt(new Array());
        for (size_t c = 0; c < prizes.size() && c + 1 < lines[i].size(); ++c) {
            const double chance = numbers.read(lines[i][c + 1], i + 1, c + 2);
            // Written as a negation so that NaN is turned away together with 0 and negative
            // chances.
            if (!(chance > 0)) continue;
            RefPtr<Dictionary> entry = RefPtr<Dictionary>::adopt(new Dictionary());
            entry->setObject(LuckyBoxPrize::create(prizes[c]), kPrizeKey);
            setChance(entry.get(), chance);
            entries->addObject(entry.get());
        }
        // A wager whose chances are all 0 still gets an array, an empty one, so it stays a known
        // wager that wins nothing.
        wagers_->setObject(entries.get(), lines[i][0]);
    }
    numbers.report(file);
    return true;
}

Array* LuckyBoxPayTable::getBetSkus() const {
    Array* wagers = Array::create();
    for (const auto& [wager, entries] : *wagers_) wagers->addObject(String::create(wager));
    return wagers;
}

Array* LuckyBoxPayTable::getEntriesForBetSku(const std::string& wager) const { return wagers_->arrayForKey(wager); }

void LuckyBoxPayTable::adjustPayTableFromInventoryAtWager(const std::string& wager) {
    Array* entries = getEntriesForBetSku(wager);
    if (!delegate_ || !entries) return;
    for (const auto& entry : *entries) {
        // The chance is read afresh because earlier removals may have raised it. With 0.5 / 0.3 /
        // 0.2 and the first two prizes gone, the first step gives 0 / 0.55 / 0.45; the second then
        // passes on 0.55, not 0.3, and the last prize ends at 1.
        const double w = chanceOf(entry.get());
        if (!(w > 0)) continue;
        if (delegate_->canWagerOnSku(prizeOf(entry.get())->getIdentifier(), wager)) continue;
        // Zeroed before the count, so that the removed prize neither counts as a sharer nor gets
        // part of its own chance back.
        setChance(entry.get(), 0);
        int left = 0;
        for (const auto& other : *entries)
            if (chanceOf(other.get()) > 0) ++left;
        if (left == 0) continue;  // nothing left to share with
        for (const auto& other : *entries) {
            const double c = chanceOf(other.get());
            if (c > 0) setChance(other.get(), c + w / left);
        }
    }
    // Entries are removed only now, since the loops above are still walking the array. Going
    // backwards keeps the indexes not yet visited valid.
    for (size_t i = entries->count(); i-- > 0;)
        if (!(chanceOf(entries->objectAtIndex(i)) > 0)) entries->removeObjectAtIndex(i);
}

LuckyBoxPrize* LuckyBoxPayTable::getPrizeForBetSku(const std::string& wager, float x) const {
    Array* entries = getEntriesForBetSku(wager);
    if (!entries) return nullptr;
    double lower = 0;
    for (const auto& entry : *entries) {
        const double w = chanceOf(entry.get());
        // With 0.65 / 0.35, x = 0.7 misses the first entry (0 to 0.65) and hits the second (0.65
        // to 1). Chances adding up to less than x give null: three times 0.333333 does not reach x
        // = 1.
        if (lower < x && x <= lower + w) return prizeOf(entry.get());
        lower += w;
    }
    return nullptr;
}

}  // namespace zl
