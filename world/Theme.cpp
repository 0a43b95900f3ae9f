/*
 * Ties a theme to its payload directory through its SKU. Paths are built from the current SKU at
 * each call and resolved by the file system, so setSku redirects later lookups, while the manifest
 * stays the one that initWithSku read.
 */
#include "world/Theme.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"

namespace zl {

Theme* Theme::themeWithSku(const std::string& sku) {
    return createAutoreleased<Theme>([&](Theme& t) { return t.initWithSku(sku); });
}

Theme::~Theme() = default;

std::string Theme::payloadPath(const std::string& sku, const std::string& name) {
    return formatString("dlc/payloads/%s/%s", sku.c_str(), name.c_str());
}

bool Theme::initWithSku(const std::string& sku) {
    sku_ = sku;
    FileSystem& fs = FileSystem::shared();
    const std::string manifest = payloadPath(sku, "manifest.plist");
    // A theme without a manifest is a normal case: the existence test avoids the load, and init
    // still succeeds.
    manifest_ = fs.isFileExist(manifest) ? Dictionary::createWithContentsOfFile(fs.fullPathForFilename(manifest)) : nullptr;
    return true;
}

std::string Theme::pathForFile(const std::string& name) const {
    return FileSystem::shared().fullPathForFilename(payloadPath(sku_, name));
}

// The sub-directory travels as part of the name: SKU "a" and "hit.wav" give
// "dlc/payloads/a/sounds/hit.wav".
std::string Theme::pathForSoundFile(const std::string& name) const { return pathForFile("sounds/" + name); }
std::string Theme::pathForMusicFile(const std::string& name) const { return pathForFile("music/" + name); }
std::string Theme::pathForParticleFile(const std::string& name) const { return pathForFile("particles/" + name); }

}  // namespace zl
