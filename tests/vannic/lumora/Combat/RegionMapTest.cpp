// The campaign map over the game's real object graph: where the level icons stand on the
// region's curves, which badge each shows, the pulse sweep along the chain, rebuilding on
// updates, and the map page's counters and energy refill.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "base/PAL/JsonParserYajl.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIGeometry.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Shell/GameGraphFixture.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/SceneAnimation/BillboardAnimationQueue.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Combat/AnimalSelectDialogView.h"
#include "vannic/lumora/Combat/RegionMap.h"
#include "vannic/lumora/Combat/RegionMapViewController.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Shell/UserInfo.h"

namespace {

Ref<Dictionary> parse(const std::string& text) { return JsonParser::parseWithString(String(text)).as<Dictionary>(); }

std::string curve(float sx, float sy, float c1x, float c1y, float c2x, float c2y, float ex, float ey, int levels) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  R"({"startX": %g, "startY": %g, "control1X": %g, "control1Y": %g, "control2X": %g, "control2Y": %g, "endX": %g, "endY": %g, "levels": %d})",
                  sx, sy, c1x, c1y, c2x, c2y, ex, ey, levels);
    return buffer;
}

const std::string kCurveA = curve(0, 0, 3, 6, 6, -3, 9, 3, 3);
const std::string kCurveB = curve(10, 0, 10, 5, 15, 5, 15, 0, 2);

TEST(RegionMapPlacement, IconsStandEvenlyInTheCurveParameterAndOnePastTheLastEnd) {
    const Ref<Dictionary> curves = parse(R"({"1": )" + kCurveA + R"(, "2": )" + kCurveB + "}");
    const auto places = RegionMap::curvePlacement(curves.get(), 7);
    // B(t) in double from the float points, each coordinate rounded to float (python, once).
    const float expected[6][2] = {{3.0f, 2.1111111640930176f}, {6.0f, 0.8888888359069824f}, {9.0f, 3.0f},
                                  {12.5f, 3.75f},             {15.0f, 0.0f},                 {10.0f, -11.25f}};
    ASSERT_EQ(places.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(places[i]) << i;
        EXPECT_EQ(places[i]->x, expected[i][0]) << i;
        EXPECT_EQ(places[i]->y, 0.0f) << i;
        EXPECT_EQ(places[i]->z, expected[i][1]) << i;
    }
    EXPECT_FALSE(places[6]) << "past the curves a level keeps its own offset";
}

TEST(RegionMapPlacement, CurvesWithoutSlotsArePassedOverWhereverTheyStand) {
    const std::string c = curve(1, 1, 2, 2, 3, 3, 5, 1, 4);
    struct Case {
        const char* name;
        std::string curves;
        size_t placed;
    } cases[] = {
        {"first curve empty", R"({"1": )" + curve(0, 0, 0, 0, 0, 0, 0, 0, 0) + R"(, "2": )" + c + "}", 5},
        {"two empty in a row", R"({"1": )" + curve(0, 0, 0, 0, 0, 0, 0, 0, 0) + R"(, "2": )" + curve(9, 9, 9, 9, 9, 9, 9, 9, 0) +
                                   R"(, "3": )" + c + "}",
         5},
        {"a negative count", R"({"1": )" + curve(0, 0, 0, 0, 0, 0, 0, 0, -2) + R"(, "2": )" + c + "}", 5},
        {"only an empty curve", R"({"1": )" + curve(0, 0, 0, 0, 0, 0, 0, 0, 0) + "}", 0},
        {"no curves", "{}", 0},
        {"a hole in the numbering", R"({"1": "text", "2": )" + c + "}", 5},
    };
    for (const Case& k : cases) {
        const Ref<Dictionary> curves = parse(k.curves);
        ASSERT_TRUE(curves) << k.name;
        const auto places = RegionMap::curvePlacement(curves.get(), 6);
        size_t placed = 0;
        for (const auto& p : places) placed += p ? 1 : 0;
        EXPECT_EQ(placed, k.placed) << k.name;
        if (k.placed) {
            // The first level goes to the first curve with slots, at t = 1/4 (python, once).
            EXPECT_EQ(places[0]->x, 1.765625f) << k.name;
            EXPECT_EQ(places[0]->z, 1.703125f) << k.name;
        }
    }
    for (const auto& place : RegionMap::curvePlacement(nullptr, 3)) EXPECT_FALSE(place);
}

TEST(RegionMapPlacement, OnlyTheMapsOwnKeysRebuildIt) {
    for (const char* key : {"levels", "regions", "appConstants", "driveStarData", "userInfo"}) {
        EXPECT_TRUE(RegionMap::updateChangesMap(Value(Array::with({Value(String(key))})))) << key;
        Ref<Set> set = Set::mutableSet();
        set->addObject(Value(String(key)));
        EXPECT_TRUE(RegionMap::updateChangesMap(Value(set))) << key;
    }
    EXPECT_FALSE(RegionMap::updateChangesMap(Value(Array::with({Value(String("quests")), Value(String("items"))}))));
    EXPECT_FALSE(RegionMap::updateChangesMap(Value()));
}

TEST(RegionMapScreen, TimersReadMinutesAndSecondsAndTheRefillPaysEachMissingPoint) {
    EXPECT_EQ(RegionMapViewController::timerFromSeconds(125), "02:05");
    EXPECT_EQ(RegionMapViewController::timerFromSeconds(754), "12:34");
    EXPECT_EQ(RegionMapViewController::timerFromSeconds(0), "00:00");
    EXPECT_EQ(RegionMapViewController::timerFromSeconds(-1), "00:00") << "no refill under way";
    EXPECT_EQ(RegionMapViewController::timerFromSeconds(600), "10:00");
    EXPECT_EQ(InsufficientEnergyRefillDialogView::refillPrice(10, 4, 3), 18);
    EXPECT_EQ(InsufficientEnergyRefillDialogView::refillPrice(10, 10, 3), 0);
}

// Region 1 holds the chain 11 -> 12 -> 13 -> 14 (13 a reward preview, 14 a mini boss with
// an end reward); region 2 holds 20; region 3 none. The player stands at 12.
class RegionMapTest : public GameGraphTest {
protected:
    void SetUp() override {
        GameGraphTest::SetUp();
        // The shipped texts and the fight's interface files.
        namespace fs = std::filesystem;
        const fs::path bundle(bundle_.path());
        fs::copy(fs::path(APP_STRINGS_FILE).parent_path(), bundle / "en.lproj");
        for (const auto& entry : fs::directory_iterator(GAME_COMBAT_RESOURCES)) fs::copy_file(entry.path(), bundle / entry.path().filename());
        Bundle::setMainBundlePath(bundle.string());
        DriveModel::setCanRenderItemsHook([] { return true; });
        CallCenter::registerViewControllerClass(RegionMapViewController::staticClassInfo());
        load(12, R"("11": {"type": "Level", "id": 11, "regionId": 1, "parentId": 0, "childId": 12,
                        "levelView": {"type": "LevelView", "levelId": 11, "x": 1, "y": 2, "width": 2, "height": 2}},
                 "12": {"type": "Level", "id": 12, "regionId": 1, "parentId": 11, "childId": 13,
                        "levelView": {"type": "LevelView", "levelId": 12, "x": 0, "y": 0, "width": 2, "height": 2}},
                 "13": {"type": "Level", "id": 13, "regionId": 1, "parentId": 12, "childId": 14,
                        "levelView": {"type": "LevelView", "levelId": 13, "width": 2, "height": 2, "levelImageData": {"rewardItemId": 105}}},
                 "14": {"type": "Level", "id": 14, "regionId": 1, "parentId": 13, "childId": 20, "battleModifiers": {"isMiniBoss": true},
                        "levelView": {"type": "LevelView", "levelId": 14, "width": 2, "height": 2, "levelImageData": {"endRewardItemId": 17}}},
                 "20": {"type": "Level", "id": 20, "regionId": 2, "parentId": 14, "childId": 0,
                        "levelView": {"type": "LevelView", "levelId": 20, "width": 2, "height": 2}})");
    }
    void TearDown() override {
        DriveModel::setCanRenderItemsHook({});
        Bundle::setMainBundlePath("");
        GameGraphTest::TearDown();
    }
    void load(int currentLevel, const std::string& levels) {
        const std::string text = R"({"userInfo": {"type": "UserInfo", "id": 12345, "energy": 10, "maxEnergy": 10, "savedState": {"currentLevel": )" +
                                 std::to_string(currentLevel) + R"(, "currentRegionId": 1}},
            "appConstants": {"type": "AppConstants", "energyPurchaseItemId": 230},
            "driveStarData": {"levelIconCurrent": {"texture": "current.q7i", "miniBossTexture": "boss.q7i", "width": 1.2, "height": 1.2},
                              "levelIconComplete": {"texture": "complete.q7i", "width": 1, "height": 1},
                              "levelIconLocked": {"texture": "locked.q7i", "width": 1, "height": 1},
                              "levelIconLockedReward": {"texture": "lockedReward.q7i", "width": 1, "height": 1},
                              "levelIconEndReward": {"texture": "endReward.q7i", "width": 1, "height": 1},
                              "levelIconReward": {"xOffset": 1, "yOffset": -1, "width": 0.5, "height": 0.5},
                              "levelProgressBar": {"width": 2, "height": 2, "highHealthTexture": "high.q7i", "mediumHealthTexture": "medium.q7i",
                                                   "lowHealthTexture": "low.q7i", "lowHealthThreshhold": 0.32, "mediumHealthThreshhold": 0.65}},
            "items": {"105": {"type": "Item", "id": 105, "name": "Timber", "category": 22, "itemView": {"textures": ["a.q7i", "b.q7i"]}},
                      "17": {"type": "Item", "id": 17, "name": "Sprite", "category": 1, "itemView": {"animationBaseName": "sprite"}},
                      "230": {"type": "Item", "id": 230, "name": "Refill", "category": 22, "favorCost": 3}},
            "regions": {"1": {"type": "Region", "id": 1, "parentId": 0, "childId": 2, "imageData": {"background": "bg.q7i", "backgroundWidth": 30, "backgroundHeight": 20},
                              "levelPlacement": {"placementCurves": {"1": )" +
                                 kCurveA + R"(, "2": )" + kCurveB + R"(}}},
                        "2": {"type": "Region", "id": 2, "parentId": 1, "childId": 3},
                        "3": {"type": "Region", "id": 3, "parentId": 2, "childId": 0}},
            "levels": {)" + levels + "}}";
        Ref<Dictionary> data = parse(text);
        ASSERT_TRUE(data);
        GameContext::instance().update(data);
    }
    Ref<RegionMap> mapOf(int32_t region) {
        Ref<RegionMap> map = make<RegionMap>();
        map->initWithRegion(RegionBase::loadById(region));
        return map;
    }
    static String badgeTexture(RegionMap& map, int32_t level) {
        LevelIconDriveModel* icon = map.iconForLevel(level);
        LevelIconDriveStar* star = icon ? icon->levelIconDriveStar() : nullptr;
        return star && star->badge() ? star->badge()->currentTexture() : String("-");
    }
    static Ref<UserInfo> user() { return cast<UserInfo>(GameContextBase::instance().userInfo()); }

    TempDirectory bundle_;
};

TEST_F(RegionMapTest, EachLevelOfTheRegionGetsAnIconAtItsOffsetPlusItsCurvePoint) {
    Ref<RegionMap> map = mapOf(1);
    ASSERT_EQ(map->iconCount(), 4u);
    EXPECT_EQ(map->firstLevelId(), 11);
    EXPECT_EQ(map->currentPulsingLevelId(), 11);
    const Vertex first = map->iconForLevel(11)->position();
    EXPECT_EQ(first.x, 1 + 3.0f);
    EXPECT_EQ(first.z, 2 + 2.1111111640930176f);
    EXPECT_EQ(map->iconForLevel(14)->position().x, 12.5f);
    EXPECT_TRUE(map->background());
    EXPECT_FALSE(map->iconForLevel(20)) << "another region's level";
}

TEST_F(RegionMapTest, BadgesTellCompletedCurrentAndLockedLevelsApart) {
    Ref<RegionMap> map = mapOf(1);
    EXPECT_EQ(badgeTexture(*map, 11), "complete.q7i");
    EXPECT_EQ(badgeTexture(*map, 12), "current.q7i");
    EXPECT_EQ(badgeTexture(*map, 13), "lockedReward.q7i");
    EXPECT_EQ(badgeTexture(*map, 14), "endReward.q7i");
    // The current level pulses 1.2 s without end.
    LevelIconDriveStar* current = map->iconForLevel(12)->levelIconDriveStar();
    ASSERT_TRUE(current->animationQueue());
    EXPECT_EQ(current->animationQueue()->playbackMode(), BillboardAnimationQueue::kPlaybackLoop);
    EXPECT_TRUE(current->showText());
    // The reward picture is the last of the reward item's textures.
    EXPECT_EQ(map->iconForLevel(13)->levelIconDriveStar()->rewardBillboard()->currentTexture(), "b.q7i");
    // Completed levels and later ones without a reward take no tap; a preview does.
    EXPECT_FALSE(map->iconForLevel(11)->intersectsWithPoint(Point{0, 0}));
    EXPECT_FALSE(map->iconForLevel(20));
}

TEST_F(RegionMapTest, TheCurrentMiniBossShowsItsRingAndTheRingPictureFollowsTheThresholds) {
    user()->setCurrentMapLevel(14);
    Ref<RegionMap> map = mapOf(1);
    LevelIconDriveStar* boss = map->iconForLevel(14)->levelIconDriveStar();
    EXPECT_EQ(badgeTexture(*map, 14), "boss.q7i");
    ASSERT_TRUE(boss->progressBillboard());
    EXPECT_EQ(boss->progressBillboard()->progress(), 1.0f) << "no enemy yet: full health";
    EXPECT_FALSE(boss->showText());
    struct Case {
        float fraction;
        const char* texture;
    } cases[] = {{1.0f, "high.q7i"}, {0.65f, "high.q7i"}, {0.64f, "medium.q7i"}, {0.32f, "medium.q7i"}, {0.31f, "low.q7i"}, {-1, "low.q7i"}};
    for (const Case& c : cases) {
        boss->updateProgress(c.fraction);
        ASSERT_EQ(boss->progressBillboard()->layers().size(), 1u);
        EXPECT_EQ(boss->progressTexture(), c.texture) << c.fraction;
    }
    EXPECT_EQ(boss->progressBillboard()->progress(), 0.0f) << "below 0 reads 0";
}

TEST_F(RegionMapTest, TheEndRewardCreaturePlaysItsTappedAnimationOnceForAPoke) {
    Ref<RegionMap> map = mapOf(1);
    LevelIconDriveStar* star = map->iconForLevel(14)->levelIconDriveStar();
    ASSERT_TRUE(star->endRewardBillboard());
    MotionBillboardPrimitive* creature = star->endRewardBillboard();
    EXPECT_EQ(LevelIconDriveStar::endRewardBaseName("sprite", 1), "sprite_1");
    star->pokeAnimal();
    EXPECT_TRUE(star->animalPoked());
    EXPECT_NE(creature->motionFileName().str().find("sprite_1_a2"), std::string::npos) << creature->motionFileName().str();
    EXPECT_FALSE(creature->looping());
    EXPECT_EQ(creature->numberOfPlays(), 1);
    creature->setNumberOfPlays(7);
    star->pokeAnimal();
    EXPECT_EQ(creature->numberOfPlays(), 7) << "a second poke while playing does nothing";
    star->animationStopped(creature);
    EXPECT_FALSE(star->animalPoked());
    EXPECT_EQ(creature->numberOfPlays(), 0) << "back to repeating";
    EXPECT_NE(creature->motionFileName().str().find("sprite_1_a1"), std::string::npos) << creature->motionFileName().str();
}

TEST_F(RegionMapTest, TheSweepRunsFromTheFirstLevelUpToThePlayersLevel) {
    Ref<RegionMap> map = mapOf(1);
    map->startLevelPulses();
    EXPECT_TRUE(map->sweepRunning());
    map->pulseNextLevelIcon();
    EXPECT_EQ(map->currentPulsingLevelId(), 12) << "level 11 pulsed";
    EXPECT_TRUE(map->iconForLevel(11)->levelIconDriveStar()->animationQueue());
    map->pulseNextLevelIcon();
    EXPECT_FALSE(map->sweepRunning()) << "stops at the current level";
    EXPECT_EQ(map->currentPulsingLevelId(), 12);

    // A first level that is the current one stops at once.
    user()->setCurrentMapLevel(11);
    Ref<RegionMap> atFirst = mapOf(1);
    atFirst->startLevelPulses();
    atFirst->pulseNextLevelIcon();
    EXPECT_FALSE(atFirst->sweepRunning());
    EXPECT_EQ(atFirst->currentPulsingLevelId(), 11);
}

TEST_F(RegionMapTest, ASweepEndsWhenTheChainLeavesTheRegionOrRunsInACircle) {
    user()->setCurrentMapLevel(20);
    Ref<RegionMap> map = mapOf(1);
    map->startLevelPulses();
    for (int i = 0; i < 4; ++i) map->pulseNextLevelIcon();
    EXPECT_EQ(map->currentPulsingLevelId(), 20) << "the chain left the region";
    map->pulseNextLevelIcon();
    EXPECT_EQ(map->currentPulsingLevelId(), 0);
    map->pulseNextLevelIcon();
    EXPECT_FALSE(map->sweepRunning());

    // 12 and 13 lead to each other: the sweep stops after as many steps as icons.
    load(99, R"("12": {"type": "Level", "id": 12, "regionId": 3, "parentId": 13, "childId": 13},
                "13": {"type": "Level", "id": 13, "regionId": 3, "parentId": 12, "childId": 12})");
    Ref<RegionMap> circle = mapOf(3);
    circle->startLevelPulses();
    for (int i = 0; i < 10 && circle->sweepRunning(); ++i) circle->pulseNextLevelIcon();
    EXPECT_FALSE(circle->sweepRunning());
}

TEST_F(RegionMapTest, ARegionWithoutLevelsBuildsAnEmptyMapWithoutASweep) {
    Ref<RegionMap> map = mapOf(3);
    EXPECT_EQ(map->iconCount(), 0u);
    EXPECT_TRUE(map->background());
    map->startLevelPulses();
    EXPECT_FALSE(map->sweepRunning());
    EXPECT_EQ(map->firstLevelPosition().x, map->firstLevelPosition().x) << "answers without an icon";
}

TEST_F(RegionMapTest, NewLevelsRebuildTheMapWhileOtherUpdatesLeaveIt) {
    Ref<RegionMap> map = mapOf(1);
    LevelIconDriveModel* before = map->iconForLevel(11);
    GameContext::instance().update(parse(R"({"quests": {}})"));
    EXPECT_EQ(map->iconForLevel(11), before);
    GameContext::instance().update(parse(R"({"levels": {"15": {"type": "Level", "id": 15, "regionId": 1, "parentId": 14, "childId": 0,
        "levelView": {"type": "LevelView", "levelId": 15, "width": 2, "height": 2}}}})"));
    EXPECT_NE(map->iconForLevel(11), before);
    EXPECT_TRUE(map->iconForLevel(15)) << "a new level appears without a restart";
}

TEST_F(RegionMapTest, ThePageShowsTheCurrentLevelsRegionAndItsCountersAtFullEnergy) {
    auto* page = dynamic_cast<RegionMapViewController*>(CallCenter::getInstanceOfViewController(RegionMapViewController::kPageName).get());
    ASSERT_TRUE(page);
    user()->setCurrentMapLevel(20);
    user()->setDisplayEnergy(10);
    page->setupWithCell(nullptr);
    page->refresh();
    ASSERT_TRUE(page->regionMap());
    EXPECT_EQ(page->regionMap()->region()->id(), 2) << "the level's region, not the saved one";
    EXPECT_EQ(user()->currentRegionId(), 1) << "the player record stays";
    ASSERT_TRUE(page->energyButton());
    EXPECT_EQ(page->energyButton()->titleForState(UIControl::StateNormal), "10/10");
    EXPECT_FALSE(page->energyButton()->isEnabled());
    EXPECT_EQ(page->energyLabel()->text(), "");
    page->willJumpOutOfPage();
    EXPECT_FALSE(page->regionMap());
}

TEST_F(RegionMapTest, TheLevelDialogOffersThePickerOnlyOnTheCurrentLevelAndFillsItsSlotsInKeyOrder) {
    load(12, R"("12": {"type": "Level", "id": 12, "name": "12", "regionId": 1, "rewards": {"itemIds": {"105": 2, "230": 0, "17": 1, "9": 3, "8": 1, "7": 4}},
                       "levelView": {"type": "LevelView", "levelId": 12, "width": 2, "height": 2}},
                "13": {"type": "Level", "id": 13, "regionId": 1, "rewards": {"itemIds": {"105": 2}},
                       "levelView": {"type": "LevelView", "levelId": 13, "width": 2, "height": 2, "levelImageData": {"endRewardItemId": 17}}})");
    Ref<AnimalSelectDialogView> current = AnimalSelectDialogView::dialogWithCitizens({}, 12);
    ASSERT_TRUE(current->selectAnimalView());
    EXPECT_FALSE(current->selectAnimalView()->isHidden());
    EXPECT_TRUE(current->completeLevelsView()->isHidden());
    EXPECT_EQ(current->shownRewards(), (std::vector<int32_t>{105, 17, 9, 8})) << "four slots, the first four positive";
    EXPECT_TRUE(current->closeupImageView()->isHidden());

    Ref<AnimalSelectDialogView> later = AnimalSelectDialogView::dialogWithCitizens({}, 13);
    EXPECT_TRUE(later->selectAnimalView()->isHidden());
    EXPECT_FALSE(later->completeLevelsView()->isHidden());
    EXPECT_FALSE(later->closeupImageView()->isHidden()) << "an end reward shows its close-up only";
    EXPECT_TRUE(later->rewardsView()->isHidden());
    EXPECT_TRUE(later->shownRewards().empty());

    later->showBossHeaderView(true, 0.5);
    EXPECT_FALSE(later->bossBattleHeader()->isHidden());
    EXPECT_EQ(later->bossRing().endDegrees, 90);
}

TEST_F(RegionMapTest, StartingWithoutEnergyOffersTheRefillInsteadOfTheFight) {
    Ref<Citizen> creature = make<Citizen>();
    int posted = 0;
    NotificationCenter::defaultCenter().addObserver(creature.get(), [&](const Notification&) { ++posted; },
                                                    RegionMapViewController::kStartBattleNotification);
    user()->setDisplayEnergy(0);
    Ref<AnimalSelectDialogView> dialog = AnimalSelectDialogView::dialogWithCitizens({Ref<CreatureCitizen>(creature)}, 12);
    dialog->listView()->setRowSelection(0);
    dialog->tapStartBattle(nullptr);
    EXPECT_EQ(posted, 0);
    EXPECT_TRUE(dialog->startBattleButton()->isEnabled()) << "the dialog stays usable";
    user()->setDisplayEnergy(1);
    dialog->tapStartBattle(nullptr);
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(dialog->startBattleButton()->isEnabled());
    NotificationCenter::defaultCenter().removeObserver(creature.get());
}

// A fight the board will not start (here no enemy for the level, or a creature still
// resting) is told in a message; the level dialog is usable again and, once closed, hands
// the page its controls back.
TEST_F(RegionMapTest, AFightTheBoardRefusesIsToldAndLeavesTheDialogAndThePageUsable) {
    auto* page = dynamic_cast<RegionMapViewController*>(CallCenter::getInstanceOfViewController(RegionMapViewController::kPageName).get());
    ASSERT_TRUE(page);
    std::filesystem::copy_file(UI_TOOLKIT_RESOURCES "/MessageDialogView.nib", std::filesystem::path(bundle_.path()) / "MessageDialogView.nib");
    const struct {
        int32_t restingFor;
        const char* told;
    } cases[] = {{0, "This battle cannot start now. Try again later."}, {600, "Pip is not ready yet"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        Ref<Citizen> creature = make<Citizen>();
        creature->setName("Pip");
        creature->setExhaustedTime(static_cast<int32_t>(GameContextBase::instance().now()) + c.restingFor);
        page->setupWithCell(nullptr);
        page->refresh();
        page->didJumpIntoPage();
        page->showStartBattleDialogWithLevel(12);
        Ref<AnimalSelectDialogView> dialog(page->selectionView());
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(page->closeButton()->isEnabled()) << "the map waits for the dialog";
        dialog->setButtonsEnabled(false);
        NotificationCenter::defaultCenter().post(RegionMapViewController::kStartBattleNotification, Value(Ref<CreatureCitizen>(creature)));
        // The newest overlay holds the message.
        const auto& overlays = ViewUtilOverlays::instance().overlays();
        ASSERT_FALSE(overlays.empty() || overlays.back()->subviews().empty());
        auto* message = dynamic_cast<MessageDialogView*>(overlays.back()->subviews().back().get());
        ASSERT_TRUE(message && message->descriptionLabel());
        EXPECT_EQ(message->descriptionLabel()->text(), c.told);
        EXPECT_TRUE(dialog->startBattleButton()->isEnabled());
        EXPECT_TRUE(dialog->closeButton()->isEnabled());
        dialog->dismissed(nullptr);
        EXPECT_TRUE(page->closeButton()->isEnabled());
        EXPECT_FALSE(page->selectionView()) << "the page lets the closed dialog go";
        page->willJumpOutOfPage();
        page->didJumpOutOfPage();
    }
}

// The energy icon leaves the screen's top-left corner and lands on its place in the start
// view half a second later, along a curve, and stays there.
TEST_F(RegionMapTest, StartingFliesTheEnergyIconFromTheCornerToItsPlaceInHalfASecond) {
    Ref<Citizen> creature = make<Citizen>();
    user()->setDisplayEnergy(1);
    Ref<AnimalSelectDialogView> dialog = AnimalSelectDialogView::dialogWithCitizens({Ref<CreatureCitizen>(creature)}, 12);
    dialog->setFrame({272, 224, 480, 320});
    dialog->listView()->setRowSelection(0);
    UIView* icon = dialog->animatedEnergyIcon().get();
    ASSERT_TRUE(icon);
    const Size size = icon->frame().size;
    const Point target = dialog->startBattleView()->convertPointToView(dialog->hollowEnergyIcon()->center(), dialog.get());
    dialog->tapStartBattle(nullptr);
    EXPECT_FALSE(icon->isHidden());
    Ref<CAAnimation> flight = icon->layer()->animationForKey(AnimalSelectDialogView::kEnergyAnimationKey);
    ASSERT_TRUE(flight);
    EXPECT_DOUBLE_EQ(flight->duration(), 0.5);
    const auto shown = [icon] { return pointFromValue(icon->layer()->presentationValueForKeyPath("position")); };
    const Point start{-272 + size.width / 2, -224 + size.height / 2};
    EXPECT_NEAR(shown().x, start.x, 1e-6);
    EXPECT_NEAR(shown().y, start.y, 1e-6);
    auto* clock = cast<ManualClock>(Clock::current()).get();
    clock->advance(0.25);
    const Point half = shown();
    EXPECT_GT(std::hypot(half.x - start.x, half.y - start.y), 1);
    EXPECT_GT(std::hypot(half.x - target.x, half.y - target.y), 1);
    clock->advance(0.25);
    EXPECT_NEAR(shown().x, target.x, 1e-6);
    EXPECT_NEAR(shown().y, target.y, 1e-6);
    clock->advance(5);
    EXPECT_NEAR(shown().x, target.x, 1e-6) << "held at its place";
}

TEST_F(RegionMapTest, LevelOneGreetsWithTheArrowOnEntryButNotOnTheWayBackFromAStore) {
    auto* page = dynamic_cast<RegionMapViewController*>(CallCenter::getInstanceOfViewController(RegionMapViewController::kPageName).get());
    ASSERT_TRUE(page);
    user()->setCurrentMapLevel(11);
    load(1, R"("1": {"type": "Level", "id": 1, "regionId": 1, "levelView": {"type": "LevelView", "levelId": 1, "width": 2, "height": 2}})");
    page->setupWithCell(nullptr);
    page->refresh();
    page->didJumpIntoPage();
    ASSERT_TRUE(page->tutorialArrowImage());
    EXPECT_FALSE(page->tutorialArrowImage()->isHidden()) << "level 1";
    page->tutorialArrowImage()->setHidden(true);
    // A store opened from the map keeps the scene for the way back.
    page->goToFoodStore();
    EXPECT_FALSE(page->destructMapOnExit());
    page->willJumpOutOfPage();
    page->didJumpOutOfPage();
    EXPECT_TRUE(page->regionMap());
    page->refresh();
    page->didJumpIntoPage();
    EXPECT_TRUE(page->tutorialArrowImage()->isHidden()) << "not again after the store";
    EXPECT_TRUE(page->destructMapOnExit());
    page->willJumpOutOfPage();
    page->didJumpOutOfPage();
    EXPECT_FALSE(page->regionMap());
}

TEST_F(RegionMapTest, TheRefillOffersTheMissingEnergyAtTheUnitsFavorCost) {
    user()->setEnergy(4, false);
    Ref<InsufficientEnergyRefillDialogView> dialog = InsufficientEnergyRefillDialogView::view();
    EXPECT_EQ(dialog->missingEnergy(), 6);
    ASSERT_TRUE(dialog->energyAmountLabel());
    EXPECT_EQ(dialog->energyAmountLabel()->text(), "18");
    user()->setEnergy(10, true);
    dialog->updateEnergy();
    EXPECT_TRUE(dialog->refillButton()->isHidden()) << "nothing to refill at the maximum";
    EXPECT_EQ(dialog->energyTimerLabel()->text(), "");
}

}  // namespace
