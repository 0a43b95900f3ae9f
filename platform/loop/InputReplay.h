// InputReplay: "--replay FILE" feeds a recording (InputRecorder's JSON Lines) to the game
// instead of the devices: each line is delivered in the frame it names, from a per-frame update
// that runs before the bot's (so a recorded bot's taps, tilts and presses come back at the
// point of the frame where the bot made them). With the same --seed, the session repeats.
//
// Besides the recorded kinds, a line may name a button instead of a point:
//   {"frame":N,"tap":"play"}   a tap at the centre of the visible, enabled button "play" of
//                              the running scene; with none, one log line names it and the
//                              line is skipped
// Blank lines are skipped. A line that is not one of these (bad JSON, a missing or negative
// frame, a frame lower than the line before, an unknown kind) stops the replay there: every
// line before it is fed, then one log line names the file and the line number, and the program
// ends with exit status 2. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace zl {

/// Plays a recording of inputs back into the game.
class InputReplay : public Ref {
public:
    /// Runs before the bot (−100), after the node actions.
    static constexpr int kUpdatePriority = -101;

    /// The centre (design points, y up) of the visible, enabled button of a name in the running
    /// scene that a finger can reach (inside the window), or nothing; installed by the interface
    /// module.
    using ButtonFinder = std::function<std::optional<Vec2>(const std::string& name)>;
    /// What a recorded named press does (the bot's shield); installed by the module that
    /// records it.
    using PressHandler = std::function<void(const std::string& name)>;
    /// What a recorded look of the screen bot does (its choosers run again); installed by the
    /// interface module.
    using LookHandler = std::function<void(const std::string& scene)>;

    /// One input of the recording.
    struct Line {
        enum class Kind { Touch, Tilt, Focus, Tap, Press, Look };
        uint64_t frame = 0;
        Kind kind = Kind::Touch;
        int number = 0;         // the file's line number
        std::string text;       // touch phase, focus "lost"/"gained", tap or press name
        int finger = 0;
        double x = 0, y = 0, z = 0;  // touch point (points) or tilt reading (m/s²)
    };

    static InputReplay& shared();
    static void setButtonFinder(ButtonFinder finder);
    static void setPressHandler(PressHandler handler);
    static void setLookHandler(LookHandler handler);

    /// Reads the recording at `path`; false, with one log line, when it cannot be read.
    bool load(const std::string& path);
    /// Reads a recording from `text`, named `name` in log lines (tests).
    void loadText(const std::string& text, const std::string& name);
    /// Starts feeding from the next frame on; stop() ends it.
    void start();
    void stop();
    bool isReplaying() const { return running_; }

    /// One frame: feeds every line of this frame (and of earlier ones not yet fed).
    void update(float dt);

    /// The good lines read, in order.
    const std::vector<Line>& getLines() const { return lines_; }
    /// The number of the first malformed line (0: none) and what is wrong with it.
    int getMalformedLine() const { return malformedLine_; }
    const std::string& getProblem() const { return problem_; }

    /// Reads one line; false with `problem` set when it is malformed.
    static bool parseLine(const std::string& text, Line& line, std::string& problem);

private:
    void deliver(const Line& line);

    std::string name_;
    std::vector<Line> lines_;
    size_t next_ = 0;
    int malformedLine_ = 0;
    std::string problem_;
    bool running_ = false;
};

}  // namespace zl
