// Loader: the first scene. It shows the splash picture with a "loading..." line and, for a
// moment over it, the publisher's logo; then it does the one-time preparation every later
// screen relies on (player defaults, the shared atlases, the object factory's delegate, the
// toaster layer, adventure progress), prepares the particle systems and the first world's
// patterns and themes, and fades into the main menu.
#pragma once

#include "app/GameDelegate.h"
#include "app/QLBScene.h"
#include "gui/ObjFromName.h"
#include "screens/ScreenLayoutDelegate.h"

namespace zl {

/// The splash and one-time loading scene.
class Loader : public QLBScene, public GameDelegate, public ScreenLayoutDelegate {
public:
    ZL_REGISTRABLE_CLASS(Loader)

    static constexpr char kSplash[] = "splash.png";
    static constexpr char kLogo[] = "Wexo1Games-Logo-2013.png";
    static constexpr char kFont[] = "Saycheez-Regular.ttf";
    static constexpr float kFontSize = 14;
    /// The logo layer's tag, and how long (seconds) it stays.
    static constexpr int kLogoTag = 5;
    static constexpr float kLogoSeconds = 0.3f;
    /// Seconds between the preparation and the preloading.
    static constexpr float kPreloadDelay = 0.1f;
    /// The logo fills this share of the window's width.
    static constexpr float kLogoWidthShare = 0.9f;

    static Loader* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    /// Builds the splash, the "loading..." line and the logo layer.
    void setup();
    /// The first frame: the preparation, then the preloading a little later.
    void update(float dt) override;
    /// The one-time preparation of the process (also run by a start at another screen).
    static void goLoad();
    /// Preloads, then goes on to the main menu.
    void loadAssets();
    /// The fade into the main menu.
    void initializeGame();
    void removeWexo1Image();

private:
    void logoShown(float dt);
    void prepared(float dt);
};

}  // namespace zl
