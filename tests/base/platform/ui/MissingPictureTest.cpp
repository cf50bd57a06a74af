// Pictures asked for by name that the bundle does not hold are logged, once a name.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIImage.h"
#include "tests/test_support/TempDirectory.h"

namespace {

// The log's lines while it lives.
class LogLines {
public:
    LogLines() { previous_ = Log::setSink([this](std::string_view line) { lines.emplace_back(line); }); }
    ~LogLines() { Log::setSink(std::move(previous_)); }
    size_t count(const std::string& line) const {
        size_t n = 0;
        for (const std::string& l : lines) n += l == line;
        return n;
    }
    size_t countContaining(const std::string& part) const {
        size_t n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    Log::Sink previous_;
};

// A 1 x 1 opaque PNG.
Ref<Data> onePixelPng() {
    const uint8_t white[4] = {255, 255, 255, 255};
    return UIImage::imageWithRGBA(1, 1, white)->pngData();
}

class MissingPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.valid());
        ASSERT_TRUE(Files::writeFileAtomically((dir_.path() + "/census_here.png"), onePixelPng().get()));
        Bundle::setMainBundlePath(dir_.path());
        UIImage::clearCache();
    }
    void TearDown() override {
        UIImage::clearCache();
        Bundle::setMainBundlePath("");
    }
    TempDirectory dir_;
};

TEST_F(MissingPictureTest, AMissingBundlePictureIsLoggedOnceForTheWholeRun) {
    LogLines log;
    EXPECT_FALSE(UIImage::imageNamed("census_gone.png"));
    EXPECT_FALSE(UIImage::imageNamed("census_gone.png"));
    EXPECT_FALSE(UIImage::nonCachedImageNamed("census_gone.png"));
    UIImage::clearCache();
    EXPECT_FALSE(UIImage::imageNamed("census_gone.png"));
    EXPECT_EQ(log.count("no picture census_gone.png (UIImage)"), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(log.countContaining("no picture"), 1u) << ::testing::PrintToString(log.lines);
}

TEST_F(MissingPictureTest, EachMissingNameHasItsOwnLine) {
    LogLines log;
    EXPECT_FALSE(UIImage::nonCachedImageNamed("census_first_gone"));
    EXPECT_FALSE(UIImage::imageNamed("census_second_gone.png"));
    EXPECT_EQ(log.count("no picture census_first_gone (UIImage)"), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(log.count("no picture census_second_gone.png (UIImage)"), 1u) << ::testing::PrintToString(log.lines);
}

TEST_F(MissingPictureTest, APresentPictureLogsNothing) {
    LogLines log;
    EXPECT_TRUE(UIImage::imageNamed("census_here.png"));
    EXPECT_TRUE(UIImage::imageNamed("census_here"));
    EXPECT_TRUE(UIImage::nonCachedImageNamed("census_here.png"));
    EXPECT_EQ(log.countContaining("no picture"), 0u) << ::testing::PrintToString(log.lines);
}

TEST_F(MissingPictureTest, AnEmptyNameAsksForNothing) {
    LogLines log;
    EXPECT_FALSE(UIImage::imageNamed(""));
    EXPECT_FALSE(UIImage::imageNamed(String()));
    UIImage::reportMissing("", "UIImageView");
    EXPECT_EQ(log.countContaining("no picture"), 0u) << ::testing::PrintToString(log.lines);
}

TEST_F(MissingPictureTest, AReportNamesWhatAskedAndComesOncePerName) {
    LogLines log;
    UIImage::reportMissing("census_reported.png", "Q7ImageView");
    UIImage::reportMissing("census_reported.png", "TextureManager");
    EXPECT_FALSE(UIImage::imageNamed("census_reported.png"));
    EXPECT_EQ(log.count("no picture census_reported.png (Q7ImageView)"), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(log.countContaining("no picture"), 1u) << ::testing::PrintToString(log.lines);
}

TEST_F(MissingPictureTest, AnAddressIsNamedByItsFile) {
    LogLines log;
    EXPECT_FALSE(UIImage::imageNamed("http://127.0.0.1:4242/content/census_far.png?v=1020"));
    EXPECT_FALSE(UIImage::imageNamed("http://127.0.0.1:4343/content/census_far.png?v=1021"));
    EXPECT_EQ(log.count("no picture census_far.png (UIImage)"), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(log.countContaining("no picture"), 1u) << ::testing::PrintToString(log.lines);
}

TEST_F(MissingPictureTest, LookupsOnManyThreadsStillLogANameOnce) {
    LogLines log;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([] {
            for (int k = 0; k < 50; ++k) UIImage::reportMissing("census_threaded.png", "ReadImageToCacheOperation");
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(log.count("no picture census_threaded.png (ReadImageToCacheOperation)"), 1u) << ::testing::PrintToString(log.lines);
}

}  // namespace
