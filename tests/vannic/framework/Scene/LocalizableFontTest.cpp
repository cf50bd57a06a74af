// Text textures: the shared cache of renderings, the rules that make a billboard render
// again, the texture sizes and coordinates, shrinking to fit, and the look keys. Measuring
// and drawing are injected (sizes chosen by the test) except in the platform's drawing of the
// inner shadow and oversampling, judged against the plain drawing, and in the Mesa frame,
// which draws "Hello" with the platform's fonts and checks the texture reads upright.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/app/Application.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/ui/UIColor.h"
#include "tests/test_support/GLTestContext.h"
#include "tests/vannic/framework/Scene/EffectRequests.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/LocalizableFont.h"
#include "vannic/framework/Scene/LocalizableFontBillboardPrimitive.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

namespace {

// Measures and draws as told, counting the renderings.
struct FakeText {
    Size measured{100, 30};
    std::function<Size(double pointSize)> measure;  // overrides `measured` when set
    std::array<int, 2> picture{100, 40};
    std::vector<double> measuredAt;
    int drawn = 0;

    LocalizableTextRenderer renderer() {
        return {[this](const LocalizableFontDescriptor&, double pointSize, const Size&) {
                    measuredAt.push_back(pointSize);
                    return measure ? measure(pointSize) : measured;
                },
                [this](const LocalizableFontDescriptor&, double, const Size&, double, DecodedPicture& out) {
                    ++drawn;
                    out.width = picture[0];
                    out.height = picture[1];
                    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 255);
                    return true;
                }};
    }
};

class LocalizableFontTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        installed_ = std::make_unique<SceneInstalled>();
        TextureManager::reset();
        LocalizableFont::resetNextAvailableID();
        SingletonSlot<LocalizableFontManager>::reset();
        LocalizableFont::setRenderer(text_.renderer());
    }
    void TearDown() override {
        LocalizableFont::setRenderer({});
        SingletonSlot<LocalizableFontManager>::reset();
        SingletonSlot<Application>::reset();
        TextureManager::reset();
        installed_.reset();
        EffectRequestTest::TearDown();
    }
    Ref<LocalizableFontBillboardPrimitive> label(const char* text) {
        Ref<LocalizableFontBillboardPrimitive> billboard = make<LocalizableFontBillboardPrimitive>();
        billboard->setText(text);
        return billboard;
    }
    static LocalizableFontManager& manager() { return LocalizableFontManager::instance(); }

    FakeText text_;
    std::unique_ptr<SceneInstalled> installed_;
};

TEST_F(LocalizableFontTest, TheImageFillsAPowerOfTwoTextureSixtyFourPixelsAWorldUnit) {
    Ref<LocalizableFontBillboardPrimitive> billboard = label("Timer");
    billboard->construct();
    const LocalizableFont* font = billboard->cachedFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->textureName(), "localizableTex0.q7i");
    EXPECT_EQ(font->texKey(), TextureManager::texKeyForTexFile("localizableTex0.q7i"));
    const Texture* texture = TextureManager::textureForTexKey(font->texKey());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(CRTextureManager::instance().lookup(texture->crTexKey())->width(), 128u);
    EXPECT_EQ(CRTextureManager::instance().lookup(texture->crTexKey())->height(), 64u);
    EXPECT_FLOAT_EQ(font->uEnd(), 0.78125f);
    EXPECT_FLOAT_EQ(font->vEnd(), 0.625f);
    EXPECT_FLOAT_EQ(billboard->width(), 1.5625f);
    EXPECT_FLOAT_EQ(billboard->height(), 0.625f);
    const Quad quad = billboard->billboardQuad();
    EXPECT_EQ((std::array<float, 4>{quad.u[0], quad.u[1], quad.v[0], quad.v[2]}),
              (std::array<float, 4>{0, 0.78125f, 0.375f, 1}));
    EXPECT_FALSE(billboard->isDirty());
    EXPECT_FALSE(billboard->hidden());
    // The rendering was asked at three times the point size within unbounded layout.
    EXPECT_EQ(text_.measuredAt, std::vector<double>{30});
}

TEST_F(LocalizableFontTest, EqualLooksShareOneRenderingThatGoesWhenTheLastOneLetsGo) {
    Ref<LocalizableFontBillboardPrimitive> a = label("Rye"), b = label("Rye");
    a->construct();
    b->construct();
    EXPECT_EQ(a->cachedFont(), b->cachedFont());
    EXPECT_EQ(text_.drawn, 1);
    EXPECT_EQ(manager().fontCount(), 1u);
    EXPECT_EQ(a->cachedFont()->delegateCount(), 2u);

    a->setText("Wheat");
    EXPECT_TRUE(a->isDirty());
    EXPECT_EQ(a->cachedFont(), nullptr);
    EXPECT_TRUE(TextureManager::isTextureLoaded("localizableTex0.q7i"));  // b still uses it
    b->ownerRelease();
    EXPECT_FALSE(TextureManager::isTextureLoaded("localizableTex0.q7i"));
    EXPECT_EQ(manager().fontCount(), 0u);

    // Drawn again: a new rendering under a new name.
    b->construct();
    EXPECT_EQ(b->cachedFont()->textureName(), "localizableTex1.q7i");
}

TEST_F(LocalizableFontTest, LayoutBoundsAndTheDownSizeRatioWaitForAnotherChange) {
    Ref<LocalizableFontBillboardPrimitive> billboard = label("Hay");
    billboard->construct();
    billboard->setMaxWidth(50);
    billboard->setMaxHeight(20);
    billboard->setAutoResize(true);
    billboard->setCgImageDownSizeRatio(2);
    EXPECT_FALSE(billboard->isDirty());
    EXPECT_EQ(billboard->constructedWidth(), 1.5625f);
    EXPECT_EQ(text_.drawn, 1);

    // The same value again is no change; another value is.
    billboard->setFontPointSize(10);
    billboard->setTextColor(billboard->textColor());
    EXPECT_FALSE(billboard->isDirty());
    billboard->setStrokeWidth(1);
    EXPECT_TRUE(billboard->isDirty());
    billboard->construct();
    EXPECT_EQ(text_.drawn, 2);
    EXPECT_EQ(billboard->fontDescriptor()->maxWidth, 50);
    EXPECT_EQ(billboard->fontDescriptor()->cgImageDownSizeRatio, 0.5f);  // the ratio it was made with
    // Effect setters mark dirty even with the value already held.
    billboard->setShadowBlur(0);
    EXPECT_TRUE(billboard->isDirty());
}

TEST_F(LocalizableFontTest, AutoResizeShrinksByFifthsUntilTheTextFitsAndStopsAtAFloor) {
    // 80 high at 3 x 10 points, proportional to the size.
    text_.measure = [](double pointSize) { return Size{100, pointSize * 8 / 3}; };
    Ref<LocalizableFontBillboardPrimitive> billboard = label("A long name");
    billboard->setAutoResize(true);
    billboard->setMaxHeight(60);
    billboard->construct();
    ASSERT_EQ(text_.measuredAt.size(), 3u);
    EXPECT_DOUBLE_EQ(text_.measuredAt[0], 30);
    EXPECT_NEAR(text_.measuredAt[1], 24, 1e-4);
    EXPECT_NEAR(text_.measuredAt[2], 19.2, 1e-4);
    EXPECT_NEAR(billboard->cachedFont()->resizedFontPointSize(), 6.4, 1e-5);

    // No size meets a height of 0: the shrinking ends instead of running for ever.
    text_.measuredAt.clear();
    billboard->setMaxHeight(0);
    billboard->setText("Another long name");
    billboard->construct();
    EXPECT_EQ(text_.measuredAt.size(), 11u);  // 10, 8, ... down to the last size of at least 1
    EXPECT_GE(billboard->cachedFont()->resizedFontPointSize(), 1);
}

TEST_F(LocalizableFontTest, NothingToShowHidesTheBillboard) {
    struct Case { const char* text; std::array<int, 2> picture; } cases[] = {
        {"", {100, 40}},
        {nullptr, {100, 40}},
        {"x", {1, 40}},  // under two pixels wide
    };
    for (const Case& c : cases) {
        text_.picture = c.picture;
        Ref<LocalizableFontBillboardPrimitive> billboard = make<LocalizableFontBillboardPrimitive>();
        billboard->setText(c.text ? String(c.text) : String());
        billboard->draw();
        ASSERT_NE(billboard->cachedFont(), nullptr);
        EXPECT_EQ(billboard->cachedFont()->textureName(), "empty");
        EXPECT_EQ(billboard->cachedFont()->texKey(), 0u);
        EXPECT_TRUE(billboard->hidden());
        EXPECT_EQ(timesQueued(billboard->drawObjectKey()), 0);
        billboard->setText("shown");  // a change shows it again until it is drawn
        EXPECT_FALSE(billboard->hidden());
    }
}

TEST_F(LocalizableFontTest, UnloadAllLeavesFontsAloneInTheBackgroundAndOtherwiseSendsBillboardsBackToDirty) {
    Ref<LocalizableFontBillboardPrimitive> billboard = label("Oats");
    billboard->construct();
    Application& app = Application::sharedApplication();
    app.launch(nullptr);
    app.enterBackground();
    manager().unloadAll();
    EXPECT_EQ(manager().fontCount(), 1u);
    EXPECT_FALSE(billboard->isDirty());

    app.enterForeground();
    app.becomeActive();
    ASSERT_FALSE(AppDelegateBase::isInBackground());
    manager().unloadAll();
    EXPECT_EQ(manager().fontCount(), 0u);
    EXPECT_TRUE(billboard->isDirty());
    EXPECT_EQ(billboard->cachedFont(), nullptr);
    EXPECT_EQ(TextureManager::textureCount(), 0u);
}

TEST_F(LocalizableFontTest, AnOrphanedRenderingIsFoundUnderTheLookItWasRenderedWith) {
    Ref<LocalizableFontBillboardPrimitive> a = label("Hi"), b = label("Hi");
    a->construct();
    b->construct();
    a->setText("Ho");
    a->construct();  // a's own descriptor now says "Ho"; the first rendering still says "Hi"
    LocalizableFont* ho = a->cachedFont();
    b->setText("X");  // the "Hi" rendering is orphaned: it goes, not a's
    EXPECT_EQ(a->cachedFont(), ho);
    EXPECT_FALSE(a->isDirty());
    EXPECT_TRUE(TextureManager::isTextureLoaded(ho->textureName()));
    EXPECT_FALSE(TextureManager::isTextureLoaded("localizableTex0.q7i"));
    EXPECT_EQ(manager().fontCount(), 1u);
}

// Each row changes one field of an otherwise equal look.
TEST(LocalizableFontDescriptorTest, EqualityCoversTheLookButNotTheGradientStartColour) {
    auto base = [] {
        Ref<LocalizableFontDescriptor> d = make<LocalizableFontDescriptor>();
        d->text = "Barn";
        d->textColor = UIColor::whiteColor();
        d->fontPointSize = 10;
        d->effect = make<LocalizableFontFX>();
        return d;
    };
    const Ref<LocalizableFontDescriptor> reference = base();
    struct Case { const char* what; std::function<void(LocalizableFontDescriptor&)> change; bool equal; } cases[] = {
        {"gradient start colour", [](auto& d) { d.effect->gradientStartColor = UIColor::blackColor(); }, true},
        {"an equal colour object", [](auto& d) { d.textColor = UIColor::colorWithWhite(1, 1); }, true},
        {"gradient end colour", [](auto& d) { d.effect->gradientEndColor = UIColor::blackColor(); }, false},
        {"gradient list", [](auto& d) { d.effect->hasGradientColors = true; }, false},
        {"text", [](auto& d) { d.text = "Bar"; }, false},
        {"nil text", [](auto& d) { d.text = String(); }, false},
        {"font name", [](auto& d) { d.fontName = "GROBOLD"; }, false},
        {"no text colour", [](auto& d) { d.textColor = nullptr; }, false},
        {"point size", [](auto& d) { d.fontPointSize = 11; }, false},
        {"max width", [](auto& d) { d.maxWidth = 5; }, false},
        {"ratio", [](auto& d) { d.cgImageDownSizeRatio = 2; }, false},
        {"auto resize", [](auto& d) { d.autoResize = true; }, false},
        {"shadow offset", [](auto& d) { d.shadowOffset = Size{1, 0}; }, false},
        {"no effect", [](auto& d) { d.effect = nullptr; }, false},
        {"insets", [](auto& d) { d.effect->textInsets.top = 1; }, false},
    };
    for (const Case& c : cases) {
        Ref<LocalizableFontDescriptor> other = base();
        c.change(*other);
        EXPECT_EQ(other->isEqual(reference.get()), c.equal) << c.what;
        EXPECT_EQ(reference->isEqual(other.get()), c.equal) << c.what;
    }
    // A copy is equal and independent.
    Ref<LocalizableFontDescriptor> copy = reference->copy();
    EXPECT_TRUE(copy->isEqual(reference.get()));
    EXPECT_EQ(copy->hash(), reference->hash());
    copy->effect->shadowBlur = 3;
    EXPECT_EQ(reference->effect->shadowBlur, 0);
    EXPECT_EQ(make<LocalizableFontDescriptor>()->hash(), 0u);
}

// ---- the platform's drawing of the glaze effects ----

// "HI" in white, 36 points, no stroke and no drop shadow, drawn by the platform.
Ref<LocalizableFontDescriptor> whiteHI() {
    Ref<LocalizableFontDescriptor> look = make<LocalizableFontDescriptor>();
    look->text = "HI";
    look->textColor = UIColor::whiteColor();
    look->fontPointSize = 36;
    look->effect = make<LocalizableFontFX>();
    return look;
}

constexpr Size kHIFrame{120, 60};

DecodedPicture drawnHI(const LocalizableFontDescriptor& look, double scale = 1) {
    DecodedPicture picture;
    EXPECT_TRUE(LocalizableFont::platformRenderer().draw(look, look.fontPointSize, kHIFrame, scale, picture));
    return picture;
}

std::array<uint8_t, 4> pixelOf(const DecodedPicture& picture, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2], picture.rgba[at + 3]};
}

// Alpha of a pixel; 0 outside the picture.
int alphaAt(const DecodedPicture& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0;
    return pixelOf(picture, x, y)[3];
}

class LocalizableFontDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { ConfigManager::instance().setC_SCALING_FACTOR(1); }
    void TearDown() override {
        ConfigManager::instance().setC_SCALING_FACTOR(savedScaling_);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
    }
    const float savedScaling_ = ConfigManager::instance().C_SCALING_FACTOR();
};

// Held from the plain drawing alone: a glyph pixel whose neighbour against the offset lies
// outside the glyphs takes the shadow's colour, on both sides unless one offset is asked
// for; every other pixel is the plain drawing's.
TEST_F(LocalizableFontDrawingTest, TheInnerShadowColoursTheGlyphEdgesFacingItsOffsetAndNothingElse) {
    const Ref<LocalizableFontDescriptor> plainLook = whiteHI();
    const DecodedPicture plain = drawnHI(*plainLook);
    struct Case {
        const char* what;
        Size offset;
        bool single;
        float scaling;  // the interface's, which the offset follows
    };
    for (const Case& c : {Case{"down, both sides", {0, 2}, false, 1}, Case{"down, one side", {0, 2}, true, 1},
                          Case{"right, one side", {3, 0}, true, 1}, Case{"scaled by two", {0, 1}, false, 2}}) {
        SCOPED_TRACE(c.what);
        ConfigManager::instance().setC_SCALING_FACTOR(c.scaling);
        const Ref<LocalizableFontDescriptor> look = whiteHI();
        look->effect->innerShadowOffset = c.offset;
        look->effect->innerShadowColor = UIColor::colorWithRed(1, 0, 0, 1);
        look->effect->innerShadowUsingSingleOffset = c.single;
        const DecodedPicture shadowed = drawnHI(*look);
        ASSERT_EQ(shadowed.width, plain.width);
        ASSERT_EQ(shadowed.height, plain.height);
        const int dx = static_cast<int>(c.offset.width * c.scaling), dy = static_cast<int>(c.offset.height * c.scaling);
        int shadow = 0, kept = 0, other = 0;
        for (int y = 0; y < plain.height; ++y) {
            for (int x = 0; x < plain.width; ++x) {
                const int here = alphaAt(plain, x, y);
                const int before = alphaAt(plain, x - dx, y - dy), after = alphaAt(plain, x + dx, y + dy);
                const bool inside = here == 255 && before == 255 && (c.single || after == 255);
                const bool edge = here == 255 && (before == 0 || (!c.single && after == 0));
                if (here == 0 || inside) {
                    ASSERT_EQ(pixelOf(shadowed, x, y), pixelOf(plain, x, y)) << x << "," << y;
                    ++kept;
                } else if (edge) {
                    EXPECT_EQ(pixelOf(shadowed, x, y), (std::array<uint8_t, 4>{255, 0, 0, 255})) << x << "," << y;
                    ++shadow;
                } else {
                    ++other;  // partly covered: a blend of the two
                }
            }
        }
        // H and I have straight edges: rows (or columns) of shadow along them.
        EXPECT_GT(shadow, 10);
        EXPECT_GT(kept, shadow + other);
    }
    // No offset or a clear colour casts no inner shadow.
    for (const auto& [offset, color] :
         {std::pair{Size{}, UIColor::blackColor()}, std::pair{Size{0, 2}, UIColor::clearColor()}}) {
        const Ref<LocalizableFontDescriptor> look = whiteHI();
        look->effect->innerShadowOffset = offset;
        look->effect->innerShadowColor = color;
        EXPECT_EQ(drawnHI(*look).rgba, plain.rgba);
    }
}

// Alpha-weighted centre of the ink, in pixels.
Point inkCentre(const DecodedPicture& picture) {
    double sum = 0, x = 0, y = 0;
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column) {
            const int a = alphaAt(picture, column, row);
            sum += a;
            x += a * (column + 0.5);
            y += a * (row + 0.5);
        }
    return sum > 0 ? Point{x / sum, y / sum} : Point{};
}

// An oversampled text keeps the picture's size and reads as the text drawn four times as
// fine, averaged over 4x4 pixels, with its ink in the same place, insets included.
TEST_F(LocalizableFontDrawingTest, OversamplingDrawsFinerIntoTheSamePictureAndPlace) {
    const Ref<LocalizableFontDescriptor> look = whiteHI();
    look->effect->textInsets = EdgeInsets{6, 30, 0, 0};
    const DecodedPicture plain = drawnHI(*look);
    const DecodedPicture fine = drawnHI(*look, 4);
    look->effect->oversampling = 4;
    const DecodedPicture oversampled = drawnHI(*look);

    ASSERT_EQ(oversampled.width, static_cast<int>(kHIFrame.width));
    ASSERT_EQ(oversampled.height, static_cast<int>(kHIFrame.height));
    EXPECT_NE(oversampled.rgba, plain.rgba);
    const Point centre = inkCentre(oversampled), fineCentre = inkCentre(fine);
    EXPECT_NEAR(centre.x, fineCentre.x / 4, 0.1);
    EXPECT_NEAR(centre.y, fineCentre.y / 4, 0.1);
    double difference = 0;
    for (int y = 0; y < oversampled.height; ++y)
        for (int x = 0; x < oversampled.width; ++x) {
            int block = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) block += alphaAt(fine, 4 * x + i, 4 * y + j);
            difference += std::abs(alphaAt(oversampled, x, y) - block / 16.0);
        }
    EXPECT_LT(difference / (oversampled.width * oversampled.height), 2.0);
}

// Oversampling at or below the screen's whole scale draws straight into the picture.
TEST_F(LocalizableFontDrawingTest, OversamplingUpToTheScreensScaleDrawsAsThePlainText) {
    ScreenProfile::setCurrent({Size{768, 1024}, 2.0, UserInterfaceIdiom::Phone});
    ScreenMetrics::resetCachedValues();
    const Ref<LocalizableFontDescriptor> look = whiteHI();
    const DecodedPicture plain = drawnHI(*look);
    for (uint64_t samples : {0, 1, 2}) {
        look->effect->oversampling = samples;
        EXPECT_EQ(drawnHI(*look).rgba, plain.rgba) << samples;
    }
    look->effect->oversampling = 3;
    EXPECT_NE(drawnHI(*look).rgba, plain.rgba);
}

// ---- a real rendering on Mesa ----

TEST(LocalizableFontFrameTest, HelloReadsUprightOnItsBillboard) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    GLFunctions::setCurrent(&context.functions());
    CoreRenderApi::init();
    resetRenderCore();
    {
        ParkedDownloads downloads;
        SceneInstalled installed;
        TextureManager::reset();
        SingletonSlot<LocalizableFontManager>::reset();
        context.functions().viewport(0, 0, 128, 128);
        SceneLayer* layer = installed.scene->mainLayer();
        VannicCameraBase* camera = layer->camera();
        aimAtTexturedFrame(*camera);

        Ref<LocalizableFontBillboardPrimitive> billboard = make<LocalizableFontBillboardPrimitive>();
        billboard->setText("Hello");
        billboard->setShadowColor(nullptr);
        CoreRenderApi::clearRenderList();
        installed.scene->setupNextFrame(0);
        installed.scene->drawFrame(0);
        CoreRenderApi::render();
        ASSERT_NE(billboard->cachedFont(), nullptr);
        EXPECT_NE(billboard->cachedFont()->texKey(), 0u);
        EXPECT_EQ(timesQueued(billboard->drawObjectKey()), 1);

        std::vector<uint8_t> frame(128 * 128 * 4);
        context.functions().readPixels(0, 0, 128, 128, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        const auto [x0, y0, x1, y1] = litBox(frame);
        ASSERT_GT(x1 - x0, 20) << "no text drawn";
        ASSERT_GT(x1 - x0, y1 - y0);  // a word is wider than high
        // Upright, the ascenders of H, l, l stand alone at the top (few lit pixels a row)
        // while e and o join them in the lower rows. Read-back rows count from the bottom.
        // The box's columns by value: clang before 16 cannot capture structured bindings.
        auto litInRows = [&frame, left = x0, right = x1](int from, int to) {
            int n = 0;
            for (int y = from; y <= to; ++y)
                for (int x = left; x <= right; ++x) n += frame[(y * 128 + x) * 4] > 128;
            return n;
        };
        const int quarter = (y1 - y0 + 1) / 4;
        const int top = litInRows(y1 - quarter + 1, y1);
        const int bottom = litInRows(y0, y0 + quarter - 1);
        EXPECT_GT(bottom, top + top / 2) << "top " << top << ", bottom " << bottom;
        TextureManager::reset();
        SingletonSlot<LocalizableFontManager>::reset();
    }
    resetRenderCore();
    GLFunctions::setCurrent(nullptr);
}

}  // namespace
