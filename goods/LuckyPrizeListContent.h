// LuckyPrizeListContent: what the prize list screen shows for the names in its layout: the
// store image of a catalog item, and a label text made from the item's title.
#pragma once

#include <optional>
#include <string>

namespace zl {

/// The data side of the lucky-box prize list (static operations).
class LuckyPrizeListContent {
public:
    /// The store image "<store payload path>/<item identifier>.png" of the catalog item named
    /// `nodeName`, or nothing when no product gives that item.
    static std::optional<std::string> storeImageForNode(const std::string& nodeName);
    /// For a label key without localized text: the title of the catalog item it names, in
    /// lower case, with "s" appended to "gem" and "coin"; nothing when it names no item.
    static std::optional<std::string> labelTextForKey(const std::string& key);
};

}  // namespace zl
