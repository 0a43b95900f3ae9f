// Sprite: the picture of a game object, built from its definition's "node" block
// { "type": "Sprite", "frame", "blendfunc", "texture-parameters", "color", "opacity",
// "shader" }. "frame" names an atlas frame or, failing that, a picture file of the current
// theme; a sprite made from a file takes none of the other keys.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/RefPtr.h"
#include "platform/scene/SpriteNode.h"
#include "world/GameNode.h"

namespace zl {

class Dictionary;
class GameObject;
class ShaderProgram;

/// An object's sprite.
class Sprite : public SpriteNode, public GameNode {
public:
    /// The four texture parameters a "texture-parameters" block gives, as GL constants (0
    /// for a name that is not one of them). The renderer samples with its own filtering, so
    /// they are kept for whoever draws with them.
    struct TextureParameters {
        unsigned minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
        bool isSet = false;
    };

    /// A new autoreleased sprite for `object`'s "node" attribute.
    static Sprite* nodeWithGameObject(GameObject* object);
    /// Always true: a frame or picture that cannot be found leaves the sprite without image.
    bool initWithGameObject(GameObject* object);
    ~Sprite() override;
    /// Sets the blend function from GL factor names ("GL_ONE", ...; any other name gives 0).
    void setBlendFuncWithSrc(std::string_view src, std::string_view dst);
    /// Builds the program of a "shader" block (the sources are content files named by
    /// "vertex-shader" and "fragment-shader", cached by the pair of names), looks up its
    /// uniforms and sets their values ("uniforms": name -> 1 to 4 numbers). False, with one
    /// log line, when a source cannot be read.
    bool initShaderProgramWithDef(Dictionary* shader);

    const TextureParameters& getTextureParameters() const { return textureParameters_; }
    Dictionary* getShaderDefinition() const { return shader_.get(); }
    Dictionary* getUniforms() const { return uniforms_.get(); }
    /// Uniform name -> its location in the program ("%d").
    Dictionary* getUniformLocations() const { return uniformLocations_.get(); }
    ShaderProgram* getShaderProgram() const { return program_.get(); }

    /// The GL constant of a blend factor name, or 0.
    static unsigned blendFactorNamed(std::string_view name);
    /// The GL constant of a texture filter or wrap name, or 0.
    static unsigned textureParameterNamed(std::string_view name);

private:
    TextureParameters textureParameters_;
    RefPtr<Dictionary> shader_;
    RefPtr<Dictionary> uniforms_;
    RefPtr<Dictionary> uniformLocations_;
    RefPtr<ShaderProgram> program_;
};

}  // namespace zl
