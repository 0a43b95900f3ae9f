// ShaderProgram: the drawing programs nodes name, and the cache that holds them by key.
//
// SDL_Renderer draws with fixed programs: textured and coloured triangles, or coloured ones.
// The built-in programs are kept under their usual keys and all draw that way. A program
// built from vertex and fragment source is accepted (its attributes, uniforms and float
// values are kept, so content that sets them keeps working) but cannot run here: creating
// one writes one log line, and nodes using it draw with the position-texture-colour program.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/RefPtr.h"

namespace zl {

/// Keys of the built-in programs.
namespace shader {
constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
constexpr const char* kPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
constexpr const char* kPositionColor = "ShaderPositionColor";
constexpr const char* kPositionTexture = "ShaderPositionTexture";
constexpr const char* kPositionTextureUColor = "ShaderPositionTexture_uColor";
constexpr const char* kPositionTextureA8Color = "ShaderPositionTextureA8Color";
constexpr const char* kPositionUColor = "ShaderPosition_uColor";
constexpr const char* kPositionLengthTextureColor = "ShaderPositionLengthTexureColor";
}  // namespace shader

/// A drawing program: a built-in one, or one from source that draws as the built-in default.
class ShaderProgram : public Ref {
public:
    /// Vertex attribute indices programs from source are bound with.
    static constexpr int kAttribPosition = 0, kAttribColor = 1, kAttribTexCoord = 2;

    /// A program from GLSL source: kept, logged once, drawn as position-texture-colour.
    static ShaderProgram* createWithSource(const std::string& vertexSource, const std::string& fragmentSource);

    /// The built-in key this program draws as.
    const std::string& getDrawingKey() const { return drawingKey_; }
    /// True for a program built from source (which this renderer cannot run).
    bool isFromSource() const { return fromSource_; }
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

    /// Binds attribute `name` to `index` (kept for programs from source).
    void addAttribute(const std::string& name, int index);
    /// Always succeeds: there is nothing to link on this renderer.
    bool link() { return true; }
    void updateUniforms() {}
    /// A location for uniform `name`, the same for the same name (never -1).
    int getUniformLocation(const std::string& name);
    /// Stores one to four float values for the uniform at `location`.
    void setUniformLocationWithFloats(int location, const float* values, int count);
    void setUniformLocationWith1f(int location, float x) { setUniformLocationWithFloats(location, &x, 1); }
    /// The values last set for `name` (empty when none).
    std::vector<float> getUniformValues(const std::string& name) const;
    const std::map<std::string, int>& getAttributes() const { return attributes_; }

    /// A built-in program (for the cache).
    static ShaderProgram* createBuiltIn(const std::string& key);

private:
    std::string drawingKey_ = shader::kPositionTextureColor;
    bool fromSource_ = false;
    std::string vertexSource_, fragmentSource_;
    std::map<std::string, int> attributes_;
    std::map<std::string, int> uniformLocations_;
    std::map<int, std::vector<float>> uniformValues_;
};

/// The process's programs by key, the built-in ones loaded on first use.
class ShaderCache {
public:
    static ShaderCache& shared();
    /// The program under `key`, or null.
    ShaderProgram* programForKey(const std::string& key) const;
    /// Stores `program` (retained) under `key`, replacing any other.
    void addProgram(ShaderProgram* program, const std::string& key);
    /// Puts the built-in programs back under their keys.
    void reloadDefaultShaders();

private:
    ShaderCache();
    std::map<std::string, RefPtr<ShaderProgram>> programs_;
};

}  // namespace zl
