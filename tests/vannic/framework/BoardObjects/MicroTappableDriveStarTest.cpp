#include <gtest/gtest.h>

#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/Board/MicroTappableBase.h"
#include "vannic/framework/BoardObjects/MicroTappableDriveStar.h"

namespace {

class MicroTappableDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        Ref<Array> kinds = Array::mutableArray();
        kinds->addObject(Value(Dictionary::mutableWith({{"texture", "coin_mt.png"}, {"width", 0.8}, {"height", 0.6}})));
        context().driveStarData()->setObject(Value(kinds), Value("microTappableTextures"));
        star_->initWithModel(tappable_.get());
    }
    void TearDown() override {
        star_ = nullptr;
        BoardObjectsTest::TearDown();
    }

    Ref<MicroTappableBase> tappable_ = make<MicroTappableBase>();
    Ref<MicroTappableDriveStar> star_ = make<MicroTappableDriveStar>();
};

TEST_F(MicroTappableDriveStarTest, ATapWithinFortyPointsHitsIt) {
    star_->addMicroTappableBillboard(0, 1.7f, 1.2f);  // shows at (100, 100)
    ASSERT_TRUE(star_->billboard());
    EXPECT_EQ(texture(star_->billboard()), "coin_mt.png");
    EXPECT_FLOAT_EQ(star_->billboard()->width(), 0.8f);
    EXPECT_TRUE(star_->tappedAtScreenPoint(Point{140, 100}));
    EXPECT_FALSE(star_->tappedAtScreenPoint(Point{140.5, 100}));
    EXPECT_TRUE(star_->billboardAt(1, 1));

    Ref<MicroTappableDriveStar> other = make<MicroTappableDriveStar>();
    other->initWithModel(tappable_.get());
    other->addMicroTappableBillboard(0, 3.7f, 5.2f);
    EXPECT_TRUE(other->billboardAt(3, 5));
    EXPECT_FALSE(other->billboardAt(4, 5));
}

TEST_F(MicroTappableDriveStarTest, ItHidesWhileTheTutorialRunsOrTheScreenEdits) {
    star_->addMicroTappableBillboard(0, 1, 1);
    Ref<TutorialAnswer> tutorial = make<TutorialAnswer>();
    for (int blocker = 0; blocker < 2; ++blocker) {
        if (blocker == 0) screen_->movingOrEditing = true;
        else {
            tutorial->inTutorial = true;
            ClassFactory::instance().setObject(tutorial, "TutorialHelper");
        }
        star_->refresh();
        EXPECT_TRUE(star_->hideMicroTappables()) << blocker;
        EXPECT_TRUE(star_->billboard()->hidden());
        EXPECT_FALSE(star_->tappedAtScreenPoint(Point{100, 100}));
        screen_->movingOrEditing = false;
        tutorial->inTutorial = false;
        star_->refresh();
        EXPECT_FALSE(star_->billboard()->hidden()) << blocker;
        EXPECT_TRUE(star_->tappedAtScreenPoint(Point{100, 100}));
    }
}

TEST_F(MicroTappableDriveStarTest, NoBillboardAwayFromHomeOrForAnUnknownKind) {
    context().setBoardType(4);
    star_->addMicroTappableBillboard(0, 1, 1);
    context().setBoardType(0);
    star_->refresh();
    EXPECT_FALSE(star_->billboard()) << "made on a friend's board, it keeps none";

    Ref<MicroTappableDriveStar> unknown = make<MicroTappableDriveStar>();
    unknown->initWithModel(tappable_.get());
    unknown->addMicroTappableBillboard(7, 1, 1);
    EXPECT_FALSE(unknown->billboard());
    EXPECT_FALSE(unknown->tappedAtScreenPoint(Point{0, 0}));
}

TEST_F(MicroTappableDriveStarTest, TheCollectAnimationShrinksAndFades) {
    star_->addMicroTappableBillboard(0, 1, 1);
    star_->startCollectAnimationWithDuration(0.5f);
    clock_->advance(0.25);
    star_->updateCollectAnimation();
    EXPECT_FLOAT_EQ(star_->billboard()->width(), 0.4f);
    EXPECT_FLOAT_EQ(star_->billboard()->height(), 0.3f);
    EXPECT_FLOAT_EQ(star_->billboard()->alphaMultiplier(), 0.5f);
    clock_->advance(0.26);
    star_->updateCollectAnimation();
    EXPECT_FLOAT_EQ(star_->billboard()->alphaMultiplier(), 0);
    EXPECT_FALSE(star_->animating());
}

}  // namespace
