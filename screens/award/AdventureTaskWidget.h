// AdventureTaskWidget: one task of the current mission on the adventure screens: its text,
// how much is left to do, and a check mark once it is done. Layouts place it as a nested
// layout item of this class (the file "widget-adventure-task.json").
#pragma once

#include "gui/QLBGUILayout.h"

namespace zl {

/// The card of one mission task.
class AdventureTaskWidget : public QLBGUILayout {
public:
    ZL_REGISTRABLE_CLASS(AdventureTaskWidget)
    /// The completion sound, in the sound-effects payload.
    static constexpr char kCompletionSound[] = "sfx-powerup.aac";

    /// Shows task `index` (0-based) of the current mission; with every mission done, the
    /// closing text "UI_ADVENTURES_COMPLETE_TASK_0<index + 1>" instead.
    void setTaskIndex(int index);
    int getTaskIndex() const { return taskIndex_; }
    /// The celebration of a task just completed: a starburst and a sound.
    void playCompletionEffect();

protected:
    QLBGUILayout* newLayoutOfSameKind() const override { return new AdventureTaskWidget(); }

private:
    int taskIndex_ = -1;
};

}  // namespace zl
