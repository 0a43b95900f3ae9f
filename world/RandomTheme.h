// RandomTheme: picks the theme a run starts with from the "themes" of the selected world's
// "world.plist".
#pragma once

#include <string>

namespace zl {

/// The start-theme chooser (singleton).
class RandomTheme {
public:
    /// The world played when none is selected.
    static constexpr char kDefaultWorld[] = "com.fernwick.zorblift2.world.prima";

    static RandomTheme* sharedInstance();
    /// Chooses a theme of the selected world and remembers its SKU.
    void randomTheme();
    /// The SKU chosen last ("" before any choice, or when the world lists none).
    const std::string& getRandomThemeSku() const { return sku_; }

private:
    std::string sku_;
};

}  // namespace zl
