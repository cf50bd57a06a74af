// The picture switch: the knob's size and slide, the backgrounds, the captions, and a
// switch drawn on and off.

#include <gtest/gtest.h>

#include <array>

#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/SwitchView.h"

namespace {

class SwitchViewTest : public XibScreenTest {
protected:
    void TearDown() override {
        UIImage::clearCache();
        XibScreenTest::TearDown();
    }
    static Ref<UIImage> switchPicture(int w, int h, Rgba8 c) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        return UIImage::imageWithRGBA(w, h, rgba.data());
    }
    void writePicture(const std::string& name, int w, int h, Rgba8 c) {
        ASSERT_TRUE(switchPicture(w, h, c)->writePNG(String(dir_ / ("res/" + name))));
    }
    // A 100 x 50 switch on screen with green on, red off and a 60 x 40 white retina knob.
    Ref<Q7SwitchView> makeSwitch() {
        writePicture("knob.png", 60, 40, {255, 255, 255, 255});
        Ref<Q7SwitchView> made = make<Q7SwitchView>(makeRect(20, 20, 100, 50));
        root_->addSubview(made.get());
        made->onBgImage()->setImage(switchPicture(100, 50, {0, 200, 0, 255}));
        made->offBgImage()->setImage(switchPicture(100, 50, {200, 0, 0, 255}));
        made->setKnobImage("knob.png", true);
        return made;
    }
    static double shownX(UIView* v) { return v->layer()->presentationValueForKeyPath("position.x").doubleValue() - v->bounds().size.width / 2; }
};

TEST_F(SwitchViewTest, TheRetinaKnobIsHalvedScaledAndCentredAtTheLeft) {
    ConfigManager::instance().setC_SCALING_FACTOR(1.8f);
    writePicture("knob.png", 60, 40, {255, 255, 255, 255});
    Ref<Q7SwitchView> s = make<Q7SwitchView>(makeRect(0, 0, 120, 50));
    s->setKnobImage("knob.png", true);
    EXPECT_NEAR(s->knobImage()->frame().size.width, 54, 1e-4);
    EXPECT_NEAR(s->knobImage()->frame().size.height, 36, 1e-4);
    EXPECT_EQ(s->knobImage()->frame().origin.x, 0);
    EXPECT_NEAR(s->knobImage()->center().y, 25, 1e-9);
    EXPECT_EQ(s->subviews().back(), s->knobImage()) << "the knob is in front";
    ConfigManager::instance().setC_SCALING_FACTOR(1);
    s->setKnobImage("knob.png", false);
    EXPECT_EQ(s->knobImage()->frame().size, (Size{60, 40}));
    s->setKnobImage("", false);
    EXPECT_EQ(s->knobImage()->frame().size, (Size{60, 40}));
}

TEST_F(SwitchViewTest, AnAnimatedTurnShowsTheNewBackgroundAtOnceAndRefusesChangesWhileMoving) {
    Ref<Q7SwitchView> s = makeSwitch();
    s->setOn(true);
    at(0.01);
    EXPECT_FALSE(s->isSwitching());
    EXPECT_EQ(s->knobImage()->frame().origin.x, 70);

    s->setOn(false, true);
    EXPECT_FALSE(s->isOn());
    EXPECT_FALSE(s->offBgImage()->isHidden());
    EXPECT_TRUE(s->onBgImage()->isHidden());
    s->setOn(true, true);
    EXPECT_FALSE(s->isOn()) << "refused while the knob moves";
    at(0.11);
    EXPECT_GT(shownX(s->knobImage().get()), 1);
    EXPECT_LT(shownX(s->knobImage().get()), 69);
    EXPECT_TRUE(s->isSwitching());
    at(0.25);
    EXPECT_FALSE(s->isSwitching());
    EXPECT_EQ(shownX(s->knobImage().get()), 0);
    s->setOn(true, true);
    EXPECT_TRUE(s->isOn());
    s->reset();
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(s->knobImage()->frame().origin.x, 70) << "reset leaves the pictures";
}

TEST_F(SwitchViewTest, CaptionsSitBesideTheSwitchAndFadeWithItsState) {
    Ref<Q7SwitchView> s = makeSwitch();
    Ref<UIView> onCaption = make<UIView>(makeRect(0, 0, 30, 10));
    Ref<UIView> offCaption = make<UIView>(makeRect(0, 0, 40, 10));
    s->setOnLabelView(onCaption);
    s->setOffLabelView(offCaption);
    Ref<UIImageView> secondKnob = make<UIImageView>(makeRect(7, 9, 20, 20));
    s->setKnobImageView(secondKnob.get());
    EXPECT_EQ(secondKnob->frame(), makeRect(0, 0, 20, 20));
    s->setOn(true);
    at(0.01);
    EXPECT_EQ(onCaption->frame().origin, (Point{20, 20}));
    EXPECT_EQ(offCaption->frame().origin, (Point{80, 20}));
    EXPECT_EQ(onCaption->alpha(), 1);
    EXPECT_EQ(offCaption->alpha(), 0);
    EXPECT_EQ(secondKnob->frame().origin.x, 80);
    s->setOn(false);
    at(0.02);
    EXPECT_EQ(onCaption->alpha(), 0);
    EXPECT_EQ(offCaption->alpha(), 1);
    EXPECT_EQ(secondKnob->frame().origin.x, 0);
}

TEST_F(SwitchViewTest, TheSwitchDrawnOnAndOffShowsItsBackgroundAndKnobEnd) {
    root_->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 1));
    Ref<Q7SwitchView> s = makeSwitch();
    struct Case {
        bool on;
        const char* file;
        Rgba8 background;
        double knobLeft;
    };
    for (const Case c : {Case{true, "/switch-on.png", {0, 200, 0, 255}, 90}, Case{false, "/switch-off.png", {200, 0, 0, 255}, 20}}) {
        s->setOn(c.on);
        at(clock_->now() - kStart + 0.05);
        Ref<UIImage> shot = snapshotView(root_.get(), 1);
        const String path(std::string(LUMORA_BINARY_DIR) + c.file);
        ASSERT_TRUE(shot && shot->writePNG(path));
        Ref<UIImage> picture = UIImage::imageWithContentsOfFile(path);
        ASSERT_TRUE(picture);
        const int knobCentre = static_cast<int>(c.knobLeft + 15);
        const int otherEnd = c.on ? 25 : 115;
        const Rgba8 knob = picture->pixel(knobCentre, 45);
        EXPECT_EQ((std::array<int, 3>{knob.r, knob.g, knob.b}), (std::array<int, 3>{255, 255, 255})) << c.file;
        const Rgba8 bg = picture->pixel(otherEnd, 45);
        EXPECT_EQ((std::array<int, 3>{bg.r, bg.g, bg.b}), (std::array<int, 3>{c.background.r, c.background.g, c.background.b})) << c.file;
        EXPECT_EQ(picture->pixel(10, 10).r, 0) << "outside the switch";
    }
}

}  // namespace
