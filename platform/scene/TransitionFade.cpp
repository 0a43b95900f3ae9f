/*
 * Plays a scene change as one sequence of actions on a temporary colour layer. onEnter builds the
 * layer and starts the sequence, which calls the base class's hideOutShowIn at the midpoint and
 * finish at the end; onExit takes the layer away.
 */
#include "platform/scene/TransitionFade.h"

#include "platform/render/GradientLayer.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/IntervalActions.h"

namespace zl {

namespace {
// Above both scenes, which the transition draws as its own content.
constexpr int kFadeNodeZOrder = 2;
}  // namespace

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased<TransitionFade>([&](TransitionFade& t) { return t.initWithDuration(duration, scene, color); });
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    color_ = color;
    return TransitionScene::initWithDuration(duration, scene);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    Node* fade = GradientLayer::create(Color4B{color_.r, color_.g, color_.b, 0});  // window-sized, clear
    // The base class draws the incoming scene on top, so it would cover the outgoing one if it
    // stayed visible before the midpoint.
    getInScene()->setVisible(false);
    addChild(fade, kFadeNodeZOrder, kFadeNodeTag);

    // The callbacks belong to an action on the transition's own child, so they hold the transition
    // weakly and do nothing once it is gone.
    WeakRef<TransitionFade> self(this);
    const float half = getDuration() / 2;
    fade->runAction(Sequence::create({
        FadeIn::create(half),
        CallFunc::create([self] { if (self) self->hideOutShowIn(); }),
        FadeOut::create(half),
        CallFunc::create([self] { if (self) self->finish(); }),
    }));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kFadeNodeTag, false);
}

}  // namespace zl
