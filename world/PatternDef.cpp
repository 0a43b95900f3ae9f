/*
 * A pattern file is read into its groups, a flat list of all their entries, and a size.
 * Initialisation succeeds even when the file cannot be read; both arrays are made first, so
 * callers can still walk them and find nothing. getTop scans the flat list again on each call.
 */
#include "world/PatternDef.h"

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"

namespace zl {

PatternDef* PatternDef::patternDefWithFile(const std::string& path) {
    return createAutoreleased<PatternDef>([&](PatternDef& d) { return d.initWithFile(path); });
}

PatternDef::~PatternDef() = default;

bool PatternDef::initWithFile(const std::string& path) {
    file_ = path;
    allObjects_ = Array::create();
    groups_ = Array::create();
    Dictionary* root = Dictionary::createWithContentsOfFile(path);
    if (!root) {
        log("Pattern %s could not be read: it has no objects", path.c_str());
        return true;
    }
    root_ = root;
    // Without a "groups" array the empty one made above stays, and the loop below has nothing to
    // do.
    if (Array* groups = root->arrayForKey("groups")) groups_ = groups;
    for (const RefPtr<Ref>& item : *groups_) {
        const Dictionary* group = dynamic_cast<const Dictionary*>(item.get());
        const Array* objects = group ? group->arrayForKey("objects") : nullptr;
        if (!objects) continue;
        for (const RefPtr<Ref>& entry : *objects) allObjects_->addObject(entry.get());
    }
    if (const Dictionary* header = root->dictionaryForKey("header")) {
        // A header of 480 by 640 gives a size of 240 by 320.
        size_ = Size(header->floatForKey("width") * 0.5f, header->floatForKey("height") * 0.5f);
    }
    return true;
}

Vec2 PatternDef::getTop() const {
    // Starting from 0 means that entries below the origin never count: "y" values of -20 and 150
    // give 150, and -20 alone gives 0. The values are used as stored, without the halving applied
    // to the size.
    float top = 0;
    for (const RefPtr<Ref>& item : *allObjects_) {
        const Dictionary* entry = dynamic_cast<const Dictionary*>(item.get());
        if (!entry || !entry->containsKey("y")) continue;
        const float y = entry->floatForKey("y");
        if (y > top) top = y;
    }
    return Vec2(0, top);
}

}  // namespace zl
