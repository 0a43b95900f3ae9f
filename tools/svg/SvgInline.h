// SvgInline: makes an SVG picture stand alone by copying in the shared parts it names.
//
// Pictures name parts of shared files as "_shared/NAME.svg#id" (in href, xlink:href or a
// url(...) of any attribute). The renderer cannot follow references inside such a part (its
// gradients, its own <use>s), so before rendering every <defs> of each named file is copied
// into the picture once, and the references become plain "#id". Ids must therefore be unique
// across the shared files one picture uses; the shared files prefix theirs by convention.
#pragma once

#include <string>

namespace zl {

/// Reads the SVG text `svg`, copies in the definitions of the shared files it names (looked up
/// under `sharedRoot`, the folder that holds "_shared/") and returns the standalone text in
/// `out`. False with `error` set when the picture or a named file does not parse, a file is
/// missing, or a named id is not defined in its file.
bool inlineSharedParts(const std::string& svg, const std::string& sharedRoot, std::string& out, std::string& error);

}  // namespace zl
