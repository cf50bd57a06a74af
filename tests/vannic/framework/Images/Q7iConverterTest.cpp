// Pictures converted into the game's own image files against the loopback content server:
// one download per address, delegates told once, files found again on disk, failures that
// free the address.

#include <cstdio>

#include "base/platform/foundation/RunLoop.h"
#include "tests/vannic/framework/Images/ImagesFixture.h"
#include "vannic/framework/Images/Q7iConverter.h"

namespace {

class RecordingConvertDelegate : public Object, public ConvertDelegate {
public:
    struct Told {
        std::string targetFile;
        bool wasCached;
    };
    std::vector<Told> told;
    void convertComplete(Convert* job) override { told.push_back({job->targetFile().str(), job->wasCached()}); }
};

class Q7iConverterTest : public ImagesTest {
protected:
    void SetUp() override {
        ImagesTest::SetUp();
        context().setContentCdnVersion("12");
        SingletonSlot<Q7iConverter>::reset();
    }
    void TearDown() override {
        settle();
        SingletonSlot<Q7iConverter>::reset();
        ImagesTest::TearDown();
    }
    Q7iConverter& converter() { return Q7iConverter::instance(); }
    // Until the address has no job left (the background work and the main thread's part done).
    bool waitForJob(const String& address) {
        bool ended = runUntil([&] { return !converter().isConvertStarted(address); }, 10);
        settle();
        return ended;
    }
    static std::string readWithPython(const std::string& path) {
        const std::string command = "python3 " LUMORA_SOURCE_DIR "/tests/vannic/framework/Images/data/read_q7i.py '" + path + "' 2>&1";
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[512];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    }
};

// Top row red, bottom row blue.
std::string twoRowPicture() {
    std::string rgba;
    for (int i = 0; i < 4; ++i) rgba += {char(255), 0, 0, char(255)};
    for (int i = 0; i < 4; ++i) rgba += {0, 0, char(255), char(255)};
    Ref<UIImage> image = UIImage::imageWithRGBA(4, 2, reinterpret_cast<const uint8_t*>(rgba.data()));
    return std::string(image->pngData()->view());
}

TEST_F(Q7iConverterTest, TwoRequestsMakeOneDownloadAndOneFileThatPythonReadsBack) {
    std::map<std::string, std::string> files{{"/pics/photo.png", twoRowPicture()}};
    serve(&files);
    const String address(url("/pics/photo.png"));
    Ref<RecordingConvertDelegate> first = make<RecordingConvertDelegate>();
    Ref<RecordingConvertDelegate> second = make<RecordingConvertDelegate>();
    converter().convertToQ7iForUrl(address, first.get());
    converter().convertToQ7iForUrl(address, second.get());
    EXPECT_TRUE(converter().isConvertStarted(address));
    ASSERT_TRUE(waitForJob(address));

    const std::string expected = caches_ / "saved_converted_images/photo.png.q7i_2v_312";
    ASSERT_EQ(first->told.size(), 1u);
    ASSERT_EQ(second->told.size(), 1u);
    EXPECT_EQ(first->told[0].targetFile, expected);
    EXPECT_FALSE(first->told[0].wasCached);
    EXPECT_EQ(requestsFor("/pics/photo.png"), 1u);
    EXPECT_TRUE(converter().isFileCached(address));
    EXPECT_EQ(converter().getCachedFile(address), String(expected));
    // Kind 2, 32 bits, 4 x 2; the bottom row (blue) comes first; a clear mask of a byte a row.
    EXPECT_EQ(readWithPython(expected), "2 32 4 2 32 0,0,255,255 255,0,0,255 2\n");

    // Known now: answered at once, without a download.
    Ref<RecordingConvertDelegate> later = make<RecordingConvertDelegate>();
    converter().convertToQ7iForUrl(address, later.get());
    ASSERT_EQ(later->told.size(), 1u);
    EXPECT_TRUE(later->told[0].wasCached);

    // After a restart the file on disk answers at once too.
    SingletonSlot<Q7iConverter>::reset();
    Ref<RecordingConvertDelegate> afterRestart = make<RecordingConvertDelegate>();
    converter().convertToQ7iForUrl(address, afterRestart.get());
    ASSERT_EQ(afterRestart->told.size(), 1u);
    EXPECT_TRUE(afterRestart->told[0].wasCached);
    EXPECT_EQ(afterRestart->told[0].targetFile, expected);
    settle();
    EXPECT_EQ(requestsFor("/pics/photo.png"), 1u);
}

TEST_F(Q7iConverterTest, FailedDownloadsAndUndecodablePicturesFreeTheAddressUntold) {
    std::map<std::string, std::string> files{{"/pics/broken.png", "not a picture"}};
    serve(&files);
    for (const char* path : {"/pics/missing.png", "/pics/broken.png"}) {
        SCOPED_TRACE(path);
        const String address(url(path));
        Ref<RecordingConvertDelegate> delegate = make<RecordingConvertDelegate>();
        converter().convertToQ7iForUrl(address, delegate.get());
        ASSERT_TRUE(waitForJob(address));
        EXPECT_TRUE(delegate->told.empty());
        EXPECT_FALSE(converter().isFileCached(address));

        // Asked again: a new job, which ends the same way.
        converter().convertToQ7iForUrl(address, delegate.get());
        ASSERT_TRUE(waitForJob(address));
        EXPECT_TRUE(delegate->told.empty());
    }
}

TEST_F(Q7iConverterTest, OwnFormatDownloadsEndTheirJobUnconverted) {
    Ref<Data> own = Files::readFile(LUMORA_SOURCE_DIR "/tests/base/CoreRender/FileFormats/Texture/fixtures/images/rgba-4x2-trailer-000.q7i");
    ASSERT_TRUE(own);
    std::map<std::string, std::string> files{{"/pics/already.q7i", std::string(own->view())}};
    serve(&files);
    const String address(url("/pics/already.q7i"));
    Ref<RecordingConvertDelegate> delegate = make<RecordingConvertDelegate>();
    converter().convertToQ7iForUrl(address, delegate.get());
    ASSERT_TRUE(waitForJob(address));
    EXPECT_TRUE(delegate->told.empty());
    EXPECT_FALSE(Files::fileExists((caches_ / "saved_converted_images/already.q7i.q7i_2v_312")));
}

TEST_F(Q7iConverterTest, MetadataPathCarriesTheClientVersion) {
    EXPECT_EQ(Q7iConverter::metadataFilePath(), String(Files::join(DownloadManager::cachePath(), "convert_metadata_1_2_3")));
    converter();
    EXPECT_TRUE(Files::isDirectory(caches_ / "saved_converted_images"));
}

}  // namespace
