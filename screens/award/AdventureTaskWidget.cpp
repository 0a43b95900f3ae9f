/*
 * Fills one task card from the current mission and plays its celebration. setTaskIndex() copies
 * the task's state at the moment of the call, so it has to be called again to show later progress.
 * playCompletionEffect() switches the card to its finished look without asking the task.
 */
#include "screens/award/AdventureTaskWidget.h"

#include "app/Content.h"
#include "app/QLBAudioEngine.h"
#include "gui/GUIParticleNode.h"
#include "gui/QLBLocalizedString.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/media/AudioFile.h"
#include "platform/render/AtlasParticleSystem.h"
#include "progress/Adventures.h"
#include "progress/Mission.h"
#include "progress/MissionTask.h"
#include "screens/award/AwardScreen.h"

namespace zl {

void AdventureTaskWidget::setTaskIndex(int index) {
    taskIndex_ = index;
    Mission* mission = Adventures::sharedInstance()->currentMission();
    // A negative index is stopped before the cast, which would turn -1 into a huge number. With a
    // mission but no such task, the card stays blank: no text, no progress, no check mark.
    MissionTask* task = mission && index >= 0 ? mission->taskAtIndex(static_cast<size_t>(index)) : nullptr;
    if (!mission) {
        const std::string key = "UI_ADVENTURES_COMPLETE_TASK_0" + std::to_string(index + 1);
        AwardScreen::setText(this, "taskdescription", QLBLocalizedString::localizedStringForKey(key, ""));
        AwardScreen::setShown(this, "taskprogress", false);
        AwardScreen::setShown(this, "taskcheck", true);
        return;
    }
    AwardScreen::setText(this, "taskdescription", task ? task->getDescription() : std::string());
    const bool complete = task && task->isComplete();
    AwardScreen::setText(this, "taskprogress", task ? task->progressString() : std::string());
    AwardScreen::setShown(this, "taskprogress", task && !complete);
    AwardScreen::setShown(this, "taskcheck", complete);
}

void AdventureTaskWidget::playCompletionEffect() {
    AwardScreen::setShown(this, "taskcheck", true);
    AwardScreen::setShown(this, "taskprogress", false);
    if (auto* burst = dynamic_cast<GUIParticleNode*>(AwardScreen::findNode(this, "taskstarburst"))) {
        burst->setVisible(true);
        if (AtlasParticleSystem* particles = burst->getParticles()) particles->resetSystem();
    }
    // The sound is optional: without a content path or an existing file the effect stays silent.
    String* sound = Content::sharedInstance()->getSpecifiledContentPath(SkuType::SoundEffects, kCompletionSound);
    if (sound && FileSystem::shared().isFileExist(resolveAudioFile(sound->text())))
        QLBAudioEngine::sharedEngine()->playEffect(sound->text());
}

}  // namespace zl
