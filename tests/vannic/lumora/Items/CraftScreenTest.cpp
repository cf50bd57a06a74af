// The recipe list of a workshop, its rows and their requirement views, over the game's
// interface files.

#include "tests/vannic/lumora/Items/CraftScreenFixture.h"
#include "base/PAL/AppConstants.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/UIToolkit/ButtonHolder.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/lumora/Items/Item.h"

namespace {

TEST_F(CraftScreenTest, AWorkshopListsTheRecipesOfItsLevelAndEveryLowerOneInDisplayOrder) {
    struct Case {
        int32_t workshop;
        std::vector<int32_t> crafts;
    };
    // Unlocked first, then by level, then by id; 6 waits for a quest that is not current,
    // 99 names no recipe.
    const Case cases[] = {{3100, {2, 1}}, {3101, {2, 1, 3}}, {3102, {2, 5, 1, 3, 4}}, {3200, {}}, {0, {}}};
    for (const Case& c : cases) EXPECT_EQ(ids(crafting::craftsForWorkshop(c.workshop, 0, 0)), c.crafts) << c.workshop;
}

TEST_F(CraftScreenTest, ACategoryEntryReadsItsTwoNumbersAndZeroWhereOneIsMissing) {
    struct Case {
        const char* entry;
        std::pair<int32_t, int32_t> read;
    };
    const Case cases[] = {{"3-2", {3, 2}}, {"5", {5, 0}}, {"22-x", {22, 0}}, {"x", {0, 0}}, {"", {0, 0}}, {"-4", {0, 4}},
                          {"7-2-1", {7, 2}}, {"99999999999-1", {0, 1}}};
    for (const Case& c : cases) EXPECT_EQ(crafting::categoryOfEntry(c.entry), c.read) << c.entry;
    EXPECT_EQ(crafting::categoryOfEntry(String()), (std::pair<int32_t, int32_t>{0, 0}));
}

TEST_F(CraftScreenTest, AnUpgradeChainThatLoopsEndsWithEachRecipeListedOnce) {
    cast<Item>(ItemBase::loadById(3100))->setRequirementItemId(3102);
    ItemUpgradeHelper::instance().buildUpgradeMap();
    for (int32_t workshop : {3100, 3101, 3102}) {
        std::vector<int32_t> listed = ids(crafting::craftsForWorkshop(workshop, 0, 0));
        std::sort(listed.begin(), listed.end());
        EXPECT_TRUE(std::adjacent_find(listed.begin(), listed.end()) == listed.end()) << workshop;
        EXPECT_FALSE(listed.empty()) << workshop << ": its own recipes at least";
    }
}

TEST_F(CraftScreenTest, TheSubcategoryTabsAreTheEntriesOneUpAndAnAbsentOneIsSkipped) {
    const AppConstants* constants = GameContext::gameConstants();
    ASSERT_TRUE(constants);
    Ref<Dictionary> categories = constants->craftCategories();
    categories->removeObjectForKey(Value("2"));
    Ref<Dictionary> tabs = make<CraftViewController>()->createSubcategories();
    ASSERT_EQ(tabs->count(), 1u) << "entries 1 and 2 of two: the second is absent";
    Ref<Dictionary> first = tabs->dictionaryForKey("1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->stringForKey("imagePath"), "craft_category_5_2_button.png");
    EXPECT_EQ(first->stringForKey("imagePathSelected"), "craft_category_5_2_button_selected.png");
}

// The page's tab buttons take the tabs of `craftCategories` in order, with their pictures;
// the button left over hides.
TEST_F(CraftScreenTest, TheTabsOfTheCraftCategoriesFillTheTabButtons) {
    Ref<CraftViewController> screen = make<CraftViewController>();
    screen->refreshForItemId(3102, 240, 240);
    screen->view();
    screen->refresh();
    ASSERT_TRUE(screen->subcategoryButtons() && screen->subcategoryButtons()->count() == 4);
    const char* const pictures[] = {"craft_category_5_2_button.png", "craft_category_22_0_button.png", "craft_category_0_0_button.png"};
    for (size_t i = 0; i < 4; ++i) {
        Ref<Q7Button> button = screen->subcategoryButtons()->objectAtIndex(i).as<Q7Button>();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->isHidden(), i == 3) << i;
        if (i == 3) continue;
        EXPECT_EQ(button->tag(), static_cast<long>(i + 1));
        ASSERT_TRUE(button->holderForState(UIControl::StateNormal)) << i;
        EXPECT_EQ(button->holderForState(UIControl::StateNormal)->fullURL(), ImageUtil::itemCategoryImageUrlWithFileName(pictures[i])) << i;
    }
}

TEST_F(CraftScreenTest, TheCategoryButtonsFilterByTheProductsCategory) {
    Ref<CraftViewController> screen = make<CraftViewController>();
    screen->refreshForItemId(3102, 240, 240);
    screen->view();
    ASSERT_TRUE(screen->craftListView());
    struct Case {
        long tag;
        std::vector<int32_t> crafts;
    };
    for (const Case& c : {Case{1, {5, 1}}, Case{2, {2, 3, 4}}, Case{3, {2, 5, 1, 3, 4}}, Case{0, {2, 5, 1, 3, 4}}}) {
        Ref<UIButton> button = make<UIButton>();
        button->setTag(c.tag);
        screen->categoryButtonPressed(button.get());
        EXPECT_EQ(ids(screen->craftListView()->crafts()), c.crafts) << c.tag;
    }
}

TEST_F(CraftScreenTest, TheListShowsOneRowPerRecipeOrOneMessageRow) {
    Ref<CraftListView> list = make<CraftListView>();
    list->init();
    list->setWorkshopId(3200);
    list->refresh();
    UITableView& table = *list->craftsListTable();
    ASSERT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 1);
    Ref<XibViewTableCell> empty = cast<XibViewTableCell>(list->tableViewCellForRowAtIndexPath(table, {0, 0}));
    ASSERT_TRUE(empty);
    auto* message = dynamic_cast<EmptyRowView*>(empty->xibView());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message(), "Nothing");

    list->setWorkshopId(3101);
    list->refresh();
    ASSERT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 3);
    Ref<XibViewTableCell> second = cast<XibViewTableCell>(list->tableViewCellForRowAtIndexPath(table, {0, 1}));
    auto* row = dynamic_cast<CraftRowView*>(second->xibView());
    ASSERT_TRUE(row && row->craft());
    EXPECT_EQ(row->craft()->id(), 1);
    EXPECT_EQ(row->nameLabel()->text(), "Lamp");
}

TEST_F(CraftScreenTest, ALockedRecipeNamesItsLevelOrItsQuest) {
    struct Case {
        int32_t craft;
        bool locked;
        const char* text;
    };
    for (const Case& c : {Case{3, true, "Level 12"}, Case{4, true, "Quest"}, Case{2, false, ""}}) {
        Ref<CraftRowView> row = make<CraftRowView>();
        row->init();
        row->setWithCraft(Craft::loadById(c.craft).get(), 3102);
        EXPECT_EQ(row->lockedOverlay()->isHidden(), !c.locked) << c.craft;
        if (c.locked) {
            EXPECT_EQ(row->lockedLabel()->text(), c.text);
        }
    }
}

TEST_F(CraftScreenTest, APartShowsWhatIsStoredAgainstWhatIsNeededAndThePriceOfTheRest) {
    struct Case {
        int64_t favorCost;
        bool buyShown;
        const char* price;
    };
    for (const Case& c : {Case{2, true, "4"}, Case{0, false, ""}}) {
        cast<Item>(ItemBase::loadById(7103))->setFavorCost(c.favorCost);
        Ref<UserItem> stored = make<UserItem>();
        stored->setItemId(7103);
        stored->setCount(3);
        GameContext::instance().storedItems()->setObject(Value(stored), Value("7103"));
        Ref<CraftItemView> view = make<CraftItemView>();
        view->init();
        view->setupWithPart(Dictionary::with({{"itemId", 7103}, {"quantity", 5}}), 1, 3100);
        EXPECT_EQ(view->inventoryLabel()->text(), "3/5");
        EXPECT_EQ(view->nameLabel()->text(), "Nails");
        EXPECT_EQ(view->buyView()->isHidden(), !c.buyShown);
        if (c.buyShown) {
            EXPECT_EQ(view->costLabel()->text(), c.price);
        }
        EXPECT_TRUE(view->checkImageView()->isHidden());
    }
}

TEST_F(CraftScreenTest, BuyingTheMissingPartsBuysTheDifferenceOnce) {
    cast<Item>(ItemBase::loadById(7103))->setFavorCost(2);
    Ref<UserItem> stored = make<UserItem>();
    stored->setItemId(7103);
    stored->setCount(3);
    GameContext::instance().storedItems()->setObject(Value(stored), Value("7103"));
    player().setFavorAmount(10, true);
    Ref<CraftItemView> view = make<CraftItemView>();
    view->init();
    view->setupWithPart(Dictionary::with({{"itemId", 7103}, {"quantity", 5}}), 1, 3100);
    view->buyItem();
    view->buyItem();
    EXPECT_EQ(queuedEventsOfKind("bcp"), 1u) << "the second tap finds the parts stored";
    EXPECT_EQ(player().favorAmount(), 6);
    EXPECT_EQ(ItemBase::loadById(7103)->numInStorage(), 5);
}

TEST_F(CraftScreenTest, ARowShowsOneViewPerPartThenOnePerPrice) {
    struct Case {
        int32_t craft;
        size_t views;
    };
    for (const Case& c : {Case{1, 2u}, Case{2, 0u}}) {
        Ref<CraftRowView> row = make<CraftRowView>();
        row->init();
        row->setWithCraft(Craft::loadById(c.craft).get(), 3100);
        const std::vector<CraftItemView*> shown = row->shownItemViews();
        ASSERT_EQ(shown.size(), c.views) << c.craft;
        if (c.views == 2) {
            EXPECT_EQ(shown[0]->itemId(), 7103);
            EXPECT_TRUE(shown[1]->isCoinValue());
            EXPECT_EQ(shown[1]->inventoryLabel()->text(), "10");
            EXPECT_EQ(shown[1]->frame().origin.x, shown[0]->frame().size.width) << "side by side";
        }
    }
}

TEST_F(CraftScreenTest, StartingACraftOnTheWorkshopCellRecordsItOnce) {
    Ref<CellBase> workshop = CellBase::cellWithX(240, 240, 3100, kNow);
    BoardBase::ownBoard()->addCell(workshop);
    player().setCash(100, true);
    Ref<CraftViewController> screen = make<CraftViewController>();
    screen->refreshForItemId(3100, 240, 240);
    screen->startCraft(2);
    EXPECT_EQ(queuedEventsOfKind("startcraft"), 1u);
    EXPECT_EQ(workshop->craftId(), 2);
}

}  // namespace
