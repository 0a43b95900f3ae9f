// InputRecorder: "--record FILE" writes every input the program receives, with the frame it
// came in, as JSON Lines, so that InputReplay (platform/loop) can feed the same session again.
//
//   {"frame":N,"touch":"began"|"moved"|"ended"|"cancelled","finger":F,"x":X,"y":Y}
//                                  a finger, at a point in design points (y up)
//   {"frame":N,"tilt":[X,Y,Z]}     an accelerometer reading, m/s² with gravity, as the device
//                                  (or the desktop's keys and mouse, or the bot) gave it
//   {"frame":N,"focus":"lost"|"gained"}  the program went to the background and came back
//   {"frame":N,"press":NAME}       a press that is no device input: the bot using a shield
//                                  as the in-run shield button would
//   {"frame":N,"look":SCENE}       the screen bot looked at SCENE and chose a button to tap:
//                                  its choosers may scroll a list to bring the button into
//                                  view as a player's drag would, so a replay looks again
// N is the scene manager's count of frames run when the input arrived: input fed before a
// frame and input fed by the bot during it carry the number of that frame. Numbers are
// written with 17 significant digits, so a replayed reading is the reading recorded.
// Recording is a no-op until a file is opened. Main thread only.
#pragma once

#include <cstdio>
#include <string>

#include "platform/base/Geometry.h"

namespace zl {

/// The process's input recording.
class InputRecorder {
public:
    static InputRecorder& shared();

    /// Starts writing to `path` (truncating it); false when the file cannot be opened.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    /// A finger event, `pixels` in window pixels (y down) as the touch input got it.
    void touch(const char* phase, int finger, const Vec2& pixels);
    /// An accelerometer reading (m/s², gravity included).
    void tilt(double x, double y, double z);
    /// Focus lost (true) or regained (false).
    void focus(bool lost);
    /// A named press that reaches the game without a device (see the file comment).
    void press(const std::string& name);
    /// The screen bot chose a button on the scene of class `scene`.
    void look(const std::string& scene);

private:
    InputRecorder() = default;
    void writeLine(const std::string& body);

    std::FILE* file_ = nullptr;
};

}  // namespace zl
