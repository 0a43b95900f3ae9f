// Base64 and zlib/gzip decoding over zlib's inflate.
#include "platform/render/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace zl {

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    static const std::array<int8_t, 256> value = [] {
        std::array<int8_t, 256> v{};
        v.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) v[uint8_t(alphabet[i])] = int8_t(i);
        return v;
    }();
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0, padding = 0;
    for (char ch : text) {
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        if (ch == '=') {
            ++padding;
            continue;
        }
        const int8_t v = value[uint8_t(ch)];
        if (v < 0 || padding > 0) return std::nullopt;  // a foreign character, or data after padding
        bits = (bits << 6) | uint32_t(v);
        if (++count == 4) {
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 1 || padding > 2) return std::nullopt;
    if (count == 2) out.push_back(uint8_t(bits >> 4));
    if (count == 3) {
        out.push_back(uint8_t(bits >> 10));
        out.push_back(uint8_t(bits >> 2));
    }
    return out;
}

std::optional<std::vector<uint8_t>> inflateBytes(const uint8_t* data, size_t size, size_t sizeHint, size_t limit,
                                                 bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    if (!data || size == 0 || size > std::numeric_limits<uInt>::max()) return std::nullopt;
    z_stream stream{};
    // 15 + 32: a window of 32 KiB and automatic detection of the zlib or gzip header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    // One byte past the limit tells a stream of exactly `limit` bytes from a longer one.
    const size_t capacity = limit + 1;
    // The hint is only trusted as far as deflate can compress (about 1032 to 1).
    const size_t first = sizeHint > 0 ? std::min(sizeHint, size * 1032 + 256) : size * 4 + 256;
    std::vector<uint8_t> out(std::min(capacity, first));
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out > limit) {
            if (tooLarge) *tooLarge = true;
            status = Z_BUF_ERROR;
            break;
        }
        if (stream.total_out >= out.size()) out.resize(std::min(capacity, out.size() * 2));
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = uInt(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // input cut short
        if (status == Z_BUF_ERROR) status = Z_OK;                  // only the output was full
    }
    const size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (produced > limit) {
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    }
    if (status != Z_STREAM_END) return std::nullopt;
    out.resize(produced);
    return out;
}

}  // namespace zl
