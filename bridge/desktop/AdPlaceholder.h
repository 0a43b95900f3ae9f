// AdPlaceholder: what the desktop side shows instead of a video or interstitial ad: a plain
// window over the game window for a short while (a dark screen with a play sign and a bar
// running down), then it closes and the ad counts as seen. It never blocks a frame: it draws
// and counts down once per frame between frames.
#pragma once

#include <functional>

namespace zl {

/// A short full-screen stand-in for an ad.
class AdPlaceholder {
public:
    /// Shows the placeholder for `frames` frames, then calls `done` (between frames). When no
    /// window can be opened, `done` runs at the next drain.
    static void show(int frames, std::function<void()> done);
    /// Whether a placeholder is on screen.
    static bool isShowing();
};

}  // namespace zl
