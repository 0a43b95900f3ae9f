// The names of every notification the game posts or observes on the NotificationHub, and the
// keys of the payload dictionaries they carry. Each constant is named after its text; the
// texts are fixed (content files post and observe some of them by name), so never edit one.
#pragma once

namespace zl::notification {

// --- Interface and run ---------------------------------------------------------------------
/// A button was released inside: { "notificationName", "buttonName", "button" }.
inline constexpr char QLBBounceButtonClicked[] = "QLBBounceButtonClicked";
/// The game scene entered (no object).
inline constexpr char QLBGameSceneLoaded[] = "QLBGameSceneLoaded";
/// The game scene loaded its world: { "world" }.
inline constexpr char QLB_CURRENT_WORLD_CHANGED[] = "QLB_CURRENT_WORLD_CHANGED";
/// The player jumped off the start: { "notificationName" }.
inline constexpr char QLBGameJumpOff[] = "QLBGameJumpOff";
/// Game over; the object is the game scene.
inline constexpr char GameOverMan[] = "GameOverMan!";
/// Posted by content: restart the run.
inline constexpr char GameOverRestartGame[] = "GameOverRestartGame";
/// The first-enemy lesson is due (no object).
inline constexpr char TeachingType1Enemy[] = "TeachingType1Enemy";
/// The shield button pressed while a lesson runs (no object).
inline constexpr char TeachingType1StartGame[] = "TeachingType1StartGame";
/// The player's tilt-lesson animation finished (no object). The text is as content knows it.
inline constexpr char moveFinsh[] = "moveFinsh";
/// The player was hit: { "notificationName" }.
inline constexpr char HideShieldButton[] = "HideShieldButton";
/// Posted by content: { "notificationName", "userInfo" }.
inline constexpr char ShowShieldButton[] = "ShowShieldButton";
inline constexpr char ZL2ShieldEnded[] = "ZL2ShieldEnded";
/// Posted by content: { "notificationName", "userInfo": { "sku", timer description } }.
inline constexpr char ZL2PowerupStarted[] = "ZL2PowerupStarted";
/// The save-me offer: { "notificationName", "userInfo": { "inTime", "outTime", "duration" } }.
inline constexpr char triggerSaveStarPrompt[] = "triggerSaveStarPrompt";
/// The ad manager withdraws the save-me offer: { "notificationName" }.
inline constexpr char stopSaveMeAction[] = "stopSaveMeAction";
/// Posted by content: the camera stops / resumes following its target.
inline constexpr char QLB_Camera_Pause_Target_Tracking[] = "QLB_Camera_Pause_Target_Tracking";
inline constexpr char QLB_Camera_Resume_Target_Tracking[] = "QLB_Camera_Resume_Target_Tracking";
/// The theme manager before a switch: { "theme" }, or no object when there was no theme.
inline constexpr char QLB_CURRENT_THEME_WILL_CHANGE[] = "QLB_CURRENT_THEME_WILL_CHANGE";
/// The theme manager after a switch: { "theme" }.
inline constexpr char QLB_CURRENT_THEME_CHANGED[] = "QLB_CURRENT_THEME_CHANGED";
/// Prefix of the world-wide event names ("Event:" + event name); the object is the action.
inline constexpr char EventPrefix[] = "Event:";
/// The player's collision response ends the shield (no object).
inline constexpr char EventKillShield[] = "Event:KillShield";
/// Toaster triggers posted by content: { "notificationName" }.
inline constexpr char QLBNewHighScore[] = "QLBNewHighScore";
inline constexpr char QLBMegaMode[] = "QLBMegaMode";
inline constexpr char QLBDailyQuest[] = "QLBDailyQuest";
inline constexpr char QLBEasterEggCodeWrong[] = "QLBEasterEggCodeWrong";
inline constexpr char QLBEasterEggCodeCorrect[] = "QLBEasterEggCodeCorrect";
inline constexpr char QLBEasterEggCodeDisabled[] = "QLBEasterEggCodeDisabled";
/// Posted by content; the toaster manager observes it.
inline constexpr char kQLBSceneChangedNotification[] = "kQLBSceneChangedNotification";
// Posted by content; the game scene observes them and does nothing with them.
inline constexpr char GameSaveStar[] = "GameSaveStar";
inline constexpr char GameOverStages[] = "GameOverStages";
inline constexpr char ShowProduct[] = "ShowProduct";
inline constexpr char MUSIC_ENABLE[] = "MUSIC_ENABLE";
inline constexpr char QLBShowStoreMP[] = "QLBShowStoreMP";
inline constexpr char QLBPPPurchaseAnimationFinished[] = "QLBPPPurchaseAnimationFinished";
inline constexpr char GamePause[] = "GamePause";
inline constexpr char QLBOpenStore[] = "QLBOpenStore";

// --- Progression and goods -------------------------------------------------------------------
/// A player action for the adventures: { "verb", "subject", "setProgressIncreasing", "progressIncrement" }.
inline constexpr char QLB_Adventure_Task_Progress[] = "QLB_Adventure_Task_Progress";
/// A task started / completed: { "notificationName", "notification": the task }.
inline constexpr char QLB_Mission_Task_Started[] = "QLB_Mission_Task_Started";
inline constexpr char QLB_Mission_Task_Complete[] = "QLB_Mission_Task_Complete";
/// A mission's last task completed: { "notificationName" }.
inline constexpr char QLB_Mission_Complete[] = "QLB_Mission_Complete";
/// An adventure reward was given: { "sku" }.
inline constexpr char QLB_Adventure_Reward_Granted[] = "QLB_Adventure_Reward_Granted";
/// A purchase succeeded: { "notificationName", "InAppPurchase": the product }.
inline constexpr char QLBOFXInAppPurchaseSucceeded[] = "QLBOFXInAppPurchaseSucceeded";
/// A purchase failed: { "notificationName", "InAppPurchase", "InAppPurchaseStatus" }.
inline constexpr char QLBOFXInAppPurchaseFailed[] = "QLBOFXInAppPurchaseFailed";
/// Posted by content; the adventures observe it.
inline constexpr char QLBOFXCatalogUpdated[] = "QLBOFXCatalogUpdated";
// After a real-money purchase, posted in this order (no object).
inline constexpr char BuyLifeSucceed[] = "BuyLifeSucceed";
inline constexpr char BankPurchaseSucceed[] = "BankPurchaseSucceed";
inline constexpr char BoostPurchaseSucceed[] = "BoostPurchaseSucceed";
inline constexpr char BuyLifeFailed[] = "BuyLifeFailed";
inline constexpr char BankPurchaseFailed[] = "BankPurchaseFailed";
inline constexpr char BoostPurchaseFailed[] = "BoostPurchaseFailed";
/// The boosts list after the adventure kit was bought (no object).
inline constexpr char showAdventureKitPurchaseSuccess[] = "showAdventureKitPurchaseSuccess";
/// A screen changed a currency (no object).
inline constexpr char QLBCurrencyModified[] = "QLBCurrencyModified";

}  // namespace zl::notification

namespace zl::notification_key {

// Keys of the payload dictionaries above.
inline constexpr char notificationName[] = "notificationName";
inline constexpr char buttonName[] = "buttonName";
inline constexpr char button[] = "button";
inline constexpr char userInfo[] = "userInfo";
inline constexpr char world[] = "world";
inline constexpr char theme[] = "theme";
inline constexpr char sku[] = "sku";
inline constexpr char inTime[] = "inTime";
inline constexpr char outTime[] = "outTime";
inline constexpr char duration[] = "duration";
inline constexpr char verb[] = "verb";
inline constexpr char subject[] = "subject";
inline constexpr char setProgressIncreasing[] = "setProgressIncreasing";
inline constexpr char progressIncrement[] = "progressIncrement";
inline constexpr char notification[] = "notification";
inline constexpr char InAppPurchase[] = "InAppPurchase";
inline constexpr char InAppPurchaseStatus[] = "InAppPurchaseStatus";

}  // namespace zl::notification_key
