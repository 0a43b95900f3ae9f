#include "platform/render/ParticleListCache.h"

#include "platform/base/Dictionary.h"
#include "platform/io/FileSystem.h"

namespace zl {

ParticleListCache& ParticleListCache::shared() {
    static ParticleListCache* cache = new ParticleListCache();  // lives for the process
    return *cache;
}

Dictionary* ParticleListCache::listAt(const std::string& fullPath) {
    if (fullPath.empty()) return nullptr;
    auto found = lists_.find(fullPath);
    if (found != lists_.end()) return found->second.get();
    // The existence check is answered from the content index; a file that does not read is
    // reported by the property-list reader.
    Dictionary* list = FileSystem::shared().isFileExist(fullPath) ? Dictionary::createWithContentsOfFile(fullPath) : nullptr;
    return lists_.emplace(fullPath, RefPtr<Dictionary>(list)).first->second.get();
}

}  // namespace zl
