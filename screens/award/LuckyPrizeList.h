// LuckyPrizeList: the screen that lists what a lucky box can hold. Its layout names catalog
// items: a fitting frame named after an item shows that item's store picture, and a caption
// named after an item without a text of its own shows the item's name.
#pragma once

#include "app/QLBScene.h"
#include "screens/award/AwardScreen.h"

namespace zl {

/// The lucky-box prize list.
class LuckyPrizeList : public QLBScene, public AwardScreen {
public:
    static constexpr char kLayout[] = "gui-lucky-prize-list.json";

    static LuckyPrizeList* create();
    bool init() override;
    static void registerClass();
    void onEnter() override;
    void onExit() override;

private:
    void showPictures();
};

}  // namespace zl
