/*
 * Writes incoming input events as JSON lines for a later replay. Each event method returns at once
 * when no file is open; otherwise it builds the members of its object and leaves the braces and
 * the frame number to writeLine.
 */
#include "platform/input/InputRecorder.h"

#include "platform/base/Trace.h"
#include "platform/scene/SceneManager.h"

namespace zl {

namespace {

// 17 significant digits read back to the same double; a whole number keeps a ".0" so that the
// reader takes it as a real number (and -0 keeps its sign).
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    std::string out = text;
    // 3 prints as "3" and becomes "3.0", while 1e+20 already shows by its exponent that it is
    // real.
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

}  // namespace

InputRecorder& InputRecorder::shared() {
    static InputRecorder* recorder = new InputRecorder();
    return *recorder;
}

bool InputRecorder::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void InputRecorder::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

// Callers must have checked file_, since it is used here without a test. body holds finished JSON
// members without the outer braces, so free text in it has to be quoted beforehand.
void InputRecorder::writeLine(const std::string& body) {
    const unsigned long long frame = SceneManager::shared().getTotalFrames();
    std::fprintf(file_, "{\"frame\":%llu,%s}\n", frame, body.c_str());
}

void InputRecorder::touch(const char* phase, int finger, const Vec2& pixels) {
    if (!file_) return;
    // Stored in design points instead of window pixels, so the record does not carry the window's
    // own coordinates.
    const Vec2 point = SceneManager::shared().convertToGL(pixels);
    writeLine("\"touch\":\"" + std::string(phase) + "\",\"finger\":" + std::to_string(finger) + ",\"x\":" +
              number(point.x) + ",\"y\":" + number(point.y));
}

void InputRecorder::tilt(double x, double y, double z) {
    if (!file_) return;
    writeLine("\"tilt\":[" + number(x) + "," + number(y) + "," + number(z) + "]");
}

void InputRecorder::focus(bool lost) {
    if (!file_) return;
    writeLine(std::string("\"focus\":\"") + (lost ? "lost" : "gained") + "\"");
}

void InputRecorder::look(const std::string& scene) {
    if (!file_) return;
    writeLine("\"look\":" + Trace::quote(scene));
}

void InputRecorder::press(const std::string& name) {
    if (!file_) return;
    writeLine("\"press\":" + Trace::quote(name));
}

}  // namespace zl
