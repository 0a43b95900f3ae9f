// Helpers of the drawing tests: a headless renderer over a small design, test pictures, and
// golden-image comparison.
//
// Golden images live in tests/fixtures/render/golden/. Run the tests with ZL_REGENERATE_GOLDEN=1
// to write them anew from what is drawn now (then look at each before keeping it). A picture
// that does not match is written to the temporary directory for inspection.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Renderer.h"

struct SDL_Surface;

namespace zl {
class Node;
class Texture;
}

namespace zl::test {

/// The design every drawing test uses: 160 × 120 points on a 320 × 240 pixel target.
constexpr float kDesignWidth = 160, kDesignHeight = 120;

/// A fixture with a headless renderer, content scale 2 and a fixed random seed.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Draws one frame of `root` (visited with the identity transform).
    void drawFrame(Node* root);
    /// Expects the current picture to match golden image `name` (".png" added).
    void expectGolden(const std::string& name);
    /// The colour of the target pixel (x, y) (pixels from the top-left).
    Color4B pixelAt(int x, int y);

    std::unique_ptr<Renderer> renderer;
};

/// A texture of `w` × `h` pixels split into four coloured quarters (red top-left, green
/// top-right, blue bottom-left, yellow bottom-right) with a white border one pixel wide, so
/// that any turn or mirror shows.
Texture* makeQuarterTexture(int w, int h);

/// Writes the quarter picture as a PNG file (for atlases and tile sets read from disk).
void writeQuarterPng(const std::string& path, int w, int h);

/// Writes `surface` as a PNG file.
void writePng(SDL_Surface* surface, const std::string& path);

}  // namespace zl::test
