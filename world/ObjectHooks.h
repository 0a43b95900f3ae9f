// ObjectHooks: what game objects ask of the camera and of the current theme, installed by
// those services when they start (the camera answers whether a rectangle is on screen, the
// theme where its pictures and particle files are). Without them every rectangle counts as
// on screen and no theme path exists, which is what tests of objects alone want.
#pragma once

#include <functional>
#include <string>

#include "platform/base/Geometry.h"

namespace zl {

/// The process's camera and theme answers for game objects.
class ObjectHooks {
public:
    static ObjectHooks& shared();

    /// Whether the world rectangle `r` (points) is on screen.
    std::function<bool(const Rect& r)> rectIsOnCamera;
    /// The full path of a picture / particle file in the current theme ("" without a theme).
    std::function<std::string(const std::string& name)> themePathForFile;
    std::function<std::string(const std::string& name)> themePathForParticleFile;

    bool isOnCamera(const Rect& r) const { return !rectIsOnCamera || rectIsOnCamera(r); }
    std::string pathForFile(const std::string& name) const { return themePathForFile ? themePathForFile(name) : std::string(); }
    std::string pathForParticleFile(const std::string& name) const {
        return themePathForParticleFile ? themePathForParticleFile(name) : std::string();
    }
    /// Removes every answer (tests).
    void reset() { *this = ObjectHooks(); }
};

}  // namespace zl
