/*
 * Checks the picture cache along its three ways in: reading a file at once, reading it on the
 * loader thread, and decoding bytes already in memory. An asynchronous request is decoded in the
 * background, but its callback waits in the MainThreadQueue until a test drains it, so the tests
 * first wait for decoding to end and then drain. Textures are shared by key and counted by
 * reference, and the removal test separates what the cache holds from what a caller holds. The
 * fixture empties the cache and the queue around each test, which makes the exact counts possible.
 */
#include "platform/media/TextureStore.h"

#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "tests/platform/media/MediaTestSupport.h"

namespace zl::test {
namespace {

using TextureStoreTest = MediaTest;

TEST_F(TextureStoreTest, ReadsOnceAndSizesInPointsByContentScale) {
    writePng(dir, "pics/hero.png", 40, 20);
    TextureStore& store = TextureStore::shared();
    // Set before the picture is read, so its size in points uses it: 40 x 20 pixels at scale 2 are
    // 20 x 10 points. The fixture sets the scale back to 1 for the next test.
    store.setContentScale(2);

    Texture* hero = store.addImage("pics/hero.png");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getPixelsWide(), 40);
    EXPECT_EQ(hero->getPixelsHigh(), 20);
    EXPECT_EQ(hero->getContentSize(), Size(20, 10));
    EXPECT_EQ(hero->getPath(), dir.path() + "pics/hero.png");

    // Cached under the full path: the name, the path and a second read all give it back.
    EXPECT_EQ(store.addImage("pics/hero.png"), hero);
    EXPECT_EQ(store.textureForKey("pics/hero.png"), hero);
    EXPECT_EQ(store.textureForKey(dir.path() + "pics/hero.png"), hero);
    EXPECT_EQ(store.count(), 1u);
}

TEST_F(TextureStoreTest, UnreadablePicturesGiveNullAndOneLogLine) {
    dir.write("broken.png", "not a picture at all");
    struct Case { const char* name; const char* why; };  // why: a fragment of the reason, if known
    for (const Case& c : {Case{"missing.png", "no such file"}, Case{"broken.png", nullptr}}) {
        // A new capture for each case keeps the line counts separate.
        LogCapture logs;
        EXPECT_EQ(TextureStore::shared().addImage(c.name), nullptr) << c.name;
        ASSERT_EQ(logs.lines().size(), 1u) << c.name;
        EXPECT_EQ(logs.count(c.name), 1u);
        if (c.why) {
            EXPECT_EQ(logs.count(c.why), 1u);
        }
    }
    // A failed read leaves no entry behind, not even an empty one.
    EXPECT_EQ(TextureStore::shared().count(), 0u);
}

TEST_F(TextureStoreTest, AsyncAnswersEveryRequestOnceInOrderOnlyWhenTheQueueIsDrained) {
    writePng(dir, "a.png", 8, 8);
    writePng(dir, "b.png", 16, 4);
    writePng(dir, "cached.png", 2, 2);
    TextureStore& store = TextureStore::shared();
    Texture* cached = store.addImage("cached.png");

    struct Answer { std::string name; Texture* texture; std::thread::id thread; };
    std::vector<Answer> answers;
    // Mixes a cached picture, two new ones, one that does not exist, and a repeat of a.png while
    // its first request may still be under way.
    const std::vector<std::string> requests = {"cached.png", "a.png", "missing.png", "b.png", "a.png"};
    LogCapture logs;
    for (const std::string& name : requests)
        store.addImageAsync(name, [&answers, name](Texture* t) { answers.push_back({name, t, std::this_thread::get_id()}); });

    // The end of decoding only means that the results are ready; no callback has run yet.
    ASSERT_TRUE(waitUntil([&] { return !store.isDecoding(); }));
    EXPECT_TRUE(answers.empty()) << "answered before the frame loop drained the queue";
    // One task per distinct picture decoded (a, missing, b) plus one for the cached answer:
    // "a.png" asked twice is decoded once.
    EXPECT_EQ(MainThreadQueue::shared().drain(), 4u);

    ASSERT_EQ(answers.size(), requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(answers[i].name, requests[i]);
        // The callback recorded its own thread, so a match shows that it ran inside drain() on
        // this thread and not on the loader.
        EXPECT_EQ(answers[i].thread, std::this_thread::get_id());
    }
    EXPECT_EQ(answers[0].texture, cached);
    ASSERT_NE(answers[1].texture, nullptr);
    EXPECT_EQ(answers[1].texture->getPixelsWide(), 8);
    EXPECT_EQ(answers[2].texture, nullptr);
    ASSERT_NE(answers[3].texture, nullptr);
    EXPECT_EQ(answers[3].texture->getPixelsWide(), 16);
    // Both requests for a.png get the same texture, yet the second is still answered last, in its
    // place in the request order.
    EXPECT_EQ(answers[4].texture, answers[1].texture);
    EXPECT_EQ(store.textureForKey("a.png"), answers[1].texture);
    EXPECT_EQ(logs.count("missing.png"), 1u);
    EXPECT_EQ(logs.lines().size(), 1u);

    // Nothing is answered twice.
    MainThreadQueue::shared().drain();
    EXPECT_EQ(answers.size(), requests.size());
}

TEST_F(TextureStoreTest, AsyncRequestForAPictureReadMeanwhileGetsTheCachedTexture) {
    writePng(dir, "a.png", 8, 8);
    TextureStore& store = TextureStore::shared();
    Texture* answered = nullptr;
    store.addImageAsync("a.png", [&](Texture* t) { answered = t; });
    // Either read may finish first. In both cases the callback must receive the texture already in
    // the cache, and no second one may be stored under the same path.
    Texture* now = store.addImage("a.png");  // the scene needed it before the loader was done
    ASSERT_TRUE(waitUntil([&] { return !store.isDecoding(); }));
    MainThreadQueue::shared().drain();
    EXPECT_EQ(answered, now);
    EXPECT_EQ(store.count(), 1u);
}

TEST_F(TextureStoreTest, RemovalKeepsWhatOthersRetain) {
    writePng(dir, "kept.png", 4, 4);
    writePng(dir, "dropped.png", 4, 4);
    writePng(dir, "other.png", 4, 4);
    TextureStore& store = TextureStore::shared();
    // The RefPtr holds a reference of its own; the other two pictures are left to the store and
    // the autorelease pool.
    RefPtr<Texture> kept = store.addImage("kept.png");
    store.addImage("dropped.png");
    store.addImage("other.png");
    // Without this drain the pool's references would still count as users, and
    // removeUnusedTextures would find nothing to remove.
    drainAutoreleasePool();  // the end of the frame: only the store and `kept` hold them now

    store.removeUnusedTextures();
    EXPECT_EQ(store.textureForKey("kept.png"), kept.get());
    EXPECT_EQ(store.textureForKey("dropped.png"), nullptr);
    EXPECT_EQ(store.textureForKey("other.png"), nullptr);
    // One reference belongs to the store and one to `kept`. Removing the texture gives up only the
    // store's share.
    EXPECT_EQ(kept->getReferenceCount(), 2u);

    store.removeTexture(kept);
    EXPECT_EQ(store.count(), 0u);
    EXPECT_EQ(kept->getReferenceCount(), 1u);  // still ours

    store.addImage("other.png");
    store.removeTextureForKey("other.png");
    EXPECT_EQ(store.count(), 0u);
}

TEST_F(TextureStoreTest, PicturesFromMemory) {
    // writePng returns a full path while dir.read is given a relative one, so the directory part
    // is cut off first.
    const std::string png = dir.read(writePng(dir, "embedded.png", 6, 3).substr(dir.path().size()));
    TextureStore& store = TextureStore::shared();
    Texture* texture = store.addImageFromMemory("spark-embedded", png.data(), png.size());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 6);
    EXPECT_EQ(texture->getPixelsHigh(), 3);
    EXPECT_EQ(texture->getPath(), "");
    EXPECT_EQ(store.textureForKey("spark-embedded"), texture);
    // The key is looked up before the data is touched, so a cached name needs no bytes at all.
    EXPECT_EQ(store.addImageFromMemory("spark-embedded", nullptr, 0), texture);  // cached

    LogCapture logs;
    // Begins like a PNG and then goes wrong, so the decoder has to reject it by its content.
    const std::string garbage = "\x89PNG but not really";
    EXPECT_EQ(store.addImageFromMemory("bad-embedded", garbage.data(), garbage.size()), nullptr);
    EXPECT_EQ(logs.count("bad-embedded"), 1u);
    EXPECT_EQ(logs.lines().size(), 1u);
}

}  // namespace
}  // namespace zl::test
