#include "platform/loop/Application.h"

#include "platform/loop/HeadlessDriver.h"
#include "platform/loop/WindowDriver.h"
#include "platform/scene/SceneManager.h"

namespace zl {

namespace {
Application* current = nullptr;
}  // namespace

Application::Application() = default;

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

void Application::setAnimationInterval(double seconds) { SceneManager::shared().setAnimationInterval(seconds); }

int Application::run(const LaunchOptions& options) {
    Application* previous = current;
    current = this;
    const int status = options.headless ? HeadlessDriver(*this, options).run() : WindowDriver(*this, options).run();
    current = previous;
    return status;
}

}  // namespace zl
