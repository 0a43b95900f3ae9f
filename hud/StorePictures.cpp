/*
 * Loads pictures of catalog entries as textures and keeps them in one map shared by the whole
 * program, until purge() empties it. Preloading, fetching and sprite making all go through load(),
 * so a picture that was not preloaded costs its disk lookup at first use.
 */
#include "hud/StorePictures.h"

#include <algorithm>
#include <map>

#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "platform/base/RefPtr.h"
#include "platform/io/FileSystem.h"
#include "platform/media/Texture.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/SpriteNode.h"

namespace zl {

namespace {

// (purchase, file) -> the picture, or null for one that is not there (looked up once). Never
// destroyed: the textures must not outlive the renderer at the program's end.
std::map<std::string, RefPtr<Texture>>& pictures() {
    static auto* loaded = new std::map<std::string, RefPtr<Texture>>();
    return *loaded;
}

// The same picture can sit under two keys: an empty file gives "id|" while naming the item
// identifier outright gives "id|name".
Texture* load(const std::string& purchaseId, const std::string& file) {
    const std::string key = purchaseId + "|" + file;
    auto known = pictures().find(key);
    if (known != pictures().end()) return known->second.get();
    Texture* texture = nullptr;
    if (VGSInAppPurchase* purchase = VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(purchaseId)) {
        FileSystem& files = FileSystem::shared();
        const std::string name = file.empty() ? purchase->getItemIdentifier() : file;
        const std::string path = files.fullPathForFilename(purchase->storePayloadPath() + "/" + name + ".png");
        if (files.isFileExist(path)) texture = TextureStore::shared().addImage(path);
    }
    // A miss is stored as null too, so an unknown purchase or absent file is not searched for
    // again before purge().
    pictures()[key] = texture;
    return texture;
}

}  // namespace

bool StorePictures::preload(const std::string& purchaseId, const std::string& file) {
    return load(purchaseId, file) != nullptr;
}

Texture* StorePictures::texture(const std::string& purchaseId, const std::string& file) { return load(purchaseId, file); }

SpriteNode* StorePictures::spriteFitting(const Size& box, const std::string& purchaseId, const std::string& file) {
    Texture* picture = texture(purchaseId, file);
    if (!picture) return nullptr;
    SpriteNode* sprite = SpriteNode::createWithTexture(picture);
    const Size size = sprite->getContentSize();
    // The smaller ratio keeps the whole picture inside the box without distortion: a 200x100
    // picture in a 50x50 box gets min(0.25, 0.5) = 0.25 and shows as 50x25. A zero side skips the
    // scaling, which also avoids dividing by zero.
    if (box.width > 0 && box.height > 0 && size.width > 0 && size.height > 0)
        sprite->setScale(std::min(box.width / size.width, box.height / size.height));
    sprite->setPosition(Vec2(box.width / 2, box.height / 2));
    return sprite;
}

void StorePictures::purge() { pictures().clear(); }

}  // namespace zl
