/*
 * Decides whether a lesson may be shown and builds its layer. Each lesson is refused once the
 * stored type says that teaching is over; the layer then adds itself to the given parent. Showing
 * a lesson does not change the type: only saveCurrentType does, in memory and in the settings
 * together.
 */
#include "hud/NewTeachingManager.h"

#include "app/SettingsManager.h"
#include "gui/QLBBounceButton.h"
#include "hud/NewTeachingLayer.h"
#include "hud/UiTrace.h"
#include "world/Game.h"

namespace zl {

// The order matters, since callers pass plain indexes: the main menu uses 0 and the tilt lesson 1,
// then 2. The line breaks are set by hand to fit the speech frame.
const char* const NewTeachingManager::kTexts[kTextCount] = {
    "Hey, my name is Zadeziv!\nAre you ready to jump?\nFollow me!",
    "Tilt your device from \nside to side.",
    "Collect coins and \ntokens to charge your \nMega Mode!",
    "Watch out! There are \nenemies ahead. Use the \nshield to protect yourself!",
    "Use one gem\nto jump again!",
};

NewTeachingManager* NewTeachingManager::shareInstance() {
    static NewTeachingManager* manager = new NewTeachingManager();  // lives for the process
    return manager;
}

NewTeachingManager::NewTeachingManager() { reload(); }

void NewTeachingManager::reload() { type_ = SettingsManager::sharedSettingsManager()->getIntegerForKey(kTypeKey); }

void NewTeachingManager::saveCurrentType(int type) {
    type_ = type;
    SettingsManager::sharedSettingsManager()->setIntegerForKey(kTypeKey, type);
}

// An index of -1 or 5 gives an empty text instead of reading past the table.
std::string NewTeachingManager::textAt(int index) { return index >= 0 && index < kTextCount ? kTexts[index] : ""; }

bool NewTeachingManager::moveTeaching(Game* game) {
    if (isOver() || !game) return false;
    NewTeachingLayer* layer = NewTeachingLayer::create();
    if (!layer) return false;
    // The callback holds the game as a plain pointer; the lesson is the game's child and calls it
    // from a touch on itself.
    layer->showTiltLesson(game, [game] { game->menuGameStart(); });
    return true;
}

Node* NewTeachingManager::showNewTeachingWithButton(QLBBounceButton* button, int textIndex, int positionType,
                                                    Node* parent, const std::vector<QLBBounceButton*>& others,
                                                    bool showCount, int tag) {
    if (isOver() || !button || !parent) return nullptr;
    NewTeachingLayer* layer = NewTeachingLayer::create();
    if (!layer) return nullptr;
    layer->spotlightButton(button, textIndex, positionType, parent, others, showCount);
    // A tag of 0 or less leaves the layer's default tag, so the caller must keep the returned node
    // to find it.
    if (tag >= 1) layer->setTag(tag);
    return layer;
}

void NewTeachingManager::spotlightMenuPlay(Node* playButton, Node* parent, const std::vector<Node*>& items) {
    auto* play = dynamic_cast<QLBBounceButton*>(playButton);
    std::vector<QLBBounceButton*> others;
    // Items that are not buttons are skipped, and so is the play button itself. If playButton is
    // no button, play is null and the call below shows nothing.
    for (Node* item : items)
        if (auto* button = dynamic_cast<QLBBounceButton*>(item); button && button != play) others.push_back(button);
    showNewTeachingWithButton(play, 0, 2, parent, others, false, 99);
}

Node* NewTeachingManager::showNewTeachingWithLayout(QLBGUILayout* layout, int textIndex, int positionType,
                                                    Node* parent, const std::vector<QLBBounceButton*>& others,
                                                    int tag) {
    if (isOver() || !layout || !parent) return nullptr;
    NewTeachingLayer* layer = NewTeachingLayer::create();
    if (!layer) return nullptr;
    layer->spotlightLayout(layout, textIndex, positionType, parent, others);
    layer->setTag(tag);
    return layer;
}

}  // namespace zl
