/*
 * Builds two ordered lists of content directories, each on the first call to its function, and
 * returns a reference to the same static vector from then on. The first list is written out as
 * paths; the second mixes bare names with product names that share one prefix. Entry order is
 * search order, so moving an entry can change which of two equally named files is found.
 */
#include "app/ContentDirectories.h"

namespace zl {

namespace {

constexpr char kProduct[] = "com.fernwick.zorblift2.";

// The prefix already ends in a dot, so "gems" becomes "com.fernwick.zorblift2.gems".
std::vector<std::string> productDirectories(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* name : names) out.push_back(std::string(kProduct) + name);
    return out;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

const std::vector<std::string>& gameSearchDirectories() {
    // Some entries end in a slash and others do not, so code joining a file name to them has to
    // cope with both.
    static const std::vector<std::string> directories = {
        "dlc/Localization/",
        "dlc/payloads/",
        "dlc/payloads/com.fernwick.zorblift2.music.game",
        "dlc/payloads/com.fernwick.zorblift2.achievements.game",
        "dlc/store-payloads/",
        "dlc/payloads/com.fernwick.zorblift2.missions.game",
        "dlc/payloads/com.fernwick.zorblift2.obj.game",
        "dlc/payloads/com.fernwick.zorblift2.world.prima",
        "dlc/payloads/com.fernwick.zorblift2.world.prima/patterns",
        "dlc/payloads/com.fernwick.zorblift2.world.test",
        "dlc/payloads/com.fernwick.zorblift2.world.test/patterns",
        "dlc/payloads/com.fernwick.zorblift2.preload",
        "dlc/payloads/com.fernwick.zorblift2.tx.game",
    };
    return directories;
}

const std::vector<std::string>& gameSearchSubDirectories() {
    static const std::vector<std::string> subDirectories = [] {
        std::vector<std::string> out = {"tasks"};
        append(out, productDirectories({
            "boosts.megastart", "boosts.scoreboost", "boosts.shield",
            "char.bluto", "char.bryan", "char.dizzy", "char.foxworthy", "char.goldredford", "char.marty",
            "char.penny", "char.pepper", "char.ponpon", "char.razzle", "char.zadeziv", "char.rolf",
            "char.rosie", "char.sheldon", "char.stanley",
            "coins", "eggs.blue", "eggs.gold", "eggs.green", "eggs.purple", "eggs.red", "gems", "gui",
            "luckybox", "luckybox.game", "luckybox.game.all", "luckybox.game.boosts", "luckybox.game.chars",
            "luckybox.game.coins", "luckybox.game.consolation", "luckybox.game.eggs", "luckybox.game.gems",
            "luckybox.game.nochar", "luckybox.game.noegg",
        }));
        // Bare names, searched as they stand; the "gui" in the group above became
        // "com.fernwick.zorblift2.gui", so this one is not a duplicate.
        out.push_back("gui");
        out.push_back("payload");
        // Searched after everything above, including char.ollie, which is kept apart from the
        // other char entries.
        append(out, productDirectories({"pfx.game", "sfx.game", "superluckybox", "char.ollie"}));
        return out;
    }();
    return subDirectories;
}

}  // namespace zl
