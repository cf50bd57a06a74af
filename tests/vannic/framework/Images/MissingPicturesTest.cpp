// Pictures that neither the bundle nor the content server has are logged once a name, with
// the class of what asked; pictures that are there, and bundle look-ups that go on to the
// content server, log nothing.

#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIImageView.h"
#include "tests/vannic/framework/Images/ImagesFixture.h"
#include "vannic/framework/Images/TextureImageLoader.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

namespace {

constexpr Rgba8 kGreen{0, 255, 0, 255};

class MissingPicturesTest : public ImagesTest {
protected:
    void SetUp() override {
        ImagesTest::SetUp();
        previous_ = Log::setSink([this](std::string_view line) {
            std::lock_guard<std::mutex> held(lock_);
            lines_.emplace_back(line);
        });
    }
    void TearDown() override {
        settle();
        Log::setSink(std::move(previous_));
        SingletonSlot<TextureImageLoader>::reset();
        ImagesTest::TearDown();
    }
    size_t count(const std::string& line) {
        std::lock_guard<std::mutex> held(lock_);
        size_t n = 0;
        for (const std::string& l : lines_) n += l == line;
        return n;
    }
    size_t pictureLines() {
        std::lock_guard<std::mutex> held(lock_);
        size_t n = 0;
        for (const std::string& l : lines_) n += l.rfind("no picture ", 0) == 0;
        return n;
    }
    std::string lines() {
        std::lock_guard<std::mutex> held(lock_);
        return ::testing::PrintToString(lines_);
    }

    std::map<std::string, std::string> files_;

private:
    std::mutex lock_;
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

TEST_F(MissingPicturesTest, AFailedContentFetchOfAViewIsLoggedOnceWithTheViewsClass) {
    serve(&files_);
    const std::string address = url("/art/census_fetch_gone.png?v=7");
    Ref<ViewHolder> first = holderFor(address);
    ImageUtil::placeImageInHolder(first.get());
    ASSERT_TRUE(runUntil([&] { return pictureLines() > 0; }, 10)) << lines();
    settle();
    // Asked again, by another view and after the server's pause: still the one line.
    downloads().badDownloads()->removeObjectForKey(String(address));
    Ref<ViewHolder> second = holderFor(address);
    ImageUtil::placeImageInHolder(second.get());
    ASSERT_TRUE(runUntil([&] { return requestsFor("/art/census_fetch_gone.png") >= 2; }, 10));
    settle();
    EXPECT_EQ(count("no picture census_fetch_gone.png (UIImageView)"), 1u) << lines();
    EXPECT_EQ(pictureLines(), 1u) << lines();
    EXPECT_FALSE(imageOf(*first));
}

TEST_F(MissingPicturesTest, AFetchedPictureLogsNothing) {
    files_["/art/census_fetched.png"] = png(2, 2, kGreen);
    serve(&files_);
    Ref<ViewHolder> holder = holderFor(url("/art/census_fetched.png?v=7"));
    ImageUtil::placeImageInHolder(holder.get());
    ASSERT_TRUE(runUntil([&] { return imageOf(*holder) != nullptr; }, 10));
    settle();
    EXPECT_EQ(imageOf(*holder)->pixel(0, 0), kGreen);
    EXPECT_EQ(pictureLines(), 0u) << lines();
}

TEST_F(MissingPicturesTest, AFailedTextureFetchIsLoggedOnceByTheLoader) {
    ConfigManager::instance().setC_ENV_VANNIC(true);
    constants_->setItemImagePath(String(url("/items/")));
    serve(&files_);
    struct Waiting : ImageLoadingDelegate {
        bool loadingFinishedWithImage(Q7i*, Object*, int32_t, int32_t) override { return true; }
    } delegate;
    TextureImageLoader::instance().loadWithPath("census_texture_gone.q7i", &delegate);
    ASSERT_TRUE(runUntil([&] { return pictureLines() > 0; }, 10)) << lines();
    settle();
    EXPECT_EQ(count("no picture census_texture_gone.q7i (TextureImageLoader)"), 1u) << lines();
    EXPECT_EQ(pictureLines(), 1u) << lines();
}

TEST_F(MissingPicturesTest, AMissingBundlePictureOfTheHelpersIsLoggedOnceAndAPresentOneNot) {
    write(resources_ / "census_badge.png", png(2, 2, kGreen));
    EXPECT_TRUE(nonCachedPngImageNamed("census_badge.png"));
    EXPECT_TRUE(nonCachedPngImageNamed("census_badge"));
    EXPECT_EQ(pictureLines(), 0u) << lines();

    EXPECT_FALSE(nonCachedPngImageNamed("census_badge_gone.png"));
    EXPECT_FALSE(nonCachedPngImageNamed("census_badge_gone.png"));
    EXPECT_FALSE(nonCachedJpgImageNamed("census_photo_gone.jpg"));
    EXPECT_EQ(count("no picture census_badge_gone.png (UIImage)"), 1u) << lines();
    EXPECT_EQ(count("no picture census_photo_gone.jpg (UIImage)"), 1u) << lines();
    EXPECT_EQ(pictureLines(), 2u) << lines();
}

TEST_F(MissingPicturesTest, ABundleLookupThatGoesOnToTheContentServerLogsNothing) {
    ConfigManager::instance().setC_CLIENT_CONTENT_CDN_VERSION("7");
    Ref<ViewHolder> holder = holderFor("https://cdn.test/census_not_bundled.png");
    holder->setFilename("census_not_bundled.png");
    EXPECT_FALSE(ImageUtil::placeImageInHolderFromBundle(holder.get(), String()));
    EXPECT_EQ(pictureLines(), 0u) << lines();
}

}  // namespace
