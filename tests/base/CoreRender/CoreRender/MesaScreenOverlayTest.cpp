// The pictures laid over a frame, on Mesa: two overlapping squares mixed as one group and then
// faded, against the same two faded one by one, with a picture after the group; pixels
// computed here from the blending rules.
#include <array>
#include <vector>

#include "base/CoreRender/CoreRender/CRScreenOverlay.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/test_support/GLTestContext.h"

// Named: the test files of this program are built in batches.
namespace overlay_test {

constexpr int kSize = 128;
using Rgba = std::array<int, 4>;
using Picture = CRScreenOverlay::Picture;

// A pixel of a frame read back from GL (rows from the bottom), at x, y from the top.
Rgba pixelAt(const std::vector<uint8_t>& pixels, int x, int y) {
    const size_t i = (static_cast<size_t>(kSize - 1 - y) * kSize + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

// An opaque square of 32 x 32 pixels of one native-order word, its top left at x, y.
Picture square(uint64_t id, const std::vector<uint32_t>& words, float x, float y, float opacity) {
    Picture p;
    p.id = id;
    p.rows = reinterpret_cast<const uint8_t*>(words.data());
    p.width = p.height = 32;
    p.stride = 32 * 4;
    const float corners[4][2] = {{x, y}, {x + 32, y}, {x, y + 32}, {x + 32, y + 32}};
    for (int i = 0; i < 4; ++i) p.corners[i][0] = corners[i][0], p.corners[i][1] = corners[i][1];
    p.opacity = opacity;
    return p;
}

TEST(MesaScreenOverlay, AGroupIsMixedAsOneThenFadedAndClipped) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    context.makeCurrent();
    CoreRenderApi::init();
    resetRenderCore();
    const std::vector<uint32_t> red(32 * 32, 0xffff0000u), blue(32 * 32, 0xff0000ffu), green(32 * 32, 0xff00ff00u);
    struct Case {
        const char* what;
        bool grouped;
        Rgba redOnly, overlap, blueOnly;
    };
    // Grouped, the blue square hides the red one before the half fade; one by one, the faded
    // red shows through the faded blue. The group is clipped at x = 56: blue past it is cut.
    const Case cases[] = {
        {"a group faded as one", true, {128, 0, 0, 255}, {0, 0, 128, 255}, {0, 0, 0, 255}},
        {"each picture faded", false, {128, 0, 0, 255}, {64, 0, 128, 255}, {0, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        std::vector<Picture> pictures;
        if (c.grouped) {
            Picture start;
            start.kind = Picture::Kind::GroupStart;
            start.opacity = 0.5f;
            start.clipped = true;
            start.clip[0] = 0, start.clip[1] = 0, start.clip[2] = 56, start.clip[3] = kSize;
            pictures.push_back(start);
        }
        const float each = c.grouped ? 1 : 0.5f;
        pictures.push_back(square(1, red, 16, 16, each));
        pictures.push_back(square(2, blue, 32, 32, each));
        if (c.grouped) {
            Picture end;
            end.kind = Picture::Kind::GroupEnd;
            pictures.push_back(end);
        }
        pictures.push_back(square(3, green, 90, 90, 1));  // after the group, on the frame again
        CoreRenderApi::clearRenderList();
        CoreRenderApi::setClearColor(0, 0, 0, 1);
        CoreRenderApi::clearFrameBuffer();
        CoreRenderApi::setScreenPictures(pictures, kSize, kSize);
        CoreRenderApi::render();
        const std::vector<uint8_t> frame = context.readPixels();
        EXPECT_EQ(context.functions().getError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
        auto near = [](const Rgba& seen, const Rgba& want) {
            for (int k = 0; k < 4; ++k)
                if (std::abs(seen[k] - want[k]) > 1) return false;
            return true;
        };
        const struct {
            int x, y;
            Rgba want;
        } points[] = {{20, 20, c.redOnly}, {40, 40, c.overlap}, {60, 60, c.blueOnly}, {8, 8, {0, 0, 0, 255}}, {100, 100, {0, 255, 0, 255}}};
        for (const auto& p : points) {
            const Rgba seen = pixelAt(frame, p.x, p.y);
            EXPECT_TRUE(near(seen, p.want)) << c.what << " at (" << p.x << ", " << p.y << "): " << seen[0] << "," << seen[1] << ","
                                            << seen[2] << "," << seen[3];
        }
    }
    CoreRenderApi::setScreenPictures({}, 0, 0);
    resetRenderCore();
}

}  // namespace overlay_test
