// GUIScreenShot: a frame that shows a still picture of the scene beneath the running one, for
// screens pushed over a run (the pause menu). The picture is taken when the widget enters.
#pragma once

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "platform/render/RenderTexture.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"

namespace zl {

class RenderTexture;

/// A picture of the scene underneath.
class GUIScreenShot : public Node, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(GUIScreenShot)

    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;
    RenderTexture* getTexture() const { return texture_.get(); }
    void onEnter() override;

private:
    RefPtr<RenderTexture> texture_;
};

}  // namespace zl
