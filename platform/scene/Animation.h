// Frame animation: an Animation is a list of sprite frames, each shown for a number of delay
// units; Animate plays one on a SpriteNode (other nodes are left alone).
#pragma once

#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/media/SpriteFrame.h"
#include "platform/scene/NodeAction.h"

namespace zl {

class SpriteNode;

/// One frame of an Animation and how many delay units it stays.
struct AnimationFrame {
    RefPtr<SpriteFrame> spriteFrame;
    float delayUnits = 1;
};

/// Frames with their delays (seconds per unit), a loop count and whether the sprite gets its
/// original frame back at the end.
class Animation : public Ref {
public:
    static Animation* create();
    /// One unit per frame, `delayPerUnit` seconds each. Null frames are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    const std::vector<AnimationFrame>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    /// Seconds of one loop.
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    Animation* copy() const override;

private:
    std::vector<AnimationFrame> frames_;
    float delayPerUnit_ = 0;
    float totalDelayUnits_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

/// Shows an Animation's frames on the target sprite, each when its start time comes.
class Animate : public ActionInterval {
public:
    /// Null when `animation` is null.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* copy() const override;
    Animate* reverse() const override;

private:
    SpriteNode* sprite() const;

    RefPtr<Animation> animation_;
    std::vector<float> splitTimes_;  // start of each frame as a fraction of one loop
    RefPtr<SpriteFrame> originalFrame_;
    size_t nextFrame_ = 0;
    unsigned executedLoops_ = 0;
};

}  // namespace zl
