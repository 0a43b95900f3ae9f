/*
 * Chooses the driver for a run and merges the driver's status with one asked for meanwhile. The
 * current application and that status are file-wide, so the static calls need no object.
 */
#include "platform/loop/Application.h"

#include "platform/loop/HeadlessDriver.h"
#include "platform/loop/WindowDriver.h"
#include "platform/scene/SceneManager.h"

namespace zl {

namespace {
Application* current = nullptr;
int requestedStatus = 0;  // exitWithStatus during the run
}  // namespace

Application::Application() = default;

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

void Application::exitWithStatus(int status) {
    if (status > requestedStatus) requestedStatus = status;
    SceneManager::shared().end();
}

void Application::setAnimationInterval(double seconds) { SceneManager::shared().setAnimationInterval(seconds); }

int Application::run(const LaunchOptions& options) {
    Application* previous = current;
    current = this;
    // A status left from an earlier run would otherwise outrank this run's 0 in the final
    // comparison.
    requestedStatus = 0;
    const int status = options.headless ? HeadlessDriver(*this, options).run() : WindowDriver(*this, options).run();
    current = previous;
    return status > requestedStatus ? status : requestedStatus;
}

}  // namespace zl
