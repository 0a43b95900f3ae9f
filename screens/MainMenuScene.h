// MainMenuScene: the title screen. On its first entry it adds its menu layer and starts the
// menu music unless music is already playing (back from the store it plays on). Its play
// starts the first, teaching run straight away while the tutorial runs (with one shield and
// the power-up level records seeded), and goes to the store's loading scene afterwards (to a
// run while no store exists).
#pragma once

#include <string>
#include <vector>

#include "app/QLBScene.h"
#include "gui/ObjFromName.h"

namespace zl {

class MainMenuLayer;

/// The main menu scene.
class MainMenuScene : public QLBScene {
public:
    ZL_REGISTRABLE_CLASS(MainMenuScene)

    static constexpr char kMusic[] = "mainmenu.aac";
    static constexpr char kTeachingShield[] = "com.fernwick.zorblift2.boosts.shield";
    /// The power-up records the first play seeds with level 1.
    static const std::vector<std::string>& teachingPowerups();
    /// Usage event sent on every entry.
    static constexpr int kEnteredEvent = 63;
    /// The fade (seconds) and its colour to the free-coins screen.
    static constexpr float kFreeCoinsFade = 0.25f;

    static MainMenuScene* create();
    bool init() override;
    void onEnter() override;

    void menuPlay() override;
    void menuAddCurrency() override;
    /// Stores level 1 for each power-up of `names` whose record ("<name>1", the product prefix
    /// removed) is empty; records already there are left alone.
    static void initData(const std::vector<std::string>& names);

    MainMenuLayer* getMenuLayer() const { return menuLayer_; }

private:
    MainMenuLayer* menuLayer_ = nullptr;  // a child of the scene once entered
};

}  // namespace zl
