// The adventure page over the game's real object graph: which creatures a recipe offers and
// asks for, the start that waits for a chosen creature, the choice forgotten on entering, the
// start that sends the creature once, and the dialog when no creature can go.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Board/CreatureActionsFixture.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibView.h"
#include "vannic/lumora/Adventure/AdventureViewController.h"
#include "vannic/lumora/Items/Craft.h"

namespace {

// Species 301 (fire) and 302 (fire too), 2001 (meadow); 303 and 304 (subcategory 4) owned by
// no one; the adventure building 3013.
const char* const kAdventureItems = R"(
    "2001": {"type": "Item", "id": 2001, "category": 1, "name": "Sprite", "types": ["meadow"]},
    "301": {"type": "Item", "id": 301, "category": 1, "name": "Salamander", "types": ["fire", "meadow"]},
    "302": {"type": "Item", "id": 302, "category": 1, "name": "Imp", "types": ["fire"]},
    "303": {"type": "Item", "id": 303, "category": 1, "subcategory": 4, "name": "Frost Owl", "types": ["ice"]},
    "304": {"type": "Item", "id": 304, "category": 1, "subcategory": 4, "name": "Snow Hare", "types": ["ice"]},
    "4001": {"type": "Item", "id": 4001, "category": 4, "income": 100, "population": 6},
    "3013": {"type": "Item", "id": 3013, "category": 3, "subcategory": 13, "info": {"craft": [40, 41, 42, 43, 44]}},
    "900": {"type": "Item", "id": 900, "flags": 8})";

// At home in habitat 7: 3 (a sprite), 4 (a salamander), 5 (an imp).
const char* const kAdventureBoard = R"("serializedCells": "7#0,0,4001,0;17#960,0,3013,0",
    "serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':7,'homeCellId':7},)"
    R"({'id':4,'itemId':301,'currentCellId':7,'homeCellId':7},{'id':5,'itemId':302,'currentCellId':7,'homeCellId':7}]")";

// 40: any meadow creature; 41: a salamander; 42: a frost owl; 43: any ice creature; 44: a
// frost owl and a snow hare.
const char* const kAdventureCrafts = R"("crafts": {
    "40": {"type": "Craft", "id": 40, "recipe": {"name": "Patrol", "maturity": 60, "parts": [{"unconsumed": 1, "citizenType": "meadow"}]},
           "products": {"itemId": 900}},
    "41": {"type": "Craft", "id": 41, "recipe": {"name": "Hunt", "maturity": 60, "parts": [{"unconsumed": 1, "itemId": 301}]},
           "products": {"itemId": 900}},
    "42": {"type": "Craft", "id": 42, "recipe": {"name": "Flight", "maturity": 60, "parts": [{"unconsumed": 1, "itemId": 303}]},
           "products": {"itemId": 900}},
    "43": {"type": "Craft", "id": 43, "recipe": {"name": "Thaw", "maturity": 60, "parts": [{"unconsumed": 1, "citizenType": "ice"}]},
           "products": {"itemId": 900}},
    "44": {"type": "Craft", "id": 44, "recipe": {"name": "Pair", "maturity": 60,
           "parts": [{"unconsumed": 1, "itemId": 303}, {"unconsumed": 1, "itemId": 304}]}, "products": {"itemId": 900}}})";

class AdventureScreenTest : public CreatureActionsTest {
protected:
    void SetUp() override {
        CreatureActionsTest::SetUp();
        ASSERT_TRUE(bundle_.valid());
        ASSERT_TRUE(Files::createDirectories(bundle_ / "res/en.lproj"));
        for (const char* folder : {GAME_ITEM_RESOURCES, GAME_COMBAT_RESOURCES, UI_TOOLKIT_RESOURCES, GAME_ADVENTURE_RESOURCES})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.is_regular_file())
                    std::filesystem::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()),
                                               std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(APP_STRINGS_FILE, bundle_ / "res/en.lproj/Localizable.strings");
        Bundle::setMainBundlePath(bundle_ / "res");
        XibView::resetNibNameCaches();
        CallCenter::resetInstance();
        CallCenter::registerViewControllerClass(AdventureViewController::staticClassInfo());
        ASSERT_TRUE(load("", "", kAdventureItems, kAdventureBoard, kAdventureCrafts));
        manager().refreshTypeToCitizensMap();
        page_ = cast<AdventureViewController>(CallCenter::getInstanceOfViewController(AdventureViewController::kPageName));
        ASSERT_TRUE(page_);
        page_->refreshForItemId(3013, 960, 0);
        page_->view();
    }
    void TearDown() override {
        page_ = nullptr;
        SingletonSlot<ViewUtilOverlays>::reset();
        CallCenter::resetInstance();
        XibView::resetNibNameCaches();
        Bundle::setMainBundlePath("");
        CreatureActionsTest::TearDown();
    }

    static std::vector<int32_t> citizenIds(const std::vector<Ref<CreatureCitizen>>& citizens) {
        std::vector<int32_t> ids;
        for (const Ref<CreatureCitizen>& citizen : citizens) ids.push_back(citizen->citizenId());
        return ids;
    }
    // Chooses the list's row for the recipe as the player does: the panel, the row, select.
    void choose(int32_t craftId, long row) {
        page_->setSelectedCraftId(craftId);
        page_->showSelectDragonView();
        CreatureSelectListView* list = page_->creatureSelectListView();
        ASSERT_TRUE(list && list->creatureSelectListTable());
        list->tableViewDidSelectRowAtIndexPath(*list->creatureSelectListTable(), {0, row});
        page_->selectCitizen();
    }
    Ref<AdventureRowView> row(int32_t craftId) {
        Ref<AdventureRowView> view = make<AdventureRowView>();
        view->init();
        view->setWithCraft(Craft::loadById(craftId).get(), 3013);
        return view;
    }

    TempDirectory bundle_;
    Ref<AdventureViewController> page_;
};

TEST_F(AdventureScreenTest, ARecipeOffersTheCreaturesOfItsTypeOrOfItsSpeciesUnderTheSpeciesFirstType) {
    struct Case {
        int32_t craft;
        std::vector<int32_t> available;
        std::vector<int32_t> neededItems;
    } cases[] = {
        {40, {3, 4}, {2001, 301}},  // the type's creatures, whatever their species
        {41, {4}, {301}},           // the salamander, not the imp of its first type
        {42, {}, {303}},
        {43, {}, {}},
        {44, {}, {303, 304}},
        {99, {}, {}},  // no such recipe
    };
    for (const Case& c : cases) {
        EXPECT_EQ(citizenIds(page_->citizensAvailableForCraft(c.craft)), c.available) << c.craft;
        std::vector<int32_t> items;
        for (const Ref<CreatureCitizen>& needed : page_->citizensNeededForCraft(c.craft)) items.push_back(needed->itemId());
        EXPECT_EQ(items, c.neededItems) << c.craft;
    }
    const std::vector<Ref<CreatureCitizen>> owl = page_->citizensNeededForCraft(42);
    ASSERT_EQ(owl.size(), 1u);
    EXPECT_EQ(owl[0]->name(), "Frost Owl");
}

// The tabs come from `adventureCategories`, their pictures named by the entry's texts, which
// need not be numbers.
TEST_F(AdventureScreenTest, TheTabsAreTheAdventureCategoriesNamedByTheirTexts) {
    ASSERT_TRUE(load("", R"("adventureCategories": {"1": "3-13", "2": "fire-x"}, "craftCategories": {"1": "5-2"})", kAdventureItems,
                     kAdventureBoard, kAdventureCrafts));
    Ref<Dictionary> tabs = page_->createSubcategories();
    ASSERT_EQ(tabs->count(), 2u);
    EXPECT_EQ(tabs->dictionaryForKey("1")->stringForKey("imagePath"), "adventure_category_3_13_button.png");
    EXPECT_EQ(tabs->dictionaryForKey("2")->stringForKey("imagePathSelected"), "adventure_category_fire_x_button_selected.png");
}

TEST_F(AdventureScreenTest, ARecipeStartsOnlyAfterACreatureIsChosenForItAndEnteringForgetsTheChoices) {
    Ref<AdventureRowView> patrol = row(40), hunt = row(41);
    EXPECT_FALSE(patrol->startButton()->isEnabled());
    EXPECT_FALSE(hunt->startButton()->isEnabled());

    choose(40, 1);
    EXPECT_EQ(page_->chosenCitizenForCraft(40), 4);
    patrol->refresh();
    hunt->refresh();
    EXPECT_TRUE(patrol->startButton()->isEnabled());
    EXPECT_FALSE(hunt->startButton()->isEnabled()) << "the choice is the patrol's alone";

    page_->willJumpIntoPage();
    EXPECT_EQ(page_->chosenCitizenForCraft(40), 0);
    patrol->refresh();
    EXPECT_FALSE(patrol->startButton()->isEnabled());
}

TEST_F(AdventureScreenTest, TheSelectButtonWaitsForARowAndTappingTheRowAgainTurnsItOff) {
    page_->setSelectedCraftId(40);
    page_->showSelectDragonView();
    CreatureSelectListView* list = page_->creatureSelectListView();
    ASSERT_TRUE(list && list->creatureSelectListTable());
    EXPECT_FALSE(page_->selectDragonButton()->isEnabled());
    list->tableViewDidSelectRowAtIndexPath(*list->creatureSelectListTable(), {0, 0});
    EXPECT_TRUE(page_->selectDragonButton()->isEnabled());
    list->tableViewDidSelectRowAtIndexPath(*list->creatureSelectListTable(), {0, 0});
    EXPECT_FALSE(page_->selectDragonButton()->isEnabled());
    page_->selectCitizen();
    EXPECT_EQ(page_->chosenCitizenForCraft(40), 0) << "nothing selected, nothing stored";
}

TEST_F(AdventureScreenTest, StartingWithoutAChoiceShowsTheMissingPanelAndWithOneSendsTheCreatureOnce) {
    page_->startCraft(40);
    EXPECT_FALSE(page_->missingDragonViewContainer()->isHidden());
    EXPECT_TRUE(records().empty());

    choose(40, 0);
    page_->startCraft(40);
    EXPECT_EQ(records(), (std::vector<std::string>{"1,100000,startcitizencraft,960,0,3013,40,3"}));
    EXPECT_TRUE(cellById(17)->isCurrentCell(3));
    EXPECT_FALSE(manager().isCitizenHome(3));
}

// The creature part's select button: the choice when a creature can go, else the dialog of
// what to buy, leading to the species on the market, or to its subcategory when more are
// asked; a type no creature has names nothing to buy.
TEST_F(AdventureScreenTest, WithoutACreatureThatCanGoTheSelectButtonShowsWhatToBuy) {
    struct Case {
        int32_t craft;
        Dictionary* part;
        const char* action;  // nullptr: the choice opens
        bool withItem;
    };
    Ref<Dictionary> salamander = Dictionary::with({{"unconsumed", 1}, {"itemId", 301}});
    Ref<Dictionary> owl = Dictionary::with({{"unconsumed", 1}, {"itemId", 303}});
    Ref<Dictionary> ice = Dictionary::with({{"unconsumed", 1}, {"citizenType", "ice"}});
    const Case cases[] = {{41, salamander.get(), nullptr, false},
                          {42, owl.get(), "showMarket:1,4,i,303", true},
                          {44, owl.get(), "showMarket:1,4,i", true},
                          {43, ice.get(), "", false}};
    for (const Case& c : cases) {
        SingletonSlot<ViewUtilOverlays>::reset();
        page_->setSelectedCraftId(0);
        Ref<AdventureItemView> view = make<AdventureItemView>();
        view->init();
        view->setupWithUnconsumedPart(Ref<Dictionary>(c.part), c.craft, 3013);
        EXPECT_FALSE(view->selectDragonButton()->isHidden()) << c.craft;
        view->goToSelectDragon();
        const auto& overlays = ViewUtilOverlays::instance().overlays();
        if (!c.action) {
            EXPECT_TRUE(overlays.empty()) << c.craft;
            EXPECT_EQ(page_->selectedCraftId(), c.craft);
            continue;
        }
        ASSERT_EQ(overlays.size(), 1u) << c.craft;
        ASSERT_FALSE(overlays[0]->subviews().empty()) << c.craft;
        auto* dialog = dynamic_cast<MessageFailureDialogView*>(overlays[0]->subviews().back().get());
        ASSERT_TRUE(dialog) << c.craft;
        EXPECT_EQ(dialog->action().str(), c.action) << c.craft;
        EXPECT_EQ(dialog->messageItemView() && !dialog->messageItemView()->isHidden(), c.withItem) << c.craft;
        if (!c.withItem) {
            EXPECT_EQ(dialog->descriptionLabel()->text(), "You need a ice dragon for this adventure.");
        }
    }
}

}  // namespace
