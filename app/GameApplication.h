// GameApplication: the game's answers to the platform's three hooks.
//
// Launch runs the first scene, installs the content directories and the design resolution,
// gives the sound switches their defaults, and then runs the launch steps other modules
// install (the platform services, then the goods). Going to the background stops the frames,
// pauses the music and pauses a running game; coming back resumes the music unless a run is
// paused under whatever is on screen, in which case the run decides.
#pragma once

#include <functional>

#include "platform/loop/Application.h"

namespace zl {

class Scene;

/// The application object the program runs.
class GameApplication : public Application {
public:
    /// Makes the first scene; returns an autoreleased scene or null.
    using SceneFactory = std::function<Scene*()>;
    /// One launch step a later module provides.
    using LaunchStep = std::function<void()>;

    /// Installs the maker of the first scene (the loader). Without one, launch runs a blank
    /// screen scene.
    static void setFirstSceneFactory(SceneFactory factory);
    /// Installs the launch step that starts the platform services: the rating prompt's
    /// counters, sign-in and the video-ad check.
    static void setPlatformServicesStep(LaunchStep step);
    /// Installs the launch step that initialises the inventory and then the store.
    static void setGoodsStep(LaunchStep step);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    /// Fits the design resolution to the new window shape.
    void applicationFrameSizeChanged(const Size& pixels) override;
};

}  // namespace zl
