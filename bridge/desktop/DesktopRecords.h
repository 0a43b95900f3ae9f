// DesktopRecords: what the desktop platform side keeps instead of sending it to online
// services, in files in the writable directory:
//   "platform-events.jsonl"      one JSON object per line: analytics and revenue events,
//                                sign-in, sharing and the other recorded calls, each with
//                                "time" (seconds) and "event"
//   "platform-achievements.json" {"unlocked": [{"index": n, "time": t}, ...]}
//   "platform-leaderboard.json"  {"scores": [...]} best first, at most 100
// The two JSON files are read once and then kept in memory; the background SaveWriter replaces
// them atomically with their previous good copy kept, and adds the event lines in order.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Trace.h"

namespace zl {

/// The desktop side's files (static operations).
class DesktopRecords {
public:
    static constexpr char kEventsFile[] = "platform-events.jsonl";
    static constexpr char kAchievementsFile[] = "platform-achievements.json";
    static constexpr char kLeaderboardFile[] = "platform-leaderboard.json";
    static constexpr size_t kLeaderboardSize = 100;

    /// Reads the achievement and leaderboard files into memory now (at sign-in, before a run).
    static void load();
    /// Appends one event line with `fields` after "time" and "event".
    static void appendEvent(const std::string& event, const std::vector<TraceField>& fields = {});
    /// Records achievement `index` as unlocked; false when it already was.
    static bool unlockAchievement(int index);
    /// The unlocked achievements in the order they were unlocked.
    static std::vector<int> unlockedAchievements();
    /// Adds `score` to the leaderboard.
    static void submitScore(long long score);
    /// The leaderboard, best first.
    static std::vector<long long> leaderboard();

    static std::string pathOf(const char* fileName);
};

}  // namespace zl
