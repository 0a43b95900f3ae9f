/*
 * Maps a content kind to its payload directory name and joins that with fixed prefixes into a
 * relative path; nothing here checks that the file exists.
 */
#include "app/Content.h"

#include "platform/base/String.h"

namespace zl {

namespace {
constexpr char kPayloadsDirectory[] = "dlc/payloads/";
constexpr char kProductPrefix[] = "com.fernwick.zorblift2";
}  // namespace

const char* payloadDirectoryName(SkuType kind) {
    switch (kind) {
    case SkuType::SoundEffects: return "sfx.game";
    case SkuType::Particles: return "pfx.game";
    case SkuType::Textures: return "tx.game";
    case SkuType::World: return "world.prima";
    case SkuType::ObjectDefinitions: return "obj.game";
    case SkuType::Music: return "music.game";
    }
    // Reached only by a value without a case above; getSpecifiledContentPath tests for this null
    // before formatting, because %s needs a real string.
    return nullptr;
}

Content* Content::sharedInstance() {
    static Content instance;
    return &instance;
}

String* Content::getSpecifiledContentPath(SkuType kind, const std::string& name) const {
    const char* payload = payloadDirectoryName(kind);
    if (!payload) return nullptr;
    return String::createWithFormat("%s%s.%s/%s", kPayloadsDirectory, kProductPrefix, payload, name.c_str());
}

}  // namespace zl
