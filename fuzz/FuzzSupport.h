// FuzzSupport: what every libFuzzer target shares. The engine is set up once, headless, over
// the built content pack with the game's own search directories, and a scratch directory in
// front of them: a target writes its input there under the name the game asks for, so the
// game's own readers take it exactly as they take a file of the pack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zl::fuzz {

/// Sets the engine up on the first call (log lines silenced unless ZL_FUZZ_LOG is set, SDL's
/// dummy drivers, a headless renderer at the game's content scale, the content pack's search
/// directories and its shared atlases).
void setUp();
/// Writes `data` as `name` in the scratch directory (searched first) and returns its full path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);
/// The scratch directory, ending with '/'.
const std::string& scratchDirectory();
/// Frees what the last input made (the autorelease pool) and forgets cached file look-ups.
void endInput();
/// Aborts with `what` when `condition` is false: a finding for libFuzzer.
void require(bool condition, const char* what);

}  // namespace zl::fuzz
