// Textures on Mesa: what the core uploads reads back equal to a direct glTexImage2D of the
// same bytes, and PVRTC levels equal an independent decoder's pixels.
#include <cstring>
#include <fstream>

#include "base/CoreRender/FileFormats/Texture/PVRFile.h"
#include "base/CoreRender/FileFormats/Texture/PVRTC.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"
#include "base/platform/gl/PngWriter.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/test_support/FileBytes.h"
#include "tests/test_support/GLTestContext.h"
#include "tests/test_support/RawGLProgram.h"
#include "tests/test_support/PngFile.h"
#include "tests/test_support/TempDirectory.h"

namespace {

const std::string kPVRFixtures = LUMORA_SOURCE_DIR "/tests/base/CoreRender/FileFormats/Texture/fixtures/";
const std::string kContainers = LUMORA_BINARY_DIR "/tests/base/CoreRender/CoreRender/fixtures/";

// The core on the context's own GL table, clean before and after.
struct MesaCore {
    explicit MesaCore(HeadlessGLContext& context) {
        context.makeCurrent();
        CoreRenderApi::init();
        resetRenderCore();
    }
    ~MesaCore() { resetRenderCore(); }
};

// Draws the texture over a w x h viewport with raw GL (a texel per pixel, sampled at texel
// centres) and reads it back, bottom row first; then puts the core's GL state back.
std::vector<uint8_t> drawTexture(HeadlessGLContext& context, GLuint texture, int w, int h) {
    GLFunctions& gl = context.functions();
    static GLuint program = 0;
    if (!program) {
        const char* vertex =
            "attribute vec2 p; varying vec2 t;\n"
            "void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
        const char* fragment =
            "precision highp float; varying vec2 t; uniform sampler2D s;\n"
            "void main() { gl_FragColor = texture2D(s, t); }\n";
        program = linkRawProgram(gl, vertex, fragment, {"p"});
    }
    const float quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gl.useProgram(program);
    gl.activeTexture(GL_TEXTURE0);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    gl.disable(GL_BLEND);
    gl.viewport(0, 0, w, h);
    gl.clearColor(0, 0, 0, 0);
    gl.clear(GL_COLOR_BUFFER_BIT);
    gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    gl.vertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    gl.enableVertexAttribArray(0);
    gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    gl.readPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl.disableVertexAttribArray(0);
    gl.useProgram(0);
    gl.bindTexture(GL_TEXTURE_2D, 0);
    gl.viewport(0, 0, context.width(), context.height());
    CRGLStateCache::instance().reset();
    CRGLStateCache::instance().setUpDefaults();
    return pixels;
}

GLuint directTexture(GLFunctions& gl, GLenum format, GLenum type, int w, int h, const void* bytes) {
    GLuint name = 0;
    gl.genTextures(1, &name);
    gl.bindTexture(GL_TEXTURE_2D, name);
    gl.pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.texImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format, type, bytes);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.bindTexture(GL_TEXTURE_2D, 0);
    return name;
}

void putU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

TEST(MesaTexture, Q7iInEveryPixelFormatReadsBackLikeADirectUpload) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    MesaCore core(context);
    TempDirectory folder;
    struct Case { uint8_t kind; int32_t bits; GLenum format, type; int bytesPerPixel; } cases[] = {
        {2, 24, GL_RGB, GL_UNSIGNED_BYTE, 3},
        {2, 32, GL_RGBA, GL_UNSIGNED_BYTE, 4},
        {1, 24, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2},
        {1, 32, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2},
    };
    const int w = 4, h = 4;
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w * h * c.bytesPerPixel));
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 53 + 7);
        std::vector<uint8_t> file = {c.kind, 0, 0, 0};
        putU32(file, static_cast<uint32_t>(pixels.size()));
        putU32(file, 0);
        putU32(file, static_cast<uint32_t>(c.bits));
        for (float f : {0.0f, 0.0f, float(w), float(h)}) {
            uint32_t u;
            std::memcpy(&u, &f, 4);
            putU32(file, u);
        }
        file.insert(file.end(), pixels.begin(), pixels.end());
        for (int i = 0; i < 3; ++i) putU32(file, 0);
        const std::string path = folder / ("picture" + std::to_string(c.kind) + "-" + std::to_string(c.bits) + ".q7i");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());

        const uint32_t key = CoreRenderApi::generateTexture();
        bool success = false;
        CoreRenderApi::loadTexture(key, path.c_str(), &success);
        ASSERT_TRUE(success) << path;
        const GLuint direct = directTexture(context.functions(), c.format, c.type, w, h, pixels.data());
        const std::vector<uint8_t> ours = drawTexture(context, CRTextureManager::instance().lookup(key)->glName(), w, h);
        EXPECT_EQ(ours, drawTexture(context, direct, w, h)) << path;
        EXPECT_EQ(context.functions().getError(), static_cast<GLenum>(GL_NO_ERROR));
        context.functions().deleteTextures(1, &direct);
    }
}

TEST(MesaTexture, AContainerMadeByProtocReadsBackLikeADirectUpload) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    MesaCore core(context);
    const std::string path = kContainers + "ImageContainerPB-rgba_4x4_mask.q7t";
    const uint32_t key = CoreRenderApi::generateTexture();
    bool success = false;
    CoreRenderApi::loadTexture(key, path.c_str(), &success);
    ASSERT_TRUE(success);
    ImageContainerPB container;
    const std::vector<uint8_t> bytes = readBytes(path);
    ASSERT_TRUE(container.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    const GLuint direct =
        directTexture(context.functions(), GL_RGBA, GL_UNSIGNED_BYTE, 4, 4, container.colorbuffers(0).rawdata().data());
    const std::vector<uint8_t> ours = drawTexture(context, CRTextureManager::instance().lookup(key)->glName(), 4, 4);
    EXPECT_EQ(ours, drawTexture(context, direct, 4, 4));
    EXPECT_EQ(ours[3], 255);   // row 0: opaque red
    EXPECT_EQ(ours[0], 255);
    EXPECT_EQ(ours[12 * 4 + 3], 128);  // row 3: half-transparent white
    context.functions().deleteTextures(1, &direct);
}

TEST(MesaTexture, PVRTCDecodesToTheReferencePixelsAndMipMapsDownToTheLastLevel) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    MesaCore core(context);
    const std::string path = kPVRFixtures + "pvrtc4-8x8-chain.pvr";
    const uint32_t key = CoreRenderApi::generateTexture();
    bool success = false;
    CoreRenderApi::loadTexture(key, path.c_str(), &success);
    ASSERT_TRUE(success);
    const GLuint name = CRTextureManager::instance().lookup(key)->glName();
    PngPicture reference;
    ASSERT_TRUE(readPng(kPVRFixtures + "pvrtc4-8x8-chain.reference.png", reference));
    EXPECT_EQ(drawTexture(context, name, 8, 8), reference.rgba);

    // Minified onto one pixel with mip-maps, the texture samples its 1x1 level: complete.
    CRRenderSettings::instance().defaultTextureFilter = 1;
    const uint32_t mipMapped = CoreRenderApi::generateTexture();
    CoreRenderApi::loadTexture(mipMapped, path.c_str(), &success);
    ASSERT_TRUE(success);
    const std::vector<uint8_t> file = readBytes(path);
    PVRTexture texture;
    ASSERT_TRUE(readPVRLevels(file.data(), file.size(), texture));
    std::vector<uint8_t> last;
    ASSERT_TRUE(decodePVRTC(texture.levels[3].data, 32, 1, 1, 4, last));
    EXPECT_EQ(drawTexture(context, CRTextureManager::instance().lookup(mipMapped)->glName(), 1, 1), last);
    EXPECT_EQ(context.functions().getError(), static_cast<GLenum>(GL_NO_ERROR));

    // For a person to look at: the decoded level 0, eight times enlarged by the viewport.
    const std::vector<uint8_t> big = drawTexture(context, name, 64, 64);
    writePng(LUMORA_BINARY_DIR "/tests/base/CoreRender/CoreRender/pvrtc4-8x8.png", 64, 64, big.data(), true);
}

TEST(MesaTexture, APVRTCLevelOfSeveralBandsReadsBackAsItsWholeDecoding) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    MesaCore core(context);
    TempDirectory folder;
    // 32 x 128 at 4 bpp: 32 block rows, uploaded in two bands, and a level below it.
    const uint32_t w = 32, h = 128;
    const uint32_t level0 = static_cast<uint32_t>(pvrtcLevelSize(w, h, 4)), level1 = static_cast<uint32_t>(pvrtcLevelSize(w / 2, h / 2, 4));
    std::vector<uint8_t> file;
    for (uint32_t word : {52u, h, w, 0u, 0x8019u, level0 + level1, 4u, 0u, 0u, 0u, 0u, 0x21525650u, 1u}) putU32(file, word);
    for (uint32_t i = 0; i < level0 + level1; ++i) file.push_back(static_cast<uint8_t>((i * 2654435761u) >> 13));
    const std::string path = folder / "bands.pvr";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());

    const uint32_t key = CoreRenderApi::generateTexture();
    bool success = false;
    CoreRenderApi::loadTexture(key, path.c_str(), &success);
    ASSERT_TRUE(success);
    std::vector<uint8_t> whole;
    ASSERT_TRUE(decodePVRTC(file.data() + 52, level0, w, h, 4, whole));
    EXPECT_EQ(drawTexture(context, CRTextureManager::instance().lookup(key)->glName(), w, h), whole);
    EXPECT_EQ(context.functions().getError(), static_cast<GLenum>(GL_NO_ERROR));
}
