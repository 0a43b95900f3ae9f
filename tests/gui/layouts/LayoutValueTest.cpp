// The layouts' JSON reader: the grammar layout files have always been read with, the problems it
// names (line and column), what it keeps of a broken file, and values that outlive the text.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "gui/LayoutValue.h"

namespace zl {
namespace {

// Parses `text`, checks that the outcome is the expected one and hands back the document even
// after a failure, so a test can look at what a broken text left behind. It uses EXPECT because
// gtest's ASSERT macros only work in functions that return void.
LayoutDocument read(const std::string& text, bool expectRead = true) {
    LayoutDocument document;
    std::string problem;
    EXPECT_EQ(document.parse(text, problem), expectRead) << text << "\n" << problem;
    return document;
}

TEST(LayoutValue, ReadsATreeWithMembersInFileOrder) {
    const LayoutDocument document = read(R"({"name":"row","size":[4,-2.5,true,null],"child":{"id":"x"},"empty":{}})");
    const LayoutValue& root = document.root();
    ASSERT_TRUE(root.isObject());
    // ASSERT here and below stops the test before a wrong count could lead to indexing past the
    // members or elements.
    ASSERT_EQ(root.size(), 4u);
    EXPECT_EQ(root.begin()[0].key(), "name");
    EXPECT_EQ(root.begin()[3].key(), "empty");
    EXPECT_TRUE(root[0].isNull());  // an object has no elements
    EXPECT_EQ(root.find("name")->string(), "row");
    EXPECT_STREQ(root.find("name")->c_str(), "row");
    const LayoutValue& size = *root.find("size");
    ASSERT_EQ(size.size(), 4u);
    EXPECT_EQ(size[0].number(), 4);
    EXPECT_EQ(size[1].number(), -2.5);
    EXPECT_TRUE(size[2].boolean());
    EXPECT_TRUE(size[3].isNull());
    EXPECT_TRUE(size[4].isNull());  // beyond the end
    EXPECT_EQ(root.find("child")->find("id")->string(), "x");
    EXPECT_TRUE(root.find("empty")->isObject());
    EXPECT_EQ(root.find("missing"), nullptr);
    EXPECT_EQ(size.find("name"), nullptr);  // not an object
    // A string has neither members nor elements, so its size is 0 and not the three letters of
    // "row".
    EXPECT_EQ(root.find("name")->size(), 0u);
}

// Each text reads, and its root (or the root's only element) spells as given.
TEST(LayoutValue, ReadsWhatLayoutFilesHaveAlwaysBeenWrittenWith) {
    // The spelling also shows which kind of number was kept. "[01]" stays an integer and spells
    // "1", while "[1.]" and "[+2]" become floating point and spell with ".0". 18446744073709551615
    // is 2^64 - 1 and keeps all its digits; one more no longer fits 64 bits and turns into a
    // rounded double.
    const std::pair<const char*, const char*> cases[] = {
        {"// a comment\n{\"a\": /* inside */ 1} ", "1"},
        {"[7,]", "7"},                              // trailing commas
        {R"({"a":"x",})", "x"},
        {"[01]", "1"},                              // numbers as the old reader took them
        {"[-]", "0"},
        {"[-.5]", "-0.5"},
        {"[1.]", "1.0"},
        {"[+2]", "2.0"},
        {"[2.0]", "2.0"},
        {"[0.1]", "0.10000000000000001"},
        {"[1e300]", "1.0000000000000001e+300"},
        {"[1e-400]", "0.0"},                        // too small reads as 0
        {"[-9223372036854775808]", "-9223372036854775808"},
        {"[18446744073709551615]", "18446744073709551615"},
        {"[18446744073709551616]", "1.8446744073709552e+19"},
        {"[false]", "false"},
        {"\xEF\xBB\xBF[3]", "3"},                   // a byte order mark
        {"[4] and anything after", "4"},
        {R"({"a":1,"a":2})", "2"},                  // the last of a name given twice
        {R"(["a\"\\\/\b\f\n\r\t"])", "a\"\\/\b\f\n\r\t"},
        {R"(["\u00e9\u20ac\ud83d\ude00"])", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    };
    for (const auto& [text, spelled] : cases) {
        const LayoutDocument document = read(text);
        const LayoutValue& root = document.root();
        // An array gives its first element and an object its member "a". The result of find is
        // dereferenced unchecked, so an object added to the table must have an "a".
        const LayoutValue& value = root.isArray() ? root[0] : root.isObject() ? *root.find("a") : root;
        // Strings are compared by their decoded text, other values by their spelling. The
        // std::string conversion gives both branches the same type.
        EXPECT_EQ(value.isString() ? std::string(value.string()) : value.spelling(), spelled) << text;
    }
    // Kept out of the table because a `const char*` expectation would end at the zero character.
    // The raw literal holds the escape as six plain characters, and the explicit length 3 keeps
    // the zero in the expected string.
    const LayoutDocument zero = read(R"(["a\u0000b"])");
    EXPECT_EQ(zero.root()[0].string(), std::string("a\0b", 3));
}

TEST(LayoutValue, RefusesBrokenTextsNamingLineAndColumn) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 1, column 1: the text ends where a value belongs"},
        {"{\"a\":[1,", "line 1, column 9: the text ends where a value belongs"},
        {"{\"a\":\"open", "line 1, column 6: the text ends inside a string"},
        {"[1 2]", "line 1, column 4: ',' or ']' expected"},
        {"{\"a\" 1}", "line 1, column 6: ':' expected after the member name \"a\""},
        {"{\"a\":1 \"b\":2}", "line 1, column 8: ',' or '}' expected"},
        {"{a:1}", "line 1, column 2: a member name in double quotes"},
        {"[\"\\x\"]", "line 1, column 3: a bad escape '\\x'"},
        {"[\"\\u12g4\"]", "line 1, column 3: a \\u escape needs four hexadecimal digits"},
        {"[\"\\ud800x\"]", "line 1, column 3: a \\u escape of a surrogate pair's first half needs the second"},
        {"[1e400]", "line 1, column 2: '1e400' is beyond the range of a number"},
        {"[1e+]", "line 1, column 2: '1e+' is not a number"},
        {"[-Infinity]", "line 1, column 2: a value was expected"},
        {"[NaN]", "line 1, column 2: a value was expected, not 'N'"},
        {"[tru]", "line 1, column 2: a value was expected"},
        {"[1] /* never closed", nullptr},                        // after the root: not read
        {"[1, /* never closed", "line 1, column 5: the text ends inside a comment"},
        {"[/ 1]", "line 1, column 2: a '/' that starts no comment"},
        {"{\"a\" /* c */ : 1}", "line 1, column 6: ':' expected"},  // never allowed there
        {"[ /* c */ ]", "line 1, column 11: a value was expected"},
        {"[\"a\\n\",\r\n \"b\\\"\" x]", "line 2, column 8: ',' or ']' expected"},
    };
    for (const auto& [text, expected] : cases) {
        LayoutDocument document;
        std::string problem;
        EXPECT_EQ(document.parse(text, problem), expected == nullptr) << text;
        if (expected) {
            // rfind with start position 0 can match only at the very beginning, so this is a
            // prefix test and the table may leave out the rest of a message.
            EXPECT_EQ(problem.rfind(expected, 0), 0u) << text << "\n" << problem;
        }
    }
}

TEST(LayoutValue, ABrokenTextKeepsWhatWasReadBeforeTheProblem) {
    // The text stops right after the colon of "rect", with an object, the array and the root still
    // open. Parsing has to fail, yet everything read so far must hang in the tree.
    const LayoutDocument document = read(R"({"export-name":"cut","dump":[{"name":"a"},{"name":"b","rect":)", false);
    const LayoutValue& root = document.root();
    EXPECT_EQ(root.find("export-name")->string(), "cut");
    const LayoutValue& dump = *root.find("dump");
    // The second element counts although its closing brace never came.
    ASSERT_EQ(dump.size(), 2u);
    EXPECT_EQ(dump[0].find("name")->string(), "a");
    ASSERT_NE(dump[1].find("rect"), nullptr);  // the value being read reads as null
    EXPECT_TRUE(dump[1].find("rect")->isNull());
}

TEST(LayoutValue, NestingIsBoundedWithoutExhaustingTheStack) {
    const int depth = LayoutDocument::kMaxDepth;
    // Exactly kMaxDepth nested arrays are still accepted, which fixes the limit from below; the
    // loop further down fixes it from above.
    const LayoutDocument deepest = read(std::string(depth, '[') + std::string(depth, ']'));
    const LayoutValue* inner = &deepest.root();
    // The root is level 1, so depth - 1 steps lead to the innermost array. One step too many would
    // give a null value, and the isArray check would fail.
    for (int i = 1; i < depth; ++i) inner = &(*inner)[0];
    EXPECT_TRUE(inner->isArray());
    EXPECT_TRUE(inner->empty());

    // In the first text the 1 inside the deepest array is itself a level, so 1000 arrays and a
    // number make 1001. The second opens 200000 arrays, so the parser has to give up at the limit
    // instead of following the text down.
    for (const std::string& text : {std::string(depth, '[') + "1" + std::string(depth, ']'),
                                    R"({"dump":)" + std::string(200000, '[')}) {
        LayoutDocument document;
        std::string problem;
        EXPECT_FALSE(document.parse(text, problem));
        EXPECT_NE(problem.find("nest deeper than 1000 levels"), std::string::npos) << problem;
        // Other broken texts keep what was read before the problem, but one that nests too deeply
        // leaves a null root.
        EXPECT_TRUE(document.root().isNull());  // nothing of it is kept
    }
}

TEST(LayoutValue, ValuesOutliveMovesAndCopiesOutliveTheirDocument) {
    LayoutDocument moved;
    {
        // The source lives in an inner block so that it is destroyed before the moved document is
        // read. A value still pointing into it would then be dangling.
        LayoutDocument source = read(R"({"a":"b","fill":{"color":{"red":9},"name":"sh\u00e9","list":[1,"two"]}})");
        moved = std::move(source);  // a short text: its values must not have pointed into the moved string
    }
    EXPECT_EQ(moved.root().find("a")->string(), "b");

    // Copies a subtree, not a whole document. The member "fill" becomes the root of the copy,
    // along with its nested object, escaped string and list.
    const LayoutDocument copy = LayoutDocument::copyOf(*moved.root().find("fill"));
    // Replacing the original drops its tree, so the checks below can pass only on data the copy
    // holds itself.
    moved = LayoutDocument();
    const LayoutValue& fill = copy.root();
    EXPECT_EQ(fill.find("color")->find("red")->number(), 9);
    EXPECT_EQ(fill.find("name")->string(), "sh\xC3\xA9");
    EXPECT_STREQ((*fill.find("list"))[1].c_str(), "two");
    // Copying the null value is allowed and gives a document whose root is null.
    EXPECT_TRUE(LayoutDocument::copyOf(LayoutValue::null()).root().isNull());
}

}  // namespace
}  // namespace zl
