// The game's views of its creatures and walking avatars over the real object graph and the
// game's own visuals: a citizen's drive star at its cell, its depth priority, what the
// detail screens leave visible, flips, the shadow of its growth stage, off-screen ticks;
// the avatar's figure by type and its held frames.
#include <gtest/gtest.h>

#include <cmath>

#include "base/PAL/VertexMath.h"
#include "tests/test_support/FakeBoardObjectVisuals.h"
#include "tests/test_support/SharedGameController.h"
#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/AnimationPrimitive.h"
#include "vannic/framework/Scene/FarmBillboardPrimitive.h"
#include "vannic/lumora/BoardObjects/Avatar.h"
#include "vannic/lumora/BoardObjects/AvatarDriveStar.h"
#include "vannic/lumora/BoardObjects/CitizenDriveStar.h"

namespace {

class CreatureViewsTest : public CreatureBoardFixture {
protected:
    void SetUp() override {
        CreatureBoardFixture::SetUp();
        SingletonSlot<BoardObjectVisuals>::reset();
        SingletonSlot<GameScreenServices>::install(screen_);
        GameControllerBase::instance();  // its own answer is installed first
        DriveModel::setCanRenderItemsHook([] { return true; });
    }
    void TearDown() override {
        DriveModel::setCanRenderItemsHook(nullptr);
        retireSharedGameController();
        SingletonSlot<GameScreenServices>::reset();
        SingletonSlot<BoardObjectVisuals>::reset();
        CreatureBoardFixture::TearDown();
    }

    // Citizen 3 in the habitat at (240, 360) server units, citizen 4 elsewhere.
    Ref<Citizen> loadCitizen(const std::string& constants = "") {
        // Level 4 is stage 2: past the first form change.
        const std::string perCitizenCells = R"("userCitizenEnabled": true, "formChangeLevels": [3, 6])";
        Ref<Board> board = load(constants.empty() ? perCitizenCells : perCitizenCells + ", " + constants, R"("serializedCells": "7#240,360,4001,0",
            "serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':7,'homeCellId':7,'experience':4}]")");
        EXPECT_TRUE(board);
        if (!board) return {};
        board->reconstructScene();
        GameContext::instance().setDriveStarData(Dictionary::mutableDictionary());
        Ref<Citizen> citizen = cast<Citizen>(board->findCitizen(3));
        // Placed at its habitat, as the citizen manager places it.
        if (citizen) citizen->setCell(board->cellById(7));
        return citizen;
    }
    void setEntry(const char* key, const Ref<Dictionary>& entry) {
        GameContext::instance().driveStarData()->setObject(Value(entry), Value(key));
    }

    Ref<FakeGameScreenServices> screen_ = make<FakeGameScreenServices>();
};

TEST_F(CreatureViewsTest, ACitizensViewIsTheGamesCitizenDriveStarStandingAtItsCell) {
    ASSERT_STREQ(BoardObjectVisuals::instance().classInfo().name(), "LumoraBoardObjectVisuals");
    Ref<Citizen> citizen = loadCitizen();
    ASSERT_TRUE(citizen);
    Ref<CitizenDriveStar> star = cast<CitizenDriveStar>(citizen->associatedView());
    ASSERT_TRUE(star) << "the citizen's drive star";
    EXPECT_EQ(star->refreshFrequency(), 15);
    EXPECT_EQ(star->position().x, 2);
    EXPECT_EQ(star->position().z, 3);
    // The figure over the cell's corner: the drive star's position plus the figure's offset.
    AnimationPrimitive* figure = star->motionBillboard();
    EXPECT_FLOAT_EQ(star->position().x + figure->originalOffset().x, 2.65f);
    EXPECT_FLOAT_EQ(figure->originalOffset().y, 0.5f);
    EXPECT_FLOAT_EQ(star->position().z + figure->originalOffset().z, 3.65f);
    EXPECT_TRUE(figure->modelIsAvatar());
    EXPECT_TRUE(dynamic_cast<FarmBillboardPrimitive*>(star->statusBillboard())) << "the game's board billboard";

    // Where screens point at it, from the drive star (its particles' frame): the figure's
    // offset plus a fixed lift.
    const Vertex shown = star->displayPosition();
    EXPECT_NEAR(shown.x, 0.65f + 2.925f, 1e-4);
    EXPECT_NEAR(shown.y, 0.5f + 2.25f, 1e-4);
    EXPECT_NEAR(shown.z, 0.65f + 2.925f, 1e-4);

    // A timing's own offset does not move the creature.
    star->startAnimation(Dictionary::with({{"file", "_idle"}, {"offset", Dictionary::with({{"x", 5}})}}).get(), "dragon");
    EXPECT_FLOAT_EQ(figure->originalOffset().x, 0.65f);
    EXPECT_FALSE(star->isAnimationStopped());
    // The figure is the game's motion billboard, asking for the timing's motion file.
    auto* motion = dynamic_cast<MotionBillboardPrimitive*>(figure);
    ASSERT_TRUE(motion);
    EXPECT_EQ(motion->motionFileName().str(), "dragon_idle.pbin");
    EXPECT_EQ(motion->delegate(), static_cast<MotionDelegate*>(star.get()));
}

TEST_F(CreatureViewsTest, TheTickGivesTheCreatureItsDepthPriority) {
    Ref<Citizen> citizen = loadCitizen();
    ASSERT_TRUE(citizen);
    Ref<CitizenDriveStar> star = cast<CitizenDriveStar>(citizen->associatedView());
    ASSERT_TRUE(star);
    // The figure at (1.5, 0.5, 2.25) on the board, the drive star standing at (2, 0, 3).
    star->motionBillboard()->setOffset(Vertex{-0.5f, 0.5f, -0.75f});
    star->motionBillboard()->setIsPaused(true);
    star->selfRefresh();
    EXPECT_EQ(star->motionBillboard()->priority(), 1003750);
    EXPECT_EQ(star->statusBillboard()->priority(), 1003751);
    EXPECT_EQ(star->shadowBillboard()->priority(), 1);
    EXPECT_FALSE(star->motionBillboard()->isPaused()) << "the tick resumes the figure";

    // Off screen the figure stops counting and reporting, and the tick does nothing.
    star->primitiveExitsScreen(star->statusBillboard());
    EXPECT_TRUE(star->isOnScreen()) << "only the figure counts";
    star->primitiveExitsScreen(star->motionBillboard());
    EXPECT_FALSE(star->isOnScreen());
    EXPECT_FALSE(star->motionBillboard()->updatesDelegatePerFrame());
    EXPECT_FALSE(star->motionBillboard()->updatesCurPlay());
    star->motionBillboard()->setIsPaused(true);
    star->selfRefresh();
    EXPECT_TRUE(star->motionBillboard()->isPaused());
    star->primitiveEntersScreen(star->motionBillboard());
    EXPECT_TRUE(star->isOnScreen());
    EXPECT_TRUE(star->motionBillboard()->updatesDelegatePerFrame());
    EXPECT_TRUE(star->motionBillboard()->updatesCurPlay());
}

TEST_F(CreatureViewsTest, DetailScreensLeaveOnlyWhatTheyShowVisible) {
    Ref<Citizen> citizen = loadCitizen();
    ASSERT_TRUE(citizen);
    Ref<CitizenDriveStar> star = cast<CitizenDriveStar>(citizen->associatedView());
    ASSERT_TRUE(star);
    const Ref<DriveModel> habitat = citizen->cell();
    const struct {
        const char* name;
        int32_t detailsOf;
        bool detailView, showAd, swimming, inCell;
        bool figure, icon, shadow;  // visible
    } rows[] = {
        {"board", 0, false, true, false, true, true, true, true},
        {"no ad status", 0, false, false, false, true, true, false, true},
        {"details of this one", 3, false, true, false, true, true, false, true},
        {"details of this one over a detail view", 3, true, true, false, true, true, false, true},
        {"details of another", 9, false, true, false, true, false, false, false},
        {"a detail view", 0, true, true, false, true, false, false, false},
        {"swimming", 0, false, true, true, true, true, true, false},
        {"without a cell", 0, false, true, false, false, false, false, false},
        {"details of this one without a cell", 3, false, true, false, false, false, false, false},
    };
    for (const auto& row : rows) {
        screen_->citizenDetailsId = row.detailsOf;
        screen_->detailView = row.detailView;
        star->setShowAdStatusBillboard(row.showAd);
        citizen->setSwimming(row.swimming);
        citizen->setCell(row.inCell ? habitat : Ref<DriveModel>());
        star->selfRefresh();
        EXPECT_EQ(!star->motionBillboard()->hidden(), row.figure) << row.name;
        EXPECT_EQ(!star->statusBillboard()->hidden(), row.icon) << row.name;
        EXPECT_EQ(!star->shadowBillboard()->hidden(), row.shadow) << row.name;
    }
    // The shadow stays away while swimming whatever it is told.
    citizen->setCell(habitat);
    screen_->citizenDetailsId = 0;
    screen_->detailView = false;
    citizen->setSwimming(true);
    star->setShowShadowBillboard(true);
    star->selfRefresh();
    EXPECT_TRUE(star->shadowBillboard()->hidden());
}

TEST_F(CreatureViewsTest, OrientationsOneAndTwoFlipTheCreatureAndItsShadow) {
    Ref<Citizen> citizen = loadCitizen();
    ASSERT_TRUE(citizen);
    Ref<CitizenDriveStar> star = cast<CitizenDriveStar>(citizen->associatedView());
    ASSERT_TRUE(star);
    for (int32_t orientation : {0, 1, 2, 3}) {
        citizen->setOrientation(orientation);
        star->updateOrientation();
        const bool flipped = orientation == 1 || orientation == 2;
        EXPECT_EQ(star->motionBillboard()->horizontalFlip(), flipped) << orientation;
        EXPECT_EQ(star->shadowBillboard()->horizontalFlip(), flipped) << orientation;
    }
}

TEST_F(CreatureViewsTest, TheShadowAndTheIconFollowTheGrowthStage) {
    Ref<Citizen> citizen = loadCitizen(R"("citizenStatusBillboardWidth": 0.7, "citizenStatusBillboardHeight": 0.4)");
    ASSERT_TRUE(citizen);
    ASSERT_EQ(citizen->stageForScaling(), 2) << "level 4";
    setEntry("shadowTextures",
             Dictionary::with({{"2", Dictionary::with({{"texture", "shadow2.q7i"}, {"width", 1.2}, {"height", 0.6}, {"offsetX", 0.1},
                                                       {"offsetY", 0.5}, {"offsetZ", 0.3}})}}));
    setEntry("citizenStatusBillboardOffsets", Dictionary::with({{"2", Dictionary::with({{"x", 0.25}, {"y", 1.75}, {"z", 0.5}})}}));
    citizen->setScale(2.5f);
    citizen->setPriority(10);
    Ref<CitizenDriveStar> star = cast<CitizenDriveStar>(citizen->associatedView());
    ASSERT_TRUE(star);
    BillboardPrimitive* shadow = star->shadowBillboard();
    EXPECT_EQ(shadow->currentTexture().str(), "shadow2.q7i");
    EXPECT_FLOAT_EQ(shadow->width(), 1.2f);
    EXPECT_EQ(shadow->priority(), 9);
    EXPECT_FLOAT_EQ(star->statusBillboard()->width(), 0.7f);
    EXPECT_FLOAT_EQ(star->statusBillboard()->height(), 0.4f);

    star->resetMotionBillboardScale();
    EXPECT_EQ(star->motionBillboard()->width(), 2.5f);
    EXPECT_FLOAT_EQ(star->shadowBillboardOffset().y, 0.5f * 2.5f / 5);
    EXPECT_FLOAT_EQ(star->statusBillboardStageOffset().y, 1.75f);
    star->updatePosition();
    EXPECT_FLOAT_EQ(shadow->originalOffset().x, 0.1f) << "the shadow's offset from the cell's point";
    EXPECT_FLOAT_EQ(shadow->originalOffset().z, 0.3f);
}

TEST_F(CreatureViewsTest, TheViewsStandAtTheCitizensOwnPlaceInItsCell) {
    Ref<Citizen> citizen = loadCitizen();
    ASSERT_TRUE(citizen);
    setEntry("shadowTextures", Dictionary::with({{"2", Dictionary::with({{"width", 1.0}, {"offsetX", 0.1}, {"offsetZ", 0.3}})}}));
    Ref<CitizenDriveStar> star = cast<CitizenDriveStar>(citizen->associatedView());
    ASSERT_TRUE(star);
    star->prepareShadowBillboard();
    citizen->setPosition({0.5f, 0, 1.25f});
    star->updatePosition();
    // Where each billboard is drawn: the citizen's place on the board (its cell's point
    // (2, 0, 3) plus its own position) plus the billboard's own offset.
    const struct {
        const char* name;
        BillboardPrimitive* billboard;
        float x, z;
    } rows[] = {{"shadow", star->shadowBillboard(), 2.5f + 0.1f, 4.25f + 0.3f}, {"figure", star->motionBillboard(), 2.5f + 0.65f, 4.25f + 0.65f}};
    for (const auto& row : rows) {
        const Vertex at = vertexAdd(row.billboard->worldPosition(), row.billboard->originalOffset());
        EXPECT_FLOAT_EQ(at.x, row.x) << row.name;
        EXPECT_FLOAT_EQ(at.z, row.z) << row.name;
    }
}

TEST_F(CreatureViewsTest, TheGamesAvatarFigureBySizeAndItsHeldFrames) {
    ASSERT_TRUE(ClassRegistry::classNamed("Avatar"));
    ASSERT_TRUE(loadCitizen());
    const struct {
        const char* type;
        float height;
        bool setBack;  // a cell back from the board's billboard base, else no offset given
    } rows[] = {{"boy2", 1, false}, {"girl", 1, false}, {"grandpa", 2, true}, {"", 2, true}};
    for (const auto& row : rows) {
        Ref<Avatar> avatar = cast<Avatar>(ClassRegistry::classNamed("Avatar")->createInstance());
        ASSERT_TRUE(avatar);
        avatar->setAvatarType(row.type);
        Ref<AvatarDriveStar> star = make<AvatarDriveStar>();
        star->initWithModel(avatar.get());
        auto* figure = dynamic_cast<FarmBillboardPrimitive*>(star->avatarBillboard());
        ASSERT_TRUE(figure) << "the game's board billboard";
        EXPECT_TRUE(figure->modelIsAvatar()) << "an avatar's billboard";
        EXPECT_EQ(figure->width(), 1.0f);
        EXPECT_EQ(figure->height(), row.height) << row.type;
        const Vertex offset = row.setBack ? figure->originalOffset() : figure->BillboardPrimitive::originalOffset();
        EXPECT_FLOAT_EQ(offset.x, row.setBack ? -1.0f : 0.0f) << row.type;
        EXPECT_FLOAT_EQ(offset.z, row.setBack ? -1.0f : 0.0f) << row.type;
    }

    Ref<Avatar> avatar = make<Avatar>();
    Ref<AvatarDriveStar> star = make<AvatarDriveStar>();
    star->initWithModel(avatar.get());
    for (int32_t state = 0; state <= 6; ++state) {
        avatar->setState(state);
        EXPECT_EQ(star->holdLastFrame(), state >= 3 && state <= 5) << state;
        EXPECT_EQ(star->stateRefreshModulo(), state == 3 ? 30 : 4) << state;
    }
    EXPECT_FALSE(avatar->associatedView()->isKindOfClass(AvatarDriveStarBase::staticClassInfo()))
        << "the leaf avatar names no view of its own";
}

}  // namespace
