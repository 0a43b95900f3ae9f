// String conversions and paths, Array and the insertion-ordered Dictionary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "tests/support/TestSupport.h"

namespace zl {
namespace {

// Checks the value classes String, Array and Dictionary through tables of inputs and through
// sequences of changes whose result is compared as a whole. Objects from the create functions are
// held by plain pointers and left to the autorelease pool, which is drained after each test, while
// copy() hands over a reference that the tests adopt into a RefPtr. The later tests follow
// Dictionary's typed reads, from lenient text to fallbacks, and the warnings they log, which a
// LogCapture collects while it is in scope.
class Containers : public ::testing::Test {
protected:
    void TearDown() override { test::drainAutoreleasePool(); }
};

// The numeric reads take the leading number and ignore what follows, so "  42x" is 42 and "abc" is
// 0. The integer read stops at the point while the others take the exponent: "-3.5e2" is -3 as an
// int but -350 as a float. The boolean read goes by the text, not the number: in this table the
// empty text, "0" and "false" are false, and "abc" is true although its number is 0.
TEST_F(Containers, StringNumberConversions) {
    struct Case { const char* text; int i; float f; double d; bool b; };
    const Case cases[] = {
        {"", 0, 0, 0, false},       {"0", 0, 0, 0, false},        {"false", 0, 0, 0, false},
        {"1", 1, 1, 1, true},       {"true", 0, 0, 0, true},      {"12.75", 12, 12.75f, 12.75, true},
        {"-3.5e2", -3, -350, -350, true}, {"  42x", 42, 42, 42, true}, {"abc", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.intValue(), c.i) << c.text;
        EXPECT_FLOAT_EQ(s.floatValue(), c.f) << c.text;
        EXPECT_DOUBLE_EQ(s.doubleValue(), c.d) << c.text;
        EXPECT_EQ(s.boolValue(), c.b) << c.text;
    }
}

// The fixed form scripts write numbers in is exactly printf's "%f", fast path or not, and a text
// changed after its number was read reads anew.
TEST_F(Containers, StringFixedFormIsPrintfs) {
    // The list covers whole numbers, a negative zero that must keep its sign, the two values
    // around 2 to the power 53, where doubles stop holding every integer, fractions that "%f" cuts
    // to six places, and infinity and NaN.
    for (const double value : {0.0, -0.0, 1.0, -1.0, 41.0, 1e6, -123456789.0, 9007199254740991.0, 9007199254740992.0,
                               1e300, 0.5, -2.25, 1.0 / 3, 1e-7, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        // The longest text comes from 1e300: 301 digits, the point and six decimals, 308
        // characters in all, which fits with room to spare.
        char expected[512];
        std::snprintf(expected, sizeof expected, "%f", value);
        String* fixed = String::createWithFixed(value);
        EXPECT_EQ(fixed->text(), expected) << value;
        EXPECT_EQ(std::isnan(fixed->doubleValue()), std::isnan(std::strtod(expected, nullptr)));
        // NaN is unequal even to itself, so it is compared by isnan above and left out here. The
        // others are held against the number in the text, not the one put in: 1e-7 is written
        // "0.000000" and must read back as 0.
        if (!std::isnan(value)) {
            EXPECT_EQ(fixed->doubleValue(), std::strtod(expected, nullptr)) << value;
        }
    }
    String* text = String::create("2.5");
    // This read has to come before setText: it gives the string a number to remember, which the
    // new text must then displace.
    EXPECT_EQ(text->doubleValue(), 2.5);
    text->setText("7");
    EXPECT_EQ(text->doubleValue(), 7.0);
}

// A slash at the end is skipped when the last component or the directory is taken, so "a/b/" gives
// "b" and "a", but removing an extension that is not there leaves the path untouched, slash
// included. A dot counts as the start of an extension only inside the last component and not as
// its first character, hence none for "a.dir/file" and ".hidden".
TEST_F(Containers, StringPathOperations) {
    struct Case { const char* path; const char* last; const char* dir; const char* ext; const char* stem; };
    const Case cases[] = {
        {"a/b/c.png", "c.png", "a/b", "png", "a/b/c"},
        {"c.png", "c.png", "", "png", "c"},
        {"a.dir/file", "file", "a.dir", "", "a.dir/file"},
        {"a/b/", "b", "a", "", "a/b/"},
        {"/abs.plist", "abs.plist", "/", "plist", "/abs"},
        {".hidden", ".hidden", "", "", ".hidden"},
    };
    for (const Case& c : cases) {
        String s(c.path);
        EXPECT_EQ(s.lastPathComponent()->text(), c.last) << c.path;
        EXPECT_EQ(s.stringByDeletingLastPathComponent()->text(), c.dir) << c.path;
        EXPECT_EQ(s.pathExtension()->text(), c.ext) << c.path;
        EXPECT_EQ(s.stringByDeletingPathExtension()->text(), c.stem) << c.path;
    }
    EXPECT_EQ(String("a/b").stringByAppendingPathComponent("c")->text(), "a/b/c");
    // Joining leaves exactly one slash, even when both sides bring their own, and an empty base
    // adds none, so a relative name does not turn into an absolute path.
    EXPECT_EQ(String("a/b/").stringByAppendingPathComponent("/c")->text(), "a/b/c");
    EXPECT_EQ(String("").stringByAppendingPathComponent("c")->text(), "c");
    EXPECT_EQ(String("x").stringByAppendingPathExtension("plist")->text(), "x.plist");
}

TEST_F(Containers, StringCaseAndReplace) {
    EXPECT_EQ(String("MiXed").lowercaseString()->text(), "mixed");
    EXPECT_EQ(String("MiXed").uppercaseString()->text(), "MIXED");
    // The replacement contains the searched text, so the search must go on behind what was
    // inserted; looking at it again would find a new "-" each time.
    EXPECT_EQ(String("a-b-c").stringByReplacingOccurrencesOfString("-", "--")->text(), "a--b--c");
    // An empty search text would match at every position; it is taken as nothing to replace.
    EXPECT_EQ(String("aaa").stringByReplacingOccurrencesOfString("", "x")->text(), "aaa");
    EXPECT_EQ(String::createWithFormat("%d/%.2f", 7, 0.5)->text(), "7/0.50");
}

TEST_F(Containers, DictionaryKeepsInsertionOrderThroughReplaceAndRemove) {
    Dictionary* d = Dictionary::create();
    for (const char* k : {"zeta", "alpha", "mid", "beta"}) d->setString(k, k);
    d->setString("new alpha", "alpha");  // replacing keeps the place
    d->removeObjectForKey("mid");
    d->setString("again", "mid");         // a removed key comes back at the end
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"zeta", "alpha", "beta", "mid"}));
    EXPECT_EQ(d->valueForKey("alpha")->text(), "new alpha");
    EXPECT_EQ(d->valueForKey("beta")->text(), "beta");
    // Storing null acts as a removal, which takes the count from 4 to 3.
    d->setObject(nullptr, "zeta");
    EXPECT_FALSE(d->containsKey("zeta"));
    EXPECT_EQ(d->count(), 3u);
}

// Of 300 keys, the 100 whose number divides by 3 are removed, and key 0 is added again, which
// leaves 201. Replacing key 1 does not change the count. The same checks run on the copy, so its
// look-up must work as well as the original's.
TEST_F(Containers, ADictionaryOfManyKeysFindsEachThroughGrowthRemovalAndCopy) {
    Dictionary* d = Dictionary::create();
    d->reserve(150);
    const auto key = [](int i) { return "item" + std::to_string(i); };
    for (int i = 0; i < 300; ++i) d->setString(std::to_string(i), key(i));  // past the room reserved
    for (int i = 0; i < 300; i += 3) d->removeObjectForKey(key(i));
    d->setString("again", key(0));  // back at the end
    d->setString("replaced", key(1));
    // copy() returns a reference the caller owns; adopt takes it over without adding another, so
    // the copy is released when the RefPtr goes.
    RefPtr<Dictionary> copy = RefPtr<Dictionary>::adopt(static_cast<Dictionary*>(d->copy()));
    for (Dictionary* each : {d, copy.get()}) {
        ASSERT_EQ(each->count(), 201u);
        EXPECT_EQ(each->allKeys().back(), key(0));
        EXPECT_EQ(each->valueForKey(key(0))->text(), "again");
        EXPECT_EQ(each->valueForKey(key(1))->text(), "replaced");
        // Starts at 2 because keys 0 and 1 were set again above and are checked on their own; key
        // 0 would break the rule, being present although it divides by 3.
        for (int i = 2; i < 300; ++i) EXPECT_EQ(each->containsKey(key(i)), i % 3 != 0) << key(i);
        EXPECT_FALSE(each->containsKey("absent"));
    }
    // Emptying must clear the look-up along with the entries, or key 1 would still be found; the
    // dictionary then has to accept new keys again.
    d->removeAllObjects();
    EXPECT_FALSE(d->containsKey(key(1)));
    d->setString("x", key(7));
    EXPECT_EQ(d->valueForKey(key(7))->text(), "x");
}

// The hint is a guess at the key's place in insertion order, passed by reference and corrected on
// a hit. "ticks" is at 1 in the first dictionary and at 2 in the second, so one hint can serve
// both: a wrong or out-of-range one must still lead to the right value.
TEST_F(Containers, HintedLookUpsFindTheKeyWhateverTheHintSays) {
    Dictionary* a = Dictionary::create();
    for (const char* k : {"health", "ticks", "state"}) a->setString(k, k);
    Dictionary* b = Dictionary::create();  // the same keys in another order
    for (const char* k : {"state", "health", "ticks"}) b->setString(k, k);
    size_t hint = 0;
    EXPECT_EQ(static_cast<String*>(a->objectForKey("ticks", hint))->text(), "ticks");
    EXPECT_EQ(hint, 1u);
    EXPECT_EQ(static_cast<String*>(b->objectForKey("ticks", hint))->text(), "ticks");  // wrong hint
    EXPECT_EQ(hint, 2u);
    hint = 99;  // out of range
    EXPECT_EQ(static_cast<String*>(a->objectForKey("state", hint))->text(), "state");
    EXPECT_EQ(a->objectForKey("absent", hint), nullptr);
    EXPECT_EQ(hint, 2u);  // a miss leaves the hint alone

    a->setObject(String::create("moving"), "state", hint);
    a->setObject(String::create("new"), "fresh", hint);  // absent: added at the end
    EXPECT_EQ(a->allKeys(), (std::vector<std::string>{"health", "ticks", "state", "fresh"}));
    EXPECT_EQ(a->valueForKey("state")->text(), "moving");
    // The hint now points at "health", so a removal that trusted it without comparing keys would
    // take out the wrong entry and leave "ticks".
    hint = 0;
    a->setObject(nullptr, "ticks", hint);  // null removes, as without a hint
    EXPECT_FALSE(a->containsKey("ticks"));
}

// valueForKey gives an empty text and not null, so callers can chain a conversion onto it without
// a check. objectForKey, and dictionaryForKey on a value of another kind, do return null and need
// one.
TEST_F(Containers, AbsentOrForeignValuesReadAsTheEmptyText) {
    Dictionary* d = Dictionary::create();
    d->setObject(Array::create(), "list");
    EXPECT_EQ(d->valueForKey("missing")->text(), "");
    EXPECT_EQ(d->valueForKey("list")->intValue(), 0);
    EXPECT_NE(d->arrayForKey("list"), nullptr);
    EXPECT_EQ(d->dictionaryForKey("list"), nullptr);
    EXPECT_EQ(d->objectForKey("missing"), nullptr);
}

TEST_F(Containers, AContainerReadAsATextIsReportedOncePerKey) {
    Dictionary* d = Dictionary::create();
    d->setObject(Dictionary::create(), "speed-wrong-kind");
    d->setString("", "empty-is-no-fault");
    LogCapture capture;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d->valueForKey("speed-wrong-kind")->floatValue(), 0.0f);
    d->valueForKey("empty-is-no-fault");
    d->valueForKey("absent-is-no-fault");
    // One line in all: three reads of the wrong kind were reported once, and neither the empty
    // text nor the absent key was reported.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.count("\"speed-wrong-kind\" is a dictionary where a text or number belongs"), 1u);
}

// The typed reads take a value only when it is wholly of the kind; anything else, absent or
// not, reads as the caller's fallback.
TEST_F(Containers, TypedReadsTakeOnlyWholeValuesOfTheirKind) {
    struct Case {
        const char* text;
        double number;  // numberForKey(key, -1)
        int whole;      // intForKey(key, -1)
        int flag;       // boolForKey(key, true) as 0 / 1
    };
    // Stricter than String's own conversions: "12px" is no number here, and "12.75" and "1e3" are
    // numbers but not whole ones, so intForKey falls back to -1. A whole number too large for an
    // int is held at 2147483647 instead of falling back. The boolean fallback is true, so the rows
    // to watch are "0" and "false", which must override it; "NO" is not recognised and reads as
    // the fallback.
    const Case cases[] = {
        {"12.75", 12.75, -1, 1}, {"-350", -350, -350, 1}, {"1e3", 1000, -1, 1}, {"0", 0, 0, 0},
        {"1", 1, 1, 1},          {"false", -1, -1, 0},    {"true", -1, -1, 1}, {"12px", -1, -1, 1},
        {"fast", -1, -1, 1},     {"", -1, -1, 1},         {"NO", -1, -1, 1},   {"99999999999", 99999999999.0, 2147483647, 1},
    };
    LogCapture quiet;
    for (const Case& c : cases) {
        Dictionary* d = Dictionary::create();
        d->setString(c.text, "v");
        EXPECT_EQ(d->numberForKey("v", -1), c.number) << c.text;
        EXPECT_EQ(d->intForKey("v", -1), c.whole) << c.text;
        EXPECT_EQ(d->boolForKey("v", true), c.flag == 1) << c.text;
    }
    Dictionary* d = Dictionary::create();
    d->setObject(Array::create(), "list");
    EXPECT_EQ(d->floatForKey("absent", 2.5f), 2.5f);
    // A container under the key reads as the fallback, just like a text that does not fit.
    EXPECT_EQ(d->intForKey("list", 7), 7);
}

TEST_F(Containers, AWrongKindIsWarnedOncePerFileAndKeyNamingBoth) {
    // Builds a tree with one misfit at each level: a text for a number in a nested dictionary, a
    // text for an array at the root, and a text for a number in a dictionary inside an array. The
    // file is set last, when the whole tree is in place to be marked.
    Dictionary* root = Dictionary::create();
    Dictionary* physics = Dictionary::create();
    physics->setString("heavy", "density");
    root->setObject(physics, "physics");
    root->setString("wide", "layers");
    Array* entries = Array::create();
    Dictionary* entry = Dictionary::create();
    entry->setString("north", "x");
    entries->addObject(entry);
    root->setObject(entries, "entries");
    root->setSourceFile("/pack/ledge.plist");  // marks the dictionaries inside it, through arrays too

    LogCapture capture;
    for (int i = 0; i < 3; ++i) {  // read again for every object made from it: one line each
        EXPECT_EQ(physics->floatForKey("density", 1), 1.0f);
        EXPECT_EQ(root->arrayForKey("layers"), nullptr);
        EXPECT_EQ(entry->floatForKey("x"), 0.0f);
    }
    EXPECT_EQ(root->dictionaryForKey("physics"), physics) << "the right kind is no fault";
    // Nine misfit reads, three in each of three rounds, give three lines, and the matching read of
    // "physics" adds none. The lines stand in the order of the first reads, and each names what
    // the caller gets instead, here the fallback 1 or nothing.
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0], "/pack/ledge.plist: content value \"density\" is \"heavy\" where a number belongs; it reads as 1");
    EXPECT_EQ(capture.lines()[1], "/pack/ledge.plist: content value \"layers\" is \"wide\" where an array belongs; it is left out");
    EXPECT_EQ(capture.count("/pack/ledge.plist: content value \"x\" is \"north\""), 1u);

    // Another file with the same key says so again; a copy keeps its file.
    RefPtr<Dictionary> copy = RefPtr<Dictionary>::adopt(static_cast<Dictionary*>(physics->copy()));
    EXPECT_EQ(copy->sourceFile(), "/pack/ledge.plist");
    Dictionary* other = Dictionary::create();
    other->setString("heavy", "density");
    other->setSourceFile("/pack/cloud.plist");
    other->floatForKey("density");
    copy->floatForKey("density");
    EXPECT_EQ(capture.count("/pack/cloud.plist: content value \"density\""), 1u);
    // Only the cloud file added a line. The copy is a separate object but has the same file and
    // key as a fault already reported, so the record goes by those two and not by the object.
    EXPECT_EQ(capture.lines().size(), 4u);
}

TEST_F(Containers, DeepCopyIsIndependentAndEqual) {
    Dictionary* d = Dictionary::create();
    Array* a = Array::createWithStrings({"x", "y"});
    d->setObject(a, "list");
    d->setString("1", "one");
    RefPtr<Dictionary> c = RefPtr<Dictionary>::adopt(static_cast<Dictionary*>(d->copy()));
    EXPECT_TRUE(c->isEqual(d));
    // The original's list grows to 3 while the copy's must stay at 2; a copy that shared the
    // nested array would show 3 and still count as equal.
    a->addObject(String::create("z"));
    EXPECT_EQ(c->arrayForKey("list")->count(), 2u);
    EXPECT_FALSE(c->isEqual(d));
    EXPECT_EQ(c->allKeys(), d->allKeys());
}

// Removing "b" leaves a, c; inserting at the front gives first, a, c; and exchanging places 0 and
// 2 gives c, a, first. An index past the end is no error: objectAtIndex gives null and
// stringAtIndex the empty text.
TEST_F(Containers, ArrayOperations) {
    Array* a = Array::createWithStrings({"a", "b", "c"});
    Ref* b = a->objectAtIndex(1);
    EXPECT_EQ(a->indexOfObject(b), 1u);
    EXPECT_TRUE(a->removeObject(b));
    EXPECT_FALSE(a->containsObject(b));
    EXPECT_EQ(a->objectAtIndex(5), nullptr);
    EXPECT_EQ(a->stringAtIndex(5)->text(), "");
    a->insertObject(String::create("first"), 0);
    a->exchangeObjectAtIndex(0, 2);
    EXPECT_EQ(a->stringAtIndex(0)->text(), "c");
    EXPECT_EQ(a->stringAtIndex(2)->text(), "first");
    // A separate object with the same text as an element tells the two searches apart:
    // containsEqualObject compares contents, containsObject asks for the very same object. It can
    // live on the stack because it is only compared and not stored.
    String probe("a");
    EXPECT_TRUE(a->containsEqualObject(&probe));
    EXPECT_FALSE(a->containsObject(&probe));
}

}  // namespace
}  // namespace zl
