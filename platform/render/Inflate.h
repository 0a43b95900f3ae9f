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

/// The inflated bytes of a zlib or gzip stream (the header tells which); nothing when the
/// stream is damaged or cut short. `sizeHint` is the expected size, when known (0: unknown).
std::optional<std::vector<uint8_t>> inflateBytes(const uint8_t* data, size_t size, size_t sizeHint = 0);

}  // namespace zl
