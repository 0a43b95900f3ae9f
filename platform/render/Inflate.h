// Decoding helpers for packed content data: Base64 text and zlib or gzip streams, as particle
// lists embed their textures and tile maps store their layers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zl {

/// The bytes of Base64 `text` (white space ignored); nothing when it holds other characters
/// or is cut short.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

/// The most any stream inflates to unless the caller sets a smaller limit: 64 MiB. Compressed
/// zeros grow about a thousandfold, so without a limit a few megabytes could ask for gigabytes.
constexpr size_t kMaxInflatedBytes = size_t(64) << 20;

/// The inflated bytes of a zlib or gzip stream (the header tells which); nothing when the
/// stream is damaged or cut short, or would inflate past `limit` bytes (then `tooLarge` is set
/// when given). `sizeHint` is the expected size, when known (0: unknown).
std::optional<std::vector<uint8_t>> inflateBytes(const uint8_t* data, size_t size, size_t sizeHint = 0,
                                                 size_t limit = kMaxInflatedBytes, bool* tooLarge = nullptr);

}  // namespace zl
