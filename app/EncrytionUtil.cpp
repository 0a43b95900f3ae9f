#include "app/EncrytionUtil.h"

#include <array>

namespace zl {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Character -> 6-bit value, or -1 for a character outside the alphabet (including "=").
constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecode = makeDecodeTable();

}  // namespace

int EncrytionUtil::XORM(std::string& text, int first, int last, const std::string& key) {
    if (first < 0 || last < 0 || static_cast<size_t>(last) >= text.size() || first > last || key.empty())
        return -1;
    size_t k = 0;
    for (int i = first; i <= last; ++i) {
        if (k == key.size()) k = 0;
        const char b = static_cast<char>(text[static_cast<size_t>(i)] ^ key[k]);
        if (b != 0) text[static_cast<size_t>(i)] = b;  // a byte equal to its key byte stays
        ++k;
    }
    return 0;
}

std::string EncrytionUtil::Encryt(std::string text, const std::string& key) {
    XORM(text, 0, static_cast<int>(text.size()) - 1, key);
    return base64Encryption(text);
}

std::string EncrytionUtil::Decrpt(const std::string& text, const std::string& key) {
    std::string bytes = base64Decryption(text);
    XORM(bytes, 0, static_cast<int>(bytes.size()) - 1, key);
    return bytes;
}

std::string EncrytionUtil::base64Encryption(const uint8_t* bytes, size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    const size_t rest = length - i;
    if (rest > 0) {
        // The last one or two bytes, padded with zero bits, then "=" up to four characters.
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (rest == 2) group |= uint32_t(bytes[i + 1]) << 8;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string EncrytionUtil::base64Encryption(const std::string& bytes) {
    return base64Encryption(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string EncrytionUtil::base64Decryption(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int filled = 0;  // characters in the current group
    for (const char c : text) {
        const int value = kDecode[static_cast<uint8_t>(c)];
        if (value < 0) break;  // "=" or a character outside the alphabet ends the input
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++filled == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            filled = 0;
        }
    }
    // A final group of 2 or 3 characters carries 1 or 2 bytes; a lone character carries none.
    if (filled >= 2) {
        group <<= 6 * (4 - filled);
        out += static_cast<char>((group >> 16) & 0xFF);
        if (filled == 3) out += static_cast<char>((group >> 8) & 0xFF);
    }
    return out;
}

}  // namespace zl
