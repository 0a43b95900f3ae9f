/*
 * Keeps the text apart from the node that draws it, so a string can be set and read back even when
 * nothing is drawn. The height scales this outer node and squeezing scales the inner label, so the
 * two factors multiply.
 */
#include "hud/CharMapLabel.h"

#include "hud/GuiLayoutDelegate.h"
#include "platform/media/TextureStore.h"
#include "platform/render/AtlasLabel.h"

namespace zl {

CharMapLabel* CharMapLabel::create(const std::string& text, float height) {
    return createAutoreleased<CharMapLabel>([&](CharMapLabel& l) { return l.initWithText(text, height); });
}

bool CharMapLabel::initWithText(const std::string& text, float height) {
    if (!Node::init()) return false;
    text_ = text;
    setAnchorPoint(Vec2());
    const std::string path = GuiLayoutDelegate::guiFile(kCharMapFile);
    Texture* texture = path.empty() ? nullptr : TextureStore::shared().addImage(path);
    // A picture that did not load is no failure: init still returns true with label_ null, which
    // is why the methods below test it.
    if (texture) {
        label_ = AtlasLabel::createWithTexture(text, texture, kCellWidth, kCellHeight, kFirstChar);
        if (label_) {
            label_->setAnchorPoint(Vec2());
            addChild(label_.get());
        }
    }
    // Both axes take the factor, so the digits keep their shape: a height of 13 over cells of 6.5
    // gives scale 2 and cells 10 points wide.
    if (height > 0) setScale(height / kCellHeight);
    return true;
}

void CharMapLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    if (label_) label_->setString(text);
}

const std::string& CharMapLabel::getString() const { return text_; }

float CharMapLabel::getTextScaleX() const { return label_ ? label_->getScaleX() : 1.0f; }

void CharMapLabel::setTextScaleX(float scale) {
    if (label_) label_->setScaleX(scale);
}

}  // namespace zl
