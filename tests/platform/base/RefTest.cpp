// Reference counting, the autorelease pool and weak handles.
#include <gtest/gtest.h>

#include "platform/base/RefPtr.h"
#include "tests/support/TestSupport.h"

namespace zl {
namespace {

// Counts destructor runs through a pointer to the test's own int, which makes the moment of
// freeing visible after the object is gone. The tests create a probe, hand its reference to the
// pool, a RefPtr or nobody, and check the counter before and after a release or drain. A new
// object starts with one reference, and whoever takes that over must give it up.
struct Probe : Ref {
    explicit Probe(int* freed) : freed(freed) {}
    ~Probe() override { ++*freed; }
    int* freed;
};

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    int freed = 0;
    auto* p = new Probe(&freed);
    p->autorelease();
    EXPECT_EQ(freed, 0);
    test::drainAutoreleasePool();
    EXPECT_EQ(freed, 1);
}

TEST(Ref, RetainedObjectSurvivesTheDrain) {
    int freed = 0;
    auto* p = new Probe(&freed);
    p->autorelease();
    // Built from a raw pointer, a RefPtr adds its own reference: 2 now, 1 once the pool has given
    // up the other.
    RefPtr<Probe> kept(p);
    test::drainAutoreleasePool();
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(freed, 1);
}

TEST(Ref, AutoreleaseTwiceReleasesTwice) {
    int freed = 0;
    auto* p = new Probe(&freed);
    // Two references for two pool entries; the second release reaches zero, so the object is freed
    // once.
    p->retain();
    p->autorelease();
    p->autorelease();
    test::drainAutoreleasePool();
    EXPECT_EQ(freed, 1);
}

TEST(Ref, ObjectsAutoreleasedWhileDrainingAreReleasedInTheSameDrain) {
    int freed = 0;
    struct Chain : Probe {
        using Probe::Probe;
        // Here freed is the inherited pointer, not the test's int. The new probe enters the pool
        // while the pool is being emptied.
        ~Chain() override { (new Probe(freed))->autorelease(); }
    };
    (new Chain(&freed))->autorelease();
    test::drainAutoreleasePool();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
}

TEST(Ref, RefPtrSelfAssignmentAndMoveKeepCountsRight) {
    int freed = 0;
    // adopt takes over the reference that new created, without adding one.
    RefPtr<Probe> a = RefPtr<Probe>::adopt(new Probe(&freed));
    // Releasing the old pointer before retaining the new one would free the probe here, as both
    // are the same object.
    a = a.get();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    RefPtr<Probe> b = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    b = nullptr;
    EXPECT_EQ(freed, 1);
}

TEST(Ref, WeakRefReadsNullOnceTheObjectIsFreed) {
    int freed = 0;
    auto* p = new Probe(&freed);
    // Adds no reference, so the single release below frees the probe.
    WeakRef<Probe> weak(p);
    WeakRef<Probe> copy = weak;
    EXPECT_EQ(weak.get(), p);
    p->release();
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(copy);
}

TEST(Ref, AWeakRefWatchesOnlyTheObjectItWasSetTo) {
    int freed = 0;
    auto* p = new Probe(&freed);
    auto* other = new Probe(&freed);
    WeakRef<Probe> weak(p);
    EXPECT_TRUE(weak.watches(p));
    EXPECT_FALSE(weak.watches(other));
    EXPECT_FALSE(weak.watches(nullptr));
    p->release();
    auto* next = new Probe(&freed);  // may well take the freed object's address
    // The handle is tied to the object it was given, so an equal address alone does not make it
    // match.
    EXPECT_FALSE(weak.watches(next));
    weak = next;
    EXPECT_TRUE(weak.watches(next));
    weak = nullptr;  // cleared, it keeps the block but watches nothing
    EXPECT_FALSE(weak.watches(next));
    next->release();
    other->release();
    EXPECT_EQ(freed, 3);
}

TEST(Ref, CreateAutoreleasedReturnsNullWhenInitFails) {
    int freed = 0;
    struct Failing : Ref {
        int* freed = nullptr;
        ~Failing() override { if (freed) ++*freed; }
    };
    // The callback sets the counter before it reports failure, so the destructor can count. The
    // failed object is freed at once, without a drain.
    auto* bad = createAutoreleased<Failing>([&](Failing& f) { f.freed = &freed; return false; });
    EXPECT_EQ(bad, nullptr);
    EXPECT_EQ(freed, 1);
    auto* good = createAutoreleased<Failing>([&](Failing& f) { f.freed = &freed; return true; });
    ASSERT_NE(good, nullptr);
    // The pool holds the only reference, so the drain below frees it.
    EXPECT_TRUE(AutoreleasePool::shared().contains(good));
    test::drainAutoreleasePool();
    EXPECT_EQ(freed, 2);
}

}  // namespace
}  // namespace zl
