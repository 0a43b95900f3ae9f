// Golden images of a screen that uses every layout widget, in the game's 2:3 window and in a
// 3:4 tablet window, where the snapping rules stretch and move items.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "app/DesignResolution.h"
#include "gui/ProgressBar.h"
#include "gui/QLBGUILayout.h"
#include "platform/io/FileSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "tests/gui/layouts/LayoutTestSupport.h"

namespace zl::test {
namespace {

// The texture is named without a folder, so SetUp puts star.png beside this file. A particle lives
// 0.8 seconds and the picture is taken after half a second, so those emitted at the start are
// still in it.
constexpr const char* kSparkle = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>30</integer><key>duration</key><real>-1</real>
<key>emitterType</key><integer>0</integer><key>particleLifespan</key><real>0.8</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>60</real>
<key>speed</key><real>90</real><key>speedVariance</key><real>20</real>
<key>startParticleSize</key><real>24</real><key>finishParticleSize</key><real>6</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.9</real><key>startColorBlue</key><real>0.4</real>
<key>startColorAlpha</key><real>1</real><key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>0.2</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>771</integer>
<key>textureFileName</key><string>star.png</string>
</dict></plist>)";

// The tests run one screen through the same steps and differ only in the window size, so a
// difference between their pictures comes from the fitting and the snapping.
class LayoutGolden : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // The resource root is shared by the whole process; the old value is kept so that TearDown
        // can put it back.
        root = FileSystem::shared().getResourceRoot();
        const std::string payload = "content/dlc/payloads/com.fernwick.zorblift2.pfx.game/";
        // This write must come before the copy below: copy_file creates no folders and relies on
        // the payload folder being there.
        dir.write(payload + "sparkle.plist", kSparkle);
        std::filesystem::copy_file(dir.path() + "star.png", dir.path() + payload + "star.png");
        FileSystem::shared().setResourceRoot(dir.path() + "content/");
    }
    void TearDown() override {
        FileSystem::shared().setResourceRoot(root);
        LayoutTest::TearDown();
    }

    // Shows the fixture screen in a window of `pixels` as the game fits its design, and draws
    // the frame after half a second.
    SDL_Surface* drawScreen(Size pixels) {
        SceneManager& scenes = SceneManager::shared();
        View& view = scenes.getView();
        view.setFrameSize(pixels);
        const DesignFit fit = chooseDesignFit(pixels);
        view.setDesignResolutionSize(kDesignResolutionSize, ResolutionPolicy(fit.resolutionPolicy));
        // The view has to be fitted before this line, because the window size in points depends on
        // the fit. The layout is loaded after it, because snapping is worked out against the
        // import size during loading.
        delegate.importSize = scenes.getWinSize();
        QLBGUILayout* layout = load("widgets-screen.json");
        EXPECT_NE(layout, nullptr);
        if (!layout) return nullptr;
        // The cast is unchecked, so the fixture must keep an item called "power" that is a
        // progress bar.
        static_cast<ProgressBar*>(layout->nodeNamed("power"))->setProgress(0.6f);
        runInScene(layout);
        frames(30);

        std::unique_ptr<Renderer> renderer = Renderer::createHeadless(int(pixels.width), int(pixels.height));
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return nullptr;
        const Rect& port = view.getViewPortRect();
        renderer->setContentScale(view.getScaleX());
        // The vertical offset is measured from the opposite edge, so it is the window height less
        // the far edge of the port. A port that fills a 960-pixel window gives 960 - (0 + 960) =
        // 0.
        renderer->setOriginInPixels({port.origin.x, pixels.height - (port.origin.y + port.size.height)});
        renderer->beginFrame();
        scenes.getRunningScene()->visit(*renderer, AffineTransform::identity());
        renderer->endFrame();
        // The caller owns the surface and frees it. After an early return it is null, which
        // SDL_FreeSurface accepts.
        return renderer->readPixels();
    }

    std::string root;
};

TEST_F(LayoutGolden, EveryWidgetInTheGameWindow) {
    // Exactly twice the 320 by 480 in the picture's name, so the proportions are the same 2:3.
    SDL_Surface* picture = drawScreen({640, 960});
    expectGoldenPicture(picture, "widgets-screen-320x480");
    SDL_FreeSurface(picture);
}

TEST_F(LayoutGolden, EveryWidgetInATabletWindow) {
    // 768 to 1024 is 0.75, wider for its height than 2:3, so the design and the window no longer
    // have the same shape.
    SDL_Surface* picture = drawScreen({768, 1024});
    expectGoldenPicture(picture, "widgets-screen-3x4");
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace zl::test
