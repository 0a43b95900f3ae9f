#include "world/GameObjectDef.h"

#include <vector>

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "world/GameobjectDefCache.h"

namespace zl {

namespace {

// The only type whose first load asks for the first-enemy lesson.
constexpr char kTeachingEnemyType[] = "enemy-notification";

}  // namespace

GameObjectDef* GameObjectDef::gameObjectDefWithType(const std::string& type) {
    return createAutoreleased<GameObjectDef>([&](GameObjectDef& d) { return d.initWithType(type); });
}

bool GameObjectDef::initWithType(const std::string& type) {
    type_ = type;
    own_ = GameobjectDefCache::sharedInstance()->definitionFileForType(type);

    if (type == kTeachingEnemyType && SettingsManager::sharedSettingsManager()->getBoolForKey(notification::TeachingType1Enemy))
        NotificationHub::shared().postNotification(notification::TeachingType1Enemy);

    if (!own_) return true;
    const String* isa = own_->valueForKey("isa");
    if (!isa->isEmpty()) {
        GameobjectDefCache* cache = GameobjectDefCache::sharedInstance();
        if (isa->text() == type_ || cache->isLoading(isa->text())) {
            log("Object definition %s.plist: isa %s loops back to a type already in its chain; the link is ignored",
                type_.c_str(), isa->getCString());
        } else {
            parent_ = cache->objectDefForType(isa->text());
        }
    }
    buildCompositeDef();
    return true;
}

Ref* GameObjectDef::objectForKey(std::string_view key) const {
    for (const GameObjectDef* def = this; def; def = def->parent_.get()) {
        if (!def->composite_) return nullptr;  // a type without a file has no parent either
        if (Ref* value = def->composite_->objectForKey(key)) return value;
    }
    return nullptr;
}

void GameObjectDef::buildCompositeDef() {
    if (!own_) {
        composite_.reset();
        return;
    }
    std::vector<const GameObjectDef*> chain;  // this definition first
    for (const GameObjectDef* def = this; def; def = def->parent_.get()) chain.push_back(def);
    RefPtr<Dictionary> composite = Dictionary::create();
    composite->shareSourceFile(*own_);  // a wrong value read from it is named by the type's own file
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->own_) addSourceDef((*it)->own_.get(), composite.get());
    }
    composite_ = composite;
}

void GameObjectDef::addSourceDef(const Dictionary* source, Dictionary* target) {
    for (const auto& [key, value] : *source) {
        const Dictionary* nested = dynamic_cast<const Dictionary*>(value.get());
        if (!nested) {
            target->setObject(value.get(), key);
            continue;
        }
        // The target gets a dictionary of its own (the source's are never shared or changed);
        // a non-dictionary value there gives way to the more derived dictionary.
        Dictionary* into = target->objectForKeyAs<Dictionary>(key);
        if (!into) {
            into = Dictionary::create();
            target->setObject(into, key);
        }
        into->shareSourceFile(*nested);  // the most derived file that has the dictionary
        addSourceDef(nested, into);
    }
}

bool GameObjectDef::isOfType(std::string_view type) const {
    for (const GameObjectDef* def = this; def; def = def->parent_.get()) {
        if (def->type_ == type) return true;
    }
    return false;
}

}  // namespace zl
