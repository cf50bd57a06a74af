// The game's board, loaded from game data, makes the drive stars of its expansion objects:
// the arrow over the next block, the bar and ground of a block being built and the bobbing
// icon of a block's reward.
#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "tests/test_support/FakeBoardObjectVisuals.h"
#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Board/OnBoardExpansion.h"
#include "vannic/framework/BoardObjects/BlockExpansionRewardDriveStar.h"
#include "vannic/framework/BoardObjects/OnBoardBlockExpansionDriveStar.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"

namespace {

// Block 2 (600 x 1200 beside the board, built in an hour) is the next one; block 3 gives
// 50 coins.
const char* const kExpansions = R"("expansions": {
    "2": {"type": "Expansion", "id": 2, "boardVersion": 1, "x": 2400, "z": 0, "width": 600, "height": 1200,
          "maturity": 3600},
    "3": {"type": "Expansion", "id": 3, "boardVersion": 1, "x": 0, "z": 2400, "width": 1200, "height": 600,
          "reward": {"cash": 50}}})";

class ExpansionDriveStarsGameTest : public CreatureBoardFixture {
protected:
    void SetUp() override {
        CreatureBoardFixture::SetUp();
        SingletonSlot<BoardObjectVisuals>::install(visuals_);
        SingletonSlot<GameScreenServices>::install(screen_);
        SingletonSlot<BoardServices>::install(make<LumoraBoardServices>());
    }
    void TearDown() override {
        if (board_) board_->clearAssociatedView();
        board_ = nullptr;
        DriveModel::setCanRenderItemsHook(nullptr);
        SingletonSlot<BoardServices>::reset();
        SingletonSlot<GameScreenServices>::reset();
        SingletonSlot<BoardObjectVisuals>::reset();
        CreatureBoardFixture::TearDown();
    }

    // The game's configuration buys blocks one at a time.
    void loadBoard() {
        ConfigManager::instance().setC_USE_BLOCK_EXPANSION(true);
        board_ = load(R"("initialBoardNeighborExpansionsMap": {"1": [2]})", "", kExpansions);
        ASSERT_TRUE(board_);
        Clock::setCurrent(clock_);
        GameControllerBase::instance();  // its own answer is installed first
        DriveModel::setCanRenderItemsHook([] { return true; });
        GameContext& game = GameContext::instance();
        game.setDriveStarData(Dictionary::mutableDictionary());
        game.driveStarData()->setObject(Value(Dictionary::mutableWith({{"texture", "arrow4.q7i"}})), Value("onBoardExpansion"));
        game.driveStarData()->setObject(Value(Dictionary::mutableWith({{"texture", "arrow5.q7i"}, {"width", 2.0}})),
                                        Value("onBoardExpansion5x5"));
        game.driveStarData()->setObject(Value(Dictionary::mutableWith({{"texture", "coins.q7i"}, {"height", 1.5}})),
                                        Value("expansionReward"));
        board_->refreshOnBoardExpansions();
    }
    template <class Star>
    Ref<Star> viewOf(const Ref<Dictionary>& models, const char* key) {
        Ref<DriveModel> model = models ? models->objectForKey(key).as<DriveModel>() : Ref<DriveModel>();
        EXPECT_TRUE(model) << key;
        Ref<Star> star = model ? cast<Star>(model->associatedView()) : Ref<Star>();
        EXPECT_TRUE(star) << key;
        return star;
    }

    Ref<ManualClock> clock_ = make<ManualClock>(kNow);
    Ref<Board> board_;
    Ref<RecordingVisuals> visuals_ = make<RecordingVisuals>();
    Ref<FakeGameScreenServices> screen_ = make<FakeGameScreenServices>();
};

TEST_F(ExpansionDriveStarsGameTest, TheNextBlockShowsTheArrowOfItsWidthWhileTheScreenChoosesAnExpansion) {
    screen_->modeValue = 24;
    loadBoard();
    Ref<OnBoardBlockExpansionDriveStar> star = viewOf<OnBoardBlockExpansionDriveStar>(board_->onBoardExpansions(), "2");
    ASSERT_TRUE(star);
    BillboardPrimitive* arrow = star->existingArrowBillboard();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->currentTexture(), "arrow5.q7i") << "600 wide: the 5 x 5 view";
    EXPECT_EQ(arrow->width(), 2.0f);
    EXPECT_FALSE(arrow->hidden());
    EXPECT_EQ(arrow->localPosition().x, 20);
    EXPECT_EQ(star->existingProgressBillboard(), nullptr) << "nothing is being built";
    ASSERT_NE(star->construction3DGround(), nullptr) << "the block's ground takes the taps";
    EXPECT_EQ(star->construction3DGround()->position().x, 20);
}

TEST_F(ExpansionDriveStarsGameTest, ABlockBeingBuiltShowsItsBarAtThreeQuartersWithAQuarterOfAnHourLeft) {
    loadBoard();
    board_->addUserExpansion(UserExpansion::userExpansionWithId(2, kNow + 900));
    board_->refreshOnBoardExpansions();
    Ref<OnBoardBlockExpansionDriveStar> star = viewOf<OnBoardBlockExpansionDriveStar>(board_->onBoardExpansions(), "2");
    ASSERT_TRUE(star);
    ProgressBarBillboardPrimitive* bar = star->existingProgressBillboard();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->hidden());
    EXPECT_FLOAT_EQ(star->progress(), 0.75f);
    EXPECT_TRUE(star->existingArrowBillboard() == nullptr || star->existingArrowBillboard()->hidden());
}

TEST_F(ExpansionDriveStarsGameTest, ABlocksRewardIconBobsToItsHeightNearTick105) {
    loadBoard();
    Ref<BlockExpansionRewardDriveStarBase> star = viewOf<BlockExpansionRewardDriveStarBase>(board_->expansionRewards(), "3");
    ASSERT_TRUE(star);
    BillboardPrimitive* icon = star->existingRewardBillboard();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->currentTexture(), "coins.q7i");
    EXPECT_EQ(icon->localPosition().z, 20);
    const Ref<GameLoopTimerSelector> timer = star->timerSelector();
    ASSERT_TRUE(timer);
    EXPECT_NEAR(timer->repeatInterval(), 1.0 / 30, 1e-6);
    for (int tick = 1; tick <= 105; ++tick) {
        timer->fireIfReadyAtTime(AppDelegateBase::absoluteTimeGetCurrent());
        clock_->advance(timer->repeatInterval());
    }
    EXPECT_NEAR(icon->originalOffset().z, 1.5f, 1e-3);
}

}  // namespace
