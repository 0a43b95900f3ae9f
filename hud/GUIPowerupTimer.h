// GUIPowerupTimer: the bar of one running power-up (a nested layout): the power-up's icon in
// "widget-powerupmeter" and its bar "poweruptimer", which empties over the power-up's
// "duration" (seconds) and then runs the end step its owner gave. The heads-up layer copies
// one template timer for every power-up that starts.
#pragma once

#include <functional>
#include <string>

#include "gui/ProgressBar.h"
#include "gui/QLBGUILayout.h"
#include "platform/base/RefPtr.h"

namespace zl {

class Dictionary;
class ProgressBar;

/// The timer bar of a running power-up.
class GUIPowerupTimer : public QLBGUILayout {
public:
    ZL_REGISTRABLE_CLASS(GUIPowerupTimer)
    using EndAction = std::function<void()>;
    /// Tag of the bar's running countdown.
    static constexpr int kCountdownTag = 0x7001;

    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* parent,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using QLBGUILayout::initWithQLBGUIDescription;
    Ref* copy() const override;

    const std::string& getSku() const { return sku_; }
    void setSku(const std::string& sku) { sku_ = sku; }
    ProgressBar* getBar() const { return bar_.get(); }
    Node* getIconHolder() const { return icon_.get(); }
    /// Whether the bar's countdown is running.
    bool isCounting() const;

    /// Starts the timer of the power-up info["sku"]: its icon, the countdown, the score
    /// keeper's and the missions' reports. A power-up without an icon file starts nothing
    /// (false).
    bool startWithDescription(Dictionary* info, EndAction end);
    /// Restarts the countdown over info["duration"] seconds, then `end`.
    void resetTimerWithDescription(Dictionary* info, EndAction end);
    void pause();
    void resume();

    /// "dlc/store-payloads/<sku>/<sku>.png" resolved, or "" when there is no such file. Each
    /// sku is looked up once per process, so a run never waits for a failed look-up twice.
    static std::string iconPathFor(const std::string& sku);

protected:
    QLBGUILayout* newLayoutOfSameKind() const override { return new GUIPowerupTimer(); }

private:
    void findParts();

    std::string sku_;
    RefPtr<ProgressBar> bar_;
    RefPtr<Node> icon_;
};

}  // namespace zl
