// The game's market tiles and market page against the game's own board manager: what a tile
// shows of its item, what a tap on a creature buys and where it goes, which items the page
// lists and with which tile, its subcategory bars, and the habitat-limit overlay.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "tests/vannic/lumora/Items/StorageScreensFixture.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Market/CategorySlot.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/TabScrollViews.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Market/MarketItemViews.h"
#include "vannic/lumora/Market/MarketViewController.h"

namespace {

class MarketTilesRoot : public MasterViewControllerBase {
public:
    std::vector<std::string> jumps;
    using MasterViewControllerBase::jumpToPageNamed;
    void jumpToPageNamed(const String& name, uint32_t animation, const Ref<Dictionary>&) override {
        jumps.push_back(name.str() + " " + std::to_string(animation));
    }
};

// The tutorial refusing one item's buttons.
class MarketTilesTutorial : public TutorialHelper {
public:
    int32_t refused = -1;
    bool categoryAllowed(int32_t id) override { return id != refused; }
};

// Creatures: 7001 (subcategory 3, of the "fire" type that subcategory 2 stands for), 7002
// (subcategory 2), 7003 (subcategory 3, "water"), 7004 of board 2, 7005 of board 0. A roost
// (3006), a habitat (4001), a decoration that makes happy and gives energy (501), one built
// from parts (502), one on sale (503), one for groups of three (504), one a quest unlocks (505).
const char* const kMarketItems = R"(
    "7001": {"type": "Item", "id": 7001, "category": 1, "subcategory": 3, "cost": 100, "experience": 5, "name": "Ember",
             "types": ["fire"], "imagePath": "ember.png"},
    "7002": {"type": "Item", "id": 7002, "category": 1, "subcategory": 2, "cost": 100},
    "7003": {"type": "Item", "id": 7003, "category": 1, "subcategory": 3, "cost": 100, "types": ["water"]},
    "7004": {"type": "Item", "id": 7004, "category": 1, "subcategory": 3, "boardVersion": 2},
    "7005": {"type": "Item", "id": 7005, "category": 1, "subcategory": 3, "boardVersion": 0},
    "3006": {"type": "Item", "id": 3006, "category": 3, "subcategory": 6},
    "4001": {"type": "Item", "id": 4001, "category": 4, "cost": 50, "population": 4},
    "501": {"type": "Item", "id": 501, "category": 5, "happiness": 3, "energy": 5, "cost": 40},
    "502": {"type": "Item", "id": 502, "category": 5, "parts": {"900": 2}},
    "503": {"type": "Item", "id": 503, "category": 5, "cost": 60, "info": {"preSaleCost": 80}},
    "504": {"type": "Item", "id": 504, "category": 5, "minGroupSize": 3},
    "505": {"type": "Item", "id": 505, "category": 5, "minLevel": 1000},
    "900": {"type": "Item", "id": 900, "category": 22, "subcategory": 1})";

class MarketTilesTest : public StorageScreensTest {
protected:
    void SetUp() override {
        StorageScreensTest::SetUp();
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/lumora/Market/resources");
        XibView::resetNibNameCaches();
        registerServiceStandIn();
        MasterViewControllerBase::adopt(root_.get());
        CallCenter::registerViewController(market_, "MarketViewController");
    }
    void TearDown() override {
        CallCenter::instance().viewControllers()->removeObjectForKey(Value("MarketViewController"));
        MasterViewControllerBase::forgetInstance();
        ClassFactory::instance().setObject(make<TutorialHelper>(), "TutorialHelper");
        SelectionHelper::instance().cancelMarketReplay();
        StorageScreensTest::TearDown();
    }
    void registerServiceStandIn() { ClassFactory::instance().setObject(tutorial_, "TutorialHelper"); }

    Ref<Board> loadMarket(const std::string& cells = "", const std::string& userInfo = R"("cash": 1000, "level": 5)",
                          const std::string& constants = "") {
        return load(userInfo, constants, kMarketItems, cells.empty() ? "" : R"("serializedCells": ")" + cells + "\"");
    }
    template <class Tile>
    Ref<Tile> tile(int32_t itemId) {
        Ref<Tile> view = make<Tile>();
        view->init();
        view->setupWithObject(Item::loadById(itemId).get());
        return view;
    }
    static bool shown(const UIView* view) { return view && !view->isHidden(); }
    std::vector<int32_t> listing(int64_t category, int64_t subcategory) {
        market_->populateCurrentItemListWithCategory(category, subcategory);
        std::vector<int32_t> ids;
        for (const Value& v : *market_->currentItemList()) ids.push_back(v.as<ItemBase>()->id());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    Ref<MarketTilesRoot> root_ = make<MarketTilesRoot>();
    Ref<MarketTilesTutorial> tutorial_ = make<MarketTilesTutorial>();
    Ref<MarketViewController> market_ = make<MarketViewController>();
};

}  // namespace

// ---------------------------------------------------------------- what a tile shows

TEST_F(MarketTilesTest, TheTileShowsTheGrowingRowTheFirstGivenBonusTheGroupAndTheSaleOverTheOldPrice) {
    ASSERT_TRUE(loadMarket());
    // Built from parts: the game's tile offers its parts button and no growing row; a tile
    // without that button shows the build icon instead.
    Ref<MarketItemView> parts = tile<MarketItemView>(502);
    ASSERT_TRUE(parts->harvestTimeClock() && parts->constructableInfoButton());
    EXPECT_TRUE(shown(parts->constructableInfoButton().get()));
    EXPECT_FALSE(shown(parts->harvestTimeClock().get()));
    EXPECT_FALSE(shown(parts->harvestTime().get()));
    Ref<MarketItemView> bare = make<MarketItemView>();
    bare->init();
    bare->setConstructableInfoButton(nullptr);
    bare->setupWithObject(Item::loadById(502).get());
    EXPECT_TRUE(shown(bare->harvestTimeClock().get()));
    EXPECT_FALSE(shown(bare->harvestTime().get()));
    EXPECT_EQ(bare->harvestTimeClock()->image(), UIImage::imageNamed("thumbnail_build.png"));

    // No population, happiness 3, energy 5: the happiness line only.
    Ref<MarketItemView> happy = tile<MarketItemView>(501);
    EXPECT_TRUE(shown(happy->happinessLabel().get()));
    EXPECT_TRUE(shown(happy->happinessImageView().get()));
    EXPECT_FALSE(shown(happy->populationLabel().get())) << "the energy line gives way";
    EXPECT_FALSE(shown(happy->constructableInfoButton().get())) << "nothing to build from parts";
    EXPECT_FALSE(shown(happy->experienceImage().get())) << "no experience, no experience picture";
    Ref<CreatureCitizenMarketItemView> ember = tile<CreatureCitizenMarketItemView>(7001);
    ASSERT_TRUE(ember->experienceImage());
    EXPECT_TRUE(shown(ember->experienceImage().get()));
    EXPECT_TRUE(shown(ember->experienceLabel().get()));
    EXPECT_EQ(happy->happinessLabel()->text(), format(StringFormats::localizedString("S_BASE_LABEL_PLUS_OBJ").c_str(), String("3")));

    // Groups of three: two neighbours, in the game's own words.
    Ref<MarketItemView> grouped = tile<MarketItemView>(504);
    EXPECT_TRUE(shown(grouped->extraInfoLabel().get()));
    EXPECT_EQ(grouped->extraInfoLabel()->text().str(), "2 neighbors required");

    // On sale: badge and old price, the strike-through exactly over it; the same tile reused
    // for an item without a sale loses all three.
    Ref<MarketItemView> sale = tile<MarketItemView>(503);
    EXPECT_TRUE(shown(sale->saleImageContainer().get()));
    EXPECT_TRUE(shown(sale->preSaleLabel().get()));
    EXPECT_EQ(sale->preSaleLabel()->text().str(), "80");
    ASSERT_TRUE(shown(sale->saleStrikethroughImageView().get()));
    const Rect old = sale->preSaleLabel()->frame(), strike = sale->saleStrikethroughImageView()->frame();
    EXPECT_DOUBLE_EQ(strike.origin.x, old.origin.x);
    EXPECT_DOUBLE_EQ(strike.origin.y, old.origin.y);
    EXPECT_DOUBLE_EQ(strike.size.width, old.size.width);
    EXPECT_FALSE(shown(sale->newImageView().get())) << "the sale badge hides the new badge";
    sale->setupWithObject(Item::loadById(501).get());
    EXPECT_FALSE(shown(sale->saleImageContainer().get()));
    EXPECT_FALSE(shown(sale->preSaleLabel().get()));
    EXPECT_FALSE(shown(sale->saleStrikethroughImageView().get()));
}

TEST_F(MarketTilesTest, AGemProducerEarnsItsTextUpToTheSlashThenThePeriodsUnit) {
    ASSERT_TRUE(loadMarket("", R"("level": 5)", R"("defaultMaturityTime": 3600, "favorProducingColor": "fire")"));
    Ref<Item> producer = Item::loadById(7001);
    producer->setInfo(Dictionary::mutableWith({{Value("favor_income"), Value(12.7)}}));
    ASSERT_TRUE(producer->isFavorProducingItem());
    const Ref<Array> unit = ItemBase::maturityStrings(3600);
    const std::string hour = unit->objectAtIndex(1).stringValue().str();
    struct Case {
        const char* format;
        std::string earn;
    } cases[] = {{"%@ gems/hour", "12 gems/ " + hour}, {"%@ gems an hour", "12 gems an hour/ " + hour}};
    for (const Case& c : cases) EXPECT_EQ(CreatureCitizenMarketItemView::earnText(*producer, String(c.format)).str(), c.earn) << c.format;
}

TEST_F(MarketTilesTest, LockedTilesNameTheQuestTheLevelOrTheReachedLimit) {
    ASSERT_TRUE(loadMarket("", R"("level": 5)", R"("lockedByQuestLevel": 100)"));
    // The framework's tile: minLevel 1000 is a quest's unlock.
    Ref<MarketLockedItemView> quest = make<MarketLockedItemView>();
    quest->setUnlockedLevelLabel(make<UILabel>());
    quest->setupWithObject(Item::loadById(505).get());
    EXPECT_EQ(quest->unlockedLevelLabel()->text(), StringFormats::localizedString("S_QUEST"));

    struct Case {
        int32_t minLevel;
        std::string text;
    } cases[] = {
        {1, StringFormats::localizedString("S_LIMIT_REACHED").str()},  // level reached: only a limit can hold it back
        {8, format(StringFormats::localizedString("S_LEVEL").c_str(), 8).str()},
        {100, StringFormats::localizedString("S_LOCKED_QUEST").str()},
    };
    for (const Case& c : cases) {
        Item::loadById(504)->setMinLevel(c.minLevel);
        Ref<CreatureLockedItemView> locked = tile<CreatureLockedItemView>(504);
        ASSERT_TRUE(locked->unlockedLevelLabel());
        EXPECT_EQ(locked->unlockedLevelLabel()->text().str(), c.text) << c.minLevel;
    }
}

// A card's price rows on the phone and on a card scaled up whole as the tablet's market lays
// it: the locked card's early-unlock price ends 133 card points in, clear of its gem price and
// inside the card, and an open card's picture and price lie 5 points apart, scaled once.
TEST_F(MarketTilesTest, ThePriceRowsKeepTheirPlacesOnThePhoneAndOnACardScaledUpWhole) {
    ASSERT_TRUE(loadMarket("", R"("level": 5)"));
    Ref<Item> bench = Item::loadById(504);
    bench->setMinLevel(12);
    bench->setUnlockFp(15);
    bench->setCost(250);
    for (const float factor : {1.0f, 2.0f}) {
        ConfigManager::instance().setC_SCALING_FACTOR(factor);
        auto card = [&](auto made, ItemBase* item) {
            made->init();
            if (factor > 1) made->scaleUpContent();
            made->setupWithObject(item);
            return made;
        };
        Ref<CreatureLockedItemView> locked = card(make<CreatureLockedItemView>(), bench.get());
        ASSERT_TRUE(shown(locked->costView().get()) && shown(locked->unlockView().get())) << factor;
        const Rect row = locked->costView()->frame(), price = locked->costLabel()->frame();
        EXPECT_DOUBLE_EQ(row.origin.x + row.size.width, 133 * factor);
        EXPECT_LE(row.origin.x + price.origin.x + price.size.width, locked->frame().size.width) << factor << ": the price runs past the card";
        UILabel& gems = *locked->unlockCost();
        gems.sizeToFit();
        const double gemsEnd = locked->unlockView()->frame().origin.x + gems.frame().origin.x + gems.frame().size.width;
        EXPECT_LT(gemsEnd, row.origin.x + locked->costImageView()->frame().origin.x) << factor << ": the gem price lies on the coins";

        Ref<MarketItemView> open = card(make<MarketItemView>(), Item::loadById(501).get());
        const Rect coins = open->costImageView()->frame(), cost = open->costLabel()->frame();
        EXPECT_NEAR(cost.origin.x - (coins.origin.x + coins.size.width), 5 * factor, 1) << factor;
    }
    ConfigManager::instance().setC_SCALING_FACTOR(1);
}

TEST_F(MarketTilesTest, TheAnimatedTileSparklesInThreeOfSixteenFramesAndChangesItsBackgroundEveryTwo) {
    ASSERT_TRUE(loadMarket());
    Ref<MarketItemViewAnimated> animated = make<MarketItemViewAnimated>();
    animated->setItemButton(make<UIButton>());
    animated->setSparkle1View(make<UIImageView>()), animated->setSparkle2View(make<UIImageView>()), animated->setSparkle3View(make<UIImageView>());
    animated->setupWithObject(Item::loadById(501).get());
    ASSERT_TRUE(animated->timerRunning());
    EXPECT_EQ(animated->showingFrameId(), 0u) << "each start counts from 0";
    const Ref<UIImage> plain = UIImage::imageNamed("thumbnail_backgr.png"), blink = UIImage::imageNamed("thumbnail_backgr_02.png");
    for (uint32_t frame = 0; frame < 32; ++frame) {
        animated->animation(nullptr);
        const uint32_t f = frame % 16;
        EXPECT_EQ(shown(animated->sparkle1View().get()), f == 0) << frame;
        EXPECT_EQ(shown(animated->sparkle2View().get()), f == 1) << frame;
        EXPECT_EQ(shown(animated->sparkle3View().get()), f == 2) << frame;
        const Ref<UIImage> background = animated->itemButton()->backgroundImageForState(UIButton::StateNormal);
        EXPECT_EQ(background, (f % 4) < 2 ? plain : blink) << frame;
    }
    // A tile the market lets go stops its timer with it.
    WeakRef<MarketItemViewAnimated> weak(animated.get());
    animated = nullptr;
    EXPECT_FALSE(weak.lock());
}

TEST_F(MarketTilesTest, TheButtonsFollowWhatTheTutorialAllows) {
    ASSERT_TRUE(loadMarket());
    for (int32_t refused : {501, -1}) {
        tutorial_->refused = refused;
        Ref<MarketItemView> plain = tile<MarketItemView>(501);
        plain->setConstructableInfoButton(make<UIButton>());
        plain->adaptButtonEnabledState();
        EXPECT_EQ(plain->itemButton()->isEnabled(), refused != 501);
        EXPECT_EQ(plain->constructableInfoButton()->isEnabled(), refused != 501);
    }
}

// ---------------------------------------------------------------- buying a creature

TEST_F(MarketTilesTest, ACreatureGoesIntoTheHeldRoostTheOnlyRoostWithRoomOrThePlayerPicksAndNoRoostSpendsNothing) {
    struct Case {
        const char* name;
        const char* cells;
        bool hold;
        std::vector<std::string> gameScreen;
        int bought;
        size_t focused;
        bool leaves;
        const char* boughtInto;  // the purchase's record, where it names the roost
        bool heldStays;          // the held cell's replay is kept
    } cases[] = {
        {"held roost", "0,0,3006,0;240,0,3006,0", true, {}, 1, 0, true, ",bctr,240,0,3006,7001", false},
        // a market opened from another cell than a roost: the only roost takes it
        {"held plot", "0,0,3006,0;240,0,501,0", true, {}, 1, 1, true, ",bctr,0,0,3006,7001", true},
        {"one roost", "0,0,3006,0", false, {}, 1, 1, true, nullptr, false},
        {"two roosts", "0,0,3006,0;240,0,3006,0", false, {"placeCitizen 1 0 7001 at 0"}, 0, 0, true, nullptr, false},
        {"no roost", "", false, {"noRoost"}, 0, 0, false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(loadMarket(c.cells));
        gameScreen_->calls.clear();
        creatureServices_->focusedCells.clear();
        root_->jumps.clear();
        root_->setCurrentViewController(market_.get());
        market_->setOnClosePageName(String("GameViewController"));
        market_->setOnCloseAnimation(4);
        if (c.hold) SelectionHelper::instance().setCachedCellForMarket(BoardBase::ownBoard()->cells().back());
        const int64_t cash = player().cash();
        const size_t before = records().size();
        Ref<CreatureCitizenMarketItemView> creature = tile<CreatureCitizenMarketItemView>(7001);
        creature->itemButtonPressed();
        EXPECT_EQ(gameScreen_->calls, c.gameScreen);
        const std::vector<std::string> all = records();
        const auto bought = std::count_if(all.begin() + static_cast<long>(before), all.end(),
                                          [](const std::string& r) { return r.find(",bctr,") != std::string::npos; });
        EXPECT_EQ(bought, c.bought) << ::testing::PrintToString(all);
        if (c.boughtInto) EXPECT_NE(all.back().find(c.boughtInto), std::string::npos) << all.back();
        EXPECT_EQ(creatureServices_->focusedCells.size(), c.focused);
        EXPECT_EQ(root_->jumps, c.leaves ? std::vector<std::string>{"GameViewController 4"} : std::vector<std::string>{});
        if (!c.bought) EXPECT_EQ(player().cash(), cash) << "nothing spent";
        EXPECT_EQ(static_cast<bool>(SelectionHelper::instance().cachedCellForMarket()), c.heldStays)
            << "a held roost serves once; a held plot keeps its replay";
        SelectionHelper::instance().cancelMarketReplay();
    }
}

// ---------------------------------------------------------------- the market page

TEST_F(MarketTilesTest, CreaturesAreListedByTheirTypesAndOtherBoardsItemsStayOut) {
    ASSERT_TRUE(loadMarket("", R"("cash": 1000, "level": 5)", R"("subcategoryToTypeMap": {"2": "fire"})"));
    EXPECT_EQ(listing(1, 2), (std::vector<int32_t>{7001, 7002})) << "its type lists 7001 under 2 though its subcategory is 3";
    EXPECT_EQ(listing(1, 3), (std::vector<int32_t>{7001, 7003, 7005})) << "board 2's creature is left out on board 1";
    EXPECT_EQ(listing(1, 0), (std::vector<int32_t>{7001, 7002, 7003, 7005}));
}

TEST_F(MarketTilesTest, EachItemGetsTheGameTileAndOrdinaryItemsLeaveNoHole) {
    ASSERT_TRUE(loadMarket());
    struct Case {
        int32_t id;
        const char* tile;
    } cases[] = {{7001, "CreatureCitizenMarketItemView"}, {501, "MarketItemView"}, {505, "CreatureLockedItemView"}};
    for (const Case& c : cases) EXPECT_EQ(market_->itemViewClassNameForItem(*Item::loadById(c.id)).str(), c.tile) << c.id;
}

TEST_F(MarketTilesTest, TheHabitatPageAtTheLimitShowsItsOverlayAndAnEmptyPageDoesNot) {
    // One habitat allowed on either board version from level 1.
    ASSERT_TRUE(load(R"("cash": 1000)", "", kMarketItems, R"("serializedCells": "0,0,4001,0")",
                     R"("schedules": {"habitatLimitMap": {"0": {"1": 1}, "1": {"1": 1}}})"));
    market_->loadView();
    market_->viewDidLoad();
    ASSERT_TRUE(market_->maxHabitatsReachedOverlay());
    market_->refreshForCategory(4, 0);
    EXPECT_TRUE(market_->maxHabitatsReached());
    EXPECT_TRUE(shown(market_->maxHabitatsReachedOverlay().get()));
    EXPECT_TRUE(shown(market_->maxHabitatsReachedOverlayView().get()));
    Item::loadById(4001)->setCategory(6);
    market_->refreshForCategory(4, 0);
    EXPECT_FALSE(market_->maxHabitatsReached()) << "nothing listed";
    EXPECT_FALSE(shown(market_->maxHabitatsReachedOverlay().get()));
}

TEST_F(MarketTilesTest, AFlexibleBarOfTwoSubcategoriesHidesAllButTheAllButtonAndAnUntranslatedTitleGetsNoTitle) {
    Ref<Dictionary> subcategories = Dictionary::mutableWith(
        {{Value("a"), Value(Dictionary::mutableWith({{Value("id"), Value(0)}, {Value("imagePath"), Value(String("no_such_title.png"))}}))},
         {Value("b"), Value(Dictionary::mutableWith({{Value("id"), Value(7)}, {Value("imagePath"), Value(String("no_such_title_either.png"))}}))}});
    ASSERT_TRUE(loadMarket());
    Ref<CategorySlot> slot = make<CategorySlot>();
    slot->setId(5);
    slot->setSubcategories(subcategories);
    context().setCategorySlots(Dictionary::mutableWith({{Value("5"), Value(slot)}}));
    Ref<CategoryTabScrollView> bar = make<CategoryTabScrollView>();
    bar->setFrame({0, 0, 300, 40});
    market_->setCategoryFlexibleTabView(bar);
    market_->setSubcategoryFlexibleAllButton(make<Q7Button>());
    market_->setCurrentCategory(5);
    market_->setCurrentSubcategory(0);
    market_->prepareTabsBasedOnCurrentCategory();
    market_->setupCategories(5);
    ASSERT_EQ(market_->subcategoryButtons()->count(), 2u);
    Ref<Q7Button> all = (*market_->subcategoryButtons())[0].as<Q7Button>(), seven = (*market_->subcategoryButtons())[1].as<Q7Button>();
    EXPECT_FALSE(all->isHidden());
    EXPECT_TRUE(seven->isHidden()) << "two subcategories or fewer: only id 0 shows";
    EXPECT_TRUE(all->titleForState(UIButton::StateNormal).isEmpty());
    EXPECT_FALSE(all->backgroundImageForState(UIButton::StateNormal));
}

TEST_F(MarketTilesTest, TheCreaturesAndHabitatsShowTheEightButtonBarAndTheOtherCategoriesTheFiveButtonBar) {
    ASSERT_TRUE(loadMarket());
    market_->loadView();
    market_->viewDidLoad();
    ASSERT_TRUE(market_->categoryEightTabView() && market_->categoryTabView());
    struct Case {
        int64_t category;
        bool eight;
    } cases[] = {{1, true}, {3, false}, {4, true}, {5, false}};
    for (const Case& c : cases) {
        market_->refreshForCategory(c.category, 0);
        EXPECT_EQ(shown(market_->categoryEightTabView().get()), c.eight) << c.category;
        EXPECT_EQ(shown(market_->categoryTabView().get()), !c.eight) << c.category;
        ASSERT_EQ(market_->subcategoryButtons()->count(), c.eight ? 8u : 5u) << c.category;
        const Ref<Q7Button> first = (*market_->subcategoryButtons())[0].as<Q7Button>(), last = market_->subcategoryButtons()->lastObject().as<Q7Button>();
        EXPECT_EQ(first, c.eight ? market_->subcategoryEight1Button() : market_->subcategory1Button()) << c.category;
        EXPECT_EQ(last, c.eight ? market_->subcategoryEight8Button() : market_->subcategory5Button()) << c.category;
    }
}

TEST_F(MarketTilesTest, AnEightBarButtonCarriesItsSubcategorysNameAndListsOnlyThatSubcategory) {
    ASSERT_TRUE(loadMarket("", R"("cash": 1000, "level": 5)", R"("subcategoryToTypeMap": {"2": "fire"})"));
    Ref<CategorySlot> slot = make<CategorySlot>();
    slot->setId(1);
    slot->setSubcategories(Dictionary::mutableWith(
        {{Value("2"), Value(Dictionary::mutableWith({{Value("id"), Value(2)}, {Value("imagePath"), Value(String("subcategory_fire.png"))}}))},
         {Value("3"), Value(Dictionary::mutableWith({{Value("id"), Value(3)}, {Value("imagePath"), Value(String("subcategory_water.png"))}}))}}));
    context().setCategorySlots(Dictionary::mutableWith({{Value("1"), Value(slot)}}));
    // Only the server names the first; the second has no name anywhere.
    context().setAppStrings(Dictionary::mutableWith({{Value("S_SUBCATEGORY_FIRE"), Value(String("Fire"))}}));
    market_->loadView();
    market_->viewDidLoad();
    market_->refresh();
    market_->refreshForCategory(1, 0);
    Ref<Q7Button> fire = market_->subcategoryEight1Button(), water = market_->subcategoryEight2Button(), unused = market_->subcategoryEight3Button();
    ASSERT_TRUE(fire && water && unused && market_->subcategoryEightAllButton());
    EXPECT_EQ(fire->currentTitle().str(), "Fire");
    EXPECT_EQ(fire->tag(), 2);
    EXPECT_TRUE(water->isEnabled());
    EXPECT_TRUE(water->currentTitle().isEmpty()) << "a name no text gives";
    EXPECT_FALSE(unused->isEnabled());
    EXPECT_TRUE(unused->currentTitle().isEmpty());

    auto listed = [this] {
        std::vector<int32_t> ids;
        for (const Value& v : *market_->currentItemList()) ids.push_back(v.as<ItemBase>()->id());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    struct Case {
        Ref<Q7Button> button;
        std::vector<int32_t> ids;
    } cases[] = {{fire, {7001, 7002}}, {water, {7001, 7003, 7005}}, {market_->subcategoryEightAllButton(), {7001, 7002, 7003, 7005}}};
    for (const Case& c : cases) {
        market_->categoryButtonPressed(c.button.get());
        EXPECT_EQ(market_->currentSubcategory(), c.button->tag());
        EXPECT_EQ(listed(), c.ids) << c.button->tag();
    }

    market_->refreshForCategory(4, 0);
    EXPECT_TRUE(fire->currentTitle().isEmpty()) << "the habitats have no subcategories: the name goes with its button's filling";
}
