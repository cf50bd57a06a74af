// The creature select page and its list rows over the game's object graph: who is listed
// for each building and in which order, the action button and the empty note, what the
// action does for each building, the rows' overlays and their exhaustion countdown.

#include <string>
#include <vector>

#include "base/PAL/StringFormats.h"
#include "base/platform/device/RectOperations.h"
#include "tests/vannic/lumora/Citizens/CreatureSelectFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Citizens/CreatureSelectRowView.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Citizens/CreatureSelectViewController.h"
#include "tests/test_support/GameScreenFields.h"

// The game screen as the page reaches it by name.
class SelectPageGameScreen : public Object {
    DECLARE_MODEL(SelectPageGameScreen, Object, GAME_SCREEN_FIELDS)
public:
    void startMorph(const Value& citizenId, const Ref<Object>& cave) {
        auto* cell = dynamic_cast<CellBase*>(cave.get());
        calls.push_back("morph " + std::to_string(citizenId.intValue()) + " at " + std::to_string(cell ? cell->itemId() : 0));
    }
    void enterPlaceCitizenMode(const Value& mode, const Value& citizenId, const Value&, const Ref<Object>& from, const Ref<Object>& target) {
        auto* cell = dynamic_cast<CellBase*>(target.get());
        calls.push_back("place " + std::to_string(mode.intValue()) + " " + std::to_string(citizenId.intValue()) + (from ? " from" : "") +
                        " into " + std::to_string(cell ? cell->itemId() : 0));
    }
    void selectAndSpeedUpBuilding(const Ref<Object>&) { calls.push_back("speed up"); }
    std::vector<std::string> calls;
};

BEGIN_METHODS(SelectPageGameScreen)
METHOD("startMorphStage1:toMetamorphosisCave:", &SelectPageGameScreen::startMorph)
METHOD("enterPlaceCitizenMode:citizenId:citizenItemId:fromCell:targetCell:", &SelectPageGameScreen::enterPlaceCitizenMode)
METHOD("selectAndSpeedUpBuilding:", &SelectPageGameScreen::selectAndSpeedUpBuilding)
END_METHODS

namespace {

// Kinds: 2001 "Fire Whelp", 2002 "Water Whelp", 2004 "Stone Whelp" (of market subcategory 3), 2003 never
// selectable. Buildings: 4001 a fire habitat for 8, 4002 an earth one, 5001 a metamorphosis cave, 5002 a trading
// post, 5003 a storage cave for 10, 5004 an arena. Four feedings a level; levels 1 and 4 wait
// for a metamorphosis, 10 is the top.
// Creatures: 3 level 4 (may evolve), 4 level 3 (trade 1), 5 level 1 (may evolve), 6 of 2003,
// 7 level 10 (trade 1); stored: 10 (fire), 11 (water) and 12 (earth), level 1. An earth
// habitat (4002) is still being built.
class CreatureSelectScreensTest : public CreatureSelectFixture {
protected:
    void SetUp() override {
        CreatureSelectFixture::SetUp();
        load(R"("morphingLevels": [1, 4], "maxCitizenLevel": 10, "creaturesNotSelectable": [2003], "minLevelToTrade": 2,
                "combatMinLevel": 1, "userCitizenEnabled": true, "healCost": 10)",
             R"("2001": {"type": "Item", "id": 2001, "name": "Fire Whelp", "category": 1, "subcategory": 3, "types": ["fire"]},
                "2002": {"type": "Item", "id": 2002, "name": "Water Whelp", "category": 1, "subcategory": 3, "types": ["water"]},
                "2003": {"type": "Item", "id": 2003, "name": "Star", "category": 1, "types": ["fire"]},
                "2004": {"type": "Item", "id": 2004, "name": "Stone Whelp", "category": 1, "subcategory": 3, "types": ["earth"]},
                "4001": {"type": "Item", "id": 4001, "category": 4, "population": 8, "types": ["fire"]},
                "4002": {"type": "Item", "id": 4002, "category": 4, "population": 8, "types": ["earth"]},
                "5001": {"type": "Item", "id": 5001, "category": 3, "subcategory": 7},
                "5002": {"type": "Item", "id": 5002, "category": 3, "info": {"isTradeShop": 1}},
                "5003": {"type": "Item", "id": 5003, "category": 3, "subcategory": 11, "population": 10},
                "5004": {"type": "Item", "id": 5004, "category": 3, "info": {"isArena": 1}},
                "1201": {"type": "Item", "id": 1201, "name": "Stone Path", "category": 22})",
             "1#0,0,4001,1,0;2#240,0,5001,1,0;3#480,0,5002,1,0;4#720,0,5003,1,0;5#960,0,5004,1,0;6#1200,0,4002,2000000000,0",
             "[{'id':3,'itemId':2001,'name':'Cinder','experience':20,'homeCellId':1,'currentCellId':1},"
             "{'id':4,'itemId':2001,'name':'Ash','experience':12,'homeCellId':1,'currentCellId':1,'tradeId':1},"
             "{'id':5,'itemId':2002,'name':'Brook','experience':8,'homeCellId':1,'currentCellId':1},"
             "{'id':6,'itemId':2003,'name':'Twinkle','experience':20,'homeCellId':1,'currentCellId':1},"
             "{'id':7,'itemId':2001,'name':'Elder','experience':40,'homeCellId':1,'currentCellId':1,'tradeId':1}]",
             "[{'id':10,'itemId':2001,'name':'Moss','experience':4},{'id':11,'itemId':2002,'name':'Reed','experience':4},"
             "{'id':12,'itemId':2004,'name':'Pebble','experience':4}]");
        // An exhausted creature stays an hour.
        GameContext::instance().update(JsonParser::parseWithString(R"({"schedules": {"hospitalDurationScheduleMap": {"0": 3600}}})").as<Dictionary>());
        CallCenter::registerViewController(screen_, "GameViewController");
        page_ = make<CreatureSelectViewController>();
    }
    Ref<CellBase> cellOf(int32_t itemId) const {
        for (const Ref<CellBase>& cell : board_->cells())
            if (cell->itemId() == itemId) return cell;
        return {};
    }
    std::vector<int32_t> listed() const {
        std::vector<int32_t> ids;
        for (const Ref<CreatureCitizen>& c : page_->citizenArray()) ids.push_back(c->citizenId());
        return ids;
    }
    // The page opened for the building, as the game screen opens it.
    void open(int32_t buildingItemId, bool stored = false) {
        if (stored) page_->setupWithStoredCitizens(board_->storedCitizens().get(), cellOf(buildingItemId).get());
        else page_->setupWithCitizens(board_->allCitizensFromCurrentBoard().get(), cellOf(buildingItemId).get());
        page_->willJumpIntoPage();
        ASSERT_TRUE(page_->creatureSelectListView());
    }
    void tapRow(long row) {
        CreatureSelectListView* list = page_->creatureSelectListView();
        list->tableViewDidSelectRowAtIndexPath(*list->creatureSelectListTable(), {0, row});
    }
    long rowOf(int32_t citizenId) const {
        const auto& all = page_->citizenArray();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->citizenId() == citizenId) return static_cast<long>(i);
        return -1;
    }
    MessageFailureDialogView* failure() const { return find<MessageFailureDialogView>(window_.get()); }

    Ref<SelectPageGameScreen> screen_ = make<SelectPageGameScreen>();
    Ref<CreatureSelectViewController> page_;
};

TEST_F(CreatureSelectScreensTest, EachBuildingListsItsCreaturesInItsOrder) {
    struct Case {
        int32_t building;
        bool stored;
        std::vector<int32_t> ids;
    } cases[] = {
        // Never 2003 nor the top level; those that may evolve first, each group by level,
        // then kind; equal ones keep the board's order.
        {5001, false, {3, 5, 4, 10, 12, 11}},
        // Only creatures with a trade.
        {5002, false, {7, 4}},
        // Every stored creature, whatever it is, in the same order.
        {5003, true, {10, 12, 11}},
        // Any other building: all but the unselectable, by level.
        {4001, false, {7, 3, 4, 10, 12, 5, 11}},
    };
    for (const Case& c : cases) {
        open(c.building, c.stored);
        EXPECT_EQ(listed(), c.ids) << c.building;
    }
}

TEST_F(CreatureSelectScreensTest, TheActionButtonIsOnOnlyWhileASelectableRowIsSelectedAndAnEmptyListSaysWhy) {
    open(5003, true);
    EXPECT_EQ(page_->storageCapacityLabel()->text(), "3/10");
    EXPECT_TRUE(page_->noDragonsAvailableView()->isHidden());
    EXPECT_TRUE(page_->evolveButton()->isHidden());
    ASSERT_FALSE(page_->unstoreButton()->isHidden());
    EXPECT_FALSE(page_->unstoreButton()->isEnabled());
    tapRow(0);
    EXPECT_TRUE(page_->unstoreButton()->isEnabled());
    tapRow(0);
    EXPECT_FALSE(page_->unstoreButton()->isHidden()) << "deselected: shown, off";
    EXPECT_FALSE(page_->unstoreButton()->isEnabled());

    open(5001);
    ASSERT_FALSE(page_->evolveButton()->isHidden());
    EXPECT_TRUE(page_->unstoreButton()->isHidden());
    EXPECT_TRUE(page_->storageCapacityLabel()->isHidden());
    tapRow(rowOf(4));  // at home but not ready: greyed, the tap is ignored
    EXPECT_FALSE(page_->evolveButton()->isEnabled());
    tapRow(rowOf(3));
    EXPECT_TRUE(page_->evolveButton()->isEnabled());

    struct Empty {
        int32_t building;
        const char* key;
    } empties[] = {{5001, "S_XIB_NO_DRAGONS_AVAILABLE"}, {5002, "S_XIB_NO_HYBRID_DRAGONS_AVAILABLE"}, {5003, "S_XIB_NO_DRAGONS_AVAILABLE"}};
    for (const Empty& e : empties) {
        page_->setupWithStoredCitizens(Dictionary::dictionary().get(), cellOf(e.building).get());
        page_->willJumpIntoPage();
        EXPECT_FALSE(page_->noDragonsAvailableView()->isHidden()) << e.building;
        EXPECT_EQ(page_->noDragonsAvailableLabel()->text(), StringFormats::localizedString(e.key)) << e.building;
        EXPECT_NE(page_->noDragonsAvailableLabel()->text(), e.key) << "a text of the bundle";
    }
}

TEST_F(CreatureSelectScreensTest, TheActionFollowsTheBuildingOnItsLiveCellAndAlwaysLeavesForTheBoard) {
    open(5001);
    tapRow(rowOf(3));
    page_->selectCitizen();
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"morph 3 at 5001"}));

    // A fire creature from storage goes to the fire habitat with room.
    screen_->calls.clear();
    open(5003, true);
    tapRow(rowOf(10));
    page_->selectCitizen();
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"place 2 10 into 4001"}));

    // An earth creature's habitat is still being built: its speed-up.
    screen_->calls.clear();
    open(5003, true);
    tapRow(rowOf(12));
    page_->selectCitizen();
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"speed up"}));

    // A water creature has no habitat: the market's creatures of its kind's subcategory.
    screen_->calls.clear();
    open(5003, true);
    tapRow(rowOf(11));
    page_->selectCitizen();
    EXPECT_TRUE(screen_->calls.empty());
    ASSERT_TRUE(failure());
    EXPECT_EQ(failure()->descriptionLabel()->text(), StringFormats::localizedString("S_NO_OTHER_HABITAT_AVAILABLE"));
    EXPECT_EQ(failure()->action(), "showMarket:4,3");
    ViewUtilOverlays::dismissAllNonSliderDialogs();

    // The cave gone meanwhile: nothing but the way back.
    open(5001);
    tapRow(rowOf(3));
    board_->removeCell(cellOf(5001).get());
    page_->selectCitizen();
    EXPECT_TRUE(screen_->calls.empty());
    EXPECT_FALSE(failure());
}

TEST_F(CreatureSelectScreensTest, ATradeWhoseRewardsCannotBeHeldSaysSoAndTradesNothing) {
    Ref<Dictionary> trades = JsonParser::parseWithString(
        R"({"trades": {"1": {"type": "Trade", "id": 1, "maturity": 60, "reward": {"itemIds": {}}}}})").as<Dictionary>();
    GameContext::instance().update(trades);
    open(5002);
    tapRow(rowOf(4));
    ASSERT_TRUE(page_->tradeButton()->isEnabled());
    page_->selectCitizen();
    ASSERT_TRUE(failure());
    EXPECT_EQ(failure()->descriptionLabel()->text(), StringFormats::localizedString("S_ITEM_LIMIT_REACHED"));
    EXPECT_EQ(recorded<ChangeEvent>(), 0u);
}

// A status's words lie clear of the row's own texts, so both read: every text of an overlay
// (the overlay itself when it is a label) against the name, kind, rarity and level.
TEST_F(CreatureSelectScreensTest, AStatusOverlaysWordsLieClearOfTheRowsTexts) {
    CreatureSelectRowView row;
    row.init();
    const std::pair<const char*, UILabel*> texts[] = {{"name", row.creatureNameLabel().get()},
                                                      {"kind", row.creatureTypeLabel().get()},
                                                      {"rarity", row.creatureRarityLabel().get()},
                                                      {"level", row.creatureLevelLabel().get()}};
    for (UIView* overlay : {row.overlayTooYoung().get(), row.overlayMorphNotReady().get(), row.overlayIsMorphing().get(),
                            row.overlayIsBreeding().get(), row.overlayIsAdventuring().get(), row.overlayIsInStorage().get(),
                            row.overlayIsInHospital().get(), row.overlayIsExhausted().get()}) {
        ASSERT_TRUE(overlay);
        std::vector<UIView*> words{overlay};
        for (size_t i = 0; i < words.size(); ++i)
            for (const Ref<UIView>& sub : words[i]->subviews()) words.push_back(sub.get());
        for (UIView* view : words) {
            auto* label = dynamic_cast<UILabel*>(view);
            if (!label) continue;
            const Rect at = label->convertRectToView(label->bounds(), &row);
            for (const auto& text : texts) {
                ASSERT_TRUE(text.second) << text.first;
                EXPECT_FALSE(rectIntersectsRect(at, text.second->convertRectToView(text.second->bounds(), &row)))
                    << "\"" << label->text().c_str() << "\" over the " << text.first;
            }
        }
    }
}

TEST_F(CreatureSelectScreensTest, ARowShowsOnlyTheFirstStatusThatApplies) {
    CreatureSelectRowView row;
    row.init();
    auto shown = [&row] {
        std::vector<std::string> names;
        const std::pair<const char*, UIView*> overlays[] = {
            {"young", row.overlayTooYoung().get()},       {"notReady", row.overlayMorphNotReady().get()},
            {"morphing", row.overlayIsMorphing().get()},  {"breeding", row.overlayIsBreeding().get()},
            {"adventuring", row.overlayIsAdventuring().get()}, {"stored", row.overlayIsInStorage().get()},
            {"hospital", row.overlayIsInHospital().get()}, {"exhausted", row.overlayIsExhausted().get()}};
        for (const auto& [name, view] : overlays)
            if (view && !view->isHidden()) names.push_back(name);
        return names;
    };
    Ref<CreatureCitizen> stored = cast<CreatureCitizen>(board_->findStoredCitizen(10));
    row.setWithCreature(stored.get(), false, 5001);
    EXPECT_EQ(shown(), std::vector<std::string>{"stored"});
    row.setWithCreature(stored.get(), false, 5003);
    EXPECT_EQ(shown(), std::vector<std::string>{}) << "listed for the storage cave";
    row.setWithCreature(citizen(5).get(), false, 5002);  // level 1 at a post for level 2
    EXPECT_EQ(shown(), std::vector<std::string>{"young"});
    row.setWithCreature(citizen(4).get(), true, 5001);
    EXPECT_EQ(shown(), std::vector<std::string>{"notReady"});
    EXPECT_FALSE(row.backgroundImageSelectedView()->isHidden());
    row.setWithCreature(citizen(3).get(), false, 5001);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_EQ(row.creatureNameLabel()->text(), "Cinder");
    EXPECT_EQ(row.creatureTypeLabel()->text(), "Fire Whelp");
    EXPECT_EQ(row.creatureLevelLabel()->text(), "4");
}

TEST_F(CreatureSelectScreensTest, AnExhaustedRowCountsDownToTheEndAndStopsWhenSetUpAgainOrGone) {
    for (const auto& [seconds, text] : std::vector<std::pair<long, std::string>>{{5, "00:05"}, {599, "09:59"}, {600, "10:00"}, {4500, "75:00"}})
        EXPECT_EQ(CreatureSelectRowView::timerFromSeconds(seconds).str(), text);

    // An hour's stay from exhaustion at 1000, seen at 4000: ten minutes left.
    auto clock = cast<ManualClock>(Clock::current());
    clock->set(4000);
    Ref<Citizen> tired = citizen(3);
    tired->setExhaustedTime(1000);
    Ref<CreatureSelectRowView> row = make<CreatureSelectRowView>();
    row->init();
    row->setWithCreature(tired.get(), false, 5004);
    ASSERT_TRUE(row->exhaustedTimer());
    EXPECT_EQ(row->exhaustedTimerLabel()->text(), "10:00");
    EXPECT_FALSE(row->overlayIsExhausted()->isHidden());
    const String price = row->exhaustedPriceLabel()->text();
    EXPECT_EQ(price.str(), std::to_string(dynamic_cast<BoardManager&>(BoardManagerBase::instance()).healCost(*tired)));
    clock->set(4001);
    RunLoop::main().runOnce();
    EXPECT_EQ(row->exhaustedTimerLabel()->text(), "09:59");
    clock->set(4600);
    RunLoop::main().runOnce();
    EXPECT_FALSE(row->exhaustedTimer()) << "ended";
    EXPECT_EQ(row->exhaustedTimerLabel()->text(), "");
    EXPECT_TRUE(row->overlayIsExhausted()->isHidden());

    // Set up again for another creature, or gone: the countdown stops with it.
    clock->set(4000);
    row->setWithCreature(tired.get(), false, 5004);
    Ref<Timer> first = row->exhaustedTimer();
    row->setWithCreature(citizen(5).get(), false, 5004);
    EXPECT_FALSE(first->isValid());
    row->setWithCreature(tired.get(), false, 5004);
    Ref<Timer> last = row->exhaustedTimer();
    row = nullptr;
    EXPECT_FALSE(last->isValid());
}

TEST_F(CreatureSelectScreensTest, InstantRecoveryHealsTheShownCreatureOnceAtThePriceShown) {
    auto clock = cast<ManualClock>(Clock::current());
    clock->set(4000);
    GameContext::instance().userInfo()->setFavorAmount(100, false);
    Ref<Citizen> tired = citizen(3);
    tired->setExhaustedTime(1000);
    Ref<CreatureSelectRowView> row = make<CreatureSelectRowView>();
    row->init();
    row->setWithCreature(tired.get(), false, 5004);
    const String price = row->exhaustedPriceLabel()->text();
    row->instantRecoverTapped(nullptr);
    ASSERT_EQ(recorded<HealCitizenChangeEvent>(), 1u);
    Ref<HealCitizenChangeEvent> heal = GameContext::instance().changeEvents()->lastObject().as<HealCitizenChangeEvent>();
    ASSERT_TRUE(heal);
    EXPECT_EQ(heal->citizenId, 3);
    EXPECT_EQ(std::to_string(heal->healCost), price.str());
    EXPECT_EQ(tired->exhaustedTime(), 0);
}

}  // namespace

namespace {

TEST_F(CreatureSelectScreensTest, LeavingThePageStopsTheCountdownsOfItsRows) {
    auto clock = cast<ManualClock>(Clock::current());
    clock->set(4000);
    citizen(3)->setExhaustedTime(1000);
    Ref<CreatureSelectListView> list = make<CreatureSelectListView>();
    list->initWithCellItem(ItemBase::loadById(5004));
    list->setFrame(Rect{{0, 0}, {300, 300}});
    window_->addSubview(list.get());
    list->setCitizenArray({citizen(3)});
    list->refresh();
    list->layoutIfNeeded();
    list->creatureSelectListTable()->layoutIfNeeded();
    const auto cells = list->creatureSelectListTable()->visibleCells();
    ASSERT_EQ(cells.size(), 1u);
    auto* row = dynamic_cast<CreatureSelectRowView*>(dynamic_cast<XibViewTableCell&>(*cells[0]).xibView());
    ASSERT_TRUE(row);
    Ref<Timer> countdown = row->exhaustedTimer();
    ASSERT_TRUE(countdown);
    list->stopCountdowns();
    EXPECT_FALSE(countdown->isValid());
}

}  // namespace
