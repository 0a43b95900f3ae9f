// NewTeachingLayer: one lesson of the first-run teaching. A spotlight lesson dims the screen
// except for a pulsing circle around a copy of one control (a button or a panel), points at it
// with a hand and says the lesson's text in a speech frame; only the control inside the circle
// answers touches. The tilt lesson shows the rocking phone until the player has run from side
// to side ("moveFinsh"); the next touch then starts the run.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/render/ClippingNode.h"
#include "platform/render/GradientLayer.h"
#include "platform/scene/SpriteNode.h"
#include "platform/scene/Layer.h"

namespace zl {

class ClippingNode;
class Game;
class GradientLayer;
class QLBBounceButton;
class QLBGUILayout;
class SpriteNode;

/// A lesson over the screen.
class NewTeachingLayer : public Layer {
public:
    /// Tags on the speech frame of the tilt lesson.
    static constexpr int kArrowsTag = 1000, kPhoneTag = 1001, kTextTag = 100;
    /// Touches: the lesson sees them before the buttons do.
    static constexpr int kSpotlightTouchPriority = -1, kTiltTouchPriority = -1;
    /// The dimming's alpha (0-255).
    static constexpr uint8_t kDimAlpha = 110;

    static NewTeachingLayer* create();
    bool init() override;
    ~NewTeachingLayer() override;

    void spotlightButton(QLBBounceButton* button, int textIndex, int positionType, Node* parent,
                         const std::vector<QLBBounceButton*>& others, bool showCount);
    void spotlightLayout(QLBGUILayout* layout, int textIndex, int positionType, Node* parent,
                         const std::vector<QLBBounceButton*>& others);
    /// The tilt lesson over `parent` (the run's scene); `startRun` starts the run once the
    /// lesson is learnt and the screen touched.
    void showTiltLesson(Node* parent, std::function<void()> startRun);

    /// The copy of the spotlighted control (null for the tilt lesson).
    Node* getControl() const { return control_.get(); }
    /// The speech frame, with the lesson's text inside it, and the pointing hand.
    SpriteNode* getFrame() const { return frame_.get(); }
    SpriteNode* getHand() const { return hand_.get(); }
    /// The circle's centre (points, the layer's space) and radius.
    const Vec2& getSpotCentre() const { return spotCentre_; }
    float getSpotRadius() const { return spotRadius_; }
    bool isMoving() const { return moving_; }
    /// Whether the lesson is the tilt lesson.
    bool isTiltLesson() const { return static_cast<bool>(startRun_); }

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void onEnter() override;
    void onExit() override;

private:
    void addSpotlight(const Vec2& centre, float radius, int zOrder);
    void placeFrame(int positionType, float controlHeight);
    void addText(int textIndex, int tag);
    void onMoveFinished();

    RefPtr<GradientLayer> dim_;
    RefPtr<SpriteNode> hand_;
    RefPtr<Node> control_;
    RefPtr<SpriteNode> frame_;
    RefPtr<ClippingNode> clip_;
    Size window_;
    Vec2 spotCentre_;
    float spotRadius_ = 0;
    bool moving_ = false;
    bool touchRegistered_ = false;
    std::function<void()> startRun_;  // the tilt lesson's end
    const char* traceName_ = "teaching";
};

}  // namespace zl
