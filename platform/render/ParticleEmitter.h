// ParticleEmitter: the quad particle system, configured from a particle property list.
//
// Each particle is a textured square with its own position, colour, size and spin that change
// linearly over its life. Two motions exist: gravity (a start direction and speed, then a
// constant pull plus radial and tangential accelerations around the emitter) and radius
// (circling the emitter at a radius that shrinks or grows, at so many degrees per second).
// The emitter emits maxParticles / life particles per second until it is full; a duration
// other than -1 stops emission after that many seconds, and an emitter set to remove itself
// on finish leaves its parent once its last particle has died.
//
// Position types: free particles stay where they were emitted in the world when the emitter
// (or anything above it) moves; relative ones stay put when the emitter moves but follow its
// parent; grouped ones move with the emitter.
//
// Time comes from the scheduler (an update at priority 1, running while the emitter is in a
// running scene) and randomness from the program's 48-bit generator, so a headless run with a
// fixed seed and frame step shows the same particles every time. Particles live in arrays
// sized once at creation: an ordinary frame allocates nothing.
//
// Property-list keys: see initWithDictionary. Depends on: TextureStore, FileSystem, zlib (the
// embedded "textureImageData"), Random48.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/media/Texture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace zl {

class Dictionary;

/// Where particles live once emitted.
enum class ParticlePositionType : int { Free = 0, Relative = 1, Grouped = 2 };

/// How particles move.
enum class ParticleEmitterMode : int { Gravity = 0, Radius = 1 };

/// A quad particle system.
class ParticleEmitter : public Node {
public:
    /// Duration of an emitter that emits until stopped.
    static constexpr float kDurationInfinity = -1;
    /// End size / end radius meaning "the same as at the start".
    static constexpr float kStartSizeEqualToEndSize = -1;
    static constexpr float kStartRadiusEqualToEndRadius = -1;
    /// The most particles one emitter holds (a list asking for more gets this many): each
    /// costs about 200 bytes of particle and quad memory, and no effect needs more.
    static constexpr int kMaxTotalParticles = 10000;
    /// The most bytes a list's embedded texture may inflate to (a 2048 × 2048 picture file).
    static constexpr size_t kMaxTextureImageBytes = size_t(16) << 20;

    /// One particle's state.
    struct Particle {
        Vec2 pos, startPos;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;  // degrees
        float timeToLive = 0;                   // seconds
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0;  // both in radians despite the name
        float radius = 0, deltaRadius = 0;
    };

    /// An emitter read from the particle list `plistFile` (resolved through the FileSystem);
    /// null, with one log line, when it cannot be read.
    static ParticleEmitter* create(const std::string& plistFile);
    /// An emitter of `dictionary`, textures looked up beside `directory`.
    static ParticleEmitter* createWithDictionary(Dictionary* dictionary, const std::string& directory);
    /// An emitter with room for `count` particles and default settings (for code).
    static ParticleEmitter* createWithTotalParticles(int count);

    ParticleEmitter();
    /// Reads the list at `plistFile`; false with one log line naming the file when it fails.
    bool initWithFile(const std::string& plistFile);
    /// Reads every key of a particle list. `label` names the source in log lines.
    bool initWithDictionary(Dictionary* dictionary, const std::string& directory, const std::string& label = "");
    bool initWithTotalParticles(int count);

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // --- Running ----------------------------------------------------------------------------
    /// Stops emitting; living particles finish their lives.
    void stopSystem();
    /// Starts emitting again from time zero and kills every living particle.
    void resetSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particleCount_ == totalParticles_; }
    int getParticleCount() const { return particleCount_; }
    const Particle* getParticles() const { return particles_.data(); }
    /// Whether the emitter leaves its parent when it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    float getElapsed() const { return elapsed_; }

    // --- Settings (names as in the particle list; angles in degrees, times in seconds) ----------
    int getTotalParticles() const { return totalParticles_; }
    /// Changes the capacity (reallocates; living particles beyond it are dropped).
    void setTotalParticles(int count);
    ParticleEmitterMode getEmitterMode() const { return mode_; }
    void setEmitterMode(ParticleEmitterMode mode) { mode_ = mode; }
    ParticlePositionType getPositionType() const { return positionType_; }
    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setSourcePosition(const Vec2& p) { sourcePosition_ = p; }
    const Vec2& getPosVar() const { return posVar_; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    float getLife() const { return life_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getAngle() const { return angle_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getStartSize() const { return startSize_; }
    void setStartSize(float points) { startSize_ = points; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float points) { startSizeVar_ = points; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float points) { endSize_ = points; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float points) { endSizeVar_ = points; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }
    // Gravity mode.
    const Vec2& getGravity() const { return gravity_; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    float getSpeed() const { return speed_; }
    void setSpeed(float pointsPerSecond) { speed_ = pointsPerSecond; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float pointsPerSecond) { speedVar_ = pointsPerSecond; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setRadialAccelVar(float a) { radialAccelVar_ = a; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    void setTangentialAccelVar(float a) { tangentialAccelVar_ = a; }
    bool getRotationIsDir() const { return rotationIsDir_; }
    void setRotationIsDir(bool on) { rotationIsDir_ = on; }
    // Radius mode.
    float getStartRadius() const { return startRadius_; }
    void setStartRadius(float points) { startRadius_ = points; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    void setStartRadiusVar(float points) { startRadiusVar_ = points; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadius(float points) { endRadius_ = points; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    void setEndRadiusVar(float points) { endRadiusVar_ = points; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }
    void setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }

    // --- Looks ----------------------------------------------------------------------------------
    Texture* getTexture() const { return texture_.get(); }
    /// Shows the whole of `texture` on every particle.
    void setTexture(Texture* texture);
    /// Shows `rect` (points of the texture, y from the top; upright size) on every particle.
    void setTextureWithRect(Texture* texture, const Rect& rect, bool rotated = false);
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

protected:
    /// Takes the texture the list names: the file "textureFileName" beside the list, else
    /// the picture packed in "textureImageData". False when the packed picture is broken.
    virtual bool initTextureFromDictionary(Dictionary* dictionary, const std::string& directory, const std::string& label);
    /// The texture from "textureFileName" read as a file, or from "textureImageData".
    bool loadTextureFileOrData(Dictionary* dictionary, const std::string& directory, const std::string& label);

private:
    void addParticle();
    void initParticle(Particle& p);
    void writeQuad(const Particle& p, Vec2 position, Vertex* quad) const;
    Vec2 emitterWorldPosition() const;

    std::vector<Particle> particles_;
    std::vector<Vertex> quads_;  // four per particle
    int particleCount_ = 0;
    int totalParticles_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;

    ParticleEmitterMode mode_ = ParticleEmitterMode::Gravity;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0;
    Vec2 sourcePosition_, posVar_;
    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    bool rotationIsDir_ = false;
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    RefPtr<Texture> texture_;
    Vec2 texCoords_[4];  // bottom-left, bottom-right, top-left, top-right
    BlendFunc blendFunc_;  // one, one minus source alpha
};

}  // namespace zl
