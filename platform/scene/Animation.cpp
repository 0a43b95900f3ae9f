/*
 * Plays timed lists of sprite frames on a sprite. An Animation gathers frames and keeps their
 * total delay; Animate turns the delays into start fractions of one loop, then on each update
 * scales the overall progress by the loop count and shows the frames that have come due.
 * startWithTarget() resets the frame and loop counters update() relies on, so it has to run before
 * each playthrough. create() and reverse() give autoreleased objects, while copy() gives one the
 * caller owns.
 */
#include "platform/scene/Animation.h"

#include <cmath>

#include "platform/scene/SpriteNode.h"

namespace zl {

// --- Animation --------------------------------------------------------------------------------

Animation* Animation::create() {
    return createAutoreleased<Animation>([](Animation&) { return true; });
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame) return;
    frames_.push_back({frame, delayUnits});
    // Has to stay the sum of the delayUnits in frames_: getDuration() and Animate's start
    // fractions are computed from it.
    totalDelayUnits_ += delayUnits;
}

Animation* Animation::copy() const {
    auto* animation = new Animation();
    // The new list refers to the same SpriteFrame objects; only the list itself is separate.
    animation->frames_ = frames_;
    animation->delayPerUnit_ = delayPerUnit_;
    animation->totalDelayUnits_ = totalDelayUnits_;
    animation->loops_ = loops_;
    animation->restoreOriginalFrame_ = restoreOriginalFrame_;
    return animation;
}

// --- Animate ----------------------------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    return createAutoreleased<Animate>([&](Animate& a) { return a.initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    animation_ = animation;
    splitTimes_.clear();
    const float total = animation->getTotalDelayUnits();
    float units = 0;
    for (const AnimationFrame& frame : animation->getFrames()) {
        // Runs parallel to the frame list: delays of 1, 2 and 1 units give starts 0, 0.25 and
        // 0.75. Frames therefore have to be added before this call.
        splitTimes_.push_back(total > 0 ? units / total : 0);
        units += frame.delayUnits;
    }
    return true;
}

SpriteNode* Animate::sprite() const { return dynamic_cast<SpriteNode*>(getTarget()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalFrame_ = nullptr;
    if (animation_->getRestoreOriginalFrame()) {
        if (SpriteNode* s = sprite()) originalFrame_ = s->getDisplayFrame();
    }
    nextFrame_ = 0;
    executedLoops_ = 0;
}

void Animate::stop() {
    if (originalFrame_) {
        if (SpriteNode* s = sprite()) s->setDisplayFrame(originalFrame_);
    }
    // Cleared so that a second stop(), which Repeat can make after its last round, leaves the
    // sprite's frame alone.
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    SpriteNode* s = sprite();
    if (!s) return;
    // t = 1 is the end of the last loop: it stays on the last frame instead of wrapping.
    if (t < 1) {
        // With 2 loops, t = 0.6 becomes 1.2: loop 1 has begun, nextFrame_ rewinds to 0 and the
        // progress within the loop is 0.2.
        t *= static_cast<float>(animation_->getLoops());
        const auto loop = static_cast<unsigned>(t);
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            ++executedLoops_;
        }
        t = std::fmod(t, 1.0f);
    }
    // A long step may pass several frames: show each in turn, ending on the latest due.
    const std::vector<AnimationFrame>& frames = animation_->getFrames();
    for (size_t i = nextFrame_; i < frames.size() && splitTimes_[i] <= t; ++i) {
        s->setDisplayFrame(frames[i].spriteFrame);
        nextFrame_ = i + 1;
    }
}

Animate* Animate::copy() const {
    RefPtr<Animation> animation = RefPtr<Animation>::adopt(animation_->copy());
    auto* a = new Animate();
    a->initWithAnimation(animation);
    return a;
}

Animate* Animate::reverse() const {
    Animation* reversed = Animation::create();
    const std::vector<AnimationFrame>& frames = animation_->getFrames();
    // Each frame keeps its own delay, so starts of 0 and 0.25 (1 and 3 units) become 0 and 0.75.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) reversed->addSpriteFrame(it->spriteFrame, it->delayUnits);
    reversed->setDelayPerUnit(animation_->getDelayPerUnit());
    reversed->setLoops(animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace zl
