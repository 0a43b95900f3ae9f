/*
 * Checks an in-place XOR routine, a Base64 codec, the text-and-key pair Encryt and Decrpt, and the
 * choice between a default and an overriding obscuring key. The XOR tests come first because the
 * later round trips meet the same edge cases: bytes equal to their key byte, texts longer than the
 * key, and empty text. Apart from the resolver test, which compares with the built-in default,
 * they use the fixed key below.
 */
#include <gtest/gtest.h>

#include "app/EncrytionUtil.h"
#include "app/ObscuringKey.h"

namespace zl {
namespace {

const std::string kKey = "Qv7#mZp2Lx9!kRt";

TEST(EncrytionUtilTest, XormRefusesBadRangesAndLeavesTheTextAlone) {
    struct Case { std::string text; int first, last; std::string key; };
    const Case cases[] = {
        {"", 0, 0, kKey},        // an empty text is always refused
        {"abc", 2, 1, kKey},     // first > last
        {"abc", -1, 1, kKey},    // first < 0
        {"abc", 0, 3, kKey},     // last not below the length
        {"abc", 0, 2, ""},       // empty key
    };
    for (const Case& c : cases) {
        // XORM works in place, so each case gets its own copy and c.text stays available for the
        // comparison.
        std::string text = c.text;
        EXPECT_EQ(EncrytionUtil::XORM(text, c.first, c.last, c.key), -1) << c.text << " " << c.first << ".." << c.last;
        EXPECT_EQ(text, c.text);
    }
}

TEST(EncrytionUtilTest, XormKeepsBytesEqualToTheirKeyByteAndRestartsTheKeyEachCall) {
    std::string text = "Qa";  // 'Q' equals key[0]: XOR would give 0, so it stays
    ASSERT_EQ(EncrytionUtil::XORM(text, 0, 1, kKey), 0);
    EXPECT_EQ(text[0], 'Q');
    // The second byte uses key[1]: 0x61 ^ 0x76 = 0x17.
    EXPECT_EQ(text[1], static_cast<char>('a' ^ 'v'));

    std::string partial = "xxab";  // a sub-range starts at key[0], not key[first]
    ASSERT_EQ(EncrytionUtil::XORM(partial, 2, 3, kKey), 0);
    // With key[first] the third byte would be combined with key[2]; instead 'a' ^ 'Q' gives 0x61 ^
    // 0x51 = 0x30, the character '0'.
    EXPECT_EQ(partial, std::string("xx") + static_cast<char>('a' ^ 'Q') + static_cast<char>('b' ^ 'v'));
}

TEST(EncrytionUtilTest, XormTwiceRestoresTextsLongerThanTheKey) {
    std::string original;
    // Zero is left out because it cannot survive two passes: it would become the key byte, and the
    // second pass leaves a byte equal to its key byte alone. The 255 bytes use the 15-byte key
    // exactly 17 times.
    for (int i = 1; i < 256; ++i) original += static_cast<char>(i);  // every non-zero byte, key wraps many times
    std::string text = original;
    ASSERT_EQ(EncrytionUtil::XORM(text, 0, static_cast<int>(text.size()) - 1, kKey), 0);
    EXPECT_NE(text, original);
    EXPECT_EQ(text.find('\0'), std::string::npos);
    ASSERT_EQ(EncrytionUtil::XORM(text, 0, static_cast<int>(text.size()) - 1, kKey), 0);
    EXPECT_EQ(text, original);
}

TEST(EncrytionUtilTest, Base64EncodesGroupsOfOneTwoAndThreeBytes) {
    // One leftover byte gives two characters and "==", two give three and "=". The last input
    // needs its explicit length to keep the trailing zero byte: ff fe 00 splits into the 6-bit
    // values 63, 63, 56, 0.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [bytes, encoded] : cases) {
        EXPECT_EQ(EncrytionUtil::base64Encryption(bytes), encoded);
        EXPECT_EQ(EncrytionUtil::base64Decryption(encoded), bytes) << encoded;
    }
}

// An incomplete group yields only its whole bytes: three characters carry 18 bits, so 2 bytes, and
// two carry 12 bits, so 1 byte.
TEST(EncrytionUtilTest, Base64DecodingStopsAtPaddingOrABadCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"Zm8", "fo"},            // final group of 3 characters without padding: 2 bytes
        {"Zm9vY", "foo"},         // a lone final character carries no byte
        {"Zm9v=Zm9v", "foo"},     // the first "=" ends the input
        {"Zg==Zm9v", "f"},
        {"Zm9v!Zm9v", "foo"},     // so does a character outside the alphabet
        {"Zm 9v", "f"},
        {"*Zm9v", ""},
    };
    for (const auto& [encoded, bytes] : cases) EXPECT_EQ(EncrytionUtil::base64Decryption(encoded), bytes) << encoded;
}

TEST(EncrytionUtilTest, EncrytAndDecrptRoundTrip) {
    // The third text repeats the first bytes of kKey, which XORM leaves unchanged, and the last
    // one makes the key wrap.
    for (const std::string text : {"true", "com.fernwick.zorblift2.char.zadeziv", "Qv7#", "a value longer than the key itself"}) {
        const std::string obscured = EncrytionUtil::Encryt(text, kKey);
        EXPECT_EQ(EncrytionUtil::Decrpt(obscured, kKey), text);
        EXPECT_EQ(obscured, EncrytionUtil::Encryt(text, kKey)) << "the same text always obscures the same way";
    }
    // XORM answers -1 for an empty text, but this pair has to turn it into an empty result.
    EXPECT_EQ(EncrytionUtil::Encryt("", kKey), "");
    EXPECT_EQ(EncrytionUtil::Decrpt("", kKey), "");
}

TEST(ObscuringKeyTest, EnvironmentOverridesOnlyWhenNotEmpty) {
    EXPECT_EQ(resolveObscuringKey(nullptr), kDefaultObscuringKey);
    EXPECT_EQ(resolveObscuringKey(""), kDefaultObscuringKey);
    EXPECT_EQ(resolveObscuringKey("another key"), "another key");
    EXPECT_EQ(std::string(kDefaultObscuringKey).size(), 15u);
}

}  // namespace
}  // namespace zl
