// zl-svg-inline IN.svg OUT.svg SHARED-ROOT: writes IN as a standalone picture (SvgInline.h).
// On failure prints one line naming IN and exits 1, leaving no OUT.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/svg/SvgInline.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zl-svg-inline IN.svg OUT.svg SHARED-ROOT\n");
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream svg;
    svg << in.rdbuf();
    std::string out, error;
    if (!in || !zl::inlineSharedParts(svg.str(), argv[3], out, error)) {
        std::fprintf(stderr, "zl-svg-inline: %s: %s\n", argv[1], in ? error.c_str() : "cannot be read");
        std::remove(argv[2]);
        return 1;
    }
    std::ofstream(argv[2], std::ios::binary) << out;
    return 0;
}
