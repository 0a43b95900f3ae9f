/*
 * Stacks the sprites of a list of decorations up a layer, one above the other with a fixed gap,
 * and on entering the scene may pick one at random to be placed anew. The definition, read from a
 * file or handed in, fills the list that init creates, so init must come first; the sprites are
 * then loaded and laid out at once. The destructor takes them out again.
 */
#include "world/DecoLayer1.h"

#include <algorithm>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Random48.h"
#include "platform/base/String.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteNode.h"
#include "world/Decoration.h"
#include "world/Theme.h"

namespace zl {

namespace {

bool flag(const Dictionary* d, const char* key) { return d->boolForKey(key); }

std::string text(const Dictionary* d, const char* key) {
    const String* v = d->valueForKey(key);
    return v ? v->text() : std::string();
}

}  // namespace

DecoLayer1* DecoLayer1::create() {
    return createAutoreleased<DecoLayer1>([](DecoLayer1& l) { return l.init(); });
}

bool DecoLayer1::init() {
    if (!Layer::init()) return false;
    decorations_ = Array::create();
    return true;
}

DecoLayer1::~DecoLayer1() { unloadParallax(); }

bool DecoLayer1::initDecoLayerWithFile(const std::string& file, const std::string& sku) {
    Dictionary* definition = Dictionary::createWithContentsOfRequiredFile(Theme::payloadPath(sku, file), "Decoration layer");
    // Without a definition this returns false and leaves the layer as it was.
    return definition && initDecoLayerWithDefs(definition, sku);
}

bool DecoLayer1::initDecoLayerWithDefs(Dictionary* definition, const std::string& sku) {
    sku_ = sku;
    interval_ = definition->intForKey("yinterval", kDefaultInterval);
    if (const Array* entries = definition->arrayForKey("decorations")) {
        for (const RefPtr<Ref>& item : *entries) {
            const Dictionary* d = dynamic_cast<const Dictionary*>(item.get());
            if (!d) continue;
            // "random-edge" wins when both flags are set, and an entry with neither flag gets
            // kEdge too.
            const int mode = flag(d, "random-x") && !flag(d, "random-edge") ? Decoration::kRandomX : Decoration::kEdge;
            decorations_->addObject(Decoration::decorationWithFrameName(text(d, "sprite"), text(d, "atlas"), this,
                                                                        flag(d, "scale-to-fill"), mode, flag(d, "additive"),
                                                                        flag(d, "random-flip-x"), sku));
        }
    }
    loadParallax();
    return true;
}

void DecoLayer1::loadParallax() {
    float y = static_cast<float>(interval_);
    for (const RefPtr<Ref>& item : *decorations_) {
        Decoration* decoration = static_cast<Decoration*>(item.get());
        decoration->loadSprite();
        SpriteNode* sprite = decoration->getSprite();
        if (!sprite) continue;
        if (!sprite->getParent()) addChild(sprite);
        // Only the height is set here; x stays as the sprite has it.
        sprite->setPosition(sprite->getPositionX(), y);
        // The next sprite starts above this one's scaled height plus the gap, cut to whole points:
        // from 100, a gap of 100 and a height of 50.5 give 250.
        y = static_cast<float>(static_cast<int>(y + interval_ + sprite->getContentSize().height * sprite->getScaleY()));
    }
    const Size window = SceneManager::shared().getWinSize();
    // y already includes the gap above the last sprite; a short or empty stack still fills the
    // window's height.
    setContentSize(Size(window.width, std::max(y, window.height)));
}

void DecoLayer1::unloadParallax() {
    // The destructor comes here even when Layer::init failed before the list was made.
    if (!decorations_) return;
    for (const RefPtr<Ref>& item : *decorations_) {
        Decoration* decoration = static_cast<Decoration*>(item.get());
        if (SpriteNode* sprite = decoration->getSprite()) removeChild(sprite, true);
        decoration->unloadSprite();
    }
}

void DecoLayer1::onEnter() {
    Layer::onEnter();
    const Vec2 p = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    // An empty list must stop here, as the modulo below would divide by zero. The remembered
    // height must also lie below the layer's present top: with a height of 1000 and a remembered y
    // of 500, entering at -400 goes on (500 < 600), at -500 it does not.
    if (decorations_->empty() || !(remembered_.y < p.y + getContentSize().height)) return;
    remembered_ = p;
    const size_t index = static_cast<size_t>(Random48::shared().lrand48()) % decorations_->count();
    last_ = decorations_->objectAtIndexAs<Decoration>(index);
    last_->updatePosition();
}

}  // namespace zl
