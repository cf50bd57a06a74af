// The memory cache, holder views filled from it or from downloads, images kept under keys,
// and bundle pictures, against the content layer on a loopback content server.

#include <vector>

#include "base/PAL/LRUCache.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/UserDefaults.h"
#include "base/platform/ui/UIImageView.h"
#include "tests/vannic/framework/Images/ImagesFixture.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

class ImageCacheTest : public ImagesTest {
protected:
    static Rgba8 shown(const ViewHolder& holder) {
        const Ref<UIImage> image = imageOf(holder);
        return image ? image->pixel(0, 0) : Rgba8{};
    }
    // Until the holder shows a picture.
    static bool waitForImage(const ViewHolder& holder) {
        bool shown = runUntil([&] { return imageOf(holder) != nullptr; }, 10);
        settle();
        return shown;
    }
};

TEST_F(ImageCacheTest, AHolderIsFilledFromTheMemoryCacheAtOnceOrFromItsDownload) {
    std::map<std::string, std::string> files{{"/art/tree.png", png(4, 4, kRed)}};
    serve(&files);
    const std::string address = url("/art/tree.png?v=7");

    Ref<ViewHolder> first = holderFor(address);
    ImageUtil::placeImageInHolder(first.get());
    EXPECT_TRUE(first->showsActivity());
    EXPECT_EQ(first->filename(), "tree.png");
    ASSERT_TRUE(waitForImage(*first));
    EXPECT_EQ(shown(*first), kRed);
    EXPECT_FALSE(first->showsActivity());
    ASSERT_TRUE(ImageUtil::savedImageAtUrl(String(address)));
    EXPECT_EQ(ImageUtil::instance().savedImages().cacheSize(), 4 * 4 * 4);

    // Cached: filled before the call returns, without a request or an indicator.
    Ref<ViewHolder> second = holderFor(address);
    ImageUtil::placeImageInHolder(second.get());
    EXPECT_EQ(shown(*second), kRed);
    EXPECT_FALSE(second->showsActivity());
    settle();
    EXPECT_EQ(requestsFor("/art/tree.png"), 1u);

    // Gone from memory but on disk: the download manager answers from its cache at once.
    ImageUtil::drainImageCache();
    Ref<ViewHolder> third = holderFor(address);
    ImageUtil::placeImageInHolder(third.get());
    EXPECT_EQ(shown(*third), kRed);
    settle();
    EXPECT_EQ(requestsFor("/art/tree.png"), 1u);
}

TEST_F(ImageCacheTest, ASecondRequestOfAHolderWithdrawsTheFirst) {
    std::map<std::string, std::string> files{{"/art/slow.png", png(2, 2, kRed)}};
    serve(&files);
    const std::string slow = url("/art/slow.png?v=7"), cached = url("/art/cached.png?v=7");
    Ref<Array> entry = Array::with({Value(solid(2, 2, kBlue)), Value(String(cached))});
    ImageUtil::saveImageToMemoryCacheWithArray(entry.get());

    Ref<ViewHolder> holder = holderFor(slow);
    ImageUtil::placeImageInHolder(holder.get());
    holder->setFullURL(String(cached));
    ImageUtil::placeImageInHolder(holder.get(), false);
    EXPECT_EQ(shown(*holder), kBlue);

    // The earlier download still completes, for nobody.
    Ref<RecordingDownloadDelegate> witness = make<RecordingDownloadDelegate>();
    downloads().loadFile(String(slow), witness.get());
    ASSERT_TRUE(waitFor(*witness));
    EXPECT_EQ(shown(*holder), kBlue);
    EXPECT_TRUE(ImageUtil::savedImageAtUrl(String(slow)) == nullptr) << "no holder waited for it";
}

TEST_F(ImageCacheTest, OfTwoDownloadsAskedInARowOnlyTheSecondReachesTheHolder) {
    std::map<std::string, std::string> files{{"/art/first.png", png(2, 2, kRed)}, {"/art/second.png", png(2, 2, kBlue)}};
    serve(&files);
    const std::string first = url("/art/first.png?v=7"), second = url("/art/second.png?v=7");
    Ref<ViewHolder> holder = holderFor(first);
    ImageUtil::placeImageInHolder(holder.get());
    holder->setFullURL(String(second));
    holder->setFilename(String());
    ImageUtil::placeImageInHolder(holder.get(), false);
    ASSERT_TRUE(waitForImage(*holder));
    // Both files arrive; only the picture of the later request is shown, and it stays.
    Ref<RecordingDownloadDelegate> witness = make<RecordingDownloadDelegate>();
    downloads().loadFile(String(first), witness.get());
    downloads().loadFile(String(second), witness.get());
    ASSERT_TRUE(waitFor(*witness, 2));
    settle();
    EXPECT_EQ(shown(*holder), kBlue);
    EXPECT_FALSE(holder->showsActivity());
    EXPECT_EQ(requestsFor("/art/second.png"), 1u);
}

TEST_F(ImageCacheTest, AnUndecodableDownloadIsDeletedAndLeavesTheHolderWaiting) {
    std::map<std::string, std::string> files{{"/art/broken.png", "not a picture"}};
    serve(&files);
    const std::string address = url("/art/broken.png?v=7");
    Ref<ViewHolder> holder = holderFor(address);
    ImageUtil::placeImageInHolder(holder.get());
    Ref<RecordingDownloadDelegate> witness = make<RecordingDownloadDelegate>();
    downloads().loadFile(String(address), witness.get());
    ASSERT_TRUE(waitFor(*witness));
    ASSERT_EQ(witness->completed.size(), 1u);
    EXPECT_FALSE(Files::fileExists(witness->completed[0].targetFile));
    EXPECT_FALSE(downloads().isFileCached(String(address)));
    EXPECT_FALSE(imageOf(*holder));
    EXPECT_TRUE(holder->showsActivity());
}

TEST_F(ImageCacheTest, ImagesKeptUnderKeys) {
    std::map<std::string, std::string> files{{"/art/a.png", png(2, 2, kRed)}, {"/art/b.png", png(2, 2, kBlue)}};
    serve(&files);
    const String a(url("/art/a.png?v=7")), b(url("/art/b.png?v=7"));

    ImageUtil::downloadImageToCache(a, "banner");
    EXPECT_EQ(UserDefaults::standardUserDefaults()->stringForKey("banner"), a);
    ASSERT_TRUE(runUntil([&] { return downloads().isFileCached(a); }, 10));
    settle();
    EXPECT_EQ(ImageUtil::getCachedImageForKey(a)->pixel(0, 0), kRed);
    EXPECT_FALSE(ImageUtil::savedImageAtUrl(a)) << "read from disk, not kept in memory";

    // The same address and key with the picture at hand: nothing is asked.
    ImageUtil::downloadImageToCache(a, "banner");
    settle();
    EXPECT_EQ(requestsFor("/art/a.png"), 1u);

    ImageUtil::downloadImageToCache(b, "banner");
    EXPECT_EQ(UserDefaults::standardUserDefaults()->stringForKey("banner"), b);
    ASSERT_TRUE(runUntil([&] { return downloads().isFileCached(b); }, 10));
    settle();

    ImageUtil::removeImageFromCache(b, "banner");
    ImageUtil::instance().operationQueue().waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(UserDefaults::standardUserDefaults()->stringForKey("banner").isNil());
    EXPECT_FALSE(ImageUtil::getCachedImageForKey(b));
}

TEST_F(ImageCacheTest, TheMemoryCacheCostsTheBitmapBytesWithinItsBudget) {
    EXPECT_EQ(imageByteSize(*solid(100, 50, kRed)), 20000);
    SingletonSlot<ImageUtil>::reset();
    ConfigManager::instance().setC_IMAGE_UTIL_LRU_CAPACITY(2 * 20000);
    for (const char* address : {"a", "b", "c"}) {
        Ref<Array> entry = Array::with({Value(solid(100, 50, kRed)), Value(String(address))});
        ImageUtil::saveImageToMemoryCacheWithArray(entry.get());
    }
    EXPECT_FALSE(ImageUtil::savedImageAtUrl("a")) << "the least recently used went";
    EXPECT_TRUE(ImageUtil::savedImageAtUrl("b"));
    EXPECT_TRUE(ImageUtil::savedImageAtUrl("c"));
}

TEST_F(ImageCacheTest, ABundlePictureIsTakenAtTheScreensScale) {
    write(resources_ / "badge.png", png(2, 2, kBlue));
    write(resources_ / "badge@2x.png", png(4, 4, kRed));
    struct Case {
        double screenScale;
        Rgba8 colour;
        double pictureScale;
    };
    for (const Case& c : {Case{2, kRed, 2}, Case{1, kBlue, 1}}) {
        SCOPED_TRACE(c.screenScale);
        ScreenProfile profile = ScreenProfile::current();
        profile.scale = c.screenScale;
        ScreenProfile::setCurrent(profile);
        for (const Ref<UIImage>& image : {nonCachedPngImageNamed("badge.png"), bundledPngOrJpgIfAny("badge")}) {
            ASSERT_TRUE(image);
            EXPECT_EQ(image->pixel(0, 0), c.colour);
            EXPECT_EQ(image->scale(), c.pictureScale);
            EXPECT_EQ(image->size().width, 2) << "the same size in points either way";
        }
        ScreenProfile::resetCurrent();
    }
}

TEST_F(ImageCacheTest, BundlePicturesOnlyForTheShippedContentVersion) {
    write(resources_ / "badge.png", png(2, 2, kBlue));
    for (const char* name : {"badge", "badge.png", "badge.PNG"}) {
        SCOPED_TRACE(name);
        Ref<UIImage> image = nonCachedPngImageNamed(name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixel(1, 1), kBlue);
    }
    EXPECT_FALSE(nonCachedPngImageNamed(""));
    EXPECT_FALSE(nonCachedJpgImageNamed("badge.png"));

    ConfigManager::instance().setC_CLIENT_CONTENT_CDN_VERSION("7");
    Ref<ViewHolder> holder = holderFor("https://cdn.test/badge.png");
    holder->setFilename("badge.png");
    EXPECT_TRUE(ImageUtil::placeImageInHolderFromBundle(holder.get(), String()));
    EXPECT_EQ(shown(*holder), kBlue);

    context().setContentCdnVersion("8");
    Ref<ViewHolder> stale = holderFor("https://cdn.test/badge.png");
    stale->setFilename("badge.png");
    EXPECT_FALSE(ImageUtil::placeImageInHolderFromBundle(stale.get(), String()));
    EXPECT_FALSE(imageOf(*stale));
}

}  // namespace
