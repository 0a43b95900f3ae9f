/*
 * A drawn surface is either written out as the new golden PNG or compared with the stored one
 * pixel by pixel. The stored PNG is converted to ARGB8888 first, since the comparison reads both
 * surfaces as raw 32-bit words. Sizes are checked before pixels, because the counting loop takes
 * its bounds from the drawn picture alone.
 */
#include "tests/support/GoldenImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace zl::test {

namespace {

// A few steps per channel absorb rounding in the rasteriser and the font engine; a moved or
// recoloured picture differs by far more.
constexpr int kTolerance = 8;

// Takes the largest difference over the four 8-bit channels, alpha included: 0xFF102030 against
// 0xFF10292E gives 9 (0x20 to 0x29), not the sum 11, so that pixel is over the tolerance.
int channelDistance(Uint32 a, Uint32 b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// Unset, empty and "0" all mean compare; any other value, even "false", rewrites.
bool regenerating() {
    const char* flag = std::getenv("ZL_REGENERATE_GOLDEN");
    return flag && *flag && std::string(flag) != "0";
}

int countWrongPixels(SDL_Surface* actual, SDL_Surface* expected) {
    int wrong = 0;
    for (int y = 0; y < actual->h; ++y) {
        // Rows are stepped by pitch, in bytes, as SDL may pad them and the two surfaces can differ
        // in it.
        const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(actual->pixels) + y * actual->pitch);
        const auto* e = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
        for (int x = 0; x < actual->w; ++x) wrong += channelDistance(a[x], e[x]) > kTolerance;
    }
    return wrong;
}

}  // namespace

void expectGoldenImage(SDL_Surface* actual, const std::string& goldenPath, const std::string& name) {
    ASSERT_NE(actual, nullptr);
    if (regenerating()) {
        std::filesystem::create_directories(std::filesystem::path(goldenPath).parent_path());
        ASSERT_EQ(IMG_SavePNG(actual, goldenPath.c_str()), 0) << SDL_GetError();
        // The skip returns from this function only; the calling test body runs on.
        GTEST_SKIP() << "wrote " << goldenPath;
    }
    SDL_Surface* loaded = IMG_Load(goldenPath.c_str());
    ASSERT_NE(loaded, nullptr) << "no golden image " << goldenPath << " (run with ZL_REGENERATE_GOLDEN=1)";
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(expected, nullptr);
    if (expected->w != actual->w || expected->h != actual->h) {
        ADD_FAILURE() << goldenPath << " is " << expected->w << " x " << expected->h << ", the picture drawn "
                      << actual->w << " x " << actual->h;
        SDL_FreeSurface(expected);
        return;
    }
    const int wrong = countWrongPixels(actual, expected);
    SDL_FreeSurface(expected);
    if (wrong > 0) {
        const std::string saved = (std::filesystem::temp_directory_path() / ("zl-actual-" + name + ".png")).string();
        IMG_SavePNG(actual, saved.c_str());
        ADD_FAILURE() << wrong << " pixels differ from " << goldenPath << " by more than " << kTolerance
                      << "; the picture drawn is in " << saved;
    }
}

}  // namespace zl::test
