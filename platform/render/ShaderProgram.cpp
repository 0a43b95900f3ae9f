// ShaderProgram and ShaderCache.
#include "platform/render/ShaderProgram.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace zl {

// The sources are only stored. drawingKey_ keeps its member default, and that default is what
// makes the program draw as position-texture-colour.
ShaderProgram* ShaderProgram::createWithSource(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* p = new ShaderProgram();
    p->fromSource_ = true;
    p->vertexSource_ = vertexSource;
    p->fragmentSource_ = fragmentSource;
    log("Shader programs from source cannot run on this renderer: drawing with %s instead", shader::kPositionTextureColor);
    p->autorelease();
    return p;
}

ShaderProgram* ShaderProgram::createBuiltIn(const std::string& key) {
    auto* p = new ShaderProgram();
    p->drawingKey_ = key;
    p->autorelease();
    return p;
}

void ShaderProgram::addAttribute(const std::string& name, int index) {
    attributes_[name] = index;
}

int ShaderProgram::getUniformLocation(const std::string& name) {
    auto it = uniformLocations_.find(name);
    if (it != uniformLocations_.end()) return it->second;
    // The size is read before the insert, so the first name gets 0 and the next 1. Entries are
    // never removed, so no number is given out twice.
    const int location = int(uniformLocations_.size());
    uniformLocations_[name] = location;
    return location;
}

void ShaderProgram::setUniformLocationWithFloats(int location, const float* values, int count) {
    if (!values || count <= 0) return;
    // Replaces the whole earlier value, so setting one float after four leaves just one. With a
    // count of 6, the first four are kept.
    uniformValues_[location].assign(values, values + std::min(count, 4));
}

std::vector<float> ShaderProgram::getUniformValues(const std::string& name) const {
    // Looks up without getUniformLocation, so asking for an unknown name does not assign it a
    // location.
    auto it = uniformLocations_.find(name);
    if (it == uniformLocations_.end()) return {};
    auto v = uniformValues_.find(it->second);
    return v == uniformValues_.end() ? std::vector<float>{} : v->second;
}

ShaderCache& ShaderCache::shared() {
    // Never deleted, so the cache can still be used while static objects are destroyed at exit.
    static ShaderCache* cache = new ShaderCache();
    return *cache;
}

ShaderCache::ShaderCache() {
    reloadDefaultShaders();
}

void ShaderCache::reloadDefaultShaders() {
    for (const char* key : {shader::kPositionTextureColor, shader::kPositionTextureColorAlphaTest, shader::kPositionColor,
                            shader::kPositionTexture, shader::kPositionTextureUColor, shader::kPositionTextureA8Color,
                            shader::kPositionUColor, shader::kPositionLengthTextureColor}) {
        // Replaces what addProgram put under a built-in key; programs under other keys stay.
        programs_[key] = ShaderProgram::createBuiltIn(key);
    }
}

ShaderProgram* ShaderCache::programForKey(const std::string& key) const {
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second.get();
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& key) {
    // A null program removes the key, and programForKey then returns null for it.
    if (program) programs_[key] = program;
    else programs_.erase(key);
}

}  // namespace zl
