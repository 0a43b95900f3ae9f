/*
 * Keeps an effect name and two options while the layout loads, and turns them into a child emitter
 * in onEnter. The emitter is built from the fields as they stand at that moment, so setters called
 * earlier shape it; once it exists, they change only the stored values. copy() carries the fields
 * over but not the emitter.
 */
#include "gui/GUIParticleNode.h"

#include "app/Content.h"
#include "gui/LayoutJson.h"
#include "gui/NodeCopy.h"
#include "gui/QLBGUI_Shared.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"

namespace zl {

bool GUIParticleNode::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                QLBGUILoadLayoutDelegate* delegate) {
    // The result is only passed on at the end, so the name and options are filled in even when it
    // is false.
    const bool result = LayoutItemNode::initWithQLBGUIDescription(item, layout, delegate, true);
    delegate_ = delegate;
    effectName_ = json::text(item, "id");
    autoplay_ = true;
    positionType_ = ParticlePositionType::Free;
    for (const auto& [key, value] : QLBGUI_Shared::readOptions(json::text(item, "misc"))) {
        if (key.rfind("autoplay", 0) == 0) {
            autoplay_ = String(value).boolValue();
        } else if (key.rfind("particletype", 0) == 0) {
            // An unknown value changes nothing: the type stays Free, or what an earlier matching
            // key set.
            if (value == "free") positionType_ = ParticlePositionType::Free;
            else if (value == "relative") positionType_ = ParticlePositionType::Relative;
            else if (value == "grouped") positionType_ = ParticlePositionType::Grouped;
        }
    }
    return result;
}

std::string GUIParticleNode::effectFile(const std::string& effectName) {
    String* path = Content::sharedInstance()->getSpecifiledContentPath(SkuType::Particles, effectName);
    // The empty answer tells onEnter that there is nothing to create.
    if (!path) return {};
    // Effects named without their extension are lists all the same.
    if (path::extension(effectName).empty() && !FileSystem::shared().isFileExist(path->text()))
        return path->text() + ".plist";
    return path->text();
}

void GUIParticleNode::onEnter() {
    // An emitter from an earlier entry or from setParticles is kept; after a failed load the
    // pointer is still null, so the next entry tries again.
    if (!particles_ && !effectName_.empty()) {
        const std::string file = effectFile(effectName_);
        if (AtlasParticleSystem* emitter = file.empty() ? nullptr : AtlasParticleSystem::create(file)) {
            particles_ = emitter;
            emitter->setPosition({getContentSize().width / 2, getContentSize().height / 2});
            emitter->setScale(0.5f);
            addChild(emitter);
            if (!autoplay_) emitter->stopSystem();
            emitter->setPositionType(positionType_);
        }
    }
    Node::onEnter();
}

Ref* GUIParticleNode::copy() const {
    auto* node = new GUIParticleNode();
    node->init();
    node->effectName_ = effectName_;
    node->autoplay_ = autoplay_;
    node->positionType_ = positionType_;
    copyPropertiesFromNode(*node, *this);
    return node;
}

}  // namespace zl
