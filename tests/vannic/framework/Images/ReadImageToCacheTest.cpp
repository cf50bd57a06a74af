// The background read of a cached picture: into the memory cache, then to its holder only
// while the holder's ticket is current.

#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIImageView.h"
#include "tests/vannic/framework/Images/ImagesFixture.h"
#include "vannic/framework/Images/ReadImageToCacheOperation.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

namespace {

constexpr Rgba8 kFreshGreen{0, 255, 0, 255};
constexpr Rgba8 kOlderBlue{0, 0, 255, 255};

class ReadImageToCacheTest : public ImagesTest {
protected:
    void SetUp() override {
        ImagesTest::SetUp();
        holder_ = make<ViewHolder>();
        holder_->setView(view_.get());
    }
    // Leaves the bytes as the image cache's file for the address.
    void cacheFile(const std::string& bytes) {
        const String path = ImageUtil::pathForFullUrl(kUrl);
        ASSERT_TRUE(Files::createDirectories(ImageUtil::savedImageDirectory().view()));
        ASSERT_TRUE(Files::writeFileAtomically(path.view(), Data::withString(bytes).get()));
    }
    // Runs the operation on a queue of its own and the main loop until its reports are in.
    void read(uint32_t ticket) {
        Ref<OperationQueue> queue = make<OperationQueue>(1);
        make<ReadImageToCacheOperation>("/elsewhere/ignored.png", holder_, kUrl, ticket)->addToQueue(*queue);
        // The queue's count drops after the last perform has woken the loop: look often.
        for (int i = 0; i < 500 && queue->operationCount() > 0; ++i) RunLoop::main().runUntil([] { return false; }, 0.02);
        ASSERT_EQ(queue->operationCount(), 0u);
        settle();
    }
    Rgba8 shown() const {
        const Ref<UIImage>& image = view_->image();
        return image ? image->pixel(0, 0) : Rgba8{};
    }

    const String kUrl = "http://cdn.example/art/egg.png";
    Ref<UIImageView> view_ = make<UIImageView>(Rect{{0, 0}, {20, 20}});
    Ref<ViewHolder> holder_;
};

TEST_F(ReadImageToCacheTest, TheCachedFileReachesMemoryAndTheHolderWithACurrentTicket) {
    cacheFile(png(3, 3, kFreshGreen));
    read(holder_->sequence());
    Ref<UIImage> saved = ImageUtil::savedImageAtUrl(kUrl);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pixel(2, 2), kFreshGreen);
    EXPECT_EQ(shown(), kFreshGreen);
}

TEST_F(ReadImageToCacheTest, AStaleTicketFillsTheMemoryCacheButLeavesTheHolderAlone) {
    cacheFile(png(3, 3, kFreshGreen));
    const uint32_t stale = holder_->sequence();
    ASSERT_TRUE(holder_->setImage(solid(1, 1, kOlderBlue), holder_->sequence()));
    read(stale);
    EXPECT_TRUE(ImageUtil::savedImageAtUrl(kUrl));
    EXPECT_EQ(shown(), kOlderBlue);
}

TEST_F(ReadImageToCacheTest, AnUndecodableOrMissingFileStoresNothingAndClearsACurrentHolder) {
    for (const char* bytes : {"\x89PNG\r\n\x1a\n truncated", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(bytes ? "undecodable" : "missing");
        Files::removeItem(ImageUtil::pathForFullUrl(kUrl).view());
        if (bytes) cacheFile(bytes);
        ASSERT_TRUE(holder_->setImage(solid(1, 1, kOlderBlue), holder_->sequence()));
        read(holder_->sequence());
        EXPECT_FALSE(ImageUtil::savedImageAtUrl(kUrl));
        EXPECT_FALSE(view_->image());
    }
}

}  // namespace
