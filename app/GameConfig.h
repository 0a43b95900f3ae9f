// GameConfig: process-wide flags shared between screens that never meet directly.
#pragma once

namespace zl {

/// Small shared flags (singleton).
class GameConfig {
public:
    static GameConfig* getInstance();

    /// Set when the end-of-run adventure panel is dismissed; the store's boosts tab reads and
    /// clears it, then rebuilds its adventure and purchase cells.
    bool adventuresChanged = false;
    /// A second flag that nothing reads or writes yet.
    bool spareFlag = false;

private:
    GameConfig() = default;
};

}  // namespace zl
