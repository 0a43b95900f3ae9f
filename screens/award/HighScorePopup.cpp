/*
 * Shows the current score and the selected character's picture in a modal popup. Both are read
 * once, while the popup is being initialised, so a later change to the score or the selection does
 * not reach it. Button clicks arrive as notifications: one button shares, and "ok" hands the popup
 * to its delegate, which decides what happens next.
 */
#include "screens/award/HighScorePopup.h"

#include <cmath>

#include "app/SettingsManager.h"
#include "platform/scene/SceneManager.h"
#include "progress/PlayerScore.h"
#include "screens/award/AwardDelegate.h"

namespace zl {

namespace {
constexpr int kPlayerPictureTag = 7201;
}

HighScorePopup* HighScorePopup::create(AwardDelegate* delegate) {
    return createAutoreleased<HighScorePopup>([delegate](HighScorePopup& p) { return p.initWithDelegate(delegate); });
}

bool HighScorePopup::initWithDelegate(AwardDelegate* delegate) {
    if (!QLBModalLayer::init()) return false;
    delegate_ = delegate;
    setContentSize(SceneManager::shared().getWinSize());
    QLBGUILayout* layout = loadScreenLayout(kLayout, this);
    if (!layout) return false;
    setText(layout, "score", std::to_string(std::llround(PlayerScore::instance()->getCurrentScore())));
    const std::string character = SettingsManager::sharedSettingsManager()->getStringForKey("selected-character");
    placePicture(findNode(layout, "player-image"), pictureNamed(storePicturePath(character)), kPlayerPictureTag);
    return true;
}

void HighScorePopup::handleButtonWithNotification(Ref* object) {
    const std::string button = clickedButtonIn(object, screenLayout());
    if (button == "button-newhighscore") shareAndReport();
    else if (button == "ok" && delegate_) {
        // The delegate may drop the popup inside onClosed(), while this handler is still running
        // on it, so the popup is kept alive first.
        keepForThisFrame(this);
        delegate_->onClosed(this);
    }
}

void HighScorePopup::onEnter() {
    QLBModalLayer::onEnter();
    traceScreen(kLayout, true);
}

void HighScorePopup::onExit() {
    traceScreen(kLayout, false);
    QLBModalLayer::onExit();
}

}  // namespace zl
