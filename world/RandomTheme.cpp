/*
 * Reads the selected world from the global variables, loads that world's plist and keeps the SKU
 * of one entry of its theme list. When there is no list or it is empty, the SKU of the earlier
 * choice stays.
 */
#include "world/RandomTheme.h"

#include <cmath>

#include "app/Globals.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Random48.h"
#include "platform/base/String.h"

namespace zl {

RandomTheme* RandomTheme::sharedInstance() {
    static RandomTheme chooser;
    return &chooser;
}

void RandomTheme::randomTheme() {
    Globals* globals = Globals::sharedInstance();
    const String* selected = globals->getValueOfVariable("selectedWorld");
    std::string world = selected ? selected->text() : std::string();
    if (world.empty()) {
        world = kDefaultWorld;
        // The default is written back, so later readers of the variable see the world that was
        // really used.
        globals->storeVariableToGlobal(String::create(world), "selectedWorld");
    }
    const Dictionary* file = Dictionary::createWithContentsOfFile(world + "/world.plist");
    const Array* themes = file ? file->arrayForKey("themes") : nullptr;
    if (!themes || themes->empty()) return;
    size_t index = 0;
    if (themes->count() >= 2) {
        // lrand48 gives 0 to 2^31 - 1, so r stays below 1 and the index below the count: with 3
        // themes, r = 0.5 gives floor(1.5) = 1. A single theme draws no number.
        const double r = static_cast<double>(Random48::shared().lrand48()) * std::ldexp(1.0, -31);
        index = static_cast<size_t>(std::floor(static_cast<double>(themes->count()) * r));
    }
    const Dictionary* entry = themes->objectAtIndexAs<Dictionary>(index);
    const String* sku = entry ? entry->valueForKey("sku") : nullptr;
    if (sku) sku_ = sku->text();
}

}  // namespace zl
