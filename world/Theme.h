// Theme: the look of a world, named by its SKU. It knows the payload directory in which the
// pictures, sounds, music and particle files of a run are looked up ("dlc/payloads/<sku>/")
// and holds the payload's manifest. ZLTheme adds the background and foreground nodes.
#pragma once

#include <string>

#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"

namespace zl {


/// A theme: SKU, manifest and the paths of its files.
class Theme : public Ref {
public:
    /// A new, initialised, autoreleased theme.
    static Theme* themeWithSku(const std::string& sku);
    /// Stores the SKU and reads "manifest.plist" (null when missing); always true.
    virtual bool initWithSku(const std::string& sku);
    ~Theme() override;
    virtual void show() {}
    virtual void hide() {}
    virtual void cleanup() {}

    const std::string& getSku() const { return sku_; }
    void setSku(const std::string& sku) { sku_ = sku; }
    Dictionary* getManifest() const { return manifest_.get(); }
    void setManifest(Dictionary* manifest) { manifest_ = manifest; }

    /// Full paths of "dlc/payloads/<sku>/<name>" and of the sounds/, music/ and particles/
    /// sub-directories (through the content search; the relative path when not found).
    std::string pathForFile(const std::string& name) const;
    std::string pathForSoundFile(const std::string& name) const;
    std::string pathForMusicFile(const std::string& name) const;
    std::string pathForParticleFile(const std::string& name) const;

    /// "dlc/payloads/<sku>/<name>", the content path of a file of theme `sku`.
    static std::string payloadPath(const std::string& sku, const std::string& name);

private:
    std::string sku_;
    RefPtr<Dictionary> manifest_;
};

}  // namespace zl
