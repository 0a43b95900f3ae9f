/*
 * Answers Box2D's question whether two fixtures may collide, and reports progress as a side effect
 * of a yes. ShouldCollide maps the fixtures to their game objects, tests those, and hands the
 * second object's type to reportProgressForType, which runs it through the whole row table.
 * Nothing is remembered between calls, so a pair that is asked about and accepted again reports
 * again.
 */
#include "world/GameObjectContactFilter.h"

#include <box2d/b2_fixture.h>

#include "platform/base/String.h"
#include "world/GameObject.h"
#include "world/NodeVariables.h"
#include "world/RunHooks.h"

namespace zl {

namespace {

// kBeginsWith also accepts the name itself: "star" and "star-red" both match a row for "star".
enum class Match { kEquals, kBeginsWith };

// One row of the progress table: types that match report (verb, subject) once.
struct ProgressRow {
    Match match;
    // Unused places are null and end the search in matches; a row that fills all four has no null
    // and ends with the array.
    const char* names[4];
    const char* verb;
    const char* subject;
};

// Rows are independent: one type may match several ("token-red" reports "tokens" and
// "tokens-red").
constexpr ProgressRow kRows[] = {
    {Match::kEquals, {"coin"}, "collect", "coin-1x"},
    {Match::kEquals, {"coin-2x"}, "collect", "coin-2x"},
    {Match::kEquals, {"coin-5x"}, "collect", "coin-5x"},
    {Match::kEquals, {"coin-big"}, "collect", "coin-big"},
    {Match::kBeginsWith, {"token"}, "collect", "tokens"},
    {Match::kBeginsWith, {"token-red"}, "collect", "tokens-red"},
    {Match::kBeginsWith, {"token-green"}, "collect", "tokens-green"},
    {Match::kBeginsWith, {"token-blue"}, "collect", "tokens-blue"},
    {Match::kBeginsWith, {"star"}, "collect", "star"},
    {Match::kBeginsWith, {"star-red"}, "collect", "star-red"},
    {Match::kBeginsWith, {"star-blue"}, "collect", "star-blue"},
    {Match::kBeginsWith, {"star-yellow"}, "collect", "star-yellow"},
    {Match::kBeginsWith, {"platform-bounce", "platform-onebounce"}, "bounce", "platform"},
    {Match::kBeginsWith, {"platform-onebounce"}, "bounce", "platform-cloud"},
    {Match::kEquals, {"platform-fake"}, "bounce", "platform-fake"},
    {Match::kBeginsWith, {"platform-moving", "platform-bounce-moving", "platform-onebounce-moving", "platform-warping"},
     "bounce", "platform-moving"},
    {Match::kEquals, {"pickup-ballchain"}, "collect", "ballandchain"},
    {Match::kEquals, {"pickup-double-score"}, "collect", "doublescore"},
    {Match::kEquals, {"pickup-embiggenate"}, "collect", "embiggenate"},
    {Match::kEquals, {"pickup-fireball"}, "collect", "fireball"},
    {Match::kEquals, {"pickup-gem"}, "collect", "gem"},
    {Match::kBeginsWith, {"pickup-lucky"}, "collect", "luckybox"},
    {Match::kEquals, {"pickup-lucky-prize-super"}, "collect", "luckybox-prize-super"},
    {Match::kEquals, {"pickup-lucky-prize"}, "collect", "luckybox-prize"},
    {Match::kEquals, {"pickup-magnet"}, "collect", "magnet"},
    {Match::kEquals, {"pickup-shrinkify"}, "collect", "shrinkify"},
};

bool matches(const ProgressRow& row, const std::string& type) {
    for (const char* name : row.names) {
        if (!name) break;
        const std::string_view n(name);
        // compare clamps the length to the end of type, so a type shorter than the name, such as
        // "sta" against "star", compares unequal instead of reading past the end.
        if (row.match == Match::kEquals ? type == n : type.compare(0, n.size(), n) == 0) return true;
    }
    return false;
}

bool collisionsEnabled(const GameObject& object) {
    // A missing variable, or one that is not a String, counts as false, so an object collides only
    // when the flag is there and true.
    const String* flag = dynamic_cast<const String*>(NodeVariables::variableForKey(object, "collisionsEnabled"));
    return flag && flag->boolValue();
}

}  // namespace

bool GameObjectContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const GameObject* a = GameObject::fromBody(fixtureA->GetBody());
    const GameObject* b = GameObject::fromBody(fixtureB->GetBody());
    // The null tests must come first, as collisionsEnabled takes references; a body without a game
    // object collides with nothing.
    if (!a || !b || !collisionsEnabled(*a) || !collisionsEnabled(*b)) return false;
    // One side's acceptance is enough; the pair is refused only when both decline.
    if (!a->canCollideWith(b) && !b->canCollideWith(a)) return false;
    // Comes after the tests so that a refused pair reports nothing.
    reportProgressForType(b->getType());
    return true;
}

void GameObjectContactFilter::reportProgressForType(const std::string& type) {
    const RunHooks& hooks = RunHooks::shared();
    // No stop at the first match: "platform-onebounce-moving" reports "platform", "platform-cloud"
    // and "platform-moving", in that order.
    for (const ProgressRow& row : kRows)
        if (matches(row, type)) hooks.progress(row.verb, row.subject, "1");
}

}  // namespace zl
