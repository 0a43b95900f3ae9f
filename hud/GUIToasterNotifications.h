// GUIToasterNotifications: the toasts: small panels that slide up from the bottom edge, rest a
// while and slide away, one at a time from a queue. Each toast is a nested layout of the
// widget: the new high score (also the hidden codes' answers), mega mode, the daily quest, a
// completed adventure task and, at the start of a run, the boost offer.
//
// Timing (the widget item's options, seconds): "speed" is one slide, a toast rests at least
// "minTime" when another waits and at most "maxTime". In the game scene a toast rests until
// the first jump. While suppressed no new toast starts; while paused the resting time stands.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "gui/QLBGUILayout.h"
#include "platform/base/RefPtr.h"

namespace zl {

class ActionInterval;
class FiniteTimeAction;
class MissionTask;
class NodeAction;

/// The queue and slides of the toasts.
class GUIToasterNotifications : public QLBGUILayout {
public:
    ZL_REGISTRABLE_CLASS(GUIToasterNotifications)
    static constexpr char kHighScoreToast[] = "widget-ingame-newhighscore";
    static constexpr char kHighScoreLabel[] = "NEW HIGH SCORE!";
    static constexpr char kMegaModeToast[] = "widget-ingame-megamode";
    static constexpr char kDailyQuestToast[] = "widget-ingame-dailyquest";
    static constexpr char kAdventureToast[] = "widget-ingame-adventure-complete";
    static constexpr char kBoostsToast[] = "widget-ingame-boosts";
    /// How near (points) a sliding toast must come to its target to have arrived.
    static constexpr float kArrived = 0.1f;

    ~GUIToasterNotifications() override;
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* parent,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using QLBGUILayout::initWithQLBGUIDescription;

    // --- The slide, for anything that slides like a toast --------------------------------------
    /// Slide in over `inTime`, rest `stayTime`, slide out over `outTime`, then the two steps
    /// (either may be null). The caller runs the action on the node.
    static NodeAction* toastNode(Node* node, float stayTime, float inTime, float outTime, FiniteTimeAction* first,
                                 FiniteTimeAction* second);
    /// From (x, −height) back to where the node is, easing out.
    static ActionInterval* toastInForNode(Node* node, float time);
    /// To (x, −height), easing in.
    static ActionInterval* toastOutForNode(Node* node, float time);

    // --- The queue -----------------------------------------------------------------------------
    /// Moves `toast` to the target position over the slide duration.
    void moveToastWithLayout(Node* toast);
    /// Appends a toast layout's name (a String) or a task (a MissionTask) to the queue.
    void scheduleToast(Ref* toast);
    /// Reacts to one of the toast notifications (its object carries "notificationName").
    void processNotification(Ref* object);
    /// The adventure-complete toast filled for `task` (anything else: null).
    QLBGUILayout* processNotificationObject(Ref* task);
    /// Follows the running scene: the boost offer when a run begins.
    void updateSceneInfo();
    void update(float dt) override;

    bool getSupressNotifications() const { return suppressed_; }
    void setSupressNotifications(bool suppressed) { suppressed_ = suppressed; }
    bool getPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool hasJumped() const { return jumped_; }
    bool isInGame() const { return inGame_; }
    QLBGUILayout* getCurrentToast() const { return current_.get(); }
    size_t queuedCount() const { return queue_.size(); }
    /// Seconds the current toast has rested.
    float getRestingTime() const { return total_; }
    float getMinTime() const { return minTime_; }
    float getMaxTime() const { return maxTime_; }
    float getSpeed() const { return speed_; }
    const std::vector<std::string>& getPendingEvents() const { return pending_; }
    QLBGUILayout* toastNamed(const std::string& name) const;

    void onEnter() override;
    void onExit() override;

protected:
    QLBGUILayout* newLayoutOfSameKind() const override { return new GUIToasterNotifications(); }

private:
    void readOptions();
    void setHighScoreText(const std::string& text);
    void onJumpOff();
    void onButton(Ref* object);
    void startNext();
    void restartParticles(Node* node);

    RefPtr<Node> adventureLabel_;
    RefPtr<QLBGUILayout> current_;
    std::deque<RefPtr<Ref>> queue_;
    Vec2 home_, target_;
    float speed_ = 0.5f, total_ = 0, maxTime_ = 4, minTime_ = 1.5f;
    bool jumped_ = false, inGame_ = false, suppressed_ = false, paused_ = false;
    std::vector<std::string> pending_;
    std::string highScoreText_;
    std::string currentName_;  // the current toast's item name, for the trace
};

}  // namespace zl
