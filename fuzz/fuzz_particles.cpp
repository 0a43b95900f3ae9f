// Particle lists through the emitter, as the particle widgets and actions load them, then a
// second of emission.
#include "fuzz/FuzzSupport.h"
#include "platform/base/RefPtr.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zl::fuzz::setUp();
    const std::string path = zl::fuzz::writeInput("fuzz-particles.plist", data, size);
    {
        zl::RefPtr<zl::Scene> scene = zl::Scene::create();
        scene->onEnter();
        if (zl::ParticleEmitter* emitter = zl::ParticleEmitter::create(path)) {
            scene->addChild(emitter);
            for (int frame = 0; frame < 60; ++frame) zl::Scheduler::shared().update(1.0f / 60);
        }
        scene->onExit();
        scene->cleanup();
    }
    zl::fuzz::endInput();
    return 0;
}
