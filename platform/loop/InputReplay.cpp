/*
 * Turns a recording into input calls, frame by frame. Loading parses the text into lines in
 * ascending frame order and stops at the first bad one, keeping its number and the reason. Once
 * started, a scheduled update moves a cursor over the lines and hands those that are due to the
 * touch input, the accelerometer, the application or an installed hook. Loading puts the cursor
 * back to the first line but does not start or stop the feeding.
 */
#include "platform/loop/InputReplay.h"

#include <json/reader.h>  // one recorded line at a time

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/TouchInput.h"
#include "platform/loop/Application.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"

namespace zl {

namespace {

struct Hooks {
    InputReplay::ButtonFinder findButton;
    InputReplay::PressHandler press;
    InputReplay::LookHandler look;
};

// A function-local static is built on first use, so a hook may be installed even during another
// file's static initialisation.
Hooks& hooks() {
    static Hooks installed;
    return installed;
}

// The type is tested first because asDouble turns null into 0: a touch without "x" would otherwise
// land at 0.
bool readNumber(const Json::Value& value, double& out) {
    if (!value.isNumeric()) return false;
    out = value.asDouble();
    return true;
}

bool parseTouch(const Json::Value& root, InputReplay::Line& line, std::string& problem) {
    line.kind = InputReplay::Line::Kind::Touch;
    // A value that is not a string becomes empty text, which the phase test refuses; asString
    // would throw on an array or object.
    line.text = root["touch"].isString() ? root["touch"].asString() : "";
    if (line.text != "began" && line.text != "moved" && line.text != "ended" && line.text != "cancelled") {
        problem = "\"touch\" is not began, moved, ended or cancelled";
        return false;
    }
    // isInt takes 1 and 1.0 but refuses 1.5. On failure the line may be half filled, so the caller
    // must drop it, as loadText does.
    if (!root["finger"].isInt() || !readNumber(root["x"], line.x) || !readNumber(root["y"], line.y)) {
        problem = "a touch needs a whole \"finger\" and numbers \"x\" and \"y\"";
        return false;
    }
    line.finger = root["finger"].asInt();
    return true;
}

bool parseTilt(const Json::Value& root, InputReplay::Line& line, std::string& problem) {
    line.kind = InputReplay::Line::Kind::Tilt;
    const Json::Value& tilt = root["tilt"];
    if (!tilt.isArray() || tilt.size() != 3 || !readNumber(tilt[0], line.x) || !readNumber(tilt[1], line.y) ||
        !readNumber(tilt[2], line.z)) {
        problem = "\"tilt\" is not three numbers";
        return false;
    }
    return true;
}

bool parseNamed(const Json::Value& value, const char* key, std::string& out, std::string& problem) {
    if (!value.isString() || value.asString().empty()) {
        problem = std::string("\"") + key + "\" is not a name";
        return false;
    }
    out = value.asString();
    return true;
}

}  // namespace

InputReplay& InputReplay::shared() {
    // Allocated once and not deleted, so it stays valid while other statics are destroyed at exit.
    static InputReplay* replay = new InputReplay();
    return *replay;
}

void InputReplay::setButtonFinder(ButtonFinder finder) { hooks().findButton = std::move(finder); }
void InputReplay::setPressHandler(PressHandler handler) { hooks().press = std::move(handler); }
void InputReplay::setLookHandler(LookHandler handler) { hooks().look = std::move(handler); }

bool InputReplay::parseLine(const std::string& text, Line& line, std::string& problem) {
    Json::CharReaderBuilder builder;
    // Strict mode also refuses comments, repeated keys and text after the value, so a row must be
    // exactly one JSON value.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception&) {  // nesting deeper than the reader's limit throws
        parsed = false;
    }
    if (!parsed) {
        problem = "not JSON";
        return false;
    }
    // isObject comes first because looking up a key in an array or a number throws, and the try
    // block has ended by here.
    if (!root.isObject() || !root["frame"].isUInt64()) {
        problem = "no whole, non-negative \"frame\"";
        return false;
    }
    line.frame = root["frame"].asUInt64();
    // The first kind found in this order wins: a line with both "touch" and "tilt" is read as a
    // touch.
    if (root.isMember("touch")) return parseTouch(root, line, problem);
    if (root.isMember("tilt")) return parseTilt(root, line, problem);
    if (root.isMember("focus")) {
        line.kind = Line::Kind::Focus;
        line.text = root["focus"].isString() ? root["focus"].asString() : "";
        if (line.text == "lost" || line.text == "gained") return true;
        problem = "\"focus\" is not lost or gained";
        return false;
    }
    if (root.isMember("tap")) {
        line.kind = Line::Kind::Tap;
        return parseNamed(root["tap"], "tap", line.text, problem);
    }
    if (root.isMember("press")) {
        line.kind = Line::Kind::Press;
        return parseNamed(root["press"], "press", line.text, problem);
    }
    if (root.isMember("look")) {
        line.kind = Line::Kind::Look;
        return parseNamed(root["look"], "look", line.text, problem);
    }
    problem = "no touch, tilt, focus, tap, press or look";
    return false;
}

bool InputReplay::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log("The replay file %s cannot be read", path.c_str());
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    // A malformed line does not make load fail; update reports it once the lines before it are
    // fed.
    loadText(text.str(), path);
    return true;
}

void InputReplay::loadText(const std::string& text, const std::string& name) {
    name_ = name;
    lines_.clear();
    next_ = 0;
    malformedLine_ = 0;
    problem_.clear();
    std::istringstream in(text);
    std::string row;
    // Blank rows are counted too, so the number matches the file: a blank row 1 and a bad row 2
    // give malformedLine_ = 2. The '\r' below lets blank rows with Windows line ends pass.
    for (int number = 1; std::getline(in, row); ++number) {
        if (row.find_first_not_of(" \t\r") == std::string::npos) continue;
        Line line;
        line.number = number;
        std::string problem;
        // update relies on this order, since it stops at the first line not yet due. Equal frames
        // are fine: 7 after 7 passes, 6 after 7 is refused.
        if (parseLine(row, line, problem) && !lines_.empty() && line.frame < lines_.back().frame)
            problem = "its frame is lower than the line before";
        if (!problem.empty()) {
            malformedLine_ = number;
            problem_ = problem;
            return;  // the replay stops here
        }
        lines_.push_back(std::move(line));
    }
}

void InputReplay::start() {
    // Without this test a second start would schedule the update again.
    if (running_) return;
    running_ = true;
    Scheduler::shared().scheduleUpdate(this, kUpdatePriority, false, [this](float dt) { update(dt); });
}

void InputReplay::stop() {
    if (!running_) return;
    running_ = false;
    Scheduler::shared().unscheduleUpdate(this);
}

void InputReplay::update(float) {
    // Lines due earlier are fed as well, so a low frame number cannot block the cursor. At frame
    // 5, lines for 3, 5, 5 and 8 give three deliveries and a wait at 8.
    const uint64_t frame = SceneManager::shared().getTotalFrames();
    while (next_ < lines_.size() && lines_[next_].frame <= frame) deliver(lines_[next_++]);
    // After a recording with no bad line the game simply runs on, with the update still scheduled
    // and nothing left to feed.
    if (next_ < lines_.size() || !malformedLine_) return;
    log("%s:%d: not a replay line (%s); the replay stops here", name_.c_str(), malformedLine_, problem_.c_str());
    // Unscheduled before the exit is asked for, so a further frame cannot log the same line again.
    stop();
    Application::exitWithStatus(2);
}

void InputReplay::deliver(const Line& line) {
    SceneManager& scenes = SceneManager::shared();
    TouchInput& touches = TouchInput::shared();
    switch (line.kind) {
        case Line::Kind::Touch: {
            const Vec2 pixels = scenes.convertToUI(Vec2(float(line.x), float(line.y)));
            // parseTouch lets through four phases only, so the last branch is "cancelled".
            if (line.text == "began") touches.begin(line.finger, pixels);
            else if (line.text == "moved") touches.move(line.finger, pixels);
            else if (line.text == "ended") touches.end(line.finger, pixels);
            else touches.cancel(line.finger, pixels);
            break;
        }
        // A recorded line has a frame but no time, so the sample gets the clock's present time.
        case Line::Kind::Tilt: Accelerometer::shared().feedDeviceReading(line.x, line.y, line.z, Clock::shared().seconds()); break;
        case Line::Kind::Focus: {
            Application* app = Application::getInstance();
            if (line.text == "lost") {
                touches.cancelAll();
                // If this hook stops the animation, HeadlessDriver would break off the run at its
                // next check, hence the restart below.
                if (app) app->applicationDidEnterBackground();
                scenes.startAnimation();  // the replay's frames go on: nothing else would restart them
            } else if (app) {
                app->applicationWillEnterForeground();
            }
            break;
        }
        case Line::Kind::Tap: {
            // With no finder installed, a tap is treated like one whose button was not found.
            const std::optional<Vec2> centre = hooks().findButton ? hooks().findButton(line.text) : std::nullopt;
            if (!centre) {
                log("%s:%d: no visible, enabled button \"%s\" inside the window to tap; line skipped", name_.c_str(), line.number, line.text.c_str());
                break;
            }
            const Vec2 pixels = scenes.convertToUI(*centre);
            // Down and up come in the same frame. The finger is 0, the default, because parseLine
            // sets none for a tap.
            touches.begin(line.finger, pixels);
            touches.end(line.finger, pixels);
            break;
        }
        case Line::Kind::Press:
            // Without a handler the line passes silently, unlike a tap that finds no button.
            if (hooks().press) hooks().press(line.text);
            break;
        case Line::Kind::Look:
            if (hooks().look) hooks().look(line.text);
            break;
    }
}

}  // namespace zl
