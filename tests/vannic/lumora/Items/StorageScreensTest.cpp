// The storage, stash and silo screens and the storage dialogs against the game's own board
// manager: what a stored egg does with the free roosts, the confirmation's count, the
// stash's tabs and details, and the silo's list and marker.

#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "tests/vannic/lumora/Items/StorageScreensFixture.h"
#include "base/platform/device/Geometry.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/LumoraCreatureBoardServices.h"
#include "vannic/lumora/Items/CreatureConfirmStashDialogView.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/Items/PartsViewController.h"
#include "vannic/lumora/Items/SiloViewController.h"
#include "vannic/lumora/Items/StashViewController.h"
#include "vannic/lumora/Items/StorageViewController.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"

namespace {
const char* const kStashTable = R"("storageCategories": {"1": {"1": "3-0", "2": "22-2", "10": "5-0"}}, "storageTypeMap": {"900": 2})";
}  // namespace

TEST_F(StorageScreensTest, AStoredEggGoesToTheOnlyFreeRoostOrLetsThePlayerPickOne) {
    struct Case {
        const char* cells;
        std::vector<std::string> gameScreen;
        bool unstored;
    };
    const Case cases[] = {
        {"", {"noRoost"}, false},
        {"0,0,3006,0;240,0,3006,0,0,2001,0", {}, true},
        // The first free roost, at 240 (point 2), is the target.
        {"0,0,3006,0,0,2001,0;240,0,3006,0;480,0,3006,0", {"placeCitizen 1 0 2001 at 2"}, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(loadStorage("", c.cells)) << c.cells;
        gameScreen_->calls.clear();
        creatureServices_->focusedCells.clear();
        store(2001, 1);
        const size_t before = records().size();
        Ref<StorageViewController> screen = make<StorageViewController>();
        screen->itemSelected(2001, false);
        EXPECT_EQ(gameScreen_->calls, c.gameScreen) << c.cells;
        if (c.unstored) {
            ASSERT_EQ(records().size(), before + 1) << c.cells;
            EXPECT_NE(records().back().find(",unstoreSecondary,0,0,3006,2001"), std::string::npos) << records().back();
            EXPECT_EQ(creatureServices_->focusedCells.size(), 1u) << "the roost selected with focus";
        } else {
            EXPECT_EQ(records().size(), before) << c.cells;
        }
    }
}

TEST_F(StorageScreensTest, TheConfirmationCountsTheBalancesUpOneStepATickAndThenStops) {
    ASSERT_TRUE(loadStorage("", "", R"("cash": 100, "favorAmount": 10)"));
    Ref<CreatureConfirmStorageDialogView> dialog =
        CreatureConfirmStorageDialogView::dialogWithStoredItem(ItemBase::loadById(501), 3, -2, true);
    EXPECT_EQ(dialog->coinsIncreaseLabel()->text().str(), "+3");
    EXPECT_EQ(dialog->gemsIncreaseLabel()->text().str(), "-2");
    EXPECT_EQ(dialog->updateCurrencyAmountsTimer()->timeInterval(), CreatureConfirmStorageDialogView::kTickSeconds);
    std::vector<std::pair<int64_t, int64_t>> ticks;
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(dialog->updateCurrencyAmountsTimer()) << "stopped before tick " << tick;
        dialog->updateCurrencyAmounts();
        ticks.emplace_back(dialog->currentCoinAmount(), dialog->currentGemAmount());
    }
    EXPECT_EQ(ticks, (std::vector<std::pair<int64_t, int64_t>>{{98, 11}, {99, 10}, {100, 10}}));
    EXPECT_FALSE(dialog->updateCurrencyAmountsTimer()) << "stopped on the third tick";
    EXPECT_EQ(dialog->coinsButton()->titleForState(UIControl::StateNormal).str(), "100");

    Ref<CreatureConfirmStorageDialogView> unchanged =
        CreatureConfirmStorageDialogView::dialogWithStoredItem(ItemBase::loadById(501), 0, 0, false);
    EXPECT_TRUE(unchanged->coinsIncreaseLabel()->isHidden());
    unchanged->updateCurrencyAmounts();
    EXPECT_FALSE(unchanged->updateCurrencyAmountsTimer()) << "nothing to count: stopped on the first tick";
}

TEST_F(StorageScreensTest, TheConfirmationsTimerEndsWithTheDialog) {
    ASSERT_TRUE(loadStorage("", "", R"("cash": 100, "favorAmount": 10)"));
    Ref<Timer> timer;
    {
        Ref<CreatureConfirmStorageDialogView> dialog =
            CreatureConfirmStorageDialogView::dialogWithStoredItem(ItemBase::loadById(501), 50, 0);
        timer = dialog->updateCurrencyAmountsTimer();
        ASSERT_TRUE(timer && timer->isValid());
        dialog->dismissDialogView();
        EXPECT_FALSE(timer->isValid()) << "closing the dialog stops the count";
    }
    Ref<CreatureConfirmStorageDialogView> released = CreatureConfirmStorageDialogView::dialogWithStoredItem(ItemBase::loadById(501), 50, 0);
    timer = released->updateCurrencyAmountsTimer();
    released = nullptr;
    EXPECT_FALSE(timer->isValid()) << "releasing the dialog stops the count";
}

TEST_F(StorageScreensTest, TheStashTabsFollowTheTableAndTheSiloLinkKeepsTheTab) {
    // A finished silo.
    ASSERT_TRUE(loadStorage(kStashTable, "0,0,3070,0"));
    store(501, 2);
    store(900, 4);  // of the silo: never on the stash
    store(903, 1);
    Ref<StashViewController> stash = make<StashViewController>();
    stash->view();
    stash->refresh();
    std::vector<long> tags;
    for (const Ref<UIButton>& button : stash->categoryButtons()) tags.push_back(button->tag());
    EXPECT_EQ(tags, (std::vector<long>{0, 1, 2, 10}));
    EXPECT_EQ(StashViewController::tabImageName(0, 0).str(), "shop_category0");
    EXPECT_EQ(StashViewController::tabImageName(22, 2).str(), "storage_category_22_2_button");
    std::vector<int32_t> listed;
    for (const Value& record : stash->currentItems()) listed.push_back(record.as<UserItem>()->itemId());
    EXPECT_EQ(listed, (std::vector<int32_t>{501, 903}));

    stash->selectTabAtPosition(10);
    EXPECT_EQ(stash->currentCategory(), 5);
    ASSERT_EQ(stash->currentItems().size(), 1u);
    stash->selectTabAtPosition(2);
    EXPECT_EQ(stash->currentCategory(), 5) << "the silo link keeps the tab";
    ASSERT_TRUE(GameControllerBase::instance().selectedCell());
    EXPECT_EQ(GameControllerBase::instance().selectedCell()->itemId(), 3070) << "the silo is selected for its screen";
}

// The stash as the root controller places it on each screen: its header band across the
// page with the close at the right edge, the tabs down the left edge below the header and
// the card grid from just below the header to the page's right and bottom edges, its
// columns apart. On the tablet the phone file is scaled up by 1.8 first.
TEST_F(StorageScreensTest, OnEveryScreenTheStashGridStartsBelowTheHeaderBesideTheTabsWithItsColumnsApart) {
    ASSERT_TRUE(loadStorage(kStashTable, ""));
    store(501, 2);
    struct Restore {
        double before = ConfigManager::instance().C_SCALING_FACTOR();
        ~Restore() {
            ConfigManager::instance().setC_SCALING_FACTOR(before);
            ScreenProfile::resetCurrent();
            ScreenMetrics::resetCachedValues();
            XibView::resetNibNameCaches();
        }
    } restore;
    struct Case {
        const char* screen;
        double width, height, factor;
        int64_t columns;
    } cases[] = {{"480x320@2", 480, 320, 1, 3},
                 {"568x320@2", 568, 320, 1, 3},
                 {"667x375@2", 667, 375, 1, 4},
                 {"1024x768@2:tablet", 1024, 768, 1.8, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ScreenProfile profile;
        ASSERT_TRUE(ScreenProfile::parse(c.screen, profile));
        ScreenProfile::setCurrent(profile);
        ScreenMetrics::resetCachedValues();
        XibView::resetNibNameCaches();
        ConfigManager::instance().setC_SCALING_FACTOR(c.factor);
        Ref<StashViewController> stash = make<StashViewController>();
        ASSERT_TRUE(stash->view());
        MasterViewController::placePage(*stash, makeRect(0, 0, c.width, c.height));
        stash->refresh();
        const Rect page = stash->view()->bounds();
        ASSERT_EQ(page, makeRect(0, 0, c.width, c.height));
        const Rect header = stash->shopHeaderBGImageView()->frame(), close = stash->closeButton()->frame();
        const Rect tabs = stash->categoryScrollView()->frame(), table = stash->itemTableView()->frame();
        EXPECT_NEAR(header.origin.x, 0, 1);
        EXPECT_NEAR(header.size.width, c.width, 1) << "the band across the page";
        EXPECT_NEAR(header.size.height, 42 * c.factor, 1);
        EXPECT_NEAR(close.origin.x + close.size.width, c.width - 4 * c.factor, 2) << "the close at the right edge";
        EXPECT_NEAR(tabs.origin.x, 0, 1);
        EXPECT_NEAR(tabs.origin.y, 44 * c.factor, 1) << "the tabs just below the header";
        EXPECT_NEAR(table.origin.y, 44 * c.factor, 1) << "the grid just below the header";
        EXPECT_NEAR(table.origin.y + table.size.height, c.height, 1) << "the grid down to the bottom edge";
        EXPECT_GE(table.origin.x, tabs.origin.x + tabs.size.width) << "the grid beside the tabs";
        EXPECT_LE(table.origin.x + table.size.width, c.width);
        EXPECT_GE(table.origin.x + table.size.width, c.width - 16 * c.factor) << "the grid to the right edge";
        const ShopGrid grid = stash->grid();
        EXPECT_EQ(grid.cardsPerRow, c.columns);
        EXPECT_NEAR(grid.cardWidth, 120 * c.factor, 1) << "the card's file scaled as the page";
        EXPECT_GE(grid.margin, 10 * c.factor) << "the columns apart";
    }
}

TEST_F(StorageScreensTest, APartThatCannotBeCraftedHasNoMainButton) {
    ASSERT_TRUE(loadStorage(kStashTable, ""));
    store(901, 1);
    store(501, 1);
    for (const auto& [itemId, hidden] : {std::pair{901, true}, std::pair{501, false}}) {
        Ref<StashItemView> card = make<StashItemView>();
        card->init();
        card->setupWithUserItem(UserItem::loadById(itemId));
        Ref<StashItemInfoDialogView> details = make<StashItemInfoDialogView>();
        details->initWithItemView(card);
        EXPECT_EQ(details->mainButton()->isHidden(), hidden) << itemId;
    }
    StashItemFacts part;
    part.constructablePart = true;
    EXPECT_TRUE(StashItemInfoDialogView::mainButtonTitle(part).hidden);
    part.craftable = true;
    EXPECT_EQ(StashItemInfoDialogView::mainButtonTitle(part).titleKey.str(), "S_CRAFT_GO_TO_CRAFT_SHOP");
    EXPECT_EQ(StashItemInfoDialogView::mainActionText(part).str(), "showCraftShopFromStorage");
}

TEST_F(StorageScreensTest, TheSiloListsOnlyTheTypesItHoldsAndPlacesItsMarker) {
    ASSERT_TRUE(loadStorage(R"("storageTypeMap": {"900": 2, "901": 7})", "0,0,3070,0"));
    store(900, 30);
    store(901, 500);  // type 7: the silo gives it no capacity
    store(501, 9);    // no storage type
    Ref<SiloViewController> silo = make<SiloViewController>();
    silo->view();
    silo->setCell(BoardBase::ownBoard()->cells().at(0));
    silo->setupCurrentItems();
    ASSERT_EQ(silo->currentItems().size(), 1u);
    EXPECT_EQ(silo->currentItems().front()->itemId(), 900);
    EXPECT_EQ(silo->totalSiloItemCount(), 30);
    EXPECT_EQ(silo->siloMaxCapacity(), 120);
    silo->refreshSiloView();
    EXPECT_DOUBLE_EQ(silo->capacityIndicator()->frame().origin.y, 140) << "30 of 120 on a bar 200 high, marker 20";
    EXPECT_TRUE(silo->upgradeButton()->isHidden()) << "a silo without an upgrade";
}

TEST_F(StorageScreensTest, TheSiloTotalKeepsAllSixtyFourBits) {
    ASSERT_TRUE(loadStorage(R"("storageTypeMap": {"900": 2})", "0,0,3070,0"));
    store(900, (int64_t{1} << 32) + 30);  // 30 once cut to 32 bits
    Ref<SiloViewController> silo = make<SiloViewController>();
    silo->view();
    silo->setCell(BoardBase::ownBoard()->cells().at(0));
    EXPECT_EQ(silo->totalSiloItemCount(), (int64_t{1} << 32) + 30);
    silo->refreshSiloView();
    EXPECT_DOUBLE_EQ(silo->capacityIndicator()->frame().origin.y, -10) << "far over 120: the marker at the top";
}

TEST_F(StorageScreensTest, TheSiloListsGapAboveTheFirstCardGrowsWithTheScreensScale) {
    ASSERT_TRUE(loadStorage("", "0,0,3070,0"));
    struct RestoreScale {
        double before = ConfigManager::instance().C_SCALING_FACTOR();
        ~RestoreScale() { ConfigManager::instance().setC_SCALING_FACTOR(before); }
    } restore;
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<SiloViewController> silo = make<SiloViewController>();
    silo->view();
    ASSERT_TRUE(silo->siloItemsTableView());
    const EdgeInsets inset = silo->siloItemsTableView()->contentInset();
    EXPECT_DOUBLE_EQ(inset.top, 24) << "the interface file's 12 at scale 2";
    EXPECT_DOUBLE_EQ(inset.left + inset.bottom + inset.right, 0);
}

TEST_F(StorageScreensTest, TheStorageFullDialogNamesTheSiloOrTheStash) {
    ASSERT_TRUE(loadStorage("", "0,0,3070,0"));
    int rightRuns = 0, leftRuns = 0;
    Ref<CreatureConfirmStashDialogView> silo = CreatureConfirmStashDialogView::dialogWithAcquiredItem(
        ItemBase::loadById(900), BoardBase::ownBoard()->cells().at(0), [&] { ++rightRuns; }, [&] { ++leftRuns; });
    EXPECT_EQ(silo->headerLabel()->text().str(), "S_XIB_SILO_IS_FULL");
    silo->actionLeft(nullptr);
    EXPECT_EQ(leftRuns, 1);
    EXPECT_EQ(rightRuns, 0);

    Ref<CreatureConfirmStashDialogView> stash =
        CreatureConfirmStashDialogView::dialogWithAcquiredItem(ItemBase::loadById(900), Ref<CellBase>(), [&] { ++leftRuns; });
    EXPECT_EQ(stash->headerLabel()->text().str(), "S_STORAGE");
    EXPECT_FALSE(stash->hasRightAction()) << "the short form's right-hand button only closes";
    stash->actionRight(nullptr);
    EXPECT_EQ(leftRuns, 1);
}

TEST_F(StorageScreensTest, TheGamesBoardServicesShowTheStorageFullDialogOverTheScreen) {
    ASSERT_TRUE(loadStorage("", "0,0,3070,0"));
    Ref<UIView> top = make<UIView>(makeRect(0, 0, 480, 320));
    ViewUtilOverlays::setTopLevelView(top.get());
    Ref<LumoraCreatureBoardServices> services = make<LumoraCreatureBoardServices>();
    services->showStashFullDialog(*ItemBase::loadById(900), BoardBase::ownBoard()->cells().at(0).get());
    // Overlays sit in a wrapper over the top-level view.
    auto shown = [&top] {
        for (const Ref<UIView>& wrapper : top->subviews())
            for (const Ref<UIView>& view : wrapper->subviews())
                if (auto* dialog = dynamic_cast<CreatureConfirmStashDialogView*>(view.get())) return Ref<CreatureConfirmStashDialogView>(dialog);
        return Ref<CreatureConfirmStashDialogView>();
    };
    Ref<CreatureConfirmStashDialogView> dialog = shown();
    ASSERT_TRUE(dialog) << "the dialog is over the screen";
    EXPECT_EQ(dialog->headerLabel()->text().str(), "S_XIB_SILO_IS_FULL");
    EXPECT_TRUE(dialog->hasRightAction() && dialog->hasLeftAction()) << "focus on the silo, focus on the fire mill";
    ViewUtilOverlays::resetInstance();
}

TEST_F(StorageScreensTest, LeavingTheStashClosesAnOpenItemDetails) {
    ASSERT_TRUE(loadStorage(kStashTable, ""));
    store(501, 1);
    Ref<UIView> top = make<UIView>(makeRect(0, 0, 480, 320));
    ViewUtilOverlays::setTopLevelView(top.get());
    Ref<StashItemView> card = make<StashItemView>();
    card->init();
    card->setupWithUserItem(UserItem::loadById(501));
    card->infoButtonTapped(nullptr);
    auto openDetails = [&top] {
        size_t count = 0;
        for (const Ref<UIView>& wrapper : top->subviews())
            for (const Ref<UIView>& view : wrapper->subviews())
                if (auto* details = dynamic_cast<StashItemInfoDialogView*>(view.get()); details && !details->alreadyDismissed()) ++count;
        return count;
    };
    ASSERT_EQ(openDetails(), 1u);
    Ref<StashViewController> stash = make<StashViewController>();
    stash->willJumpOutOfPage();
    EXPECT_EQ(openDetails(), 0u);
    ViewUtilOverlays::resetInstance();
}

TEST_F(StorageScreensTest, ThePartsScreenLeavesOutWhatCannotBeAskedForAndItsCardsOfferWhatGetsAPart) {
    ASSERT_TRUE(loadStorage("", ""));
    Ref<Array> entries = Array::with({Value(Dictionary::with({{"itemId", 900}, {"quantity", 2}})),
                                      Value(Dictionary::with({{"itemId", 901}, {"quantity", 1}, {"cannotAsk", 1}})),
                                      Value(Dictionary::with({{"itemId", 903}, {"quantity", 1}}))});
    std::vector<int64_t> listed;
    for (const Ref<Dictionary>& entry : PartsViewController::listedEntries(entries.get())) listed.push_back(entry->intForKey("itemId"));
    EXPECT_EQ(listed, (std::vector<int64_t>{900, 903}));

    struct Case {
        int32_t partId;
        int64_t favorCost;
        bool special;
        bool buy, ask, craft;
    };
    // 900 can be crafted; 901 cannot.
    const Case cases[] = {
        {900, 3, false, true, false, true},
        {901, 0, false, false, true, false},
        {901, 0, true, false, false, false},
        {901, 2, true, true, false, false},
    };
    for (const Case& c : cases) {
        Ref<ItemBase> part = ItemBase::loadById(c.partId);
        part->setFavorCost(c.favorCost);
        part->setFlags(c.special ? 0x10000 : 0);
        Ref<PartItemView> card = make<PartItemView>();
        card->init();
        card->setupWithPart(c.partId, 1);
        const std::string name = std::to_string(c.partId) + (c.special ? " special" : "") + " cost " + std::to_string(c.favorCost);
        EXPECT_EQ(!card->buyOneButton()->isHidden(), c.buy) << name;
        EXPECT_EQ(!card->askFriendsButton()->isHidden(), c.ask) << name;
        EXPECT_EQ(!card->craftButton()->isHidden(), c.craft) << name;
    }
    store(903, 1);
    Ref<PartItemView> done = make<PartItemView>();
    done->init();
    done->setupWithPart(903, 1);
    EXPECT_FALSE(done->completedLabel()->isHidden()) << "a part the player has";
    EXPECT_TRUE(done->buyOneButton()->isHidden());
}

TEST_F(StorageScreensTest, AnItemsOwnStorageActionRunsOnlyWhenTheGameScreenKnowsIt) {
    ASSERT_TRUE(loadStorage("", "0,0,3006,0"));
    store(2001, 1);
    Ref<GameViewController> game = make<GameViewController>();
    struct Case {
        const char* action;
        bool handled;
    };
    for (const Case& c : {Case{"dismissed", false}, Case{"refresh", false}, Case{"placeOnBoard", false}, Case{"placeOnBoard:0", false},
                          Case{"showPortal", false}, Case{"placeCreatureInRoost:2001", true}})
        EXPECT_EQ(game->handleAction(String(c.action)), c.handled) << c.action;
    ASSERT_FALSE(records().empty());
    EXPECT_NE(records().back().find(",unstoreSecondary,"), std::string::npos) << "the egg went into the free roost";
}
