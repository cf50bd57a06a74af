// The market page and its category page: which items a category lists and in which order,
// the subcategory buttons, the paged grid with its three-page window and view cache, the
// purchases (through the server, locally, by choosing a board object) and the tools.

#include <string>
#include <vector>

#include "base/PAL/AppGameConstants.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/ClassStandIn.h"
#include "tests/test_support/ServiceStandIn.h"
#include "tests/vannic/framework/ItemScreens/ItemScreensFixture.h"
#include "vannic/framework/Market/CategorySlot.h"
#include "vannic/framework/Market/CategoryViewController.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"

// A tile of the test's own; the market looks its tiles up by name.
class MarketFixtureTile : public MarketItemViewBase {
    DECLARE_CLASS(MarketFixtureTile, MarketItemViewBase)
public:
    MarketFixtureTile() { setFrame({0, 0, 100, 120}); }
};
DEFINE_CLASS(MarketFixtureTile)


// The game screen as the market reaches it by name.
class MarketFixtureGameScreen : public Object {
    DECLARE_CLASS(MarketFixtureGameScreen, Object)
public:
    void showInfoMessage(const String& text, int32_t, int32_t) { messages.push_back(text.str()); }
    void setMode(int32_t mode) { calls.push_back("mode " + std::to_string(mode)); }
    void setDisplayState(int32_t state) { calls.push_back("display " + std::to_string(state)); }
    int32_t currentItemId() const { return itemId; }
    void marketViewDidClose() { calls.push_back("closed"); }
    std::vector<std::string> messages, calls;
    int32_t itemId = 0;
};
BEGIN_METHODS(MarketFixtureGameScreen)
METHOD("showInfoMessage:animateFrom:fadeOutIn:", &MarketFixtureGameScreen::showInfoMessage)
METHOD("setMode:", &MarketFixtureGameScreen::setMode)
METHOD("setDisplayState:", &MarketFixtureGameScreen::setDisplayState)
METHOD("currentItemId", &MarketFixtureGameScreen::currentItemId)
METHOD("marketViewDidClose", &MarketFixtureGameScreen::marketViewDidClose)
END_METHODS

// The tutorial holding the player to one item.
class MarketFixtureTutorial : public TutorialHelper {
    DECLARE_CLASS(MarketFixtureTutorial, TutorialHelper)
public:
    bool isMarketInSingleItemMode() override { return singleItem; }
    bool categoryAllowed(int32_t category) override { return category != refused; }
    bool onlyCategory() override { return !itemNamed; }
    bool shouldShowMarketOverlayForCategoryId(int32_t category) override { return category == overlaid; }
    void marketCategorySelected(int32_t category) override { chosen.push_back(category); }
    bool singleItem = false;
    bool itemNamed = false;
    int32_t refused = -1;
    int32_t overlaid = -1;
    std::vector<int32_t> chosen;
};
DEFINE_CLASS(MarketFixtureTutorial)

namespace {

class MarketScreenTest : public ItemScreensTest {
protected:
    void SetUp() override {
        ItemScreensTest::SetUp();
        tile_ = &classStandIn<MarketFixtureTile>("MarketItemView");
        CallCenter::registerViewController(game_, "GameViewController");
        registerServiceStandIn(tutorial_, "TutorialHelper", "TutorialParse");
        market_->loadView();
        market_->setItemScrollView(make<UIScrollView>(makeRect(0, 0, 300, 120)));
        std::vector<Ref<Q7Button>> buttons;
        for (int i = 0; i < 5; ++i) buttons.push_back(Q7Button::buttonWithFrame(makeRect(0, 0, 40, 20)));
        market_->setSubcategory1Button(buttons[0]), market_->setSubcategory2Button(buttons[1]);
        market_->setSubcategory3Button(buttons[2]), market_->setSubcategory4Button(buttons[3]);
        market_->setSubcategory5Button(buttons[4]);
        market_->viewDidLoad();
    }

    Ref<TestItem> listed(int32_t id, int32_t category, int32_t subcategory = 0, int32_t displayOrder = 0) {
        Ref<TestItem> item = addItem(id, 0, 0);
        item->setCategory(category);
        item->setSubcategory(subcategory);
        item->setDisplayOrder(displayOrder);
        return item;
    }
    std::vector<int32_t> listing(int64_t category, int64_t subcategory) {
        market_->refreshForCategory(category, subcategory);
        std::vector<int32_t> ids;
        for (const Value& v : *market_->currentItemList()) ids.push_back(v.as<ItemBase>()->id());
        return ids;
    }
    void addSlot(const char* key, int32_t id, Ref<Dictionary> subcategories = nullptr) {
        if (!context().categorySlots()) context().setCategorySlots(Dictionary::mutableDictionary());
        Ref<CategorySlot> slot = make<CategorySlot>();
        slot->setId(id);
        if (subcategories) slot->setSubcategories(subcategories->mutableCopy());
        context().categorySlots()->setObject(Value(slot), Value(String(key)));
    }
    size_t loadedViews() const {
        size_t n = 0;
        for (const Ref<MarketItemViewBase>& view : market_->currentItemViewList()) n += view ? 1 : 0;
        return n;
    }

    const ClassInfo* tile_ = nullptr;
    Ref<MarketFixtureGameScreen> game_ = make<MarketFixtureGameScreen>();
    Ref<MarketFixtureTutorial> tutorial_ = make<MarketFixtureTutorial>();
    Ref<MarketViewControllerBase> market_ = make<MarketViewControllerBase>();
};

// ---- paging arithmetic (the worked figures of the market's page rules) ----

TEST(MarketGridTest, OneRowOfThreeWithSevenEntriesHasNineVirtualPagesOverThreePages) {
    MarketGrid grid{1, 3, 7, MarketGrid::maxVirtualPageFor(7, 1, 3)};
    EXPECT_EQ(grid.maxVirtualPage, 8);
    EXPECT_EQ(grid.numberOfPages(), 3);
    EXPECT_DOUBLE_EQ(grid.contentWidth(300), 700) << "seven columns of 100";
    const int64_t labels[] = {1, 1, 2, 2, 2, 2, 2, 2, 3};
    for (int v = 0; v <= 8; ++v) EXPECT_EQ(grid.pageNumberForVirtualPage(static_cast<float>(v)), labels[v]) << "virtual page " << v;
    EXPECT_EQ(grid.virtualPageForStartingItemOffset(7), 8);
    EXPECT_EQ(grid.startingItemOffsetForVirtualPage(8), 4);
    EXPECT_FLOAT_EQ(grid.virtualPageForStartingX(-40, 300), 0);
    EXPECT_FLOAT_EQ(grid.virtualPageForStartingX(5000, 300), 8);
    EXPECT_EQ(grid.itemsInVirtualPage(1), (std::pair<int64_t, int64_t>{0, 4})) << "an odd page reaches one column further";
    EXPECT_EQ(grid.itemsInVirtualPage(9), (std::pair<int64_t, int64_t>{0, 0}));
}

TEST(MarketGridTest, TwoRowsOfThreeWithSevenEntriesSpanFourColumns) {
    MarketGrid grid{2, 3, 7, MarketGrid::maxVirtualPageFor(7, 2, 3)};
    EXPECT_EQ(grid.maxVirtualPage, 2);
    EXPECT_DOUBLE_EQ(grid.contentWidth(300), 400);
    EXPECT_EQ(MarketGrid::maxVirtualPageFor(2, 1, 3), 0) << "less than a page";
}

TEST(MarketGridTest, ArrowsMoveByWholePagesAlignedToColumns) {
    MarketGrid grid{1, 3, 20, MarketGrid::maxVirtualPageFor(20, 1, 3)};
    struct Case {
        float from;
        bool left;
        float to;
    } cases[] = {{3, false, 10}, {3, true, 0}, {4.05f, false, 10}, {0, true, 0}, {33, false, 34}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(grid.arrowTarget(c.from, c.left), c.to) << c.from << (c.left ? " left" : " right");
}

// ---- the category page ----

TEST(CategoryLayoutTest, RowsColumnsAndWidthFollowTheSlotCountAndTheOffer) {
    struct Case {
        size_t slots;
        bool offer, fourColumns;
        int32_t rows;
        double firstX, width;
    } cases[] = {{6, false, false, 2, 23, 450}, {7, false, false, 3, 23, 450}, {8, false, true, 2, 23, 595},
                 {9, false, true, 3, 23, 450}, {6, true, false, 2, 168, 595}};
    for (const Case& c : cases) {
        const CategoryViewController::Layout layout = CategoryViewController::layoutFor(c.slots, c.offer, c.fourColumns);
        EXPECT_EQ(layout.rows, c.rows) << c.slots;
        EXPECT_DOUBLE_EQ(layout.firstColumnX, c.firstX) << c.slots;
        EXPECT_DOUBLE_EQ(layout.contentWidth, c.width) << c.slots;
    }
    const CategoryViewController::Layout three = CategoryViewController::layoutFor(7, false, false);
    for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(CategoryViewController::originForSlot(three, k).x, 23);
    EXPECT_DOUBLE_EQ(CategoryViewController::originForSlot(three, 1).y, 6);
    EXPECT_DOUBLE_EQ(CategoryViewController::originForSlot(three, 2).y, 134);
    EXPECT_DOUBLE_EQ(CategoryViewController::originForSlot(three, 3).y, 262);
    EXPECT_DOUBLE_EQ(CategoryViewController::originForSlot(three, 4).x, 168);
}

// On a wider screen the columns move to its middle: three columns of 145 in 667 points leave
// 116 on each side (23 of them the layout's own margin); the offer column moves with them; a
// screen they fill, or overfill, leaves them where they were.
TEST(CategoryLayoutTest, TheColumnsLieInTheMiddleOfAWiderScreen) {
    struct Case {
        size_t slots;
        bool offer;
        double width, offerX, firstX;
    } cases[] = {{5, false, 667, 116, 116}, {5, true, 667, 43, 188}, {5, false, 435, 23, 23}, {9, false, 400, 23, 23}};
    for (const Case& c : cases) {
        const CategoryViewController::Layout layout =
            CategoryViewController::centredIn(CategoryViewController::layoutFor(c.slots, c.offer, false), c.width);
        EXPECT_DOUBLE_EQ(layout.offerX, c.offerX) << c.slots << (c.offer ? " with the offer in " : " in ") << c.width;
        EXPECT_DOUBLE_EQ(layout.firstColumnX, c.firstX) << c.slots << (c.offer ? " with the offer in " : " in ") << c.width;
    }
}

TEST_F(MarketScreenTest, CategoryButtonsGoInNumericKeyOrderAndFollowTheTutorial) {
    addSlot("10", 10);
    addSlot("9", 9);
    addSlot("96", 96);
    tutorial_->refused = 9;
    Ref<CategoryViewController> page = make<CategoryViewController>();
    page->setScrollView(make<UIScrollView>(makeRect(0, 0, 480, 270)));
    page->refreshCategories();
    ASSERT_EQ(page->categoryButtons().size(), 3u);
    EXPECT_EQ(page->categoryButtons()[0]->tag(), 9);
    EXPECT_EQ(page->categoryButtons()[1]->tag(), 10);
    EXPECT_FALSE(page->categoryButtons()[0]->isEnabled());
    EXPECT_TRUE(page->categoryButtons()[1]->isEnabled());

    Ref<MarketViewControllerBase> named = make<MarketViewControllerBase>();
    CallCenter::registerViewController(named, "MarketViewController");
    page->categoryButtonPressed(page->categoryButtons()[1].get());
    EXPECT_EQ(named->currentCategory(), 10);
    EXPECT_EQ(named->currentSubcategory(), 0);
    EXPECT_EQ(tutorial_->chosen, std::vector<int32_t>{10}) << "the choice told to the tutorial";
}

// ---- listing ----

TEST_F(MarketScreenTest, TheFeaturedCategoryListsFeaturedItemsOfTheSubcategoryAndItsOwnItems) {
    listed(1, 4)->setFeatured(true);
    listed(2, 97, 4);
    listed(3, 5)->setFeatured(true);
    listed(4, 97, 2);
    listed(5, 4);
    EXPECT_EQ(listing(97, 4), (std::vector<int32_t>{1, 2}));
}

TEST_F(MarketScreenTest, AGroupListsItsRepresentativeAndAnExpansionOnlyWhenItEnlargesTheBoard) {
    listed(10, 3)->setGroup(11);
    listed(11, 3)->setGroup(11);
    for (auto [id, width, depth] : {std::tuple{20, 1200, 1200}, {21, 1200, 1320}, {22, 1320, 600}, {23, 1080, 2400}}) {
        Ref<TestItem> block = listed(id, 3);
        block->setRewardType(1);
        block->setRewardValue(width);
        block->setRewardValue2(depth);
    }
    EXPECT_EQ(listing(3, 0), (std::vector<int32_t>{11, 21, 22})) << "the board is 1200 by 1200";
}

TEST_F(MarketScreenTest, MoveToFrontPutsTheCurrentLevelFirstAndIsClearedBeforeTheNextListing) {
    constants_->setMoveCurrentLevelItemsToTheFront(true);
    Ref<TestItem> early = listed(30, 2, 0, 1);
    Ref<TestItem> current = listed(31, 2, 0, 9);
    current->setMinLevel(3);
    early->setMinLevel(1);
    EXPECT_EQ(listing(2, 0), (std::vector<int32_t>{31, 30}));
    EXPECT_TRUE(current->moveToFront());
    listing(5, 0);
    EXPECT_FALSE(current->moveToFront()) << "the flag lives on the shared definition";
}

TEST_F(MarketScreenTest, SubcategoryButtonsFollowTheSlotFoundByIdInPlainKeyOrder) {
    addSlot("1", 1);
    addSlot("2", 2);
    addSlot("3", 5,
            Dictionary::mutableWith({{"2", Value(Dictionary::with({{"id", 2}, {"imagePath", "b.png"}}))},
                                     {"10", Value(Dictionary::with({{"id", 10}, {"imagePath", "a.png"}}))},
                                     {"11", Value(String("no record"))},
                                     {"12", Value(Dictionary::with({{"imagePath", "no id.png"}}))}}));
    market_->refreshForCategory(5, 0);
    EXPECT_EQ(market_->subcategory1Button()->tag(), 10) << "\"10\" sorts before \"2\"";
    EXPECT_EQ(market_->subcategory2Button()->tag(), 2);
    EXPECT_TRUE(market_->subcategory2Button()->isEnabled());
    EXPECT_FALSE(market_->subcategory3Button()->isEnabled()) << "records without an id fill nothing";
}

TEST_F(MarketScreenTest, SingleItemModeMakesBackCloseAndSubcategoriesInert) {
    for (int id = 40; id < 44; ++id) listed(id, 2, id % 2);
    market_->refreshForCategory(2, 0);
    tutorial_->singleItem = true;
    Ref<Q7Button> button = Q7Button::buttonWithFrame(makeRect(0, 0, 1, 1));
    button->setTag(1);
    market_->categoryButtonPressed(button.get());
    EXPECT_EQ(market_->currentSubcategory(), 0);
    market_->goBack();
    market_->dismissed();
    EXPECT_FALSE(market_->fromActionMenu()) << "no way out but the item";
    tutorial_->singleItem = false;
    market_->categoryButtonPressed(button.get());
    EXPECT_EQ(market_->currentSubcategory(), 1);
}

// While the tutorial holds the player to one item, its overlay covers the market for the
// category the tutorial asks it for, not for another.
TEST_F(MarketScreenTest, TheTutorialsOverlayCoversTheMarketForTheCategoryItAsksFor) {
    Ref<UIView> overlay = make<UIView>();
    market_->setTutorialOverlay(overlay);
    tutorial_->singleItem = true;
    tutorial_->itemNamed = true;
    tutorial_->overlaid = 2;
    struct Case {
        int64_t category;
        bool covered;
    };
    for (const Case& c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.category);
        market_->setCurrentCategory(c.category);
        market_->refresh();
        EXPECT_EQ(!overlay->isHidden(), c.covered);
    }
    tutorial_->singleItem = false;
    market_->refresh();
    EXPECT_TRUE(overlay->isHidden()) << "outside single-item mode";
}

TEST_F(MarketScreenTest, AnInfoMessageForANewbieFadesAfterTheScaledDelay) {
    constants_->setNewbieLevel(5);
    constants_->setNewbieHelpTextDelayMultiplier(1500);
    EXPECT_EQ(MarketViewControllerBase::infoMessageDelay(3, 3), 4) << "3 x 1.5 = 4.5, truncated";
    EXPECT_EQ(MarketViewControllerBase::infoMessageDelay(3, 6), 3) << "above the newbie level";
}

// ---- the loaded window and the cache ----

TEST_F(MarketScreenTest, AtMostThreePagesOfViewsAreLoadedAndAViewScrolledBackIsTheSameOne) {
    for (int id = 100; id < 120; ++id) listed(id, 6, 0, id);
    ItemBase::loadById(100)->setMinLevel(50);  // the one locked entry, first in display order
    market_->refreshForCategory(6, 0);
    EXPECT_EQ(loadedViews(), 6u) << "the page and the next";
    Ref<MarketItemViewBase> locked = market_->currentItemViewList()[0];
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->isKindOfClassNamed("MarketLockedItemView"));
    EXPECT_TRUE(market_->currentItemViewList()[1]->isKindOfClassNamed("MarketItemView"));
    for (int64_t page = 1; page <= market_->maxVirtualPage(); ++page) {
        market_->scrollToVirtualPage(page, false);
        EXPECT_LE(loadedViews(), 9u) << "virtual page " << page;
    }
    EXPECT_FALSE(market_->currentItemViewList()[0]) << "scrolled out";
    market_->scrollToVirtualPage(0, false);
    EXPECT_EQ(market_->currentItemViewList()[0], locked) << "no other locked entry took it from the cache";
}

// ---- buying ----

TEST_F(MarketScreenTest, CoinsForPremiumAddTheRedeemedCoinsRecordTheBuyAndStoreOne) {
    context().setCashRedemptionSchedule(Dictionary::mutableWith({{"1", 100}}));
    ASSERT_EQ(player_->cashRedemptionBasisAtCurrentLevel(), 100);
    Ref<TestItem> coins = addItem(50, 0, 0);
    coins->setRewardType(2);
    coins->setFavorCost(5);
    coins->setFlags(0x8);
    player_->setCash(10, true);
    player_->setFavorAmount(8, true);
    market_->buyItemDirect(50);
    EXPECT_EQ(player_->cash(), 510);
    EXPECT_EQ(player_->favorAmount(), 3);
    EXPECT_EQ(eventsOfKind("bi"), 1u);
    Ref<UserItem> stored = context().storedItems()->objectForKey("50").as<UserItem>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->count(), 1);
    EXPECT_EQ(overlaysOfClass("MessageDialogView"), 1u);
}

// Both roads into storage tell the player why nothing was bought.
TEST_F(MarketScreenTest, StorageRefusingTheItemRecordsAndTakesNothingAndSaysWhy) {
    Ref<TestItem> bench = addItem(51, 0, 0);
    bench->setCost(30);
    player_->setCash(100, true);
    market_->buyAndStoreItem(51);
    EXPECT_EQ(player_->cash(), 100);
    EXPECT_EQ(eventsOfKind("buyAndStoreItem"), 0u);
    EXPECT_EQ(overlaysOfClass("MessageFailureDialogView"), 1u);
    market_->buyItemDirect(51);
    EXPECT_EQ(player_->cash(), 100);
    EXPECT_EQ(eventsOfKind("bi"), 0u);
    EXPECT_EQ(overlaysOfClass("MessageFailureDialogView"), 2u);
}

TEST_F(MarketScreenTest, ASelectionBetweenColumnsRemembersTheWholePage) {
    for (int id = 200; id < 220; ++id) listed(id, 7, 0, id)->setWidth(120);
    player_->setCash(1000, true);
    market_->refreshForCategory(7, 0);
    market_->itemsScrollView()->setContentOffset({175, 0});
    market_->scrollViewDidScroll(*market_->itemsScrollView());
    EXPECT_FLOAT_EQ(market_->currentVirtualPage(), 3.5f);
    market_->itemSelected(200);
    EXPECT_EQ(market_->previousVirtualPage(), 3);
    EXPECT_EQ(market_->previousCategory(), 7);
    EXPECT_TRUE(market_->fromActionMenu());
    EXPECT_EQ(game_->calls.back(), "closed");
}

TEST_F(MarketScreenTest, FertilizeAllWithNothingToDoSaysSoAndStillCloses) {
    EXPECT_TRUE(market_->fertilizeAll());
    EXPECT_TRUE(market_->fromActionMenu()) << "closed";
}

TEST_F(MarketScreenTest, AGatherStartsATenthOfASecondAfterTheMarketClosed) {
    market_->gatherAllAnimalsTrees();
    EXPECT_TRUE(market_->fromActionMenu());
    RunLoop::main().runOnce();
    EXPECT_TRUE(game_->messages.empty()) << "not at once";
    RunLoop::main().runUntilDate(Clock::current()->now() + 0.2);
    EXPECT_EQ(game_->messages.size(), 1u) << "nothing to gather, said once the timer fired";
}

TEST_F(MarketScreenTest, AnUnaffordableCoinPurchaseSendsNothing) {
    player_->setFavorAmount(2, true);
    market_->buyCash(5);
    EXPECT_EQ(eventsOfKind("cao"), 1u) << "the shortfall is recorded instead";
}

}  // namespace
