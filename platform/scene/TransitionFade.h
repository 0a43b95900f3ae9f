// TransitionFade: the outgoing scene fades into a colour over the first half of the duration,
// then the incoming scene fades out of it over the second half.
//
// The colour is a window-sized colour layer above both scenes whose opacity goes 0 → 255 → 0.
#pragma once

#include "platform/scene/TransitionScene.h"

namespace zl {

/// A fade through a colour from the running scene to a new one.
class TransitionFade : public TransitionScene {
public:
    /// The tag of the colour node among the transition's children.
    static constexpr int kFadeNodeTag = 0x0FADE;

    /// A fade of `duration` seconds to `scene` through `color` (black by default).
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B{0, 0, 0});
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    /// The colour node while the fade plays (null before it enters and after it leaves).
    Node* getFadeNode() const { return getChildByTag(kFadeNodeTag); }

    void onEnter() override;
    void onExit() override;

private:
    Color3B color_{0, 0, 0};
};

}  // namespace zl
