// SceneFlow: the moves between the game's screens. Every screen is made by its class name
// through the class factory (ObjFromName), so a move works whether or not the module that
// builds the screen is linked in; a move to a screen that does not exist steps around it to
// the next sensible one (one debug line per missing class and a "flow" trace record each time),
// never a crash and never a dead end.
//
//   goToMainMenu   the main menu ("MainMenuScene"); none: a run
//   goToStore      the loading scene with "to-store.plist", then "StoreScene"; no store: the
//                  main menu
//   goToGame       the loading scene with "to-game.plist", then a new run ("Game") through a
//                  1.0 s fade; no loading scene: the run at once through the same fade
//   pushScreen     a screen over the running one (bank, help, lucky box), back by popScreen
//   popScreen      back to the screen below; the last screen pops to the main menu instead of
//                  ending the program
//
// The moves ask the SceneManager for the change, which takes effect at the end of the frame;
// the trace's "scene" records show each change as it happens. Main thread only.
#pragma once

#include <string>

namespace zl {

class Scene;

/// The screen-to-screen moves of the game.
class SceneFlow {
public:
    /// Class names of the screens the flow knows.
    static constexpr char kMainMenu[] = "MainMenuScene";
    static constexpr char kStore[] = "StoreScene";
    static constexpr char kGame[] = "Game";
    static constexpr char kLoading[] = "QLBLoadingScene";
    /// Loading lists.
    static constexpr char kToStoreList[] = "to-store.plist";
    static constexpr char kToGameList[] = "to-game.plist";
    /// Fades (seconds): into the main menu from the first scene, into a run from loading.
    static constexpr float kMenuFade = 0.8f;
    static constexpr float kGameFade = 1.0f;

    /// Replaces the running scene by a new main menu, through a fade of `fadeSeconds` (0: at
    /// once). Without a main menu, goes to a run. False when neither could be made.
    static bool goToMainMenu(float fadeSeconds = 0);
    /// The store through its loading scene; the main menu while no store exists.
    static bool goToStore();
    /// A new run through its loading scene ("to-game.plist"), or straight through a fade of
    /// kGameFade when there is no loading scene. False when no run can be made.
    static bool goToGame();
    /// Replaces the running scene by the loading scene for `target` and `list`; without a
    /// loading scene, by `target` itself (through kGameFade for a run). False when `target`
    /// does not exist.
    static bool goToLoading(const std::string& target, const std::string& list);
    /// Replaces the running scene by a new `className`, through a fade of `fadeSeconds` (0: at
    /// once). False (stepped around by the caller) when the class does not exist.
    static bool replaceScreen(const std::string& className, float fadeSeconds = 0);
    /// Pushes a new `className` over the running scene. False, with nothing changed, when the
    /// class does not exist.
    static bool pushScreen(const std::string& className);
    /// Pops the top scene; with only one scene on the stack, goes to the main menu instead.
    static bool popScreen();

    /// A new, initialised, autoreleased scene of the class registered as `className`, or null
    /// when no such class exists, it is not a scene, or its init fails.
    static Scene* makeScene(const std::string& className);
    /// A new loading scene for `target` and `list`, or null when there is no loading scene.
    static Scene* makeLoadingScene(const std::string& target, const std::string& list);
    /// Whether `className` names a scene class the flow can make.
    static bool exists(const std::string& className);
};

}  // namespace zl
