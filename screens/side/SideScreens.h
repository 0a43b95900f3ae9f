// The side screens: the about, help and free-coins screens (pushed over the menus) and the
// three help overlays the game scene lays over the first, tenth and fifteenth run. Each shows
// its layout, adds a few texts and movements of its own and closes on its "close" button;
// none of them stores anything.
#pragma once

#include <string>

#include "gui/ObjFromName.h"
#include "screens/side/LayoutScene.h"
#include "world/GameLayers.h"

namespace zl {

class Game;

/// The about screen ("gui-about.json"): closes only for its own "close" button.
class AboutScene : public LayoutScene {
public:
    ZL_REGISTRABLE_CLASS(AboutScene)
    static AboutScene* create();
    bool init() override;
    void onEnter() override;
    const char* screenName() const override { return "AboutScene"; }
    void QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                           const std::string& itemId) override;

protected:
    void onButton(const std::string& buttonName, Ref* button) override;
};

/// The help screen ("gui-help.json"): closes for any clicked button named "close".
class HelpScene : public LayoutScene {
public:
    ZL_REGISTRABLE_CLASS(HelpScene)
    static HelpScene* create();
    bool init() override;
    void onEnter() override;
    const char* screenName() const override { return "HelpScene"; }

protected:
    void onButton(const std::string& buttonName, Ref* button) override;
};

/// The free-coins screen ("gui-freecoins.json"): closes only for its own "close" button.
class FreeCoinScene : public LayoutScene {
public:
    ZL_REGISTRABLE_CLASS(FreeCoinScene)
    static FreeCoinScene* create();
    bool init() override;
    const char* screenName() const override { return "FreeCoinScene"; }
    std::string QLBGUIProvideCaptionForLabelNamed(const std::string& labelName, const std::string& labelId,
                                                  const std::string& layoutName) override;
    void QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                           const std::string& itemId) override;

protected:
    void onButton(const std::string& buttonName, Ref* button) override;

private:
    Node* close_ = nullptr;  // kept in items_
};

/// A help overlay over a run: its labels slide into place, a "close" click hands the run back.
class HelpOverlayScene : public LayoutScene, public GameHelpScreen {
public:
    /// How far (points) "grabtokens1" to "grabtokens3" move left.
    struct LabelShift {
        float first, second, third;
    };

    /// The game makes its overlays by class name and hands itself over: the overlay loads
    /// its layout then, if it has not yet.
    void setGame(Game* game) override {
        game_ = game;
        if (!root_) init();
    }
    Game* getGame() const { return game_; }
    void onEnter() override;
    void QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                           const std::string& itemId) override;

protected:
    bool initWithLayout(const char* fileName, LabelShift shift, bool animatePhone);
    void onButton(const std::string& buttonName, Ref* button) override;

private:
    Game* game_ = nullptr;  // not retained: the game owns this overlay
    LabelShift shift_{};
    bool animatePhone_ = true;
};

/// Before the first run: how to jump ("gui-help-jump.json").
class HelpJumpScene : public HelpOverlayScene {
public:
    ZL_REGISTRABLE_CLASS(HelpJumpScene)
    bool init() override { return initWithLayout("gui-help-jump.json", {58.25f, 80.25f, 75.25f}, true); }
    const char* screenName() const override { return "HelpJumpScene"; }
};

/// Before the tenth run: using items ("help-using-items.json"); its phone stays still.
class HelpUsingItemsScene : public HelpOverlayScene {
public:
    ZL_REGISTRABLE_CLASS(HelpUsingItemsScene)
    bool init() override { return initWithLayout("help-using-items.json", {65.25f, 90.25f, 85.25f}, false); }
    const char* screenName() const override { return "HelpUsingItemsScene"; }
};

/// Before the fifteenth run: enemies ahead ("help-watch-out.json").
class HelpWatchOutScene : public HelpOverlayScene {
public:
    ZL_REGISTRABLE_CLASS(HelpWatchOutScene)
    bool init() override { return initWithLayout("help-watch-out.json", {75.25f, 75.25f, 90.25f}, true); }
    const char* screenName() const override { return "HelpWatchOutScene"; }
};

/// Swings the help phone from side to side forever: anchor at its foot, ±40° in 0.75 s each way.
void swingHelpPhone(Node* phone);
/// Left-aligns a help label at its left edge and moves it `distance` points left.
void leftAlignHelpLabel(Node* label, float distance);

}  // namespace zl
