#include "platform/loop/HeadlessDriver.h"

#include <SDL.h>  // the dummy drivers, and SDL_QUIT on an interrupt

#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameBudget.h"
#include "platform/media/TextureStore.h"
#include "platform/render/FrameDrawing.h"
#include "platform/scene/SceneManager.h"

namespace zl {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr Size kHeadlessFrame{640, 960};
}  // namespace

int HeadlessDriver::run() {
    // Before SDL_Init, so that nothing ever opens a display or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        log("SDL could not start headless: %s", SDL_GetError());
        return 1;
    }
    SceneManager& manager = SceneManager::shared();
    manager.getView().setFrameSize(options_.window != Size() ? options_.window : kHeadlessFrame);
    int status = 0;
    if (!app_.applicationDidFinishLaunching()) {
        log("The application did not finish launching");
        status = 1;
    } else {
        const float dt = static_cast<float>(options_.dt);
        FrameBudget budget(options_.frames);
        auto drawing = FrameDrawing::createHeadless({options_.screenshot, options_.screenshotFrame, options_.frames, options_.screenshotEvery});
        SDL_Event event;
        while (budget.allowsAnotherFrame()) {
            while (SDL_PollEvent(&event))
                if (event.type == SDL_QUIT) manager.end();  // Ctrl-C ends the run cleanly
            if (!manager.isAnimating()) {
                // Nothing would ever restart it here: without this the run would spin forever.
                log("The frame loop was stopped in a headless run; ending the run");
                break;
            }
            const uint64_t frame = budget.framesRun() + 1;
            TextureStore::shared().waitForDecodes();  // pictures asked for last frame arrive now
            // The frame that takes the scenes down shows nothing: the last picture stays the last.
            const bool draws = drawing && !manager.isEnding();
            if (draws) drawing->beforeFrame(frame);
            manager.mainLoop(dt);
            if (draws) drawing->afterFrame(frame);
        }
        if (drawing && !drawing->finish()) status = 1;
    }
    FrameBudget::endRun();
    SDL_QuitSubSystem(kSubsystems);
    return status;
}

}  // namespace zl
