// GUIParticleNode: a particle effect placed by a layout (sparkles on a prize, a burst on a
// toast). The item's "id" names the effect, a particle list in the particle payload; the
// emitter is made when the widget first enters the scene, at its centre and at half scale.
// Options ("misc", keys matched as prefixes): "autoplay" (a boolean text, default true: a
// stopped emitter waits for someone to reset it) and "particletype" ("free", "relative" or
// "grouped", default "free": how emitted particles follow the widget).
#pragma once

#include <string>

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "platform/render/AtlasParticleSystem.h"
#include "platform/scene/Node.h"

namespace zl {

/// A particle effect from a layout item.
class GUIParticleNode : public Node, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(GUIParticleNode)

    /// The item's size and position (any class), the effect name and the options.
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;

    /// The emitter (null until the widget first entered the scene, or when the effect did not load).
    AtlasParticleSystem* getParticles() const { return particles_.get(); }
    void setParticles(AtlasParticleSystem* particles) { particles_ = particles; }
    /// The delegate of the load that made the widget (kept, not called).
    void setDelegate(QLBGUILoadLayoutDelegate* delegate) { delegate_ = delegate; }
    const std::string& getEffectName() const { return effectName_; }
    void setEffectName(const std::string& name) { effectName_ = name; }
    bool getAutoplay() const { return autoplay_; }
    void setAutoplay(bool autoplay) { autoplay_ = autoplay; }
    ParticlePositionType getPositionType() const { return positionType_; }
    void setPositionType(ParticlePositionType type) { positionType_ = type; }

    /// Makes the emitter on first entry, then enters.
    void onEnter() override;
    /// A new widget (count 1) for the same effect and options; its emitter is made when it enters.
    Ref* copy() const override;

    /// The particle list the effect name stands for, in the particle payload.
    static std::string effectFile(const std::string& effectName);

private:
    std::string effectName_;
    RefPtr<AtlasParticleSystem> particles_;
    bool autoplay_ = true;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    QLBGUILoadLayoutDelegate* delegate_ = nullptr;  // never dereferenced after loading
};

}  // namespace zl
