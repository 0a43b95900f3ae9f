// Synchronous delivery in registration order, senders, removal, and changes made while a
// post is being delivered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"

namespace zl {
namespace {

// Registers handlers that write a name to a shared list, posts, and compares the list with the
// expected order. The hub is a member of the fixture, so each test starts with no observers. An
// observer is identified by the address of its target together with the notification name, which
// is why plain ints serve as targets. The later tests change the hub from inside a running
// handler.
class Hub : public ::testing::Test {
protected:
    NotificationHub hub;
    std::vector<std::string> heard;
    int a = 0, b = 0, c = 0;  // targets: only their addresses matter
    // The handler owns a copy of the name but reaches the list through this, so it must not be
    // called once the fixture is gone.
    NotificationHub::Handler note(const std::string& who) {
        return [this, who](Ref*) { heard.push_back(who); };
    }
};

TEST_F(Hub, DeliversInRegistrationOrderAndOnlyToTheName) {
    // b goes in before a, so the expected {"b", "a"} can only come from registration order, not
    // from names.
    hub.addObserver(&b, "Go", note("b"));
    hub.addObserver(&a, "Go", note("a"));
    hub.addObserver(&c, "Other", note("c"));
    hub.postNotification("Go");
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a"}));
    heard.clear();
    hub.postNotification("Nobody");
    EXPECT_TRUE(heard.empty());
}

TEST_F(Hub, SenderFiltersPosts) {
    String mine("mine"), theirs("theirs");
    Ref* got = nullptr;
    hub.addObserver(&a, "Go", [&](Ref* o) { got = o; heard.push_back("a"); }, &mine);
    // Registered without a sender, so it hears the post from theirs and the one from mine.
    hub.addObserver(&b, "Go", note("b"));
    hub.postNotification("Go", &theirs);
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
    hub.postNotification("Go", &mine);
    EXPECT_EQ(got, &mine);
}

TEST_F(Hub, DuplicateRegistrationIsIgnoredAndRemovalIsByTarget) {
    hub.addObserver(&a, "Go", note("a"));
    // Same target and name as the line above: the first handler stays and this one is dropped,
    // leaving a and b to make a count of 2.
    hub.addObserver(&a, "Go", note("a twice"));
    hub.addObserver(&a, "Stop", note("a stop"));
    hub.addObserver(&b, "Go", note("b"));
    EXPECT_EQ(hub.observerCount("Go"), 2u);
    // Counts the registrations removed under both names, "Go" and "Stop".
    EXPECT_EQ(hub.removeAllObservers(&a), 2);
    hub.postNotification("Go");
    hub.postNotification("Stop");
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
    hub.removeObserver(&b, "Go");
    EXPECT_EQ(hub.observerCount("Go"), 0u);
}

TEST_F(Hub, ChangesDuringAPostTakeEffectAsPromised) {
    // a removes itself and c, and adds d; b adds itself again (ignored).
    int d = 0;
    hub.addObserver(&a, "Go", [&](Ref*) {
        heard.push_back("a");
        hub.removeAllObservers(&a);
        // c stands behind a and b in the running post, so it is removed before its turn comes.
        hub.removeObserver(&c, "Go");
        hub.addObserver(&d, "Go", note("d"));
    });
    hub.addObserver(&b, "Go", [&](Ref*) { heard.push_back("b"); hub.addObserver(&b, "Go", note("b again")); });
    hub.addObserver(&c, "Go", note("c"));
    hub.postNotification("Go");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));  // c removed mid-post, d added mid-post
    heard.clear();
    // b is heard once, under its first handler, and d now gets its turn behind it.
    hub.postNotification("Go");
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "d"}));
}

TEST_F(Hub, NestedPostsAndRemovalOfTheRunningObserverAreSafe) {
    int depth = 0;
    hub.addObserver(&a, "Outer", [&](Ref*) {
        heard.push_back("outer");
        hub.postNotification("Inner");
        hub.removeAllObservers(&a);  // the running handler's captures must stay valid
        // Reads a capture after the handler has been unregistered. The nested post has already run
        // in full, so depth is 1.
        heard.push_back("outer after " + std::to_string(depth));
    });
    hub.addObserver(&b, "Inner", [&](Ref*) { ++depth; heard.push_back("inner"); hub.removeAllObservers(&b); });
    hub.postNotification("Outer");
    // Both observers removed themselves during the first post, so this one adds nothing to the
    // list.
    hub.postNotification("Outer");
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner", "outer after 1"}));
    EXPECT_EQ(hub.observerCount("Inner"), 0u);
}

}  // namespace
}  // namespace zl
