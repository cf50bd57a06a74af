// The game screen's part in the board's land expansions: a block bought with coins (or free
// once its quest unlocked it), which ends the choosing of a block and offers its reward or its
// finishing only when bought while choosing; the page of the quest that unlocks a block; the
// finishing of the block being built; and the special creature a quest's end moves into the
// first of its habitats.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/test_support/RecordingSoundEffect.h"
#include "tests/vannic/lumora/GameScreen/GameScreenFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardDialogs/ExpansionRewardDialogView.h"
#include "vannic/framework/BoardDialogs/FertilizeBlockExpansionDialogView.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

namespace land_expansions_test {

// Each page jump as "page animation".
class LandJumps : public GameControllerServices {
public:
    std::vector<std::string> jumps;
    void jumpToPageNamed(const String& page, uint32_t animation, bool) override { jumps.push_back(page.str() + " " + std::to_string(animation)); }
};

constexpr int32_t kNow = 1'700'000'000;

// Blocks right of the board: 2 with a reward and 600 s to build, 3 built at once with a
// reward, 4 with neither, 5 too dear; 6 is locked by quest 9601, which is not done.
const char* const kExpansions = R"("expansions": {
    "2": {"type": "Expansion", "id": 2, "boardVersion": 1, "x": 2400, "z": 0, "width": 600, "height": 1200, "cost": 100,
          "maturity": 600, "reward": {"cash": 10}},
    "3": {"type": "Expansion", "id": 3, "boardVersion": 1, "x": 2400, "z": 0, "width": 600, "height": 1200, "reward": {"exp": 5}},
    "4": {"type": "Expansion", "id": 4, "boardVersion": 1, "x": 2400, "z": 0, "width": 600, "height": 1200},
    "5": {"type": "Expansion", "id": 5, "boardVersion": 1, "x": 2400, "z": 0, "width": 600, "height": 1200, "cost": 999999},
    "6": {"type": "Expansion", "id": 6, "boardVersion": 1, "x": 2400, "z": 0, "width": 600, "height": 1200, "flags": 8}})";

// 9001 a plain habitat, 3057 the special creature's habitat and 4061 that habitat with the
// creature in it, whose steps begin at state 2 and keep to it; 2090 the special creature.
const char* const kItems =
    R"("9001": {"type": "Item", "id": 9001, "name": "Den", "category": 4, "population": 2, "width": 120, "height": 120},
       "3057": {"type": "Item", "id": 3057, "name": "Peak", "category": 4, "population": 1, "width": 120, "height": 120},
       "4061": {"type": "Item", "id": 4061, "name": "Peak", "category": 4, "population": 1, "width": 120, "height": 120,
                "info": {"customActions": {"2": {"animation": "idle", "nextAnimations": {"2": 1}}}}},
       "2090": {"type": "Item", "id": 2090, "name": "Giant", "category": 1, "flags": 8, "creature": {}})";

class LandExpansionsTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        clock_->set(kNow);
        for (const char* nib : {"ExpansionRewardDialogView.nib", "FertilizeBlockExpansionDialogView.nib"})
            std::filesystem::copy_file(std::filesystem::path(BOARD_DIALOG_RESOURCES) / nib, bundle_ / ("res/" + std::string(nib)));
        SingletonSlot<GameControllerServices>::install(jumps_);
        SingletonSlot<GameScreenServices>::install(make<LumoraGameScreenServices>());
        SingletonSlot<SoundEffect>::install(sounds_);
        ConfigManager::instance().setC_USE_BLOCK_EXPANSION(true);
    }
    void TearDown() override {
        SingletonSlot<SoundEffect>::reset();
        GameScreenTest::TearDown();
    }
    // The player's board of 2400 units a side with the cells given, 500 coins and the quest
    // that unlocks block 6.
    void loadBoard(const std::string& cells = "", const std::string& boughtExpansions = "") {
        load(questJson(9601, R"("rewardUnlockExpansionId": 6)", taskJson(9601, 1, 5, 3)), R"("cash": 500)",
             R"("userCitizenEnabled": true, "initialBoardNeighborExpansionsMap": {"1": [2, 3, 4, 5, 6]},
                "soundEffectNames": {"buyExpansion": "till"})",
             kItems,
             std::string(kExpansions) + R"(, "board": {"type": "Board", "width": 2400, "height": 2400, "serializedCells": ")" + cells +
                 R"(", "serializedUserExpansions": ")" + boughtExpansions + "\"}");
        dropEvents();
    }
    Ref<GameViewController> screen() { return cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController")); }
    static size_t overlaysOfClass(const char* className) {
        size_t count = 0;
        for (const Ref<UIView>& wrapper : ViewUtilOverlays::instance().overlays()) {
            if (wrapper->isKindOfClassNamed(className)) ++count;
            for (const Ref<UIView>& view : wrapper->subviews())
                if (view->isKindOfClassNamed(className)) ++count;
        }
        return count;
    }
    static Ref<CreatureCell> cell(int32_t id) {
        for (const Ref<CellBase>& each : BoardBase::ownBoard()->cells())
            if (each->cellId() == id) return cast<CreatureCell>(each);
        return {};
    }

    Ref<LandJumps> jumps_ = make<LandJumps>();
    Ref<RecordingSoundEffect> sounds_ = make<RecordingSoundEffect>();
};

// While choosing (mode 24) a purchase ends the choice and offers the reward (its finishing to
// follow) or, without a reward, the finishing of a block that takes time; bought from the
// board's own sign or by its quest (any other mode) it only buys. A refused purchase does
// nothing at all.
TEST_F(LandExpansionsTest, ABlockBoughtWhileChoosingEndsTheChoiceAndOffersWhatFollows) {
    struct Case {
        int64_t block;
        int32_t mode;
        bool bought;
        const char* dialog;  // the overlay offered, or nullptr
    } cases[] = {
        {2, 24, true, "ExpansionRewardDialogView"},
        {3, 24, true, "ExpansionRewardDialogView"},
        {4, 24, true, nullptr},
        {2, 0, true, nullptr},
        {3, 0, true, nullptr},
        {5, 24, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.block << " in mode " << c.mode);
        loadBoard();
        ViewUtilOverlays::resetInstance();
        sounds_ = make<RecordingSoundEffect>();  // a fresh one: no gap since the last case's sound
        SingletonSlot<SoundEffect>::install(sounds_);
        Ref<GameViewController> game = screen();
        game->setMode(c.mode);
        game->addExpansion(c.block);
        EXPECT_EQ(static_cast<bool>(BoardBase::ownBoard()->userExpansion(c.block)), c.bought);
        const std::vector<std::string> sent = events();
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& e) { return e.rfind("ae,", 0) == 0; }), c.bought ? 1 : 0)
            << testing::PrintToString(sent);
        EXPECT_EQ(sounds_->played, c.bought ? std::vector<std::string>{"till"} : std::vector<std::string>{});
        EXPECT_EQ(game->mode(), c.bought ? 0 : c.mode) << "the choice ends only with a purchase";
        for (const char* dialog : {"ExpansionRewardDialogView", "FertilizeBlockExpansionDialogView"})
            EXPECT_EQ(overlaysOfClass(dialog), c.dialog && std::string(c.dialog) == dialog ? 1u : 0u) << dialog;
        if (auto* reward = dynamic_cast<ExpansionRewardDialogView*>(ViewUtilOverlays::overlayOfClass("ExpansionRewardDialogView")))
            EXPECT_EQ(reward->needShowInstantCompleteDialog(), c.block == 2) << "only a block that takes time is finished after";
    }
}

// The reward dialog of a block that takes time hands over to its finishing when it closes.
TEST_F(LandExpansionsTest, TheRewardOfABlockThatTakesTimeLeadsToItsFinishing) {
    loadBoard();
    Ref<GameViewController> game = screen();
    game->setMode(24);
    game->addExpansion(2);
    auto* reward = dynamic_cast<ExpansionRewardDialogView*>(ViewUtilOverlays::overlayOfClass("ExpansionRewardDialogView"));
    ASSERT_TRUE(reward);
    reward->dismissed(reward);
    auto* finish = dynamic_cast<FertilizeBlockExpansionDialogView*>(ViewUtilOverlays::overlayOfClass("FertilizeBlockExpansionDialogView"));
    ASSERT_TRUE(finish);
    EXPECT_FALSE(finish->isForPendingExpansion());
}

// The quest page opens on the quest that unlocks a block; the block being built offers its
// finishing as the pending expansion; the land dialog opens and nothing is bought unasked.
TEST_F(LandExpansionsTest, TheQuestPageTheFinishingAndTheLandDialogsAnswers) {
    loadBoard("", "2," + std::to_string(kNow + 300) + ",1");
    Ref<GameViewController> game = screen();
    game->showBlockExpansionQuestView(quest(9601));
    EXPECT_EQ(partPage()->quest(), Ref<QuestBase>(quest(9601)));
    EXPECT_EQ(jumps_->jumps, std::vector<std::string>{"QuestPartViewController 1"});

    Ref<UserExpansion> underWay = BoardBase::ownBoard()->userExpansion(2);
    ASSERT_TRUE(underWay);
    ASSERT_FALSE(underWay->isComplete());
    game->showOnBoardBlockExpansionCompleteDialog(underWay);
    auto* finish = dynamic_cast<FertilizeBlockExpansionDialogView*>(ViewUtilOverlays::overlayOfClass("FertilizeBlockExpansionDialogView"));
    ASSERT_TRUE(finish);
    EXPECT_TRUE(finish->isForPendingExpansion());
    EXPECT_EQ(finish->expansionId(), 2);

    EXPECT_TRUE(game->shouldShowExpansionDialogView(2));
    EXPECT_FALSE(game->shouldAddLandBlockExpansionWithNoDialog(2));
}

// The first special habitat takes the creature, which lives there by the habitat's steps; a
// second stays empty, and a board without one is left as it is.
TEST_F(LandExpansionsTest, TheSpecialCreatureMovesIntoTheFirstOfItsHabitatsOnly) {
    loadBoard("1#0,0,9001,0;2#240,0,3057,0;3#480,0,3057,0");
    Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::ownBoard());
    ASSERT_TRUE(board);
    const int32_t newId = board->nextAvailableCitizenId();
    screen()->finishGMDQuest();
    Ref<CreatureCitizen> creature = cast<CreatureCitizen>(board->findCitizen(newId));
    ASSERT_TRUE(creature);
    EXPECT_EQ(creature->itemId(), 2090);
    EXPECT_EQ(creature->location(), 4061);
    EXPECT_EQ(creature->homeCellId(), 2);
    EXPECT_EQ(creature->customState(), 2) << "the habitat's steps, from state 2";
    EXPECT_EQ(cell(2)->itemId(), 4061);
    ASSERT_TRUE(cell(2)->citizens());
    EXPECT_EQ(cell(2)->citizens()->count(), 1u);
    EXPECT_EQ(cell(3)->itemId(), 3057);
    EXPECT_EQ(cell(3)->citizens() ? cell(3)->citizens()->count() : 0u, 0u);
    EXPECT_EQ(cell(1)->citizens() ? cell(1)->citizens()->count() : 0u, 0u);

    loadBoard("1#0,0,9001,0");
    board = cast<CreatureBoard>(BoardBase::ownBoard());
    const int32_t unused = board->nextAvailableCitizenId();
    screen()->finishGMDQuest();
    EXPECT_FALSE(board->findCitizen(unused));
    EXPECT_EQ(cell(1)->itemId(), 9001);
}

}  // namespace land_expansions_test
