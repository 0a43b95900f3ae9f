// GUIToasterManager: the process-wide layer of the toasts. It loads "gui-notifications.json",
// hosts the toaster widget ("widget-notifications") and is the scene manager's notification
// node, drawn above whatever scene runs; it follows scene changes so that the boost offer
// comes up when a run begins.
#pragma once

#include "gui/QLBGUILayout.h"
#include "hud/GUIToasterNotifications.h"
#include "hud/GuiLayoutDelegate.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace zl {

class GUIToasterNotifications;
class Scene;

/// The toasts' layer over every scene (singleton).
class GUIToasterManager : public Layer, public GuiLayoutDelegate {
public:
    static constexpr char kLayoutFile[] = "gui-notifications.json";

    /// The manager, created on first use.
    static GUIToasterManager* instance();
    /// Forgets the manager (tests: a new content root).
    static void purgeInstance();
    bool init() override;
    ~GUIToasterManager() override;

    GUIToasterNotifications* getToasters() const { return toasters_.get(); }
    void setToasters(GUIToasterNotifications* toasters);
    bool getSupressNotifications() const;
    void setSupressNotifications(bool suppressed);
    bool getPaused() const;
    void setPaused(bool paused);

    void QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) override;
    /// Reacts to a toast notification or a scene change.
    void onNotification(Ref* object);
    /// Watches for a new running scene.
    void update(float dt) override;

private:
    RefPtr<GUIToasterNotifications> toasters_;
    WeakRef<Scene> lastScene_;  // the running scene the widget last followed
};

}  // namespace zl
