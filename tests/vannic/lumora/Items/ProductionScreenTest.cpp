// The production screen of a factory: which crops it lists, its pages and a pick.

#include "tests/vannic/lumora/Items/CraftScreenFixture.h"
#include "vannic/lumora/Items/Item.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIWindow.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Market/MarketViewController.h"

namespace {

class ProductionScreenTest : public CraftScreenTest {
protected:
    Ref<ProductionViewController> screenFor(int32_t factoryId) {
        Ref<ProductionViewController> screen = make<ProductionViewController>();
        screen->view();
        if (factoryId) {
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
    EXPECT_EQ(queuedEventsOfKind("sfc"), 1u);
    EXPECT_EQ(factory_->secondaryItemId(), 8202);
    EXPECT_EQ(player().cash(), 95);

    player().setCash(0, true);
    Ref<ProductionViewController> poor = screenFor(3201);
    poor->itemSelected(8201);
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
    ASSERT_EQ(factory_->secondaryItemId(), 8202);
    ASSERT_EQ(player().cash(), 0);

    Ref<ProductionViewController> screen = screenFor(0);
    screen->setFactoryCell(factory_.get());
    screen->itemSelected(8201);
    EXPECT_EQ(factory_->secondaryItemId(), 8202) << "the growing crop stays";
    EXPECT_EQ(queuedEventsOfKind("cfc"), 0u);
    EXPECT_EQ(player().cash(), 0);

    player().setCash(100, true);
    screen->itemSelected(8202);
    EXPECT_EQ(factory_->secondaryItemId(), 8202);
    EXPECT_EQ(queuedEventsOfKind("cfc"), 0u);
    EXPECT_EQ(queuedEventsOfKind("sfc"), 1u);
    EXPECT_TRUE(shows(ViewUtilOverlays::topLevelView(), StringFormats::localizedString("S_BASE_CANCEL_CONTRACT_IDENTICAL_ERROR")));

    screen->itemSelected(8201);
    EXPECT_EQ(factory_->secondaryItemId(), 8201);
    EXPECT_EQ(queuedEventsOfKind("cfc"), 1u);
    EXPECT_EQ(queuedEventsOfKind("sfc"), 2u);
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    ViewUtilOverlays::resetInstance();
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
