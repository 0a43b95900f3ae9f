#include "scripting/motion/Motion.h"

namespace zl {

Motion* Motion::sharedInstance() {
    static Motion* motion = [] {
        auto* m = new Motion();  // lives for the process, as the accelerometer's delegate
        Accelerometer::shared().addDelegate(m);
        return m;
    }();
    // A test may have cleared the delegates: register again (adding twice changes nothing).
    Accelerometer::shared().addDelegate(motion);
    return motion;
}

void Motion::didAccelerate(const Acceleration& sample) { latest_ = sample; }

}  // namespace zl
