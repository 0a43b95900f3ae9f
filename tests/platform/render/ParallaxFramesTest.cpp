// Parallax layers are placed by every frame, drawn or not: scenes read their layers' places
// (a decoration layer decides on entering whether to draw new decorations from the shared
// generator), so a headless run, a run that draws a picture now and then and a window must
// all see the same places.
#include <memory>

#include "platform/render/ParallaxNode.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TransitionFade.h"
#include "tests/platform/scene/SceneManagerTestSupport.h"

namespace zl::test {
namespace {

using ParallaxFrames = SceneManagerTest;

// A scene whose parallax node holds one layer at half speed, 10 points up.
struct ParallaxScene {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<ParallaxNode> parallax = ParallaxNode::create();
    RefPtr<Node> layer = Node::create();
    ParallaxScene() {
        scene->addChild(parallax.get());
        parallax->addChild(layer.get(), 0, Vec2(0.5f, 0.5f), Vec2(0, 10));
    }
};

TEST_F(ParallaxFrames, FramesWithoutARendererPlaceTheLayersAsADrawnFrameDoes) {
    ParallaxScene drawn, undrawn;
    manager.runWithScene(drawn.scene.get());
    frames(1);
    drawn.parallax->setPosition(Vec2(0, -200));
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(32, 32);
    ASSERT_NE(renderer, nullptr);
    manager.setRenderer(renderer.get());
    frames(1);
    manager.setRenderer(nullptr);
    const Vec2 placed = drawn.layer->getPosition();
    EXPECT_EQ(placed, Vec2(0, 10 + 100)) << "half of the node's move of -200 undone";

    manager.replaceScene(undrawn.scene.get());
    frames(1);
    undrawn.parallax->setPosition(Vec2(0, -200));
    frames(1);
    EXPECT_EQ(undrawn.layer->getPosition(), placed);
}

TEST_F(ParallaxFrames, ATransitionPlacesTheLayersOfTheSceneItShows) {
    ParallaxScene out, in;
    manager.runWithScene(out.scene.get());
    frames(1);
    manager.replaceScene(TransitionFade::create(1.0f, in.scene.get()));
    frames(2);
    ASSERT_NE(dynamic_cast<TransitionScene*>(manager.getRunningScene()), nullptr);
    for (ParallaxScene* s : {&out, &in}) {
        s->parallax->setPosition(Vec2(0, -40));
        s->scene->setPosition(Vec2(0, -60));  // a move above the node counts too
    }
    // The fade shows the outgoing scene for its first half and the incoming one after.
    frames(1);
    EXPECT_EQ(out.layer->getPosition(), Vec2(0, 10 + 50)) << "half of the move of -100 undone";
    frames(40);
    ASSERT_NE(dynamic_cast<TransitionScene*>(manager.getRunningScene()), nullptr);
    EXPECT_EQ(in.layer->getPosition(), Vec2(0, 10 + 50));
}

}  // namespace
}  // namespace zl::test
