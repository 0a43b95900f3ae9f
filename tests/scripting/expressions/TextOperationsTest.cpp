// The text operations the variable and condition syntax is read with.
#include <gtest/gtest.h>

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "tests/support/TestSupport.h"
#include "world/TextOperations.h"

namespace zl {
namespace {

using Parts = std::vector<std::string>;

// Checks the text functions on bare strings, without a world or objects, mostly through tables of
// input and exact result. The results are deliberately literal, since conditions and variable
// references are taken apart with these functions.
TEST(TextOperations, TrimDeletesEdgesThenEverySpaceAndCarriageReturn) {
    struct Case {
        const char* in;
        const char* out;
    };
    // In the third case the inner tab and newline stay while the carriage return and the space go:
    // tabs and newlines are removed only at the edges.
    for (const Case& c : {Case{"  self.health  ", "self.health"}, Case{"\t\n \"big cat\" \r\n", "\"bigcat\""},
                          Case{"a\tb\nc\rd e", "a\tb\ncde"}, Case{" \v\f ", ""}, Case{"", ""}}) {
        EXPECT_EQ(TextOperations::deleteWhiteSpaceAndNewlineCharacter(std::string_view(c.in)), c.out) << c.in;
    }
}

TEST(TextOperations, SplitTreatsEachDelimiterCharacterAndRunsAsOne) {
    struct Case {
        const char* text;
        const char* delimiters;
        Parts parts;
    };
    const Case cases[] = {
        {"a==b", "==", {"a", "b"}},
        {"x>-1", ">", {"x", "-1"}},
        {"x>=3", ">=", {"x", "3"}},
        {"\"a=b\"==c", "==", {"\"a", "b\"", "c"}},  // an "=" inside quotes splits too
        {"_and_c_2", "_", {"", "and", "c", "2"}},    // a leading separator gives an empty first part
        {"self.a.", ".", {"self", "a"}},             // a trailing one gives no empty last part
        {"plain", ".", {"plain"}},
        {"", ".", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextOperations::separatedByString(c.text, c.delimiters), c.parts) << c.text;
    // The overload for the boxed String returns an Array instead of a vector.
    RefPtr<Array> boxed = TextOperations::separatedByString(String("a.b"), ".");
    EXPECT_EQ(boxed->count(), 2u);
}

TEST(TextOperations, PrefixSuffixSubstringAndDigits) {
    EXPECT_TRUE(TextOperations::hasPrefix("and_c_2", "and_"));
    EXPECT_FALSE(TextOperations::hasPrefix("an", "and_"));
    EXPECT_TRUE(TextOperations::hasSuffix("10%", "%"));
    EXPECT_FALSE(TextOperations::hasSuffix("%", "10%"));
    EXPECT_EQ(TextOperations::substringWithRange("abcdef", 2, 3), "cde");
    // A range past the end is cut short, and one that starts past the end gives the empty text.
    EXPECT_EQ(TextOperations::substringWithRange("abcdef", 4, 10), "ef");
    EXPECT_EQ(TextOperations::substringWithRange("abc", 5, 1), "");
    for (const char* digits : {"", "-3.5", "1 000", "+2e"}) {
        // The expected value is worked out from the text: only "+2e" contains an "e" and must
        // fail, so the empty text and "1 000" pass as numbers.
        EXPECT_EQ(TextOperations::isDigit(digits), std::string(digits).find('e') == std::string::npos) << digits;
    }
    EXPECT_FALSE(TextOperations::isDigit("3.000000x"));
    test::drainAutoreleasePool();
}

}  // namespace
}  // namespace zl
