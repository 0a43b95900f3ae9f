/*
 * Stands in for an ad with a borderless SDL window that a per-frame callback draws and counts
 * down. The callback shares ownership of the window and the counter, so both outlive the call that
 * opened them. The completion function is scheduled either way: after the countdown, or with no
 * delay when no window opens.
 */
#include "bridge/desktop/AdPlaceholder.h"

#include <memory>

#include <SDL.h>  // the placeholder's own window and renderer

#include "bridge/desktop/FrameDelay.h"
#include "platform/base/Log.h"

namespace zl {

namespace {

bool& showing() {
    static bool on = false;
    return on;
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The renderer draws into the window, so it goes first; the null tests let a half-opened pair
    // be released too.
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

/// Opens the window over the game's window (or 640 x 960 when there is none to cover).
std::shared_ptr<Window> open() {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 640, h = 960;
    if (SDL_Window* game = SDL_GetKeyboardFocus()) {
        SDL_GetWindowPosition(game, &x, &y);
        SDL_GetWindowSize(game, &w, &h);
    }
    auto win = std::make_shared<Window>();
    win->window = SDL_CreateWindow("Advertisement", x, y, w, h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP);
    if (win->window) win->renderer = SDL_CreateRenderer(win->window, -1, SDL_RENDERER_SOFTWARE);
    if (!win->window || !win->renderer) {
        log("Desktop platform: the ad placeholder window cannot be opened (%s); the ad counts as seen", SDL_GetError());
        return nullptr;
    }
    return win;
}

/// One frame of the placeholder: dark screen, a play triangle, a bar for the time left.
void draw(Window& win, float left) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(win.renderer, &w, &h);
    SDL_SetRenderDrawColor(win.renderer, 16, 18, 28, 255);
    SDL_RenderClear(win.renderer);
    const float cx = w * 0.5f, cy = h * 0.45f, r = w * 0.12f;
    const SDL_Color white{235, 235, 245, 255};
    const SDL_Vertex play[3] = {{{cx - r * 0.6f, cy - r}, white, {0, 0}},
                                {{cx - r * 0.6f, cy + r}, white, {0, 0}},
                                {{cx + r, cy}, white, {0, 0}}};
    SDL_RenderGeometry(win.renderer, nullptr, play, 3, nullptr, 0);
    SDL_SetRenderDrawColor(win.renderer, 90, 200, 120, 255);
    // With a 640 x 960 output the bar starts at x 64, y 720 and is 14 high; it is 512 wide when
    // left is 1 and 256 at one half.
    const SDL_Rect bar{w / 10, h * 3 / 4, static_cast<int>(w * 0.8f * left), h / 80 + 2};
    SDL_RenderFillRect(win.renderer, &bar);
    SDL_RenderPresent(win.renderer);
}

}  // namespace

bool AdPlaceholder::isShowing() { return showing(); }

void AdPlaceholder::show(int frames, std::function<void()> done) {
    std::shared_ptr<Window> win = open();
    if (!win) {
        runAfterFrames(0, std::move(done));
        return;
    }
    showing() = true;
    // At least one frame, which also keeps total from being zero in the division below.
    auto left = std::make_shared<int>(frames > 0 ? frames : 1);
    const int total = *left;
    runEachFrame([win, left, total, done = std::move(done)]() mutable {
        if (*left > 0) {
            // For 90 frames the fraction runs from 90/90 down to 1/90.
            draw(*win, static_cast<float>(*left) / static_cast<float>(total));
            --*left;
            return true;
        }
        // The window is released and the flag cleared before done runs, so done already sees no
        // placeholder and may start another.
        win.reset();
        showing() = false;
        done();
        return false;
    });
}

}  // namespace zl
