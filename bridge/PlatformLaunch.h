// PlatformLaunch: what launch asks of the platform side, in order: install the bridge (the
// desktop side unless another was installed), count the launch for the rating prompt, start
// the sign-in and ask whether a video ad can be played.
#pragma once

namespace zl {

/// Brings the platform side up at launch.
void startPlatformSide();
/// Makes startPlatformSide the application's platform-services launch step.
void installPlatformLaunchStep();

}  // namespace zl
