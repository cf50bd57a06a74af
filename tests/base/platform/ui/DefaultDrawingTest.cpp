#include <cmath>

#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIActivityIndicatorView.h"
#include "base/platform/ui/UIAlertView.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UISlider.h"
#include "base/platform/ui/UISwitch.h"
#include "base/platform/ui/UITextView.h"
#include "tests/base/platform/ui/DrawingTestSupport.h"
#include "tests/base/platform/ui/UITestSupport.h"

namespace {

// 20x20 pixels: red, green / blue, yellow quadrants.
Ref<UIImage> fourColours() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const Rgba8 p = y < 10 ? (x < 10 ? kRed : kGreen) : (x < 10 ? kBlue : kYellow);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return UIImage::imageWithRGBA(20, 20, rgba.data());
}

using DefaultDrawingTest = UITest;

// The 20x20 image in a 60x40 view, where each content mode puts it.
TEST_F(DefaultDrawingTest, ImageViewContentModes) {
    const Rect expected[] = {
        makeRect(0, 0, 60, 40),    makeRect(10, 0, 40, 40),  makeRect(0, -10, 60, 60), makeRect(0, 0, 60, 40),
        makeRect(20, 10, 20, 20),  makeRect(20, 0, 20, 20),  makeRect(20, 20, 20, 20), makeRect(0, 10, 20, 20),
        makeRect(40, 10, 20, 20),  makeRect(0, 0, 20, 20),   makeRect(40, 0, 20, 20),  makeRect(0, 20, 20, 20),
        makeRect(40, 20, 20, 20),
    };
    auto view = make<UIImageView>(makeRect(0, 0, 60, 40));
    view->setImage(fourColours());
    for (long mode = 0; mode <= 12; ++mode) {
        view->setContentMode(mode);
        Ref<UIImage> shot = snapshotView(view.get(), 1);
        const Rect r = expected[mode];
        auto probe = [&](double fx, double fy) {
            return shot->pixel(static_cast<int>(r.origin.x + r.size.width * fx), static_cast<int>(r.origin.y + r.size.height * fy));
        };
        EXPECT_TRUE(near(probe(0.25, 0.25), kRed)) << mode;
        EXPECT_TRUE(near(probe(0.75, 0.25), kGreen)) << mode;
        EXPECT_TRUE(near(probe(0.25, 0.75), kBlue)) << mode;
        EXPECT_TRUE(near(probe(0.75, 0.75), kYellow)) << mode;
        // Just outside the image, where that is inside the view, nothing is drawn.
        if (r.origin.x >= 1) {
            EXPECT_TRUE(near(shot->pixel(static_cast<int>(r.origin.x) - 1, static_cast<int>(r.origin.y + 5)), kClear)) << mode;
        }
        if (r.origin.y >= 1) {
            EXPECT_TRUE(near(shot->pixel(static_cast<int>(r.origin.x + 5), static_cast<int>(r.origin.y) - 1), kClear)) << mode;
        }
    }
}

TEST_F(DefaultDrawingTest, LabelDrawsCentredInItsColourWithShadowAndHighlight) {
    auto label = make<UILabel>(makeRect(0, 0, 100, 40));
    label->setFont(UIFont::fontWithName("DejaVu Sans-Bold", 20));
    label->setText("II");
    label->setTextAlignment(UILabel::AlignmentCenter);
    label->setTextColor(colour(kBlue));
    auto inkBox = [](const UIImage& shot, const Rgba8& want) {
        int x0 = 1000, x1 = -1, y0 = 1000, y1 = -1;
        for (int y = 0; y < shot.pixelHeight(); ++y) {
            for (int x = 0; x < shot.pixelWidth(); ++x) {
                const Rgba8 p = shot.pixel(x, y);
                if (p.a > 200 && near(p, want, 40)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        return makeRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    };
    Rect ink = inkBox(*snapshotView(label.get(), 1), kBlue);
    ASSERT_GT(ink.size.width, 0);
    EXPECT_NEAR(rectMidX(ink), 50, 2);
    // The line box (about 23.3 high) is centred: the capitals sit within it.
    EXPECT_GE(ink.origin.y, 8);
    EXPECT_LE(ink.origin.y + ink.size.height, 32);

    label->setShadowColor(colour(kRed));
    label->setShadowOffset({4, 3});
    Ref<UIImage> shadowed = snapshotView(label.get(), 1);
    const Rect shade = inkBox(*shadowed, kRed);
    EXPECT_NEAR(shade.origin.x + shade.size.width, ink.origin.x + ink.size.width + 4, 1);
    EXPECT_NEAR(shade.origin.y + shade.size.height, ink.origin.y + ink.size.height + 3, 1);

    label->setHighlightedTextColor(colour(kGreen));
    label->setHighlighted(true);
    EXPECT_GT(inkBox(*snapshotView(label.get(), 1), kGreen).size.width, 0);
}

TEST_F(DefaultDrawingTest, ALabelStrokesItsTextInItsColourAndFitsItsText) {
    auto label = make<UILabel>(makeRect(0, 0, 100, 40));
    label->setFont(UIFont::fontWithName("DejaVu Sans-Bold", 20));
    label->setText("II");
    label->setTextColor(colour(kBlue));
    Ref<GraphicsContext> c = GraphicsContext::bitmap({100, 40}, 1);
    UIGraphicsPushContext(c.get());
    c->setStrokeColor(colour(kRed).get());
    c->setLineWidth(2);
    c->setTextDrawingMode(TextDrawingMode::Stroke);
    label->drawTextInRect(label->bounds());
    UIGraphicsPopContext();
    int blue = 0, red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            const Rgba8 p = c->pixel(x, y);
            blue += p.a > 200 && near(p, kBlue, 40);
            red += p.a > 0 && p.r > 100;
        }
    EXPECT_GT(blue, 20) << "the outline takes the text colour";
    EXPECT_EQ(red, 0);

    // Sized to its text in whole points: one line, or wrapped within the width.
    const Size line = textSize("II", label->font().get());
    EXPECT_EQ(label->sizeThatFits({100, 40}), (Size{std::ceil(line.width), std::ceil(line.height)}));
    label->setText("");
    EXPECT_EQ(label->sizeThatFits({100, 40}), (Size{0, 0}));
    label->setText("one two three four");
    label->setNumberOfLines(0);
    const Size wrapped = label->sizeThatFits({60, 40});
    EXPECT_LE(wrapped.width, 60);
    EXPECT_GE(wrapped.height, 2 * std::floor(line.height));
}

TEST_F(DefaultDrawingTest, SliderThumbTravelsInsideTheTrack) {
    auto slider = make<UISlider>(makeRect(0, 0, 123, 30));
    for (double value : {0.0, 0.5, 1.0}) {
        slider->setValue(value);
        const Rect thumb = slider->thumbRect();
        EXPECT_DOUBLE_EQ(rectMidX(thumb), 11.5 + 100 * value);
        Ref<UIImage> shot = snapshotView(slider.get(), 1);
        EXPECT_TRUE(near(shot->pixel(static_cast<int>(rectMidX(thumb)), 15), kWhite)) << value;
        // Left of the thumb the track is blue, right of it grey.
        if (value > 0) { EXPECT_TRUE(near(shot->pixel(2, 15), {0, 122, 255, 255}, 2)) << value; }
        if (value < 1) { EXPECT_TRUE(near(shot->pixel(120, 15), {184, 184, 184, 255}, 2)) << value; }
    }
}

// Off, the knob at the left end on a grey track; on, at the right end on a green one. The
// tints' bytes are Python's round(255 * channel) of the drawn colours.
TEST_F(DefaultDrawingTest, SwitchDrawsItsTrackTintedByItsStateAndItsKnobAtThatEnd) {
    constexpr Rgba8 kGrey{120, 120, 120, 255}, kOnTint{41, 140, 61, 255};
    auto toggle = make<UISwitch>(makeRect(0, 0, 80, 24));
    const Rect off = toggle->knobRect();
    Ref<UIImage> offShot = snapshotView(toggle.get(), 1);
    toggle->setOn(true);
    const Rect on = toggle->knobRect();
    Ref<UIImage> onShot = snapshotView(toggle.get(), 1);
    EXPECT_EQ(off, makeRect(2, 2, 20, 20));
    EXPECT_EQ(on, makeRect(58, 2, 20, 20));
    struct Probe {
        int x, y;
        Rgba8 whenOff, whenOn;
    };
    const Probe probes[] = {
        {12, 12, kWhite, kOnTint},  // the knob's middle when off
        {68, 12, kGrey, kWhite},    // the knob's middle when on
        {40, 12, kGrey, kOnTint},   // the track between the two
        {40, 2, kGrey, kOnTint},    // near its top edge
        {0, 0, kClear, kClear},     // outside the rounded end
        {79, 23, kClear, kClear},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(near(offShot->pixel(p.x, p.y), p.whenOff)) << p.x << "," << p.y << " off";
        EXPECT_TRUE(near(onShot->pixel(p.x, p.y), p.whenOn)) << p.x << "," << p.y << " on";
    }
}

// The large indicator's spokes: the top one whole, the bottom one (halfway round) at 0.65 of
// it, nothing at the middle; the grey style's in grey (Python's round(255 * 0.5)).
TEST_F(DefaultDrawingTest, ActivityIndicatorDrawsSpokesFadingRoundItsMiddle) {
    auto white = make<UIActivityIndicatorView>(UIActivityIndicatorView::StyleWhiteLarge);
    ASSERT_EQ(white->bounds(), makeRect(0, 0, 37, 37));
    white->startAnimating();  // hidden while stopped
    Ref<UIImage> shot = snapshotView(white.get(), 1);
    EXPECT_TRUE(near(shot->pixel(18, 6), kWhite));
    EXPECT_TRUE(near(shot->pixel(18, 30), {255, 255, 255, 166}, 3));
    EXPECT_TRUE(near(shot->pixel(18, 18), kClear));
    auto grey = make<UIActivityIndicatorView>(UIActivityIndicatorView::StyleGray);
    grey->startAnimating();
    EXPECT_TRUE(near(snapshotView(grey.get(), 2)->pixel(20, 6), {128, 128, 128, 255}));  // two pixels a point
}

// A text view's words in its colour, wrapped onto a second line within its width, none
// in the 5 points at either side nor above 8 points down.
TEST_F(DefaultDrawingTest, TextViewDrawsItsTextWrappedInsideItsMargins) {
    auto view = make<UITextView>(makeRect(0, 0, 80, 80));
    view->setFont(UIFont::fontWithName("DejaVu Sans-Bold", 14));
    view->setTextColor(colour(kBlue));
    view->setText("HHH HHH HHH");
    Ref<UIImage> shot = snapshotView(view.get(), 1);
    int top = 80, bottom = -1, outside = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            if (!near(shot->pixel(x, y), kBlue, 60)) continue;
            top = std::min(top, y), bottom = std::max(bottom, y);
            outside += x < 5 || x >= 75;
        }
    EXPECT_GE(top, 8);
    EXPECT_GT(bottom - top, textSize("H", view->font().get()).height) << "one line only";
    EXPECT_EQ(outside, 0);
}

// A text longer than its view scrolls: its content is taller than the view, and scrolled to
// its end the last line stands just above the bottom margin.
TEST_F(DefaultDrawingTest, TextViewLongerThanItsTextScrollsToItsEnd) {
    auto view = make<UITextView>(makeRect(0, 0, 80, 40));
    view->setFont(UIFont::fontWithName("DejaVu Sans-Bold", 14));
    view->setTextColor(colour(kBlue));
    view->setText("HHH HHH HHH HHH HHH HHH");
    view->layoutIfNeeded();
    const double line = textSize("H", view->font().get()).height;
    EXPECT_EQ(view->contentSize().width, 80);
    ASSERT_GT(view->contentSize().height, 40 + line);
    const auto inkRows = [&] {
        const Ref<UIImage> shot = snapshotView(view.get(), 1);
        int top = 40, bottom = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x)
                if (near(shot->pixel(x, y), kBlue, 60)) top = std::min(top, y), bottom = std::max(bottom, y);
        return std::pair{top, bottom};
    };
    EXPECT_GE(inkRows().first, 8) << "the first line below the top margin";
    view->setContentOffset({0, view->contentSize().height - 40});
    const auto [top, bottom] = inkRows();
    EXPECT_GE(bottom, 40 - 8 - line) << "the last line shows";
    EXPECT_LT(bottom, 40 - 8 + 1) << "above the bottom margin";
    EXPECT_LT(top, 8) << "the lines above it scrolled up";
}

TEST_F(DefaultDrawingTest, ButtonStretchesItsBackgroundImage) {
    auto button = make<UIButton>(makeRect(0, 0, 80, 30));
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};  // red, green, blue
    auto image = UIImage::imageWithRGBA(3, 1, pixels)->stretchableImageWithLeftCapWidth(1, 0);
    button->setBackgroundImage(image, UIControl::StateNormal);
    Ref<UIImage> shot = snapshotView(button.get(), 1);
    EXPECT_TRUE(near(shot->pixel(0, 15), kRed));
    EXPECT_TRUE(near(shot->pixel(40, 15), kGreen));
    EXPECT_TRUE(near(shot->pixel(79, 15), kBlue));
}

TEST_F(DefaultDrawingTest, AlertDrawsItsPanelTextAndButtons) {
    auto alert = make<UIAlertView>("Title", "A message", nullptr, "Cancel", std::vector<String>{"OK"});
    alert->setFrame(makeRect(0, 0, 284, 160));
    Ref<UIImage> shot = snapshotView(alert.get(), 1);
    EXPECT_TRUE(near(shot->pixel(142, 80), {26, 51, 115, 235}, 3));  // the panel
    EXPECT_TRUE(near(shot->pixel(20, 130), {51, 82, 158, 255}, 3));  // the first button
    int white = 0;  // the title's letters
    for (int y = 16; y < 38; ++y) {
        for (int x = 100; x < 184; ++x) white += near(shot->pixel(x, y), kWhite, 30);
    }
    EXPECT_GT(white, 20);
    EXPECT_TRUE(near(shot->pixel(0, 0), kClear));  // outside the rounded corner
}

}  // namespace
