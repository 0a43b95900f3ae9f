/*
 * Builds the picture of a game object from its "node" block. An atlas frame is tried first and a
 * picture file second; the atlas path alone goes on to the blend function, texture parameters,
 * colour, opacity and shader. The shader step reuses the cached program for a pair of source names
 * or builds and caches a new one, then looks up the uniforms and sets their values. A picture or
 * shader source that is not found is logged, and the sprite is still created.
 */
#include "world/Sprite.h"

#include <algorithm>
#include <utility>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/io/FileSystem.h"
#include "platform/media/TextureStore.h"
#include "platform/render/ShaderProgram.h"
#include "world/ClimberArt.h"
#include "world/GameObject.h"
#include "world/ObjectHooks.h"

namespace zl {

namespace {

// GL ES factor and texture-parameter constants by name, as content files write them.
constexpr std::pair<std::string_view, unsigned> kBlendFactors[] = {
    {"GL_ZERO", 0},
    {"GL_ONE", 1},
    {"GL_SRC_COLOR", 0x0300},
    {"GL_ONE_MINUS_SRC_COLOR", 0x0301},
    {"GL_SRC_ALPHA", 0x0302},
    {"GL_ONE_MINUS_SRC_ALPHA", 0x0303},
    {"GL_DST_ALPHA", 0x0304},
    {"GL_ONE_MINUS_DST_ALPHA", 0x0305},
    {"GL_DST_COLOR", 0x0306},
    {"GL_ONE_MINUS_DST_COLOR", 0x0307},
    {"GL_SRC_ALPHA_SATURATE", 0x0308},
};

constexpr std::pair<std::string_view, unsigned> kTextureParameters[] = {
    {"GL_NEAREST", 0x2600},
    {"GL_LINEAR", 0x2601},
    {"GL_REPEAT", 0x2901},
    {"GL_NEAREST_MIPMAP_NEAREST", 0x2700},
    {"GL_LINEAR_MIPMAP_NEAREST", 0x2701},
    {"GL_NEAREST_MIPMAP_LINEAR", 0x2702},
    {"GL_LINEAR_MIPMAP_LINEAR", 0x2703},
};

// The result 0 means "not found" but is also the value of GL_ZERO, so a misspelt blend factor
// cannot be told from that name.
template <size_t N>
unsigned lookup(const std::pair<std::string_view, unsigned> (&table)[N], std::string_view name) {
    for (const auto& [key, value] : table) {
        if (key == name) return value;
    }
    return 0;
}

// Clamps before narrowing, because a bare cast would wrap: 300 becomes 255 rather than 44, and -5
// becomes 0 rather than 251.
uint8_t clampByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

unsigned Sprite::blendFactorNamed(std::string_view name) { return lookup(kBlendFactors, name); }

unsigned Sprite::textureParameterNamed(std::string_view name) { return lookup(kTextureParameters, name); }

Sprite::~Sprite() = default;

Sprite* Sprite::nodeWithGameObject(GameObject* object) {
    return createAutoreleased<Sprite>([&](Sprite& s) { return s.initWithGameObject(object); });
}

bool Sprite::initWithGameObject(GameObject* object) {
    SpriteNode::init();
    const Dictionary* node = object ? dynamic_cast<const Dictionary*>(object->getAttribute("node")) : nullptr;
    // No object, or an object without a "node" dictionary, still counts as success and gives a
    // sprite without a picture.
    if (!node) return true;
    // The atlas search, the file search and the log line all use the name that ClimberArt returns,
    // not the one in the definition.
    const std::string name = ClimberArt::frameFor(node->valueForKey("frame")->text());

    if (SpriteFrame* frame = FrameAtlasStore::shared().findSpriteFrame(name)) {
        initWithSpriteFrame(frame);
    } else {
        // A picture file of the current theme (by its bare name when no theme is installed).
        std::string path = ObjectHooks::shared().pathForFile(name);
        if (path.empty()) path = name;
        std::string problem;
        // An empty name skips the texture store and goes straight to the log line.
        if (Texture* texture = name.empty() ? nullptr : TextureStore::shared().addImage(path, problem)) {
            initWithTexture(texture);
        } else {
            log("Object of type %s: sprite frame or picture %s not found", object->getType().c_str(), name.c_str());
        }
        return true;
    }

    if (const Dictionary* blend = node->dictionaryForKey("blendfunc"))
        setBlendFuncWithSrc(blend->valueForKey("src")->text(), blend->valueForKey("dst")->text());
    if (const Dictionary* params = node->dictionaryForKey("texture-parameters")) {
        // The block counts only as a whole: if one of the four keys is absent, none is read and
        // isSet stays false.
        if (params->containsKey("min-filter") && params->containsKey("mag-filter") && params->containsKey("wrap-s") &&
            params->containsKey("wrap-t")) {
            textureParameters_.minFilter = textureParameterNamed(params->valueForKey("min-filter")->text());
            textureParameters_.magFilter = textureParameterNamed(params->valueForKey("mag-filter")->text());
            textureParameters_.wrapS = textureParameterNamed(params->valueForKey("wrap-s")->text());
            textureParameters_.wrapT = textureParameterNamed(params->valueForKey("wrap-t")->text());
            textureParameters_.isSet = true;
        }
    }
    if (const Dictionary* color = node->dictionaryForKey("color")) {
        setColor({clampByte(color->intForKey("r")), clampByte(color->intForKey("g")), clampByte(color->intForKey("b"))});
    }
    if (node->containsKey("opacity")) setOpacity(clampByte(node->intForKey("opacity", getOpacity())));
    // The result is not used, so a shader that cannot be built does not make the sprite's init
    // fail.
    if (Dictionary* shader = node->dictionaryForKey("shader")) initShaderProgramWithDef(shader);
    return true;
}

void Sprite::setBlendFuncWithSrc(std::string_view src, std::string_view dst) {
    setBlendFunc(BlendFunc{blendFactorNamed(src), blendFactorNamed(dst)});
}

bool Sprite::initShaderProgramWithDef(Dictionary* shader) {
    // Stored before anything can fail: after a false return the definition is the new one, while
    // program_ still has its earlier value.
    shader_ = shader;
    const Dictionary* uniforms = shader ? shader->dictionaryForKey("uniforms") : nullptr;
    // copy() returns a reference owned by the caller, so adopt takes it over without a second
    // retain.
    uniforms_ = uniforms ? RefPtr<Dictionary>::adopt(static_cast<Dictionary*>(uniforms->copy())) : nullptr;
    // Created ahead of the early returns, so the locations dictionary exists, though empty, even
    // when no program could be built.
    uniformLocations_ = Dictionary::create();
    if (!shader) return false;

    // Shader sources are content files found by name; the pair of names is the cache key.
    const std::string& vertex = shader->valueForKey("vertex-shader")->text();
    const std::string& fragment = shader->valueForKey("fragment-shader")->text();
    // The separator keeps pairs apart: without it, "ab" with "c" and "a" with "bc" would both give
    // "abc".
    const std::string key = vertex + "|" + fragment;
    ShaderCache& cache = ShaderCache::shared();
    ShaderProgram* program = cache.programForKey(key);
    if (!program) {
        FileSystem& files = FileSystem::shared();
        const std::string vertexSource = vertex.empty() ? std::string() : files.getStringFromFile(vertex);
        const std::string fragmentSource = fragment.empty() ? std::string() : files.getStringFromFile(fragment);
        // An empty name and an empty file count as unreadable too. Nothing is cached on this path,
        // so the next sprite with the same pair tries the files again.
        if (vertexSource.empty() || fragmentSource.empty()) {
            log("Sprite shader %s / %s could not be read", vertex.c_str(), fragment.c_str());
            return false;
        }
        program = ShaderProgram::createWithSource(vertexSource, fragmentSource);
        // GL applies attribute bindings when a program is linked, so all three must come before
        // link(); uniform locations can be asked for only after it.
        program->addAttribute("a_position", ShaderProgram::kAttribPosition);
        program->addAttribute("a_color", ShaderProgram::kAttribColor);
        program->addAttribute("a_texCoord", ShaderProgram::kAttribTexCoord);
        program->link();
        program->updateUniforms();
        cache.addProgram(program, key);
    }
    program_ = program;

    // Uniform values are applied once, when the sprite is built.
    if (uniforms_) {
        // Uniform values belong to the GL program, so sprites that share a cached program share
        // them as well, and the sprite built last sets the values for the names it lists.
        for (const auto& [name, value] : *uniforms_) {
            const int location = program->getUniformLocation(name);
            // Recorded before the value's type is checked, so a uniform whose value is not an
            // array still has its location listed.
            uniformLocations_->setString(formatString("%d", location), name);
            const Array* numbers = dynamic_cast<const Array*>(value.get());
            if (!numbers) continue;
            float values[4] = {};
            // Four is the largest GL float vector: an array of 6 numbers sets its first 4, and an
            // empty array sets nothing.
            const int count = static_cast<int>(std::min<size_t>(numbers->count(), 4));
            for (int i = 0; i < count; ++i) values[i] = numbers->stringAtIndex(i)->floatValue();
            if (count > 0) program->setUniformLocationWithFloats(location, values, count);
        }
    }
    return true;
}

}  // namespace zl
