// ObjectHooks: what game objects ask of the camera and of the current theme. By default the
// GameCamera answers whether a rectangle is on screen (everything is while it follows no
// world) and the ThemeManager's current theme where pictures and particle files are (no path
// without a theme). A test may install answers of its own.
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

    /// The installed answer, or the camera's.
    bool isOnCamera(const Rect& r) const;
    /// The installed answers, or the current theme's.
    std::string pathForFile(const std::string& name) const;
    std::string pathForParticleFile(const std::string& name) const;
    /// Removes every answer (tests).
    void reset() { *this = ObjectHooks(); }
};

}  // namespace zl
