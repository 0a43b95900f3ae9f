// ParticleEmitter: reading a particle list, emitting, stepping and drawing particles.
// Sections: 1. creation and the list's keys, 2. textures, 3. emission, 4. the frame step,
// 5. drawing.
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/Random48.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/media/TextureStore.h"
#include "platform/render/Inflate.h"
#include "platform/render/SpriteNodeDraw.h"

namespace zl {

namespace {

/// A number in [-1, 1) from the program's generator.
float randomMinus1To1() {
    // Each call advances the shared generator, so adding, dropping or reordering calls in emission
    // changes every later particle of a run with a fixed seed.
    return float(Random48::shared().drand48() * 2.0 - 1.0);
}

float number(const Dictionary& d, const char* key) {
    return d.floatForKey(key);
}

}  // namespace

// --- 1. Creation and the list's keys ----------------------------------------------------------

ParticleEmitter::ParticleEmitter() {
    // Corners go bottom-left, bottom-right, top-left, top-right, the order writeQuad fills. The
    // texture's v runs from the top, so the bottom corners have v = 1. setTextureWithRect replaces
    // these defaults.
    texCoords_[0] = {0, 1};
    texCoords_[1] = {1, 1};
    texCoords_[2] = {0, 0};
    texCoords_[3] = {1, 0};
}

ParticleEmitter* ParticleEmitter::create(const std::string& plistFile) {
    return createAutoreleased<ParticleEmitter>([&](ParticleEmitter& e) { return e.initWithFile(plistFile); });
}

ParticleEmitter* ParticleEmitter::createWithDictionary(Dictionary* dictionary, const std::string& directory) {
    return createAutoreleased<ParticleEmitter>(
        [&](ParticleEmitter& e) { return e.initWithDictionary(dictionary, directory); });
}

ParticleEmitter* ParticleEmitter::createWithTotalParticles(int count) {
    return createAutoreleased<ParticleEmitter>([&](ParticleEmitter& e) { return e.initWithTotalParticles(count); });
}

bool ParticleEmitter::initWithFile(const std::string& plistFile) {
    const std::string fullPath = FileSystem::shared().fullPathForFilename(plistFile);
    if (fullPath.empty() || !FileSystem::shared().isFileExist(fullPath)) {
        log("Particle list %s was asked for but there is no such file", plistFile.c_str());
        return false;
    }
    // A file that does not read is reported by the property-list reader.
    Dictionary* dictionary = Dictionary::createWithContentsOfFile(fullPath);
    if (!dictionary) return false;
    // The full path becomes the label. Besides naming the list in log lines, it can be the texture
    // cache key and part of the key under which a broken picture is remembered, so it has to
    // differ between lists.
    return initWithDictionary(dictionary, path::deletingLastComponent(fullPath), fullPath);
}

namespace {

// True the first time per particle list: objects make an emitter from the same list again and
// again, and one line per list is enough.
bool firstReport(const std::string& label) {
    // The set lives as long as the program, and insert reports true only when the label was not in
    // it yet. Lists read without a label share one fallback name, so only the first of them gets
    // its line.
    static std::set<std::string> reported;
    return reported.insert(label).second;
}

}  // namespace

// Base of every init path: it sizes the arrays and schedules the update. A negative count becomes
// 0, and setTotalParticles applies the upper limit.
bool ParticleEmitter::initWithTotalParticles(int count) {
    if (!init()) return false;
    setTotalParticles(std::max(0, count));
    active_ = true;
    // Particles are stepped after the default-priority updates, as they always were.
    scheduleUpdateWithPriority(1);
    return true;
}

// Checks the capacity first, because it sizes the arrays and later gives the emission rate, then
// copies the settings and finally takes the texture. A false from any step fails the whole init.
// The position type is not a key read here, so it keeps the value it had.
bool ParticleEmitter::initWithDictionary(Dictionary* dictionary, const std::string& directory, const std::string& label) {
    const std::string name = label.empty() ? std::string("particle list") : label;
    if (!dictionary) return false;
    const Dictionary& d = *dictionary;
    const int maxParticles = d.intForKey("maxParticles");
    // A count that is no number at all was reported by the read.
    if (maxParticles <= 0 && (!d.containsKey("maxParticles") || d.valueForKey("maxParticles")->readsAsInteger())) {
        log("Particle list %s is malformed: maxParticles must be a positive number (\"%s\")", name.c_str(),
            d.valueForKey("maxParticles")->getCString());
        return false;
    }
    // Reached with a bad count only when the value is present but is no integer; it fails here
    // without a second log line.
    if (maxParticles <= 0) return false;
    // The test order matters: firstReport records the name, so it may run only when there is
    // something to report. A list asking for 25000 gets 10000.
    if (maxParticles > kMaxTotalParticles && firstReport(name)) {
        log("Particle list %s: maxParticles %d is more than %d; %d are used", name.c_str(), maxParticles,
            kMaxTotalParticles, kMaxTotalParticles);
    }
    // Must precede the settings below: it initialises the node before setPosition is called on it
    // and sets totalParticles_, which the rate is computed from.
    if (!initWithTotalParticles(std::min(maxParticles, kMaxTotalParticles))) return false;

    angle_ = number(d, "angle");
    angleVar_ = number(d, "angleVariance");
    duration_ = number(d, "duration");
    // A missing blend key falls back to the current factor, so a list may leave out either one or
    // both.
    blendFunc_.src = static_cast<unsigned>(d.intForKey("blendFuncSource", static_cast<int>(blendFunc_.src)));
    blendFunc_.dst = static_cast<unsigned>(d.intForKey("blendFuncDestination", static_cast<int>(blendFunc_.dst)));
    startColor_ = {number(d, "startColorRed"), number(d, "startColorGreen"), number(d, "startColorBlue"),
                   number(d, "startColorAlpha")};
    startColorVar_ = {number(d, "startColorVarianceRed"), number(d, "startColorVarianceGreen"),
                      number(d, "startColorVarianceBlue"), number(d, "startColorVarianceAlpha")};
    endColor_ = {number(d, "finishColorRed"), number(d, "finishColorGreen"), number(d, "finishColorBlue"),
                 number(d, "finishColorAlpha")};
    endColorVar_ = {number(d, "finishColorVarianceRed"), number(d, "finishColorVarianceGreen"),
                    number(d, "finishColorVarianceBlue"), number(d, "finishColorVarianceAlpha")};
    startSize_ = number(d, "startParticleSize");
    startSizeVar_ = number(d, "startParticleSizeVariance");
    endSize_ = number(d, "finishParticleSize");
    endSizeVar_ = number(d, "finishParticleSizeVariance");
    // The list's source position places the emitter itself.
    setPosition(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    // Particles spread around the emitter's own origin: the list's source position went to the
    // node, and sourcePosition_ is left alone here. Setting both would shift the particles twice.
    posVar_ = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
    startSpin_ = number(d, "rotationStart");
    startSpinVar_ = number(d, "rotationStartVariance");
    endSpin_ = number(d, "rotationEnd");
    endSpinVar_ = number(d, "rotationEndVariance");

    const int type = d.intForKey("emitterType");
    // Checked before the cast, so mode_ holds one of its two enumerators and the either/or
    // branches on it stay valid.
    if (type != 0 && type != 1) {
        log("Particle list %s is malformed: emitterType %d is neither gravity (0) nor radius (1)", name.c_str(), type);
        return false;
    }
    mode_ = ParticleEmitterMode(type);
    if (mode_ == ParticleEmitterMode::Gravity) {
        gravity_ = {number(d, "gravityx"), number(d, "gravityy")};
        speed_ = number(d, "speed");
        speedVar_ = number(d, "speedVariance");
        radialAccel_ = number(d, "radialAcceleration");
        radialAccelVar_ = number(d, "radialAccelVariance");
        tangentialAccel_ = number(d, "tangentialAcceleration");
        tangentialAccelVar_ = number(d, "tangentialAccelVariance");
        rotationIsDir_ = d.boolForKey("rotationIsDir");
    } else {
        // The radius runs from maxRadius at birth to minRadius at death: 100 and 0 make particles
        // spiral inwards. Only the keys of the chosen mode are read; the other mode's settings
        // keep their values.
        startRadius_ = number(d, "maxRadius");
        startRadiusVar_ = number(d, "maxRadiusVariance");
        endRadius_ = number(d, "minRadius");
        endRadiusVar_ = number(d, "minRadiusVariance");
        rotatePerSecond_ = number(d, "rotatePerSecond");
        rotatePerSecondVar_ = number(d, "rotatePerSecondVariance");
    }
    // With 200 particles and a life of 4 seconds the rate is 50 per second, which just keeps the
    // emitter full. The rate is computed once here: setLife and setTotalParticles do not change it
    // afterwards.
    life_ = number(d, "particleLifespan");
    lifeVar_ = number(d, "particleLifespanVariance");
    // A zero life emits the whole capacity at once (the rate is infinite).
    emissionRate_ = life_ > 0 ? totalParticles_ / life_ : INFINITY;

    // Virtual, so a derived emitter can find its texture elsewhere. It runs last, when all other
    // settings are in place.
    return initTextureFromDictionary(dictionary, directory, name);
}

// Keeps the rule the rest relies on: particleCount_ never exceeds the arrays, and the quad of
// particle i starts at vertex i * 4. Both arrays may move, so a pointer taken from getParticles
// before the call must not be used after it.
void ParticleEmitter::setTotalParticles(int count) {
    totalParticles_ = std::clamp(count, 0, kMaxTotalParticles);
    particles_.assign(size_t(totalParticles_), Particle{});
    quads_.assign(size_t(totalParticles_) * 4, Vertex{});
    particleCount_ = std::min(particleCount_, totalParticles_);
}

// --- 2. Textures -------------------------------------------------------------------------------

bool ParticleEmitter::initTextureFromDictionary(Dictionary* dictionary, const std::string& directory,
                                                const std::string& label) {
    return loadTextureFileOrData(dictionary, directory, label);
}

// Tries the named file first, then a picture already in the store, then the packed data. A named
// file that cannot be loaded is no failure in itself: without packed data the emitter still
// succeeds, untextured.
bool ParticleEmitter::loadTextureFileOrData(Dictionary* dictionary, const std::string& directory,
                                            const std::string& label) {
    const std::string name = dictionary->valueForKey("textureFileName")->text();
    if (!name.empty()) {
        // A bare name is looked for beside the list first, then through the search paths.
        const bool bare = name.find('/') == std::string::npos;
        std::string problem;
        Texture* texture = nullptr;
        // For a list in fx, the name fire.png is tried as fx/fire.png and then as fire.png. A name
        // with a slash skips the first try.
        if (bare && !directory.empty()) {
            texture = TextureStore::shared().addImage(path::appendingComponent(directory, name), problem);
        }
        if (!texture) texture = TextureStore::shared().addImage(name, problem);
        if (texture) {
            setTexture(texture);
            return true;
        }
    }
    const std::string& packed = dictionary->valueForKey("textureImageData")->text();
    if (packed.empty()) return true;  // an emitter without a texture draws plain squares
    // The key has to match the one given to addImageFromMemory below, so that a picture unpacked
    // for one emitter serves the next without decoding it again.
    if (Texture* cached = TextureStore::shared().textureForKey(name.empty() ? label : name)) {
        setTexture(cached);
        return true;
    }
    // A list whose embedded picture failed once fails again: it is not decoded for every emitter.
    static std::set<std::pair<std::string, size_t>> unusable;  // list, hash of its data
    // The data's hash is part of the key, so a list with the same label but different data still
    // gets its own try.
    const std::pair<std::string, size_t> key(label, std::hash<std::string>()(packed));
    if (unusable.count(key)) return false;
    auto compressed = decodeBase64(packed);
    if (!compressed) {
        log("Particle list %s is malformed: textureImageData is not Base64", label.c_str());
        return false;
    }
    bool tooLarge = false;
    // The limit is 16 << 20 = 16,777,216 bytes and bounds the memory a short packed string can
    // expand to. tooLarge tells that case apart from broken data, for the log line only.
    auto image = inflateBytes(compressed->data(), compressed->size(), 0, kMaxTextureImageBytes, &tooLarge);
    // Recorded here so that the next emitter of this list returns false at the lookup above,
    // without decoding or logging again.
    if (!image) unusable.insert(key);
    if (!image) {
        if (tooLarge) {
            log("Particle list %s is malformed: textureImageData inflates past %zu bytes", label.c_str(),
                kMaxTextureImageBytes);
        } else {
            log("Particle list %s is malformed: textureImageData does not inflate", label.c_str());
        }
        return false;
    }
    // The store writes its own line when the inflated bytes are no picture.
    Texture* texture = TextureStore::shared().addImageFromMemory(name.empty() ? label : name, image->data(), image->size());
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void ParticleEmitter::setTexture(Texture* texture) {
    if (!texture) {
        texture_ = nullptr;
        return;
    }
    setTextureWithRect(texture, Rect({0, 0}, texture->getContentSize()), false);
}

// Builds a quad for the rectangle only to take its texture coordinates; the positions are thrown
// away because writeQuad sizes each particle itself. Living particles show the new rectangle from
// the next update, when their quads are rewritten.
void ParticleEmitter::setTextureWithRect(Texture* texture, const Rect& rect, bool rotated) {
    texture_ = texture;
    if (!texture) return;
    Vertex corners[4];
    makeTextureQuad(*texture, rect, rotated, false, false, {0, 0}, rect.size, corners);
    for (int i = 0; i < 4; ++i) texCoords_[i] = corners[i].texCoord;
}

// --- 3. Emission -------------------------------------------------------------------------------

void ParticleEmitter::stopSystem() {
    // Clearing the counter drops the fraction of an interval saved up so far, so a later restart
    // does not begin with it. With an infinite duration elapsed_ becomes -1 until resetSystem sets
    // it to 0.
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Kills by setting the remaining life to 0; the slots are freed by the next update. Until then
// getParticleCount still counts these particles, and since update emits before it removes, a full
// emitter adds nothing new in that frame.
void ParticleEmitter::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    for (int i = 0; i < particleCount_; ++i) particles_[size_t(i)].timeToLive = 0;
}

Vec2 ParticleEmitter::emitterWorldPosition() const {
    return convertToWorldSpace({0, 0});
}

// Living particles fill slots 0 to particleCount_ - 1 without gaps, so the new one takes the slot
// at particleCount_.
void ParticleEmitter::addParticle() {
    if (isFull()) return;
    initParticle(particles_[size_t(particleCount_)]);
    ++particleCount_;
}

// The slot may hold a dead particle's values, so each field that the current mode and position
// type read must be set here.
void ParticleEmitter::initParticle(Particle& p) {
    // A life of 2 with variance 0.5 gives 1.5 to 2.5 seconds. A negative result becomes 0, and the
    // update that emitted the particle removes it again.
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    p.pos = {sourcePosition_.x + posVar_.x * randomMinus1To1(), sourcePosition_.y + posVar_.y * randomMinus1To1()};

    // Both ends are clamped to 0..1, so the linear change between them stays in range too.
    auto channel = [](float base, float variance) { return std::clamp(base + variance * randomMinus1To1(), 0.0f, 1.0f); };
    Color4F start{channel(startColor_.r, startColorVar_.r), channel(startColor_.g, startColorVar_.g),
                  channel(startColor_.b, startColorVar_.b), channel(startColor_.a, startColorVar_.a)};
    Color4F end{channel(endColor_.r, endColorVar_.r), channel(endColor_.g, endColorVar_.g),
                channel(endColor_.b, endColorVar_.b), channel(endColor_.a, endColorVar_.a)};
    // A particle that dies at once changes nothing over its life.
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.color = start;
    // Red going from 1.0 to 0.2 over 4 seconds changes by (0.2 - 1.0) * 0.25 = -0.2 per second.
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                    (end.a - start.a) * perSecond};

    const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    p.size = startSize;
    // Compares the setting itself, before any variance, so exactly -1 means "keep the start size".
    // Other negative end sizes are clamped to 0.
    if (endSize_ == kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
        p.deltaSize = (endSize - startSize) * perSecond;
    }

    const float startSpin = startSpin_ + startSpinVar_ * randomMinus1To1();
    const float endSpin = endSpin_ + endSpinVar_ * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;

    // Remembers where the emitter was, in the world for free particles and in its parent for
    // relative ones. update subtracts this from the same kind of position, so the two choices must
    // stay matched. Grouped particles need no start.
    if (positionType_ == ParticlePositionType::Free) p.startPos = emitterWorldPosition();
    else if (positionType_ == ParticlePositionType::Relative) p.startPos = getPosition();

    // The angle is counter-clockwise from the x axis: 90 degrees at speed 100 gives the direction
    // (0, 100).
    const float a = degreesToRadians(angle_ + angleVar_ * randomMinus1To1());
    if (mode_ == ParticleEmitterMode::Gravity) {
        const float speed = speed_ + speedVar_ * randomMinus1To1();
        p.dir = Vec2{std::cos(a), std::sin(a)} * speed;
        p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
        // The minus sign turns the counter-clockwise direction angle into the clockwise spin
        // writeQuad expects. It replaces the start spin once, at birth; deltaRotation still
        // applies, and later bends in the path do not turn the particle.
        if (rotationIsDir_) p.rotation = -radiansToDegrees(p.dir.angle());
    } else {
        const float startRadius = startRadius_ + startRadiusVar_ * randomMinus1To1();
        const float endRadius = endRadius_ + endRadiusVar_ * randomMinus1To1();
        p.radius = startRadius;
        // The test is on the setting, not on the varied value. Unlike the end size, the end radius
        // has already drawn its random number by now, even when it is not used.
        p.deltaRadius = endRadius_ == kStartRadiusEqualToEndRadius ? 0 : (endRadius - startRadius) * perSecond;
        p.angle = a;
        // Converted to radians because update adds it to p.angle, which is in radians.
        p.degreesPerSecond = degreesToRadians(rotatePerSecond_ + rotatePerSecondVar_ * randomMinus1To1());
    }
}

// --- 4. The frame step -----------------------------------------------------------------------------

void ParticleEmitter::update(float dt) {
    // A rate of 0 would divide by zero below. It also means elapsed_ stands still, so the duration
    // does not run out while nothing can be emitted.
    if (active_ && emissionRate_ > 0) {
        const float interval = 1.0f / emissionRate_;  // 0 for an infinite rate: fill at once
        // Time is saved only while there is room, so a full emitter does not build up a burst. At
        // 50 per second the interval is 0.02: a step of 0.05 from zero emits two particles and
        // carries 0.01 over. With interval 0 the counter never shrinks, and the capacity ends the
        // loop.
        if (particleCount_ < totalParticles_) emitCounter_ += dt;
        while (particleCount_ < totalParticles_ && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // Infinity is tested first because -1 is less than any elapsed time and would stop the
        // emitter at once. The stop comes after emission, so the last frame still emits.
        if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
    }

    Vec2 current;
    // Taken once for all particles, after emission, so a particle born in this frame has moved by
    // nothing relative to the emitter.
    if (positionType_ == ParticlePositionType::Free) current = emitterWorldPosition();
    else if (positionType_ == ParticlePositionType::Relative) current = getPosition();

    int i = 0;
    // The index advances only past a survivor. If slot 1 of 5 dies, particle 4 moves into slot 1,
    // the count drops to 4, and slot 1 is visited again so the moved particle gets its step too.
    while (i < particleCount_) {
        Particle& p = particles_[size_t(i)];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            if (mode_ == ParticleEmitterMode::Gravity) {
                Vec2 radial;
                // A particle exactly at the emitter's origin has no direction to normalise; it
                // gets gravity alone in this step.
                if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos.normalized();
                // The tangent is the radial direction turned a quarter counter-clockwise.
                Vec2 tangential{-radial.y, radial.x};
                radial *= p.radialAccel;
                tangential *= p.tangentialAccel;
                // Speed changes before position, so this step's acceleration already counts. With
                // direction (50, 0), gravity (0, -100), no other acceleration and dt 0.1, the
                // direction becomes (50, -10) and the particle moves by (5, -1).
                p.dir += (radial + tangential + gravity_) * dt;
                p.pos += p.dir * dt;
            } else {
                p.angle += p.degreesPerSecond * dt;
                p.radius += p.deltaRadius * dt;
                // The position is rebuilt from angle and radius each step, so the one set at birth
                // is not used in this mode. Both signs are negative: angle 0 with radius 10 lies
                // at (-10, 0).
                p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
            }
            p.color.r += p.deltaColor.r * dt;
            p.color.g += p.deltaColor.g * dt;
            p.color.b += p.deltaColor.b * dt;
            p.color.a += p.deltaColor.a * dt;
            p.size = std::max(0.0f, p.size + p.deltaSize * dt);
            p.rotation += p.deltaRotation * dt;

            // Free and relative particles stay behind when the emitter moves on.
            Vec2 position = p.pos;
            // If the emitter went from x = 100 to 130 since birth, a particle at x = 5 is written
            // at 5 - 30 = -25 in emitter space, which is still 105 in the world. p.pos itself
            // stays unshifted, as the next step and the radial direction work from it.
            if (positionType_ != ParticlePositionType::Grouped) position = p.pos - (current - p.startPos);
            writeQuad(p, position, &quads_[size_t(i) * 4]);
            ++i;
        } else {
            // The last particle takes the dead one's place.
            if (i != particleCount_ - 1) particles_[size_t(i)] = particles_[size_t(particleCount_ - 1)];
            // Shrinking the count keeps the living particles packed at the front, which both the
            // emission slot and draw depend on.
            --particleCount_;
            if (particleCount_ == 0 && autoRemoveOnFinish_ && !active_) {
                unscheduleUpdate();
                // Leaving the parent may release the last reference to this emitter. This one
                // keeps it alive until the return, which must follow directly, as the loop would
                // go on using members.
                RefPtr<Node> keep(this);
                if (getParent()) getParent()->removeChild(this, true);
                return;
            }
        }
    }
}

void ParticleEmitter::writeQuad(const Particle& p, Vec2 position, Vertex* quad) const {
    // Clamped before the cast, since a value outside 0..255 would wrap round. Rounding takes 0.5
    // to 127.5 and then to 128.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const Color4B color{byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a)};
    const float half = p.size / 2;
    // Corners in the order bottom-left, bottom-right, top-left, top-right.
    const Vec2 corner[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
    if (p.rotation != 0) {
        // Spin is clockwise in degrees.
        const float r = -degreesToRadians(p.rotation);
        // At a spin of 90 degrees, cr is 0 and sr is -1, so the corner (-5, -5) goes to (-5, 5):
        // bottom-left becomes top-left, a clockwise turn.
        const float cr = std::cos(r), sr = std::sin(r);
        for (int k = 0; k < 4; ++k) {
            quad[k].position = {corner[k].x * cr - corner[k].y * sr + position.x,
                                corner[k].x * sr + corner[k].y * cr + position.y};
        }
    } else {
        for (int k = 0; k < 4; ++k) quad[k].position = corner[k] + position;
    }
    // Relies on texCoords_ using the same corner order as the positions above; a different order
    // would flip or twist the picture.
    for (int k = 0; k < 4; ++k) {
        quad[k].color = color;
        quad[k].texCoord = texCoords_[k];
    }
}

// --- 5. Drawing ---------------------------------------------------------------------------------------

void ParticleEmitter::draw(Renderer& renderer, const AffineTransform& transform) {
    // Only the first particleCount_ quads are current; those behind them are left over from dead
    // particles or were never written.
    if (particleCount_ == 0) return;
    // Quads are in the emitter's space: free and relative particles were moved back by how far
    // the emitter travelled since they were emitted.
    renderer.drawQuads(texture_.get(), blendFunc_, transform, quads_.data(), particleCount_);
}

}  // namespace zl
