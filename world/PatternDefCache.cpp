/*
 * Pattern definitions are shared by file path and read on first request. Paths are compared as
 * plain text, so two spellings of one file give two definitions.
 */
#include "world/PatternDefCache.h"

#include "platform/base/Dictionary.h"
#include "world/PatternDef.h"

namespace zl {

PatternDefCache* PatternDefCache::sharedInstance() {
    static PatternDefCache cache;
    return &cache;
}

PatternDefCache::PatternDefCache() : definitions_(RefPtr<Dictionary>::adopt(new Dictionary())) {}

PatternDef* PatternDefCache::patternDefWithFile(const std::string& path) {
    if (PatternDef* def = definitions_->objectForKeyAs<PatternDef>(path)) return def;
    PatternDef* def = PatternDef::patternDefWithFile(path);
    // A file that could not be read is stored too, as an empty definition, and is not tried again
    // while that entry remains.
    definitions_->setObject(def, path);
    return def;
}

void PatternDefCache::removeAllDefinitions() { definitions_->removeAllObjects(); }

}  // namespace zl
