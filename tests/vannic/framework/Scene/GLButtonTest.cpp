// Scene buttons: the touch flow through the game's input notifications, the three looks of
// the drive star, and picking that never reaches the drive star itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Scene/GLButtonDriveModel.h"
#include "vannic/framework/Scene/GLButtonDriveStar.h"
#include "vannic/framework/Scene/SceneGeometry.h"
#include "vannic/framework/Scene/SceneInput.h"
#include "tests/test_support/RecordingSoundEffect.h"

namespace {

// A queued touch as the game controller posts it.
class Touch : public Object, public SceneTouchInput {
public:
    explicit Touch(Point p) : point_(p) {}
    const Point& point1() const override { return point_; }

private:
    Point point_;
};

// Hit or missed as the test decides for each touch.
class IconStar : public GLButtonDriveStar {
public:
    float intersectsWithRay(const Line&, std::vector<Primitive*>*) override { return inside ? 1.0f : kNoHit; }
    void showDisabledState() override { looks.push_back("disabled"); }
    void showSelectedState() override { looks.push_back("selected"); }
    void showDefaultState() override { looks.push_back("default"); }
    bool inside = false;
    std::vector<std::string> looks;
};

class DrivenGLButton : public GLButtonDriveModel {
public:
    Ref<DriveStar> driveStarInstanceForThisModel() override {
        Ref<IconStar> star = make<IconStar>();
        star->initWithModel(this);
        return star;
    }
    void touchUpInside() override { ++taps; }
    String tapSound() const override { return "click"; }
    IconStar& star() { return static_cast<IconStar&>(*associatedView()); }
    int taps = 0;
};

class GLButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setCurrent(clock_);
        // The sound effects keep their gap on the game context's clock.
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        DriveModel::setCanRenderItemsHook([] { return true; });
        SingletonSlot<SoundEffect>::install(sounds_);
        button_ = make<DrivenGLButton>();
    }
    void TearDown() override {
        button_ = nullptr;
        SoundEffect::resetInstance();
        DriveModel::setCanRenderItemsHook(nullptr);
        SingletonSlot<RootGameContext>::reset();
        Clock::setCurrent(nullptr);
    }
    // Posts the touch with the star answering inside or not; each touch comes a second
    // after the last, beyond any sound's least gap.
    void touch(const char* name, bool inside) {
        clock_->advance(1);
        button_->star().inside = inside;
        NotificationCenter::defaultCenter().post(name, Value(make<Touch>(Point{10, 20})));
    }

    Ref<ManualClock> clock_ = make<ManualClock>(1000);
    Ref<RecordingSoundEffect> sounds_ = make<RecordingSoundEffect>();
    Ref<DrivenGLButton> button_;
};

TEST_F(GLButtonTest, ATapThatStartsAndEndsOnTheButtonIsReportedOnce) {
    // (down inside, up notification, up inside) -> taps, sounds
    struct Case { bool downInside; const char* up; bool upInside; int taps; size_t sounds; } cases[] = {
        {true, "didReceiveTouchUp", true, 1, 1},
        {true, "didReceiveDoubleTouchDown", true, 1, 1},
        {true, "didReceiveDragEnd", true, 1, 1},
        {true, "didReceiveTouchUp", false, 0, 1},   // ends outside
        {false, "didReceiveTouchUp", true, 0, 0},   // starts outside
    };
    for (const Case& c : cases) {
        button_->taps = 0;
        sounds_->played.clear();
        touch("didReceiveTouchDown", c.downInside);
        button_->handleTouchMoved(Point{10, 20});
        EXPECT_EQ(button_->selected(), c.downInside) << c.up;
        touch(c.up, c.upInside);
        EXPECT_EQ(button_->taps, c.taps) << c.up << " " << c.upInside;
        EXPECT_EQ(sounds_->played, std::vector<std::string>(c.sounds, "click"));
        EXPECT_FALSE(button_->selected());
    }
}

TEST_F(GLButtonTest, ADisabledOrHiddenButtonIgnoresTouches) {
    for (bool hide : {false, true}) {
        Ref<DrivenGLButton> button = make<DrivenGLButton>();
        button_ = button;
        if (hide) {
            button->setHidden(true);
        } else {
            button->setEnabled(false);
        }
        EXPECT_FALSE(button->canInteractWith());
        touch("didReceiveTouchDown", true);
        touch("didReceiveTouchUp", true);
        EXPECT_EQ(button->taps, 0);
        EXPECT_TRUE(sounds_->played.empty());
    }
}

TEST_F(GLButtonTest, TheLookFollowsTheFlagsAtEachRefresh) {
    IconStar& star = button_->star();  // made and refreshed
    button_->setSelected(true);  // stored only
    EXPECT_EQ(star.looks, std::vector<std::string>{"default"});
    star.refresh();
    button_->setEnabled(false);  // a change refreshes the view
    button_->setEnabled(false);  // the same value does not
    EXPECT_EQ(star.looks, (std::vector<std::string>{"default", "selected", "disabled"}));
}

TEST(GLButtonDriveStarTest, APickingLineNeverHitsIt) {
    Ref<GLButtonDriveStar> star = make<GLButtonDriveStar>();
    EXPECT_FALSE(star->isIntersectingWithRay(Line{{0, 10, 0}, {0, -10, 0}}));
    EXPECT_EQ(star->owner(), nullptr);
    star->refresh();  // without a button model: nothing to show
}

}  // namespace
