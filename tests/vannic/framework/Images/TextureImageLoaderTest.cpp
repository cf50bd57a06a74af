// Texture images fetched by name and handed to every delegate that asked for them.

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ConfigManager.h"
#include "tests/vannic/framework/Images/ImagesFixture.h"
#include "vannic/framework/Images/TextureImageLoader.h"

namespace {

class RecordingImageDelegate : public ImageLoadingDelegate {
public:
    explicit RecordingImageDelegate(bool done = true) : done_(done) {}
    struct Told {
        int32_t width, height;
        Object* atlasImage;
    };
    std::vector<Told> told;
    bool loadingFinishedWithImage(Q7i* image, Object* atlasImage, int32_t width, int32_t height) override {
        EXPECT_TRUE(image);
        told.push_back({width, height, atlasImage});
        return done_;
    }

private:
    bool done_;
};

class TextureImageLoaderTest : public ImagesTest {
protected:
    void SetUp() override {
        ImagesTest::SetUp();
        SingletonSlot<TextureImageLoader>::reset();
        ConfigManager::instance().setC_ENV_VANNIC(true);
        constants_->setItemImagePath(String(url("/items/")));
        Ref<Data> q7i = Files::readFile(LUMORA_SOURCE_DIR "/tests/base/CoreRender/FileFormats/Texture/fixtures/images/rgba-4x2-trailer-000.q7i");
        files_["/items/rock.q7i"] = std::string(q7i->view());
        serve(&files_);
    }
    void TearDown() override {
        settle();
        SingletonSlot<TextureImageLoader>::reset();
        ImagesTest::TearDown();
    }
    TextureImageLoader& loader() { return TextureImageLoader::instance(); }
    bool waitUntilFree(const char* name) {
        bool freed = runUntil([&] { return loader().queuedTaskForPath()->objectForKey(name).isNil(); }, 10);
        settle();
        return freed;
    }
    std::map<std::string, std::string> files_;
};

TEST_F(TextureImageLoaderTest, EveryDelegateOfAPendingNameIsTold) {
    RecordingImageDelegate first, second;
    Ref<ImageLoadingTask> task = loader().loadWithPath("rock.q7i", &first);
    Ref<Object> atlas = make<Object>();
    task->setImage(atlas);
    loader().loadWithPath("rock.q7i", &second);
    ASSERT_TRUE(waitUntilFree("rock.q7i"));
    ASSERT_EQ(first.told.size(), 1u);
    EXPECT_EQ(first.told[0].width, 4);
    EXPECT_EQ(first.told[0].height, 2);
    EXPECT_EQ(first.told[0].atlasImage, atlas.get());
    ASSERT_EQ(second.told.size(), 1u);
    EXPECT_EQ(second.told[0].atlasImage, nullptr);
    EXPECT_EQ(requestsFor("/items/rock.q7i"), 1u);
}

TEST_F(TextureImageLoaderTest, ADelegateThatIsNotDoneKeepsItsTask) {
    RecordingImageDelegate notDone(false);
    loader().loadWithPath("rock.q7i", &notDone);
    ASSERT_TRUE(runUntil([&] { return !notDone.told.empty(); }, 10));
    settle();
    EXPECT_FALSE(loader().queuedTaskForPath()->objectForKey("rock.q7i").isNil());
    loader().cancelRequestsOfDelegate(&notDone);
    EXPECT_TRUE(loader().queuedTaskForPath()->objectForKey("rock.q7i").isNil());
}

TEST_F(TextureImageLoaderTest, AFailedDownloadFreesTheName) {
    RecordingImageDelegate delegate;
    loader().loadWithPath("gone.q7i", &delegate);
    ASSERT_TRUE(waitUntilFree("gone.q7i"));
    EXPECT_TRUE(delegate.told.empty());

    files_["/items/gone.q7i"] = files_["/items/rock.q7i"];
    downloads().badDownloads()->removeObjectForKey(url("/items/gone.q7i?v=7"));  // the content layer's pause is over
    loader().loadWithPath("gone.q7i", &delegate);
    ASSERT_TRUE(waitUntilFree("gone.q7i"));
    ASSERT_EQ(delegate.told.size(), 1u);
    EXPECT_EQ(requestsFor("/items/gone.q7i"), 2u);
}

TEST_F(TextureImageLoaderTest, WhereNamesAreFetched) {
    Ref<RecordingControlDelegate> veto = make<RecordingControlDelegate>();
    downloads().addDownloadControlDelegate(veto.get());
    RecordingImageDelegate delegate;
    const std::string banner = url("/promo/banner_ads_01.q7i"), tree = url("/misc/tree.q7i");
    loader().loadWithPath("rock.q7i", &delegate);
    loader().loadWithPath(String(banner), &delegate);
    ConfigManager::instance().setC_ENV_VANNIC(false);
    loader().loadWithPath(String(tree), &delegate);
    EXPECT_EQ(veto->urls(), (std::vector<std::string>{url("/items/rock.q7i?v=7"), banner, tree}));
    downloads().removeAllDownloadControlDelegates();
}

}  // namespace
