// Property lists: XML and binary reading into the containers (key order, nesting, scalar
// texts), the Dictionary and Array file operations, and writing XML back.
#include <gtest/gtest.h>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PropertyList.h"
#include "tests/platform/io/IoTestSupport.h"

namespace zl {
namespace {

// Exercises property list reading and writing through PropertyList and the file calls of
// Dictionary and Array. One fixture file is read as XML, converted to binary and read again, and
// expectKinds holds both results to the same content. Other tests feed in damaged bytes,
// hand-built binary lists and containers with contents XML cannot carry, then check the returned
// pointer, the problem text or the captured log. The search paths belong to a shared FileSystem
// and created objects to an autorelease pool, so TearDown resets both between tests.
class PropertyLists : public ::testing::Test {
protected:
    void TearDown() override {
        FileSystem::shared().setSearchPaths({""});
        test::drainAutoreleasePool();
    }
    std::string xml = FileSystem::shared().getStringFromFile(test::fixturePath("io/kinds.plist"));
};

// What the fixture io/kinds.plist holds, whichever form it was read from.
void expectKinds(const Dictionary& d) {
    // The expected keys are in no sorted order ("zeta" before "alpha"), so a reader that sorted
    // them would fail here.
    EXPECT_EQ(d.allKeys(), (std::vector<std::string>{"zeta", "alpha", "half", "two", "tenth", "yes", "no", "blob",
                                                     "when", "empty", "big"}));
    const Dictionary* alpha = d.dictionaryForKey("alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->allKeys(), (std::vector<std::string>{"positions", "name"}));
    EXPECT_EQ(alpha->valueForKey("name")->text(), "coin & gem <gold>");
    const Array* positions = alpha->arrayForKey("positions");
    ASSERT_NE(positions, nullptr);
    ASSERT_EQ(positions->count(), 2u);
    const auto* first = positions->objectAtIndexAs<Dictionary>(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->valueForKey("x")->intValue(), -7);
    EXPECT_EQ(first->valueForKey("y")->text(), "42");
    EXPECT_EQ(positions->stringAtIndex(1)->text(), "loose text");

    struct Case { const char* key; const char* text; };
    // Scalars are compared as texts. "AAEC/w==" is base64 for the bytes 00 01 02 FF. The last
    // number is 2^53 + 1, which a double cannot hold: passing through one would give
    // 9007199254740992.
    const Case scalars[] = {
        {"half", "0.5"}, {"two", "2"}, {"tenth", "0.1"}, {"yes", "1"}, {"no", "0"}, {"blob", "AAEC/w=="},
        {"when", "2020-01-02T03:04:05Z"}, {"empty", ""}, {"big", "9007199254740993"},
    };
    for (const Case& c : scalars) EXPECT_EQ(d.valueForKey(c.key)->text(), c.text) << c.key;
    EXPECT_TRUE(d.valueForKey("yes")->boolValue());
    EXPECT_EQ(d.valueForKey("yes")->intValue(), 1);
    EXPECT_FALSE(d.valueForKey("no")->boolValue());
    EXPECT_EQ(d.valueForKey("tenth")->doubleValue(), 0.1);
}

TEST_F(PropertyLists, ReadsXmlAndBinaryAlike) {
    Dictionary* fromXml = Dictionary::createWithContentsOfFile(test::fixturePath("io/kinds.plist"));
    ASSERT_NE(fromXml, nullptr);
    expectKinds(*fromXml);

    const std::string binary = PropertyList::convertToBinary(xml.data(), xml.size());
    // Without this check an unconverted result could be read as XML a second time and the binary
    // reader would go untested.
    ASSERT_EQ(binary.compare(0, 8, "bplist00"), 0);
    std::string problem;
    Dictionary* fromBinary = PropertyList::dictionaryFromMemory(binary.data(), binary.size(), &problem);
    ASSERT_NE(fromBinary, nullptr) << problem;
    expectKinds(*fromBinary);

    test::TempDir dir;
    Dictionary* fromBinaryFile = Dictionary::createWithContentsOfFile(dir.write("kinds.bin.plist", binary));
    ASSERT_NE(fromBinaryFile, nullptr);
    EXPECT_TRUE(fromBinaryFile->isEqual(fromXml));
}

TEST_F(PropertyLists, ResolvesNamesAndReadsArrays) {
    // The bare names below are found through this search path, which TearDown puts back.
    FileSystem::shared().setSearchPaths({test::fixturePath("io")});
    EXPECT_NE(Dictionary::createWithContentsOfFile("kinds.plist"), nullptr);
    Array* list = Array::createWithContentsOfFile("list.plist");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    EXPECT_EQ(list->stringAtIndex(1)->text(), "pattern-b.plist");
    EXPECT_NE(list->objectAtIndexAs<Array>(2), nullptr);
}

TEST_F(PropertyLists, MissingFileIsQuietAndBadFilesSayWhy) {
    LogCapture capture;
    EXPECT_EQ(Dictionary::createWithContentsOfFile("no-such-file.plist"), nullptr);
    EXPECT_EQ(Array::createWithContentsOfFile("/no/such/dir/file.plist"), nullptr);
    EXPECT_TRUE(capture.lines().empty());

    test::TempDir dir;
    const std::string binary = PropertyList::convertToBinary(xml.data(), xml.size());
    std::string deep = "<plist>";
    // About 1.4 MB of opening tags and no closing one. The depth has to be noticed before the
    // missing ends, as the expected problem is the nesting.
    for (int i = 0; i < 200000; ++i) deep += "<array>";
    struct Case { const char* name; std::string bytes; const char* problem; bool asArray; };
    // The random bytes need an explicit length, as the zero in third place would end a plain C
    // string after two. Cutting 10 bytes from the binary removes part of its 32-byte trailer but
    // leaves the "bplist00" header, so it is reported as a damaged binary list.
    const Case cases[] = {
        {"empty.plist", "", "empty", false},
        {"random.plist", std::string("\x13\xfe\x00\x7f garbage \x01\x02", 16), "not a valid", false},
        {"truncated.plist", xml.substr(0, xml.size() / 2), "not a valid", false},
        {"truncated-binary.plist", binary.substr(0, binary.size() - 10), "damaged binary", false},
        {"array-root.plist", FileSystem::shared().getStringFromFile(test::fixturePath("io/list.plist")), "root is an array", false},
        {"dict-root.plist", xml, "root is a dictionary", true},
        {"deep.plist", deep, "nested too deeply", true},  // would overflow the reader's stack
    };
    for (const Case& c : cases) {
        capture.clear();
        const std::string path = dir.write(c.name, c.bytes);
        // The two calls return different pointer types and the conditional operator needs a common
        // one, hence the casts.
        const Ref* read = c.asArray ? static_cast<Ref*>(Array::createWithContentsOfFile(path))
                                    : static_cast<Ref*>(Dictionary::createWithContentsOfFile(path));
        EXPECT_EQ(read, nullptr) << c.name;
        ASSERT_EQ(capture.lines().size(), 1u) << c.name;
        EXPECT_NE(capture.lines()[0].find(path), std::string::npos) << capture.lines()[0];
        EXPECT_NE(capture.lines()[0].find(c.problem), std::string::npos) << capture.lines()[0];
    }
}

TEST_F(PropertyLists, WriteThenReadKeepsEverything) {
    test::TempDir dir;
    Dictionary* d = Dictionary::create();
    // setString takes the value first, then the key. This key sorts last but goes in first, so the
    // allKeys comparison below would expose a writer that sorts.
    d->setString("5", "zz-last-letter-first");
    d->setString("<tag> & \"quotes\" 'single' \xc3\xa9t\xc3\xa9", "text");
    d->setString("", "");
    Dictionary* nested = Dictionary::create();
    nested->setObject(Array::createWithStrings({"b", "a", ""}), "list");
    nested->setObject(Dictionary::create(), "nothing");
    d->setObject(nested, "nested");
    d->setString("1.50", "aa");

    const std::string path = dir.path() + "round.plist";
    ASSERT_TRUE(d->writeToFile(path));
    Dictionary* back = Dictionary::createWithContentsOfFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEqual(d));
    EXPECT_EQ(back->allKeys(), d->allKeys());
    EXPECT_EQ(back->valueForKey("aa")->text(), "1.50") << "texts are never turned into numbers";
}

TEST_F(PropertyLists, WritingSkipsKindsAFileCannotHold) {
    test::TempDir dir;
    Dictionary* d = Dictionary::create();
    d->setString("kept", "before");
    auto* node = new Ref();  // stands for any engine object stored in a dictionary
    d->setObject(node, "object");
    // The dictionary holds its own reference, so giving up the one from new leaves node alive for
    // addObject below.
    node->release();
    Array* list = Array::createWithStrings({"x"});
    list->addObject(node);
    d->setObject(list, "list");
    d->setString("kept too", "after");

    LogCapture capture;
    const std::string path = dir.path() + "skips.plist";
    ASSERT_TRUE(d->writeToFile(path));
    // One line per skipped value, with the file and the place inside it: "list/1" is index 1 of
    // the array under "list", after "x" at index 0.
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.count(path), 2u);
    EXPECT_EQ(capture.count("object"), 1u);
    EXPECT_EQ(capture.count("list/1"), 1u);
    Dictionary* back = Dictionary::createWithContentsOfFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->allKeys(), (std::vector<std::string>{"before", "list", "after"}));
    EXPECT_EQ(back->arrayForKey("list")->count(), 1u);

    // A dictionary holding itself is cut off instead of recursing for ever.
    capture.clear();
    d->setObject(d, "self");
    const std::string cut = PropertyList::toXml(d, "cycle");
    // While d contains itself its reference count cannot fall to zero, so the entry must go before
    // the pool is drained.
    d->removeObjectForKey("self");
    EXPECT_NE(cut.find("<key>after</key>"), std::string::npos);
    EXPECT_EQ(capture.count("cycle: left out the root/self: it holds itself"), 1u);
    EXPECT_EQ(capture.lines().size(), 3u) << "the cycle and the two engine objects";
}

// A binary property list of one dictionary { key: "x" }, `key` given as the raw bytes of a
// string object (its marker byte first), so that any key the format can hold can be written.
std::string binaryWithKey(const std::string& keyObject) {
    // With a 5-byte key object the header is at 0, the dictionary at 8, the key at 11, the value
    // at 16, the offset table at 18 and the trailer at 21, 53 bytes in total.
    std::string out = "bplist00";
    // Start of each of the three objects, in one byte each, so the key object may be at most 244
    // bytes long.
    const char offsets[] = {8, 11, char(11 + keyObject.size())};
    // D1 is a dictionary of one pair, followed by the object numbers of its key (1) and value (2);
    // 51 is an ASCII string of one character.
    out += std::string("\xD1\x01\x02", 3) + keyObject + "\x51x";
    const size_t table = out.size();
    out.append(offsets, 3);
    // The trailer starts with six zero bytes, then the width of an offset and of an object number,
    // both one byte.
    out += std::string(6, '\0') + "\x01\x01";
    // Object count, number of the root object and position of the offset table, as 64-bit values
    // with the highest byte first.
    for (uint64_t v : {uint64_t(3), uint64_t(0), uint64_t(table)})
        for (int shift = 56; shift >= 0; shift -= 8) out += char(v >> shift & 0xFF);
    return out;
}

TEST_F(PropertyLists, BinaryKeysWithAZeroCharacterAreRefusedNotAborted) {
    // Reading this one shows that the hand-built layout is valid, so the refusals below are due to
    // the keys. The literal is split because \x00a would be read as the single escape \x0a.
    const std::string good = binaryWithKey(std::string("\x62\x00" "a\x00" "b", 5));  // UTF-16 "ab"
    Dictionary* read = PropertyList::dictionaryFromMemory(good.data(), good.size());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->allKeys(), std::vector<std::string>{"ab"});

    const std::string keys[] = {
        std::string("\x61\x00\x00", 3),      // UTF-16 "\0"
        std::string("\x62\x00" "a\x00\x00", 5),  // UTF-16 "a\0"
        std::string("\x52" "a\x00", 3),          // ASCII "a\0"
    };
    for (const std::string& key : keys) {
        const std::string bytes = binaryWithKey(key);
        std::string problem;
        EXPECT_EQ(PropertyList::parse(bytes.data(), bytes.size(), &problem), nullptr);
        EXPECT_EQ(problem, "a dictionary key holds a zero character");
    }
    // A key object pointing past the end is damage, not a read past the buffer.
    std::string cut = binaryWithKey(std::string("\x6F\x10\x7F", 3));  // claims 127 UTF-16 units
    std::string problem;
    // 6F says that a length follows, 10 a one-byte integer, 7F its value 127. That many units need
    // 254 bytes from position 14, while the whole buffer has 51.
    EXPECT_EQ(PropertyList::parse(cut.data(), cut.size(), &problem), nullptr);
    EXPECT_EQ(problem, "damaged binary property list");
}

TEST_F(PropertyLists, TextIsKeptWholeOrRefusedNeverCut) {
    Dictionary* d = Dictionary::create();
    const std::string notUtf8 = "bad \xff\xc3 tail";
    d->setString(notUtf8, "raw");
    // One entry has the zero in its value, the next in its key; both are left out of the XML with
    // a log line each. The explicit length 8 keeps what follows the zero.
    d->setString(std::string("cut\0here", 8), "zero");
    d->setString("kept", std::string("key\0zero", 8));
    LogCapture capture;
    const std::string xml = PropertyList::toXml(d, "texts");
    EXPECT_EQ(capture.count("zero character"), 2u);
    Dictionary* back = PropertyList::dictionaryFromMemory(xml.data(), xml.size());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->allKeys(), std::vector<std::string>{"raw"});
    EXPECT_EQ(back->valueForKey("raw")->text(), notUtf8);
    // The binary form would cut such text short: it is refused instead.
    EXPECT_EQ(PropertyList::convertToBinary(xml.data(), xml.size()), "");
}

TEST_F(PropertyLists, XmlTextAndMemoryRoots) {
    const std::string text = PropertyList::toXml(String::create("just a text"));
    EXPECT_NE(text.find("<string>just a text</string>"), std::string::npos);
    std::string problem;
    // dynamic_cast gives null for a failed parse as well as for a root of another kind, so one
    // check covers both.
    auto* root = dynamic_cast<String*>(PropertyList::parse(text.data(), text.size(), &problem));
    ASSERT_NE(root, nullptr) << problem;
    EXPECT_EQ(root->text(), "just a text");
    // parse accepted this root; dictionaryFromMemory also demands a dictionary and names the kind
    // it found instead.
    EXPECT_EQ(PropertyList::dictionaryFromMemory(text.data(), text.size(), &problem), nullptr);
    EXPECT_NE(problem.find("root is a string"), std::string::npos) << problem;
}

}  // namespace
}  // namespace zl
