#include <cstring>
#include <fstream>

#include "base/CoreRender/CoreRender/CRTextureFiles.h"
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/test_support/FileBytes.h"
#include "tests/test_support/TempDirectory.h"

namespace {

const std::string kPVRFixtures = LUMORA_SOURCE_DIR "/tests/base/CoreRender/FileFormats/Texture/fixtures/";
const std::string kContainers = LUMORA_BINARY_DIR "/tests/base/CoreRender/CoreRender/fixtures/";

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

void putU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A .q7i file, little-endian field by field: header, the pixels, the trailer and its mask.
std::vector<uint8_t> q7iFile(uint8_t kind, int32_t bits, int width, int height, const std::vector<uint8_t>& pixels,
                             uint32_t maskLength = 0, int32_t maskWidth = 0, int32_t maskRows = 0,
                             const std::vector<uint8_t>& mask = {}, bool trailer = true) {
    std::vector<uint8_t> b = {kind, 0, 0, 0};
    putU32(b, static_cast<uint32_t>(pixels.size()));
    putU32(b, 0);
    putU32(b, static_cast<uint32_t>(bits));
    const float bounds[4] = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (float f : bounds) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        putU32(b, u);
    }
    b.insert(b.end(), pixels.begin(), pixels.end());
    if (trailer) {
        putU32(b, maskLength);
        putU32(b, static_cast<uint32_t>(maskWidth));
        putU32(b, static_cast<uint32_t>(maskRows));
        b.insert(b.end(), mask.begin(), mask.end());
    }
    return b;
}

std::vector<uint8_t> ramp(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 37 + 11);
    return v;
}

class TextureTest : public RenderCoreTest {
protected:
    // Loads the file into a fresh texture through the command.
    CRTexture* load(const std::string& path, bool* success = nullptr) {
        const uint32_t key = CoreRenderApi::generateTexture();
        CoreRenderApi::loadTexture(key, path.c_str(), success);
        return CRTextureManager::instance().lookup(key);
    }
    TempDirectory folder;
};

}  // namespace

TEST(CRTextureFiles, KindByExtension) {
    struct Case { const char* path; CRTextureFileKind kind; } cases[] = {
        {"a/b/tree.PVR", CRTextureFileKind::PVR},   {"tree.pvrz", CRTextureFileKind::PVR},
        {"tree.q7i", CRTextureFileKind::Q7i},       {"halo.Q7H", CRTextureFileKind::Q7i},
        {"box.q7t", CRTextureFileKind::Q7t},        {"tree.q7i.png", CRTextureFileKind::None},
        {"q7i", CRTextureFileKind::None},           {"", CRTextureFileKind::None},
        {"dir.q7i/file", CRTextureFileKind::Q7i},  // the text after the last "." counts
    };
    for (const Case& c : cases) EXPECT_EQ(crTextureFileKind(c.path), c.kind) << c.path;
}

TEST_F(TextureTest, APVRChainUploadsEveryLevelUpToTheLastOne) {
    CRTexture* texture = load(kPVRFixtures + "pvrtc4-8x8-chain.pvr");
    ASSERT_FALSE(texture->loadFailed());
    EXPECT_EQ(texture->width(), 8u);
    EXPECT_EQ(texture->memoryBytes(), 4u * 32);
    // No PVRTC in this driver: each level decoded to RGBA8888.
    EXPECT_EQ(gl_.count("compressedTexImage2D"), 0u);
    std::vector<std::vector<double>> uploads;
    for (const RecordedGLCall& call : gl_.calls())
        if (std::string_view(call.name) == "texImage2D") uploads.push_back(call.args);
    ASSERT_EQ(uploads.size(), 4u);
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(uploads[level], (std::vector<double>{GL_TEXTURE_2D, double(level), GL_RGBA, double(8 >> level),
                                                         double(8 >> level), 0, GL_RGBA, GL_UNSIGNED_BYTE}));
    const std::string transcript = gl_.transcript();
    EXPECT_NE(transcript.find("texParameteri(3553, 33085, 3)\n"), std::string::npos) << transcript;  // max level
    EXPECT_NE(transcript.find("texParameteri(3553, 10241, 9729)\n"), std::string::npos);  // min LINEAR

    // A driver with PVRTC gets the levels as they are.
    RecordingGLFunctions pvrtcGL;
    pvrtcGL.setExtensions("GL_OES_rgb8_rgba8 GL_IMG_texture_compression_pvrtc");
    GLFunctions::setCurrent(&pvrtcGL);
    load(kPVRFixtures + "pvrtc4-8x8-chain.pvr");
    EXPECT_EQ(pvrtcGL.count("compressedTexImage2D"), 4u);
    EXPECT_EQ(pvrtcGL.count("texImage2D"), 0u);
    GLFunctions::setCurrent(&gl_);
}

TEST_F(TextureTest, BrokenFilesFailWithoutCrashing) {
    const std::vector<uint8_t> pvr = readBytes(kPVRFixtures + "pvrtc4-8x8-chain.pvr");
    std::vector<uint8_t> badTag = pvr, mglFormat = pvr;
    badTag[44] = 'X';
    mglFormat[16] = 0x0D;
    const std::vector<uint8_t> rgba = ramp(16);
    struct Case { const char* name; std::vector<uint8_t> bytes; } cases[] = {
        {"short.pvr", std::vector<uint8_t>(pvr.begin(), pvr.begin() + 60)},
        {"tag.pvr", badTag},
        {"format.pvr", mglFormat},
        {"empty.pvr", {}},
        {"no-trailer.q7i", q7iFile(2, 32, 2, 2, rgba, 0, 0, 0, {}, false)},
        {"short-mask.q7i", q7iFile(2, 32, 2, 2, rgba, 2, 2, 2, {0x80})},
        {"kind3.q7i", q7iFile(3, 32, 2, 2, rgba)},
        {"junk.q7t", {0xFF, 0xFF, 0xFF}},
        {"picture.png", q7iFile(2, 32, 2, 2, rgba)},
    };
    for (const Case& c : cases) {
        writeBytes(folder / c.name, c.bytes);
        bool success = true;
        CRTexture* texture = load(folder / c.name, &success);
        EXPECT_FALSE(success) << c.name;
        EXPECT_TRUE(texture->loadFailed()) << c.name;
        EXPECT_TRUE(texture->filePath().empty()) << c.name;
    }
    for (const char* name : {"ImageContainerPB-texture_3d", "ImageContainerPB-no_buffers", "ImageContainerPB-short_data"}) {
        bool success = true;
        load(kContainers + name + ".q7t", &success);
        EXPECT_FALSE(success) << name;
    }
    bool success = true;
    load(folder / "missing.q7i", &success);
    EXPECT_FALSE(success);
    // Nothing short reached GL: each failed load left one clear 1 x 1 texel in the picture's
    // place, so that it draws nothing rather than the texture bound before it.
    for (const RecordedGLCall& call : gl_.calls())
        if (std::string_view(call.name) == "texImage2D") EXPECT_EQ(std::vector<double>(call.args.begin() + 3, call.args.begin() + 5), (std::vector<double>{1, 1}));
    EXPECT_GT(gl_.count("texImage2D"), 0u);

    // A container without its required header is unreadable.
    ImageContainerPB partial;
    partial.add_colorbuffers()->set_width(1);
    std::string encoded;
    ASSERT_TRUE(partial.SerializePartialToString(&encoded));
    writeBytes(folder / "partial.q7t", std::vector<uint8_t>(encoded.begin(), encoded.end()));
    load(folder / "partial.q7t", &success);
    EXPECT_FALSE(success);
}

TEST_F(TextureTest, AFailedLoadKeepsTheLastGoodFileForReloading) {
    CRTexture* texture = load(kPVRFixtures + "pvrtc4-8x8-chain.pvr");
    const std::string good = texture->filePath();
    texture->loadFromFile(folder / "missing.pvr");
    EXPECT_TRUE(texture->loadFailed());
    EXPECT_EQ(texture->filePath(), good);
    texture->unload(2);
    texture->load();
    EXPECT_FALSE(texture->loadFailed());
    EXPECT_EQ(texture->width(), 8u);
}

TEST_F(TextureTest, Q7iMaskRules) {
    const std::vector<uint8_t> pixels = ramp(16 * 2 * 4);
    writeBytes(folder / "masked.q7i", q7iFile(2, 32, 16, 2, pixels, 6, 16, 2, {0x80, 0, 0, 0x40, 0, 0}));
    writeBytes(folder / "wide.q7i", q7iFile(2, 32, 16, 2, pixels, 513, 4096, 1, std::vector<uint8_t>(513)));
    CRTexture* masked = load(folder / "masked.q7i");
    ASSERT_FALSE(masked->loadFailed());
    ASSERT_TRUE(masked->hasHitMask());
    EXPECT_EQ(masked->memoryBytes(), pixels.size() + 6);
    EXPECT_TRUE(masked->hitMask()->bits().pixel(9, 1));
    CRTexture* wide = load(folder / "wide.q7i");
    EXPECT_FALSE(wide->loadFailed());
    EXPECT_FALSE(wide->hasHitMask());
}

TEST_F(TextureTest, ContainerSettingsReachTheTexture) {
    CRTexture* texture = load(kContainers + "ImageContainerPB-rgba_4x4_mask.q7t");
    ASSERT_FALSE(texture->loadFailed());
    EXPECT_EQ(texture->idleTimeLevel2(), 30);
    EXPECT_EQ(texture->idleTimeLevel1(), 15);
    ASSERT_TRUE(texture->hasHitMask());
    EXPECT_EQ(texture->hitMask()->wrapS(), GL_CLAMP_TO_EDGE);
    EXPECT_TRUE(texture->hitMask()->hitTest(1.5f, 0.1f));  // clamped to the last column of row 0
    // Narrower than 8 pixels, every row is addressed in the first byte (the stored layout).
    EXPECT_TRUE(texture->hitMask()->hitTest(0.5f, 0.9f));
}

TEST(CRTextureMask, HitTestWrapsEachCoordinate) {
    // 8 x 1: only column 6 (u from 0.75 to 0.875) and column 2 (0.25 to 0.375) are set.
    const uint8_t bits[2] = {0x22, 0};
    struct Case { int wrap; float u; bool hit; } cases[] = {
        {GL_CLAMP_TO_EDGE, 1.5f, false},   // the last column, 7
        {GL_REPEAT, -0.25f, true},         // 0.75
        {GL_MIRRORED_REPEAT, 1.25f, true}, // 0.75
        {GL_MIRRORED_REPEAT, 2.25f, true}, // 0.25
        {GL_REPEAT, 1.75f, true},          // 0.75
        {GL_CLAMP_TO_EDGE, -3.0f, false},  // column 0
        {GL_REPEAT, 0.3f, true},
        {GL_REPEAT, std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        CRTextureMask mask(8, 1, bits, c.wrap, GL_REPEAT);
        EXPECT_EQ(mask.hitTest(c.u, 0.5f), c.hit) << c.wrap << " at " << c.u;
    }
    const uint8_t lastColumn[2] = {0x01, 0};
    EXPECT_TRUE(CRTextureMask(8, 1, lastColumn, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE).hitTest(1.5f, 7.0f));
}

TEST_F(TextureTest, APictureFromMemoryKeepsItsImageThroughCollection) {
    const std::vector<uint8_t> file = q7iFile(2, 24, 4, 2, ramp(4 * 2 * 3), 2, 4, 2, {0xF0, 0x00});
    CRQ7i image;
    ASSERT_TRUE(image.loadFromMemory(file.data(), file.size()));
    const uint32_t key = CoreRenderApi::generateTexture();
    CoreRenderApi::loadTexture(key, &image);
    CRTexture* texture = CRTextureManager::instance().lookup(key);
    EXPECT_NE(texture->glName(), 0u);
    EXPECT_EQ(texture->width(), 4u);
    EXPECT_EQ(texture->memoryBytes(), 24u);
    EXPECT_TRUE(texture->hasHitMask());
    EXPECT_EQ(gl_.calls().back().name, std::string("bindTexture"));
    advance(100);
    CoreRenderApi::garbageCollect(2);
    CoreRenderApi::render();
    EXPECT_FALSE(texture->unloaded());
    EXPECT_NE(texture->glName(), 0u);
    CoreRenderApi::loadTexture(key, static_cast<const CRQ7i*>(nullptr));
    EXPECT_NE(texture->glName(), 0u);
}
