// GoogleManager: the platform's game services: sign-in, achievements and the leaderboard.
#pragma once

namespace zl {

/// Game-service calls (static operations).
class GoogleManager {
public:
    static void loginInGoogle();
    static void initGoogleInBilling();
    static void showGoogleAchievements();
    /// Unlocks platform achievement `index` (1 to 6).
    static void unlockGoogleAchievement(int index);
    static void showGoogleLeaderboard();
    /// Submits the current score (the platform reads it back through getCurrentScore).
    static void submitScoreAndShowLeaderboard();
    static bool isGooglePlayServicesAvailable();
    static bool purchaseAvailable();
};

}  // namespace zl
