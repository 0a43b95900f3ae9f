// Targeted delegates in priority order, claims and what follows them, swallowing, standard
// delegates with what is left, and delegates changing the lists while a dispatch runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/TouchDispatcher.h"
#include "tests/support/TestSupport.h"

namespace zl {
namespace {

using Journal = std::vector<std::string>;

using Claim = std::function<bool(const Touch*)>;
// Sends touches to a dispatcher and compares the calls its delegates write to one shared journal
// with the expected list, which fixes both who was called and in what order. The answer a recorder
// gives on began decides whether it follows that touch. Delegates registered as swallowing also
// keep a claimed touch from those behind them. A hook that runs inside the began call lets a test
// add or remove delegates in the middle of a dispatch.
const Claim kNever = [](const Touch*) { return false; };
const Claim kAlways = [](const Touch*) { return true; };
Claim onlyTouch(int id) { return [id](const Touch* t) { return t->getID() == id; }; }

// A delegate that writes "<name>.<call>#<ids>" and claims the began touches `claim` picks.
class Recorder : public Ref, public TouchDelegate {
public:
    // The journal is kept by reference and must outlive the recorder.
    Recorder(std::string name, Journal& journal, Claim claim)
        : name_(std::move(name)), journal_(journal), claim_(std::move(claim)) {}

    std::function<void()> onBegan;  // runs inside ccTouchBegan / ccTouchesBegan

    // The entry is written before the hook and the answer, so a delegate that declines or removes
    // itself still shows up. The claim is returned after the hook's changes have been made.
    bool ccTouchBegan(Touch* t) override { note("began", t); if (onBegan) onBegan(); return claim_(t); }
    void ccTouchMoved(Touch* t) override { note("moved", t); }
    void ccTouchEnded(Touch* t) override { note("ended", t); }
    void ccTouchCancelled(Touch* t) override { note("cancelled", t); }
    void ccTouchesBegan(const TouchList& ts) override { notes("touches-began", ts); if (onBegan) onBegan(); }
    void ccTouchesMoved(const TouchList& ts) override { notes("touches-moved", ts); }
    void ccTouchesEnded(const TouchList& ts) override { notes("touches-ended", ts); }

private:
    void note(const char* call, Touch* t) { journal_.push_back(name_ + "." + call + "#" + std::to_string(t->getID())); }
    // Writes one entry for the whole list, so touches 1 and 2 together would read
    // "touches-began#1#2".
    void notes(const char* call, const TouchList& ts) {
        std::string line = name_ + "." + call;
        for (Touch* t : ts) line += "#" + std::to_string(t->getID());
        journal_.push_back(line);
    }
    std::string name_;
    Journal& journal_;
    Claim claim_;
};

class Dispatch : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, the journal before the dispatcher. Dropping the
    // delegates here lets go of them while the journal they refer to still exists.
    void TearDown() override {
        dispatcher.removeAllDelegates();
        test::drainAutoreleasePool();
    }
    // The returned RefPtr is the sole owner until registration, when the dispatcher takes a hold
    // of its own.
    RefPtr<Recorder> make(const std::string& name, Claim claim = kNever) {
        return RefPtr<Recorder>::adopt(new Recorder(name, journal, std::move(claim)));
    }
    // Every touch sits at the same point; tests tell them apart by id alone.
    RefPtr<Touch> touch(int id) {
        RefPtr<Touch> t = RefPtr<Touch>::adopt(new Touch());
        t->setTouchInfo(id, {10, 10});
        return t;
    }
    void began(std::initializer_list<Touch*> ts) { dispatcher.touchesBegan(TouchList(ts)); }
    void moved(std::initializer_list<Touch*> ts) { dispatcher.touchesMoved(TouchList(ts)); }
    void ended(std::initializer_list<Touch*> ts) { dispatcher.touchesEnded(TouchList(ts)); }

    TouchDispatcher dispatcher;
    Journal journal;
};

TEST_F(Dispatch, TargetedDelegatesAreAskedByPriorityThenOrderOfAddition) {
    auto a = make("a"), b = make("b"), c = make("c"), d = make("d");
    dispatcher.addTargetedDelegate(a, 0, false);
    dispatcher.addTargetedDelegate(b, -128, false);
    dispatcher.addTargetedDelegate(c, 0, false);
    dispatcher.addTargetedDelegate(d, 5, false);
    auto t = touch(1);
    began({t});
    // Lower numbers come first, and a precedes c at equal priority because it was added earlier.
    // All four decline, so the touch reaches each of them.
    EXPECT_EQ(journal, (Journal{"b.began#1", "a.began#1", "c.began#1", "d.began#1"}));

    journal.clear();
    dispatcher.setPriority(-200, d);
    // Moves a from 0 to 10, behind c, and leaves it with a single entry in the list.
    dispatcher.addTargetedDelegate(a, 10, false);  // registering again replaces
    began({t});
    EXPECT_EQ(journal, (Journal{"d.began#1", "b.began#1", "c.began#1", "a.began#1"}));
}

TEST_F(Dispatch, OnlyClaimersFollowATouchUntilItEnds) {
    auto claimer = make("claimer", kAlways), other = make("other");
    // Asked first but declines, so it appears in the journal with began calls only.
    dispatcher.addTargetedDelegate(other, -1, false);
    dispatcher.addTargetedDelegate(claimer, 0, false);
    auto t1 = touch(1), t2 = touch(2);
    began({t1});
    moved({t1, t2});  // t2 never began: nobody follows it
    ended({t1});
    moved({t1});      // over: the claim ended with the touch
    EXPECT_EQ(journal, (Journal{"other.began#1", "claimer.began#1", "claimer.moved#1", "claimer.ended#1"}));

    journal.clear();
    began({t2});
    dispatcher.touchesCancelled({t2});
    EXPECT_EQ(journal, (Journal{"other.began#2", "claimer.began#2", "claimer.cancelled#2"}));
}

TEST_F(Dispatch, ASwallowedTouchGoesNoFurtherOthersReachTheStandardDelegates) {
    // A swallowing delegate ahead of the rest that takes touch 1 only (a touch blocker).
    auto picky = make("picky", onlyTouch(1)), later = make("later", kAlways), standard = make("standard");
    // Swallowing applies to a touch this delegate claims. Touch 1 stops here, while touch 2 is
    // declined and goes on.
    dispatcher.addTargetedDelegate(picky, -128, true);
    dispatcher.addTargetedDelegate(later, 0, false);
    dispatcher.addStandardDelegate(standard, 0);
    auto inside = touch(1), outside = touch(2);

    began({inside, outside});
    // Both touches are offered to picky before later is asked at all: the walk goes delegate by
    // delegate, and the standard delegates come last with one list of what remains.
    EXPECT_EQ(journal, (Journal{"picky.began#1", "picky.began#2", "later.began#2", "standard.touches-began#2"}));
    journal.clear();
    moved({inside, outside});
    ended({inside, outside});
    // Each claim is followed separately, so the two touches part ways within the same call.
    EXPECT_EQ(journal, (Journal{"picky.moved#1", "later.moved#2", "standard.touches-moved#2", "picky.ended#1",
                                "later.ended#2", "standard.touches-ended#2"}));

    // A claim without swallowing passes the touch on to the standard delegates.
    journal.clear();
    auto third = touch(3);
    began({third});
    ended({third});
    // Declined by picky and claimed by later, which does not swallow, so the standard delegate
    // gets the touch as well.
    EXPECT_EQ(journal, (Journal{"picky.began#3", "later.began#3", "standard.touches-began#3", "later.ended#3",
                                "standard.touches-ended#3"}));
}

TEST_F(Dispatch, ChangesDuringADispatchWaitForItsEndButARemovedDelegateIsSkippedAtOnce) {
    auto first = make("first"), second = make("second", kAlways), added = make("added"), standard = make("standard");
    dispatcher.addTargetedDelegate(first, 0, false);
    dispatcher.addTargetedDelegate(second, 1, false);
    dispatcher.addStandardDelegate(standard, 0);
    // Runs at priority 0, before second and standard have had their turn, so their removal has to
    // show in this same dispatch.
    first->onBegan = [&] {
        dispatcher.removeDelegate(second);
        dispatcher.removeDelegate(standard);
        dispatcher.addTargetedDelegate(added, -1, false);
        // The answers reflect the requested changes already, although the lists themselves are
        // settled after the dispatch.
        EXPECT_FALSE(dispatcher.isRegistered(second));
        EXPECT_TRUE(dispatcher.isRegistered(added));
    };
    auto t = touch(1);
    began({t});
    EXPECT_EQ(journal, (Journal{"first.began#1"}));

    first->onBegan = nullptr;
    journal.clear();
    began({t});
    // Now added takes its place ahead of first, by its priority of -1.
    EXPECT_EQ(journal, (Journal{"added.began#1", "first.began#1"}));
}

TEST_F(Dispatch, ARemovedDelegateHearsNothingMoreOfItsClaimAndOutlivesItsOwnCall) {
    WeakRef<Recorder> watch;
    {
        auto holder = make("holder", kAlways);
        watch = holder.get();
        dispatcher.addTargetedDelegate(holder, 0, false);
        // A raw pointer is captured because a RefPtr inside the recorder's own hook would make it
        // hold itself and never be freed. The local holder is gone by the time the hook runs, so
        // it cannot be used by reference either.
        holder->onBegan = [&, raw = holder.get()] { dispatcher.removeDelegate(raw); };
    }  // only the dispatcher holds it now
    auto t = touch(1);
    began({t});
    EXPECT_FALSE(watch);  // released once the dispatch was over, not during its own call
    // The recorder answered true after it had been removed, yet that claim leads to no further
    // calls.
    moved({t});
    ended({t});
    EXPECT_EQ(journal, (Journal{"holder.began#1"}));

    // Removed between calls while holding a claim.
    journal.clear();
    auto claimer = make("claimer", kAlways);
    dispatcher.addTargetedDelegate(claimer, 0, true);
    auto t2 = touch(2);
    began({t2});
    dispatcher.removeDelegate(claimer);
    // The test still owns the claimer, so the silence comes from the dispatcher having dropped the
    // claim.
    ended({t2});
    EXPECT_EQ(journal, (Journal{"claimer.began#2"}));
}

TEST_F(Dispatch, DispatchingOffDropsEverything) {
    auto targeted = make("targeted", kAlways), standard = make("standard");
    dispatcher.addTargetedDelegate(targeted, 0, false);
    dispatcher.addStandardDelegate(standard, 0);
    dispatcher.setDispatchEvents(false);
    auto t = touch(1);
    began({t});
    ended({t});
    EXPECT_TRUE(journal.empty());
    dispatcher.setDispatchEvents(true);
    // The touch that was ignored begins normally now; nothing is left over from the time
    // dispatching was off.
    began({t});
    EXPECT_EQ(journal, (Journal{"targeted.began#1", "standard.touches-began#1"}));
}

}  // namespace
}  // namespace zl
