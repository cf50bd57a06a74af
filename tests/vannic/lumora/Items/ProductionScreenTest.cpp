// The production screen of a factory: which crops it lists, its pages and a pick.

#include <algorithm>
#include <set>

#include "tests/vannic/lumora/Items/CraftScreenFixture.h"
#include "vannic/lumora/Items/Item.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIWindow.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/GameController/CreatureSelectionManager.h"
#include "vannic/lumora/Market/MarketViewController.h"

namespace {

class ProductionScreenTest : public CraftScreenTest {
protected:
    void SetUp() override {
        CraftScreenTest::SetUp();
        SingletonSlot<ActionQueueBase>::reset();
        SingletonSlot<SelectionHelper>::reset();
        // The board performs queued actions as the game's selection manager does.
        SelectionHelper::instance().setManagerDelegate(Ref<SelectionManagerDelegate>(&CreatureSelectionManager::instance()));
    }
    void TearDown() override {
        SingletonSlot<ActionQueueBase>::reset();
        SingletonSlot<SelectionHelper>::reset();
        CraftScreenTest::TearDown();
    }
    static void performQueuedActions() { ActionQueueBase::instance().instantlyCompleteQueue(); }
    Ref<Item> addItem(int32_t id, int32_t category, int32_t subcategory, int32_t requirement, int32_t flags = 0) {
        Ref<Item> item = make<Item>();
        item->setId(id);
        item->setCategory(category);
        item->setSubcategory(subcategory);
        item->setRequirementItemId(requirement);
        item->setFlags(flags);
        GameContext::instance().items()->setObject(Value(item), Value(String(std::to_string(id))));
        return item;
    }
    Ref<ProductionViewController> screenFor(int32_t factoryId) {
        Ref<ProductionViewController> screen = make<ProductionViewController>();
        screen->view();
        if (factoryId) {
            // A square of the board, so the board finds the factory where its action is queued.
            if (Ref<ItemBase> factory = ItemBase::loadById(factoryId)) {
                factory->setWidth(120);
                factory->setHeight(120);
            }
            factory_ = CellBase::cellWithX(480, 480, factoryId, kNow);
            BoardBase::ownBoard()->addCell(factory_);
            screen->setFactoryCell(factory_.get());
        }
        screen->refresh();
        return screen;
    }
    static std::vector<int32_t> itemIds(const MarketViewControllerBase& screen) {
        std::vector<int32_t> out;
        for (const Value& item : *screen.currentItemList()) out.push_back(item.as<ItemBase>()->id());
        return out;
    }
    // Some label under the view reads the text.
    static bool shows(const UIView* view, const String& text) {
        if (!view) return false;
        if (const auto* label = dynamic_cast<const UILabel*>(view); label && label->text() == text) return true;
        for (const Ref<UIView>& child : view->subviews())
            if (shows(child.get(), text)) return true;
        return false;
    }
    Ref<CellBase> factory_;
};

TEST_F(ProductionScreenTest, AFactoryListsItsCropsAndThoseOfEveryFactoryBelowIt) {
    struct Case {
        int32_t factory;
        std::vector<int32_t> crops;
    };
    for (const Case& c : {Case{3202, {8201, 8202, 8200}}, Case{3201, {8201, 8200}}, Case{3300, {8300}}, Case{0, {}}})
        EXPECT_EQ(itemIds(*screenFor(c.factory)), c.crops) << c.factory;
}

TEST_F(ProductionScreenTest, ARequirementLoopIsWalkedOnceRound) {
    cast<Item>(ItemBase::loadById(3200))->setRequirementItemId(3202);
    EXPECT_EQ(itemIds(*screenFor(3201)), (std::vector<int32_t>{8201, 8202, 8200}));
}

TEST_F(ProductionScreenTest, ThreeCropsCountAsFourOnOnePage) {
    Ref<ProductionViewController> screen = screenFor(3202);
    EXPECT_EQ(screen->maxVirtualPage(), 0);
    const Size page = screen->itemScrollView()->frame().size;
    EXPECT_EQ(screen->itemScrollView()->contentSize().width, page.width);
    ASSERT_EQ(screen->shownItemViews().size(), 3u);
    EXPECT_TRUE(screen->shownItemViews().front()->isKindOfClassNamed("CreatureFactoryItemView"));

    cast<Item>(ItemBase::loadById(8300))->setRequirementItemId(3200);
    EXPECT_EQ(screenFor(3202)->maxVirtualPage(), 0) << "four crops";
    Ref<Item> fifth = make<Item>();
    fifth->setId(8301);
    fifth->setCategory(12);
    fifth->setSubcategory(1);
    fifth->setRequirementItemId(3202);
    GameContext::instance().items()->setObject(Value(fifth), Value("8301"));
    EXPECT_EQ(screenFor(3202)->maxVirtualPage(), 2) << "six places: (6 - 4) x 2 / 2";
}

// Reopened, the screen goes back to the page of the last pick; before any pick it stays.
TEST_F(ProductionScreenTest, TheScreenReturnsToThePageOfTheLastPick) {
    CallCenter::registerViewControllerClass(MarketViewController::staticClassInfo());
    player().setCash(100, true);
    for (int32_t id : {8301, 8302, 8303}) {
        Ref<Item> crop = make<Item>();
        crop->setId(id);
        crop->setCategory(12);
        crop->setSubcategory(1);
        crop->setRequirementItemId(3202);
        GameContext::instance().items()->setObject(Value(crop), Value(String(std::to_string(id))));
    }
    Ref<ProductionViewController> screen = screenFor(3202);
    ASSERT_GE(screen->maxVirtualPage(), 1);
    UIScrollView* pages = screen->itemScrollView().get();
    const double last = pages->contentSize().width - pages->frame().size.width;
    ASSERT_GT(last, 0);
    pages->setContentOffset({last, 0}, false);
    screen->returnToPreviousItemSelected();
    EXPECT_EQ(pages->contentOffset().x, last) << "no pick yet";

    screen->itemSelected(8202);
    EXPECT_EQ(screen->previousVirtualPage(), screen->maxVirtualPage());
    pages->setContentOffset({0, 0}, false);
    screen->returnToPreviousItemSelected();
    EXPECT_EQ(pages->contentOffset().x, last);
}

TEST_F(ProductionScreenTest, APickedCropStartsOnceOnTheFactoryCell) {
    CallCenter::registerViewControllerClass(MarketViewController::staticClassInfo());
    player().setCash(100, true);
    Ref<ProductionViewController> screen = screenFor(3202);
    screen->itemSelected(8202);
    performQueuedActions();
    EXPECT_EQ(queuedEventsOfKind("sfc"), 1u);
    EXPECT_EQ(factory_->secondaryItemId(), 8202);
    EXPECT_EQ(player().cash(), 95);

    player().setCash(0, true);
    Ref<ProductionViewController> poor = screenFor(3201);
    poor->itemSelected(8201);
    performQueuedActions();
    EXPECT_EQ(queuedEventsOfKind("sfc"), 1u) << "nothing started without the coins";
}

// A growing crop gives way only to a different crop the player can pay for: one beyond the
// coins stops at the price check, the same crop again is refused with its message.
TEST_F(ProductionScreenTest, AGrowingCropGivesWayOnlyToADifferentPaidCrop) {
    CallCenter::registerViewControllerClass(MarketViewController::staticClassInfo());
    std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/MessageDialogView.nib", bundle_ / "res/MessageDialogView.nib");
    Ref<UIWindow> window = make<UIWindow>(Rect{{0, 0}, {1024, 768}});
    ViewUtilOverlays::setTopLevelView(window.get());
    player().setCash(5, true);
    screenFor(3202)->itemSelected(8202);
    performQueuedActions();
    ASSERT_EQ(factory_->secondaryItemId(), 8202);
    ASSERT_EQ(player().cash(), 0);

    Ref<ProductionViewController> screen = screenFor(0);
    screen->setFactoryCell(factory_.get());
    screen->itemSelected(8201);
    performQueuedActions();
    EXPECT_EQ(factory_->secondaryItemId(), 8202) << "the growing crop stays";
    EXPECT_EQ(queuedEventsOfKind("cfc"), 0u);
    EXPECT_EQ(player().cash(), 0);

    player().setCash(100, true);
    screen->itemSelected(8202);
    performQueuedActions();
    EXPECT_EQ(factory_->secondaryItemId(), 8202);
    EXPECT_EQ(queuedEventsOfKind("cfc"), 0u);
    EXPECT_EQ(queuedEventsOfKind("sfc"), 1u);
    EXPECT_TRUE(shows(ViewUtilOverlays::topLevelView(), StringFormats::localizedString("S_BASE_CANCEL_CONTRACT_IDENTICAL_ERROR")));

    screen->itemSelected(8201);
    performQueuedActions();
    EXPECT_EQ(factory_->secondaryItemId(), 8201);
    EXPECT_EQ(queuedEventsOfKind("cfc"), 1u);
    EXPECT_EQ(queuedEventsOfKind("sfc"), 2u);
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    ViewUtilOverlays::resetInstance();
}

// The base lists the contracts of the category, of the subcategory unless it is 0, leaving
// out loot and virtual items and what is no contract, by display order.
TEST_F(ProductionScreenTest, TheBaseListsTheVisibleContractsOfACategoryAndSubcategory) {
    addItem(8400, 12, 2, 3202);
    addItem(8401, 12, 1, 3202, 0x4);
    addItem(8402, 12, 1, 3202, 0x800);
    Ref<ProductionViewControllerBase> base = make<ProductionViewControllerBase>();
    struct Case {
        int64_t category, subcategory;
        std::vector<int32_t> listed;
    };
    for (const Case& c : {Case{12, 1, {8300, 8201, 8202, 8200}}, Case{12, 0, {8300, 8400, 8201, 8202, 8200}}, Case{12, 2, {8400}},
                          Case{5, 2, {}}}) {
        base->populateCurrentItemListWithCategory(c.category, c.subcategory);
        std::vector<int32_t> listed = itemIds(*base);
        // Items without a display order keep the dictionary's order among themselves.
        EXPECT_EQ(std::set<int32_t>(listed.begin(), listed.end()), std::set<int32_t>(c.listed.begin(), c.listed.end()))
            << c.category << "-" << c.subcategory;
        const std::vector<int32_t> ordered = {8201, 8202, 8200};
        std::vector<int32_t> withOrder;
        for (int32_t id : listed)
            if (std::find(ordered.begin(), ordered.end(), id) != ordered.end()) withOrder.push_back(id);
        if (!withOrder.empty()) EXPECT_EQ(withOrder, ordered);
    }
}

// The subcategory buttons carry the game's contract categories in their order while buttons
// last; one category or none leaves them all off.
TEST_F(ProductionScreenTest, TheSubcategoryButtonsCarryTheContractCategories) {
    Ref<ProductionViewControllerBase> base = make<ProductionViewControllerBase>();
    std::vector<Ref<Q7Button>> buttons;
    Ref<Array> list = Array::mutableArray();
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(make<Q7Button>());
        list->addObject(Value(buttons.back()));
    }
    base->setSubcategoryButtons(list);
    struct Case {
        std::vector<int64_t> categories;
        std::vector<int64_t> enabledTags;
    };
    for (const Case& c : {Case{{}, {}}, Case{{4}, {}}, Case{{4, 2}, {4, 2}}, Case{{1, 2, 3, 5}, {1, 2, 3}}}) {
        Ref<Array> categories = Array::mutableArray();
        for (int64_t number : c.categories) categories->addObject(Value(number));
        GameContextBase::instance().setContractCategories(categories);
        for (const Ref<Q7Button>& button : buttons) button->setEnabled(true);
        base->setupCategories(12);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const bool on = i < c.enabledTags.size();
            EXPECT_EQ(buttons[i]->isEnabled(), on) << c.categories.size() << " categories, button " << i;
            if (on) EXPECT_EQ(buttons[i]->tag(), c.enabledTags[i]);
        }
    }
}

// Another factory of other contracts starts on the first page; one of the same category and
// subcategory, or a first factory, keeps the page.
TEST_F(ProductionScreenTest, AnotherKindOfFactoryStartsOnTheFirstPage) {
    addItem(3400, 3, 4, 0);
    Ref<ProductionViewControllerBase> base = make<ProductionViewControllerBase>();
    Ref<CellBase> first = CellBase::cellWithX(480, 480, 3201, kNow);
    Ref<CellBase> sameKind = CellBase::cellWithX(600, 480, 3202, kNow);
    Ref<CellBase> otherKind = CellBase::cellWithX(720, 480, 3400, kNow);
    Ref<CellBase> unknown = CellBase::cellWithX(840, 480, 9999, kNow);
    struct Step {
        CellBase* cell;
        float pageAfter;
    };
    base->scrollToVirtualPage(2, false);
    for (const Step& step : {Step{first.get(), 2}, Step{sameKind.get(), 2}, Step{otherKind.get(), 0}}) {
        base->setFactoryCell(step.cell);
        EXPECT_EQ(base->currentVirtualPage(), step.pageAfter) << step.cell->itemId();
        base->scrollToVirtualPage(2, false);
    }
    base->setFactoryCell(unknown.get());
    EXPECT_EQ(base->currentVirtualPage(), 0) << "an unknown factory item";
    base->scrollToVirtualPage(2, false);
    base->setFactoryCell(nullptr);
    EXPECT_EQ(base->currentVirtualPage(), 2) << "no factory: the page stays";
    EXPECT_EQ(base->factoryCell(), nullptr);
}

// A pick queues the start on the factory's place; nothing is started or paid before the
// board performs it. Without a factory nothing is queued, yet the screen closes and
// remembers the pick.
TEST_F(ProductionScreenTest, APickIsQueuedAsTheFactorysStartAction) {
    CallCenter::registerViewControllerClass(MarketViewController::staticClassInfo());
    player().setCash(100, true);
    Ref<ProductionViewController> screen = screenFor(3202);
    screen->setOnClosePageName("GameViewController");
    screen->itemSelected(8202);
    const std::deque<Ref<ActionWrapper>>& queue = ActionQueueBase::instance().queue();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front()->action(), 5);
    EXPECT_EQ(queue.front()->itemId(), 8202);
    EXPECT_EQ(queue.front()->targetPoint().x, factory_->point().x);
    EXPECT_EQ(queue.front()->targetPoint().z, factory_->point().z);
    EXPECT_EQ(queuedEventsOfKind("sfc"), 0u);
    EXPECT_EQ(factory_->secondaryItemId(), 0);
    EXPECT_EQ(player().cash(), 100) << "paid when performed";
    EXPECT_TRUE(screen->fromActionMenu());
    screen->itemSelected(8202);
    EXPECT_EQ(queue.size(), 1u) << "a second tap before the board acts";
    performQueuedActions();
    EXPECT_EQ(factory_->secondaryItemId(), 8202);
    EXPECT_EQ(player().cash(), 95);

    Ref<ProductionViewController> none = screenFor(0);
    none->itemSelected(8201);
    EXPECT_TRUE(ActionQueueBase::instance().queue().empty());
    EXPECT_EQ(none->previousCategory(), 12);
    EXPECT_EQ(none->previousSubcategory(), 1);
    EXPECT_EQ(none->previousVirtualPage(), 0);
    EXPECT_TRUE(none->fromActionMenu());
}

// The coin offers open in the market's coin category, which goes back to the production
// page; below level 3 without the unlocked mode, or without a coin category, nothing opens.
TEST_F(ProductionScreenTest, TheCoinOffersOpenInTheMarketComingBackHere) {
    CallCenter::registerViewControllerClass(MarketViewController::staticClassInfo());
    auto market = cast<MarketViewControllerBase>(CallCenter::getInstanceOfViewController("MarketViewController"));
    ASSERT_TRUE(market);
    market->setCurrentCategory(3);
    market->setCurrentSubcategory(0);
    Ref<ProductionViewControllerBase> base = make<ProductionViewControllerBase>();
    Object& constants = *GameContextBase::instance().appConstants();
    struct Step {
        bool unlocked;
        int32_t category;
        int64_t shownCategory;
    };
    for (const Step& step : {Step{false, 7, 3}, Step{true, 0, 3}, Step{true, 7, 7}}) {
        setValueForKey(constants, Value(step.unlocked), "unlockedMode");
        setValueForKey(constants, Value(step.category), "cashStoreCategory");
        setValueForKey(constants, Value(2), "cashStoreSubcategory");
        ASSERT_EQ(GameContextBase::instance().appConstantForKey("cashStoreCategory").intValue(), step.category);
        ASSERT_LT(player().level(), 3);
        base->goToCashStore();
        EXPECT_EQ(market->currentCategory(), step.shownCategory) << step.unlocked << " " << step.category;
    }
    EXPECT_EQ(market->currentSubcategory(), 2);
    EXPECT_EQ(market->onBackPageName(), "ProductionViewController");
}

// A crop's card turns by its info buttons, each drawn small and answering over twice its
// size: the front's shows the back, the back's the front again.
TEST_F(ProductionScreenTest, ACropsCardTurnsByItsInfoButtons) {
    Ref<ProductionViewController> screen = screenFor(3202);
    ASSERT_FALSE(screen->shownItemViews().empty());
    auto* card = dynamic_cast<FactoryItemView*>(screen->shownItemViews().front().get());
    ASSERT_TRUE(card && card->cardFront() && card->cardBack() && card->frontInfoButton() && card->backInfoButton());
    EXPECT_FALSE(card->cardFront()->isHidden());
    EXPECT_TRUE(card->cardBack()->isHidden());
    EXPECT_EQ(card->frontInfoButton()->frame(), (Rect{{188, 2}, {32, 32}}));
    EXPECT_EQ(card->backInfoButton()->frame(), (Rect{{188, 2}, {32, 32}}));

    card->frontInfoButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(card->cardFront()->isHidden());
    EXPECT_FALSE(card->cardBack()->isHidden());
    card->backInfoButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_FALSE(card->cardFront()->isHidden());
    EXPECT_TRUE(card->cardBack()->isHidden());
}

// The factory slot's limit overlay asks the item class whether an id names a factory, which
// no item of this game does: the overlay goes hidden and stays so, asked by name too.
TEST_F(ProductionScreenTest, TheFactorySlotsLimitOverlayStaysHidden) {
    Ref<UIView> overlay = make<UIView>();
    EXPECT_FALSE(XibSlotDialogView::updateSlotOverlay(3202, overlay.get(), nullptr));
    EXPECT_TRUE(overlay->isHidden());
    overlay->setHidden(false);
    const ClassInfo* slot = ClassRegistry::classNamed("XibSlotDialogView");
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->invokeClassMethod("updateSlotOverlay:view:label:", {Value(int64_t{3202}), Value(overlay), Value()}).boolValue());
    EXPECT_TRUE(overlay->isHidden());
}

}  // namespace
