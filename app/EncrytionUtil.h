// EncrytionUtil: the XOR obscuring and Base64 coding behind every obscured value the game
// saves (settings store, inventory file, saved script variables).
//
// XORM never produces a zero byte: a byte equal to its key byte is left as it is. So applying
// it twice with the same key restores any text without zero bytes, and the key index starts
// at 0 on every call, so the same name always obscures to the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zl {

/// Obscuring and Base64 coding of byte strings (std::string holds arbitrary bytes).
class EncrytionUtil {
public:
    /// XORs text[first..last] (inclusive) in place with `key`, restarting the key at `first`.
    /// Returns 0, or -1 leaving the text unchanged when first < 0, last is not below the
    /// text's length (an empty text is always refused), first > last, or the key is empty.
    static int XORM(std::string& text, int first, int last, const std::string& key);
    /// XORM over the whole of `text`, then Base64 of the result.
    static std::string Encryt(std::string text, const std::string& key);
    /// Base64-decodes `text`, then XORM over the whole result.
    static std::string Decrpt(const std::string& text, const std::string& key);
    /// Standard Base64 (RFC 4648 alphabet, "=" padding) of `length` bytes.
    static std::string base64Encryption(const uint8_t* bytes, size_t length);
    static std::string base64Encryption(const std::string& bytes);
    /// Decodes up to the end, the first "=" or the first character outside the alphabet,
    /// whichever comes first; a final group of n = 2 or 3 characters gives n - 1 bytes.
    static std::string base64Decryption(const std::string& text);
};

}  // namespace zl
