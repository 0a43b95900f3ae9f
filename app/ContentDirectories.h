// ContentDirectories: where the game's content lives, as the FileSystem searches it. The
// localized directory comes first, so localized files override all others; every product's
// payload is a search sub-directory, so its files are found by their bare names.
#pragma once

#include <string>
#include <vector>

namespace zl {

/// The search directories the game puts before any already installed, in search order.
const std::vector<std::string>& gameSearchDirectories();
/// The search sub-directories the game puts before any already installed, in search order.
const std::vector<std::string>& gameSearchSubDirectories();

}  // namespace zl
