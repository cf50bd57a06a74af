// The fight's pages over the game's real object graph: the creature picker's rules and
// selection, the combat page's bars, buttons and battle texts, the battle plan's tournament
// bar and countdown, and the result dialogs' reward slots, descriptions, tips and boss ring.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/PAL/JsonParserYajl.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "tests/test_support/RecordingSoundEffect.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Shell/GameGraphFixture.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/Q7ScalingView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Combat/AnimalSelectDialogView.h"
#include "vannic/lumora/Combat/CombatResultDialogs.h"
#include "vannic/lumora/Combat/CombatViewController.h"
#include "vannic/lumora/Combat/CreatureBattlePlanViewController.h"
#include "vannic/lumora/Combat/CreatureSelectListView.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

// An ultimate attack costs 500 gems, which the player does not have. Cells by item: 5001 an arena, 5002 a storage cave, 5003 a hospital; the habitat 3001 at
// cell 1. Citizen 3 is at home, 4 is away in cell 2, 5 is stored.
constexpr const char* kWorld = R"({"userInfo": {"type": "UserInfo", "id": 12345, "cash": 1000},
    "appConstants": {"type": "AppConstants", "numberOfFeedingPerLevel": 4, "fightPercentageMultiplicand": 100,
        "typeToSubcategoryMap": {"fire": 1, "water": 2, "earth": 3}, "subcategoryToTypeMap": {"1": "fire", "2": "water", "3": "earth"},
        "fightingColorToParticlePrefixMap": {"fire": "flame"}, "tournamentEndTime": 100000, "userCitizenEnabled": true,
        "ultimateAttackCosts": {"tutorial": {"favor": 500}, "normal": {"favor": 500}}},
    "items": {"2001": {"type": "Item", "id": 2001, "category": 1, "types": ["fire"], "creature": {"breedingRarity": "common"}},
              "2002": {"type": "Item", "id": 2002, "category": 1, "types": ["water", "earth", "fire"], "creature": {"breedingRarity": "rare"}},
              "3001": {"type": "Item", "id": 3001, "category": 3, "subcategory": 4, "info": {"isHabitat": 1}},
              "5001": {"type": "Item", "id": 5001, "category": 3, "info": {"isArena": 1}},
              "5002": {"type": "Item", "id": 5002, "category": 3, "subcategory": 11},
              "5003": {"type": "Item", "id": 5003, "category": 3, "subcategory": 9, "boardVersion": 1, "info": {"isHospital": 1}},
              "105": {"type": "Item", "id": 105, "name": "Timber", "category": 22, "flags": 8},
              "230": {"type": "Item", "id": 230, "name": "Nothing", "category": 22},
              "17": {"type": "Item", "id": 17, "name": "Sprite", "category": 1, "info": {"info": "A small friend."}}},
    "board": {"type": "Board", "boardVersion": 1, "width": 2400, "height": 2400,
              "serializedCells": "1#0,0,3001,1,0;2#240,360,5001,0;3#480,360,5002,0;4#720,360,5003,0",
              "serializedCitizens": "[{'id':3,'itemId':2001,'experience':8,'homeCellId':1,'currentCellId':1},{'id':4,'itemId':2002,'experience':8,'homeCellId':1,'currentCellId':2}]",
              "serializedEnemyCitizens": "[{'id':12,'itemId':2002,'experience':8}]"}})";

// The world's text with `what` put right after the first `after`.
void insertAfter(std::string& text, const std::string& after, const std::string& what) {
    text.insert(text.find(after) + after.size(), what);
}

class CombatScreensTest : public GameGraphTest {
protected:
    void SetUp() override {
        GameGraphTest::SetUp();
        // The shipped texts.
        Bundle::setMainBundlePath(std::filesystem::path(APP_STRINGS_FILE).parent_path().parent_path().string());
        Ref<Dictionary> data = JsonParser::parseWithString(kWorld).as<Dictionary>();
        ASSERT_TRUE(data);
        GameContext::instance().update(data);
        board_ = cast<Board>(BoardBase::ownBoard());
        ASSERT_TRUE(board_);
    }
    void TearDown() override {
        Bundle::setMainBundlePath("");
        GameGraphTest::TearDown();
    }
    Ref<Citizen> citizen(int32_t id) const { return cast<Citizen>(board_->findCitizen(id)); }
    Ref<CreatureCell> cellOf(int32_t itemId) const {
        for (const Ref<CellBase>& cell : board_->cells())
            if (cell->itemId() == itemId) return cast<CreatureCell>(cell);
        return {};
    }
    Ref<Citizen> enemy() const { return board_->enemyCitizens()->objectAtIndex(0).as<Citizen>(); }

    Ref<Board> board_;
};

// What the picker told its owner.
class RecordingPickerOwner : public CreatureSelectListViewDelegate {
public:
    std::vector<std::string> calls;
    void didSelectRow() override { calls.push_back("select"); }
    void didDeselectRow() override { calls.push_back("deselect"); }
};

TEST(CombatPageFigures, HealthBarFillsAreWholePointsOfTheTrackAndTheirColourFollowsTheFraction) {
    struct Case {
        double fraction, track, width;
        const char* image;
    } cases[] = {{0.004, 200, 0, "progress_bar_fill_red"},    {0.005, 200, 1, "progress_bar_fill_red"},
                 {0.3199, 200, 63, "progress_bar_fill_red"},  {0.32, 200, 64, "progress_bar_fill_yellow"},
                 {0.6499, 200, 129, "progress_bar_fill_yellow"}, {0.65, 200, 130, "progress_bar_fill_green"},
                 {1, 250, 250, "progress_bar_fill_green"},    {0, 250, 0, "progress_bar_fill_red"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CreatureCombatViewController::healthBarFillWidth(c.fraction, c.track), c.width) << c.fraction;
        EXPECT_STREQ(CreatureCombatViewController::imageNameForHealthBarFillWithHitPoints(c.fraction), c.image) << c.fraction;
    }
    // The enemy's fill keeps the track's right edge; an empty one sits at it.
    const Rect track{{684, 70}, {250, 18}};
    const Rect half = CreatureCombatViewController::enemyFillFrame(track, 125);
    EXPECT_EQ(half.origin.x + half.size.width, 934);
    EXPECT_EQ(half.origin.y, 70);
    EXPECT_EQ(CreatureCombatViewController::enemyFillFrame(track, 0).origin.x, 934);
    EXPECT_EQ(CreatureCombatViewController::enemyFillFrame(track, 400).origin.x, 684) << "never left of the track";
}

TEST(CombatPageFigures, TheTournamentBarIsNeverUnderSevenPointsAtTheScaleAndIgnoresARoundPastTheEnd) {
    EXPECT_EQ(CreatureBattlePlanViewController::tournamentFillWidth(0, 5, 20, 1), 7);
    EXPECT_EQ(CreatureBattlePlanViewController::tournamentFillWidth(0, 5, 20, 2), 14);
    EXPECT_EQ(CreatureBattlePlanViewController::tournamentFillWidth(1, 5, 20, 1), 8);
    EXPECT_EQ(CreatureBattlePlanViewController::tournamentFillWidth(4, 5, 400, 2), 400);
    EXPECT_LT(CreatureBattlePlanViewController::tournamentFillWidth(5, 5, 400, 1), 0);
    EXPECT_LT(CreatureBattlePlanViewController::tournamentFillWidth(0, 0, 400, 1), 0);
}

TEST(CombatPageFigures, TheBossRingRunsClockwiseFromTheTopByTheFraction) {
    struct Case {
        double fraction, end;
        const char* image;
    } cases[] = {{0.4, 54, "boss_progress_bar_yellow.png"}, {0.5, 90, "boss_progress_bar_yellow.png"},
                 {0.2, -18, "boss_progress_bar_red.png"},   {0.65, 144, "boss_progress_bar_green.png"},
                 {0, -90, "boss_progress_bar_red.png"}};
    for (const Case& c : cases) {
        const BossHealthRing ring = BossHealthRing::forFraction(c.fraction);
        EXPECT_DOUBLE_EQ(ring.startDegrees, -90);
        EXPECT_NEAR(ring.endDegrees, c.end, 1e-9) << c.fraction;
        EXPECT_STREQ(ring.image, c.image) << c.fraction;
    }
    // The level dialog's boss at half health: its bar cropped clockwise from the top to the bottom.
    Ref<AnimalSelectDialogView> level = make<AnimalSelectDialogView>();
    level->setBossHealthBar(make<Q7RadiallyCroppedImageView>());
    level->showBossHeaderView(true, 0.5);
    EXPECT_FLOAT_EQ(level->bossHealthBar()->startAngle(), -90);
    EXPECT_FLOAT_EQ(level->bossHealthBar()->endAngle(), 90);
    EXPECT_TRUE(level->bossHealthBar()->clockwise());
}

TEST_F(CombatScreensTest, ThePickerGreysOutCreaturesAwayExceptStoredOnesForTheStorageCave) {
    Ref<CreatureSelectListView> arena = make<CreatureSelectListView>();
    arena->initWithCellItem(ItemBase::loadById(5001));
    EXPECT_FALSE(arena->isDisabled(*citizen(3))) << "at home";
    EXPECT_TRUE(arena->isDisabled(*citizen(4))) << "away at the arena";

    // Stored: away from every habitat, yet the storage cave takes it.
    Ref<Citizen> stored = citizen(4);
    board_->storedCitizens()->setObject(Value(stored), Value(String("4")));
    Ref<CreatureSelectListView> cave = make<CreatureSelectListView>();
    cave->initWithCellItem(ItemBase::loadById(5002));
    EXPECT_FALSE(cave->isDisabled(*stored));
    EXPECT_TRUE(arena->isDisabled(*stored));
}

TEST_F(CombatScreensTest, ThePickerSelectsDeselectsAndReselectsOneRowAndIgnoresDisabledOnes) {
    Ref<CreatureSelectListView> list = make<CreatureSelectListView>();
    list->initWithCellItem(ItemBase::loadById(5001));
    list->setCitizenArray({citizen(3), citizen(4)});
    RecordingPickerOwner owner;
    list->setDelegate(&owner);
    Ref<UITableView> table = make<UITableView>();
    EXPECT_FALSE(list->currentSelectedCitizen());

    list->tableViewDidSelectRowAtIndexPath(*table, {0, 1});  // away: ignored
    EXPECT_EQ(list->selectedCreatureRow(), -1);
    list->tableViewDidSelectRowAtIndexPath(*table, {0, 0});
    ASSERT_TRUE(list->currentSelectedCitizen());
    EXPECT_EQ(list->currentSelectedCitizen()->citizenId(), 3);
    EXPECT_EQ(list->currentSelectedCitizen().get(), board_->findCitizen(3).get()) << "the board's live citizen";
    list->tableViewDidSelectRowAtIndexPath(*table, {0, 0});
    EXPECT_EQ(list->selectedCreatureRow(), -1);
    list->tableViewDidSelectRowAtIndexPath(*table, {0, 0});
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"select", "deselect", "select"}));
    EXPECT_EQ(CreatureSelectListView::rowHeight(), 60 * std::max(1.0f, ConfigManager::instance().C_SCALING_FACTOR()));
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(*table, 0), 2);
}

TEST_F(CombatScreensTest, AttackButtonsFollowTheCreaturesElementsUpToTwo) {
    struct Case {
        int32_t citizenId;
        bool secondShown;
        long firstTag, secondTag;
    } cases[] = {{3, false, 1, 0}, {4, true, 2, 3}};
    for (const Case& c : cases) {
        Ref<CombatViewController> page = make<CombatViewController>();
        page->setAttackButton1(make<UIButton>());
        page->setAttackButton2(make<UIButton>());
        page->attackButton2()->setTag(0);
        page->attackButton2()->setHidden(true);
        page->setupWithCitizen(citizen(c.citizenId).get(), enemy().get(), cellOf(5001).get());
        page->updateAttackButtons();
        EXPECT_FALSE(page->attackButton1()->isHidden());
        EXPECT_EQ(page->attackButton1()->tag(), c.firstTag);
        EXPECT_EQ(page->attackButton2()->isHidden(), !c.secondShown) << c.citizenId;
        if (c.secondShown) EXPECT_EQ(page->attackButton2()->tag(), c.secondTag);
        page->model()->fightWillEnd();
    }
}

TEST_F(CombatScreensTest, BattleTextsTakeTheirKeyAndColoursAndAnUnknownOneLeavesTheLabel) {
    Ref<CombatViewController> page = make<CombatViewController>();
    page->setBattleTextLabel(make<Q7HeaderLabel>());
    page->battleTextLabel()->setText("before");
    EXPECT_FALSE(page->setupBattleText("feeble"));
    EXPECT_EQ(page->battleTextLabel()->text(), "before");
    ASSERT_TRUE(page->setupBattleText("critical"));
    EXPECT_EQ(page->battleTextLabel()->text(), "Critical hit!");
    const Ref<UIColor> start = page->battleTextLabel()->gradientStartColor();
    ASSERT_TRUE(start);
    EXPECT_EQ(std::lround(start->red() * 255), 253);
    EXPECT_EQ(std::lround(start->green() * 255), 187);
    EXPECT_EQ(std::lround(start->blue() * 255), 188);
    const Ref<UIColor>& stroke = page->battleTextLabel()->strokeColor();
    ASSERT_TRUE(stroke);
    EXPECT_EQ(std::lround(stroke->red() * 255), 76);
    EXPECT_EQ(std::lround(stroke->blue() * 255), 1);
}

// The win dialog's four outlets of a kind ("reward%dView": reward1View to reward4View), as
// its interface file connects them.
void connectSlots(CreatureCombatResultWinDialogView& dialog, std::initializer_list<std::pair<const char*, Ref<Array>>> kinds) {
    for (const auto& [name, views] : kinds)
        for (size_t i = 0; i < views->count(); ++i)
            ASSERT_TRUE(setValueForKey(dialog, views->objectAtIndex(i), format(name, static_cast<int>(i + 1)).view())) << name;
}

TEST_F(CombatScreensTest, WinRewardsFillSlotsInKeyOrderSkipNothingAndDescriptionsToggle) {
    Ref<CreatureCombatResultWinDialogView> dialog = make<CreatureCombatResultWinDialogView>();
    Ref<Array> views = Array::mutableArray(), images = Array::mutableArray(), counts = Array::mutableArray(),
               descriptions = Array::mutableArray(), names = Array::mutableArray(), usages = Array::mutableArray();
    for (int i = 0; i < 4; ++i) {
        views->addObject(Value(make<UIView>()));
        images->addObject(Value(make<Q7ImageView>()));
        counts->addObject(Value(make<UILabel>()));
        descriptions->addObject(Value(make<UIView>()));
        names->addObject(Value(make<UILabel>()));
        usages->addObject(Value(make<UILabel>()));
    }
    connectSlots(*dialog, {{"reward%dView", views}, {"reward%dImage", images}, {"reward%dCount", counts}, {"rewardDescView%d", descriptions},
                           {"rewardDescNameLabel%d", names}, {"rewardDescUsageLabel%d", usages}});
    dialog->setViewStorageButton(make<UIButton>());
    // The slots' backgrounds turn once in 10 s; an earlier spin gives way to the new one.
    Ref<UIView> spinning = make<UIView>(), still = make<UIView>();
    Ref<CABasicAnimation> earlier = CABasicAnimation::animationWithKeyPath("transform.rotation");
    earlier->setDuration(3);
    spinning->layer()->addAnimation(earlier.get(), "spin");
    dialog->setGameRewardsBGs(Array::with({Value(spinning), Value(still)}));
    dialog->setupRewardViewsAndRewardItemIds(JsonParser::parseWithString(R"({"105": 2, "230": 0, "17": 1})").as<Dictionary>());
    for (const Ref<UIView>& background : {spinning, still}) {
        auto spin = cast<CABasicAnimation>(background->layer()->animationForKey("spin"));
        ASSERT_TRUE(spin);
        EXPECT_EQ(spin->keyPath(), "transform.rotation");
        EXPECT_DOUBLE_EQ(spin->toValue().doubleValue(), 2 * M_PI);
        EXPECT_DOUBLE_EQ(spin->duration(), 10);
    }
    dialog->setupRewardDescViews();
    auto label = [](const Ref<Array>& array, size_t i) { return array->objectAtIndex(i).ptr<UILabel>()->text(); };
    auto hidden = [](const Ref<Array>& array, size_t i) { return array->objectAtIndex(i).ptr<UIView>()->isHidden(); };
    EXPECT_EQ(label(counts, 0), "x2");
    EXPECT_EQ(label(counts, 1), "x1");
    EXPECT_FALSE(hidden(views, 1));
    EXPECT_TRUE(hidden(views, 2));
    EXPECT_TRUE(hidden(views, 3));
    EXPECT_FALSE(dialog->viewStorageButton()->isHidden()) << "timber is storable";
    EXPECT_EQ(label(names, 2), "Sprite");
    EXPECT_EQ(label(usages, 2), "A small friend.");

    Ref<UIButton> slot = make<UIButton>();
    slot->setTag(1);
    dialog->viewRewardDetails(slot.get());
    EXPECT_FALSE(hidden(descriptions, 1));
    dialog->viewRewardDetails(slot.get());
    EXPECT_TRUE(hidden(descriptions, 1)) << "a second tap closes it";
    EXPECT_EQ(dialog->lastTouchedRewardIndex(), -1);
    slot->setTag(4);
    dialog->viewRewardDetails(slot.get());
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(hidden(descriptions, i)) << "out of bounds shows nothing";
}

TEST_F(CombatScreensTest, NoRewardsHideEverySlotAndNoTipsShowNoTip) {
    Ref<CreatureCombatResultWinDialogView> win = make<CreatureCombatResultWinDialogView>();
    Ref<Array> views = Array::mutableArray();
    for (int i = 0; i < 4; ++i) views->addObject(Value(make<UIView>()));
    connectSlots(*win, {{"reward%dView", views}});
    win->setupRewardViewsAndRewardItemIds(Dictionary::mutableDictionary());
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(views->objectAtIndex(i).ptr<UIView>()->isHidden());
    Ref<UIButton> slot = make<UIButton>();
    win->viewRewardDetails(slot.get());
    EXPECT_EQ(win->lastTouchedRewardIndex(), -1);

    Ref<CreatureCombatResultLoseDialogView> lose = make<CreatureCombatResultLoseDialogView>();
    lose->setTipLabel(make<UILabel>());
    lose->tipLabel()->setText("stale");
    lose->initializeTipText();
    EXPECT_TRUE(lose->tipLabel()->text().isEmpty());
}

// The player stands at the campaign's first level, the battle tutorial, and fights at a
// plain arena: the element's button alone while the enemy is unhurt, then the ultimate alone
// with its step half a second later; the ultimate's button sits at the right edge, so the
// arrow turns to its left.
TEST_F(CombatScreensTest, ATutorialFightOffersTheElementThenTheUltimateWithTheArrowBesideEach) {
    std::string text = kWorld;
    insertAfter(text, R"("type": "AppConstants",)", R"( "battleTutorialMessages": {"elementAttack": "Tap your element", "ultimateAttack": "Now the ultimate"},)");
    insertAfter(text, R"("type": "UserInfo",)", R"( "savedState": {"currentLevel": 1},)");
    insertAfter(text, "{", R"("levels": {"1": {"type": "Level", "id": 1, "regionId": 1, "battleModifiers": {"isTutorial": true}}}, )");
    GameContext::instance().update(JsonParser::parseWithString(text).as<Dictionary>());
    board_ = cast<Board>(BoardBase::ownBoard());

    Ref<CombatViewController> page = make<CombatViewController>();
    Ref<UIView> tutorial = make<UIView>();
    tutorial->setFrame({0, 0, 1024, 768});
    page->setTutorialView(tutorial);
    page->setTutorialLabel(make<UILabel>());
    Ref<UIImageView> arrow = make<UIImageView>();
    arrow->setFrame({0, 0, 60, 60});
    page->setTutorialArrow(arrow);
    page->setScalingView(make<Q7ScalingView>());
    page->scalingView()->setHasQ7ScalingViewLayoutComplete(true);
    Ref<UIButton> element = make<UIButton>(), second = make<UIButton>(), ultimate = make<UIButton>();
    element->setFrame({300, 650, 150, 100});
    ultimate->setFrame({900, 650, 100, 100});
    for (const Ref<UIButton>& button : {element, second, ultimate}) tutorial->addSubview(button.get());
    page->setAttackButton1(element);
    page->setAttackButton2(second);
    page->setUltimateButton(ultimate);
    Ref<Citizen> foe = enemy();
    page->setupWithCitizen(citizen(3).get(), foe.get(), cellOf(5001).get());

    foe->setHitPoints(foe->getMaxHP());
    page->updateControlsForTutorial();
    EXPECT_TRUE(element->isEnabled());
    EXPECT_FALSE(second->isEnabled());
    EXPECT_FALSE(ultimate->isEnabled());
    EXPECT_EQ(page->tutorialLabel()->text(), "Tap your element");
    // Right of the button: its centre 375 moved by half its width and half the arrow's.
    EXPECT_DOUBLE_EQ(arrow->center().x, 375 + 75 + 30);

    foe->setHitPoints(foe->getMaxHP() - 1);
    page->updateControlsForTutorial();
    EXPECT_FALSE(element->isEnabled());
    EXPECT_TRUE(ultimate->isEnabled());
    EXPECT_EQ(page->tutorialLabel()->text(), "Tap your element") << "the ultimate's step waits half a second";
    cast<ManualClock>(Clock::current())->advance(0.5);
    RunLoop::main().runUntilDate(Clock::current()->now());
    EXPECT_EQ(page->tutorialLabel()->text(), "Now the ultimate");
    // 950 + 50 + 30 would end past the view's 1024: left of the button instead.
    EXPECT_DOUBLE_EQ(arrow->center().x, 950 - 50 - 30);
    page->model()->fightWillEnd();
}

// A creature that reports itself exhausted (the game's never do).
class TiredCitizen : public Citizen {
public:
    bool tired = false;
    bool isExhausted() const override { return tired; }
};

TEST_F(CombatScreensTest, TheLoseDialogsHospitalButtonSaysWhatTheHospitalCanDo) {
    namespace fs = std::filesystem;
    TempDirectory bundleDir;
    const fs::path bundle(bundleDir.path());
    fs::copy(fs::path(APP_STRINGS_FILE).parent_path(), bundle / "en.lproj");
    for (const char* nib : {"MessageDialogView.nib", "MessageFailureDialogView.nib"})
        fs::copy_file(fs::path(UI_TOOLKIT_RESOURCES) / nib, bundle / nib);
    Bundle::setMainBundlePath(bundle.string());
    struct Case {
        const char* name;
        bool hospital, building, tired, occupied;
        const char* message;  // nullptr: no message
        const char* selector;
        const char* action;
    } cases[] = {
        {"no hospital", false, false, false, false, "Build a hospital to heal Ember.", "", "showMarket:3,9,i,5003"},
        {"being built", true, true, true, false, "Your hospital is still being built.", "selectAndSpeedUpBuilding:", ""},
        {"tired, hospital free", true, false, true, false, nullptr, "", ""},
        {"tired, hospital busy", true, false, true, true, "Your hospital is busy; Ember has to wait.", "selectCellAndFocus:", ""},
        {"not tired", true, false, false, false, "Ember still has strength to fight and needs no healing.", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<CreatureCell> hospital = cellOf(5003);
        ASSERT_TRUE(hospital);
        if (!c.hospital) board_->removeCell(hospital.get());
        hospital->setStartTime(c.building ? 2000000000 : 0);
        hospital->setSecondaryItemId(c.occupied ? 2001 : 0);
        Ref<TiredCitizen> creature = make<TiredCitizen>();
        creature->setCitizenId(3);
        creature->setName("Ember");
        creature->setHomeCellId(1);
        creature->tired = c.tired;
        Ref<CreatureCombatResultLoseDialogView> lose = CreatureCombatResultLoseDialogView::dialogWithCell(cellOf(5001).get(), creature.get(), 0);
        lose->goToHospital(nullptr);
        auto* message = dynamic_cast<MessageFailureDialogView*>(ViewUtilOverlays::overlayOfClass("MessageFailureDialogView"));
        if (!c.message) {
            EXPECT_FALSE(message);
        } else {
            ASSERT_TRUE(message);
            const bool withItem = message->messageItemView() && !message->messageItemView()->isHidden();
            const Ref<UILabel>& text = withItem ? message->itemDescriptionLabel() : message->descriptionLabel();
            ASSERT_TRUE(text);
            EXPECT_EQ(text->text().str(), c.message);
            EXPECT_EQ(message->selector().str(), c.selector);
            EXPECT_EQ(message->action().str(), c.action);
            if (*c.selector) EXPECT_EQ(message->object(), Ref<Object>(hospital));
            ViewUtilOverlays::removeOverlay(message);
        }
        if (!c.hospital) board_->addCell(hospital);
    }
}

TEST_F(CombatScreensTest, TheBattlePlansCountdownEndsOnceAtOrPastTheEndAndStopsWhenThePageIsLeft) {
    Ref<CreatureBattlePlanViewController> plan = make<CreatureBattlePlanViewController>();
    plan->initTimer();
    EXPECT_TRUE(plan->timerRunning());
    plan->willJumpOutOfPage();
    EXPECT_FALSE(plan->timerRunning()) << "a countdown left running would leave another page";

    plan->initTimer();
    // The clock stands past the end (a skipped second): the page is left and the timer stops.
    cast<ManualClock>(Clock::current())->advance(5);
    plan->setTimerLabel();
    EXPECT_FALSE(plan->timerRunning());
}

// The sample world with a tournament of one round on (ending a day on) at a tournament
// arena, item 5004 in cell 5, whose enemy is the item given; arenas cool down for an hour.
std::string tournamentWorld(int32_t enemyItemId) {
    std::string text = kWorld;
    text.replace(text.find(R"("tournamentEndTime": 100000)"), 27, R"("tournamentEndTime": 186400)");
    insertAfter(text, R"("type": "AppConstants",)",
                R"( "turnTournamentOn": true, "liveTournamentId": 1, "tournamentData": [{"itemId": )" + std::to_string(enemyItemId) +
                    R"(, "name": "Rival"}], "soundEffectNames": {"winFight": "fight_won"}, "arenaCooldownTime": 3600,)");
    insertAfter(text, R"("items": {)", R"("5004": {"type": "Item", "id": 5004, "category": 3, "info": {"isTournamentArena": 1}},)");
    insertAfter(text, R"("creature": {"breedingRarity": "common")", R"(, "stage1": {"rarity": "Common"})");
    insertAfter(text, "4#720,360,5003,0", ";5#960,360,5004,0");
    return text;
}

// A tournament's enemy shows its rarity from its first stage, and none without one.
TEST_F(CombatScreensTest, TheBattlePlanShowsTheTournamentEnemysRarityOnlyFromItsFirstStage) {
    struct Case {
        int32_t enemyItemId;
        bool hidden;
        const char* rarity;
    } cases[] = {{2001, false, "Common"}, {2002, true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemyItemId);
        GameContext::instance().update(JsonParser::parseWithString(tournamentWorld(c.enemyItemId)).as<Dictionary>());
        board_ = cast<Board>(BoardBase::ownBoard());
        ASSERT_TRUE(board_->isTournamentOn());
        Ref<CreatureBattlePlanViewController> plan = make<CreatureBattlePlanViewController>();
        plan->setNameLabel(make<UILabel>());
        plan->setRarityLabel(make<UILabel>());
        plan->rarityLabel()->setText("stale");
        plan->refreshForItemId(5004, 960, 360, cellOf(5004)->point());
        plan->initializeEnemyData();
        EXPECT_EQ(plan->nameLabel()->text(), "Rival");
        EXPECT_EQ(plan->rarityLabel()->isHidden(), c.hidden);
        EXPECT_EQ(plan->rarityLabel()->text().str(), c.rarity);
    }
}

}  // namespace

namespace {

// The root controller's page switches.
class CombatJumpsRoot : public MasterViewControllerBase {
public:
    std::vector<std::string> jumps;
    using MasterViewControllerBase::jumpToPageNamed;
    void jumpToPageNamed(const String& name, uint32_t animation, const Ref<Dictionary>&) override {
        jumps.push_back(name.str() + " " + std::to_string(animation));
    }
};

// An attack the board refuses (the enemy not yet a fighter) leaves for the page the fight
// came from; an ultimate attack the player cannot pay for keeps the page and its controls.
TEST_F(CombatScreensTest, ARefusedAttackLeavesThePageButAnUnaffordableUltimateStays) {
    Ref<CombatJumpsRoot> root = make<CombatJumpsRoot>();
    MasterViewControllerBase::adopt(root.get());
    struct Case {
        const char* what;
        int64_t attack;
        int32_t enemyExperience;
        std::vector<std::string> jumps;
    } cases[] = {{"refused element attack", 1, 0, {"GameViewController 13"}}, {"unaffordable ultimate", 1000, 8, {}}};
    for (const Case& c : cases) {
        root->jumps.clear();
        Ref<CombatViewController> page = make<CombatViewController>();
        page->setupWithCitizen(citizen(3).get(), enemy().get(), cellOf(5001).get());
        enemy()->setExperience(c.enemyExperience);
        Ref<UIButton> button = make<UIButton>();
        button->setTag(c.attack);
        page->performMultiTapAttack(button.get());
        EXPECT_EQ(root->jumps, c.jumps) << c.what;
        EXPECT_FALSE(page->isAttackBeingProcessed()) << c.what;
        page->model()->fightWillEnd();
    }
    MasterViewControllerBase::forgetInstance();
}

// A won tournament fight asks for the win sound in both of its steps, which the sound's
// minimum gap makes one start, and ends on the arena's win dialog; a won campaign fight
// sounds it once, shows the campaign's win dialog and leaves the page half a second later.
TEST_F(CombatScreensTest, AWonFightSoundsTheWinOnceAndEndsOnTheDialogOfItsKind) {
    namespace fs = std::filesystem;
    TempDirectory bundleDir;
    const fs::path bundle(bundleDir.path());
    fs::copy(fs::path(APP_STRINGS_FILE).parent_path(), bundle / "en.lproj");
    for (const auto& entry : fs::directory_iterator(GAME_COMBAT_RESOURCES)) fs::copy_file(entry.path(), bundle / entry.path().filename());
    Bundle::setMainBundlePath(bundle.string());
    GameContext::instance().update(JsonParser::parseWithString(tournamentWorld(2002)).as<Dictionary>());
    board_ = cast<Board>(BoardBase::ownBoard());
    Ref<CombatJumpsRoot> root = make<CombatJumpsRoot>();
    MasterViewControllerBase::adopt(root.get());
    struct Case {
        int32_t arena;
        const char* dialog;
        std::vector<std::string> jumpsAtOnce, jumpsLater;
    } cases[] = {{5004, "CreatureCombatResultWinDialogView", {"GameViewController 13"}, {"GameViewController 13"}},
                 {5001, "BattleResultWinDialogView", {}, {"GameViewController 13"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        Ref<RecordingSoundEffect> sounds = make<RecordingSoundEffect>();
        SingletonSlot<SoundEffect>::install(sounds);
        root->jumps.clear();
        // The fight's cool-down runs from now, so the arena's dialog has time to count down.
        cellOf(c.arena)->setStartTime(static_cast<int32_t>(kStartTime));
        Ref<CombatViewController> page = make<CombatViewController>();
        page->setupWithCitizen(citizen(3).get(), enemy().get(), cellOf(c.arena).get());
        page->showWinCombatView();
        EXPECT_EQ(sounds->played, std::vector<std::string>{"fight_won"});
        EXPECT_TRUE(ViewUtilOverlays::showingOverlay(c.dialog));
        EXPECT_EQ(root->jumps, c.jumpsAtOnce);
        cast<ManualClock>(Clock::current())->advance(0.5);
        RunLoop::main().runUntilDate(Clock::current()->now());
        EXPECT_EQ(root->jumps, c.jumpsLater);
        ViewUtilOverlays::removeOverlay(ViewUtilOverlays::overlayOfClass(c.dialog));
        page->model()->fightWillEnd();
        SingletonSlot<SoundEffect>::reset();
    }
    MasterViewControllerBase::forgetInstance();
}

}  // namespace
