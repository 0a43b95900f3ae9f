// AwardScreens: the screens after a run, made creatable by class name, and the autopilot's
// way through them.
#pragma once

namespace zl {

/// Registers "AwardSequence" (and its two short flows), "ResultScoreLayer", "AdventureInfoUI",
/// "AdventureTaskWidget" and "LuckyPrizeList" in the class factory.
void registerAwardScreens();
/// Registers the screens and gives the screen autopilot their choosers.
void installAwardScreens();

}  // namespace zl
