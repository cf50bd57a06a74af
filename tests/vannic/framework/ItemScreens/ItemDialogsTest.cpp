// The sale, colour and unlock dialogs over their shipped interface files: what they show
// and what one tap on their buttons does.

#include "tests/vannic/framework/ItemScreens/ItemScreensFixture.h"
#include "vannic/framework/ItemScreens/ConfirmSellDialogView.h"
#include "vannic/framework/ItemScreens/CraftingInfoSliderDialogView.h"
#include "vannic/framework/ItemScreens/CustomizeDialogView.h"
#include "vannic/framework/ItemScreens/UnlockDialogView.h"
#include "vannic/framework/Market/ItemUnlockedProtocol.h"

// A screen that hears of early unlocks.
class ItemDialogsUnlockListener : public Object, public ItemUnlockedProtocol {
    DECLARE_CLASS(ItemDialogsUnlockListener, Object)
public:
    void itemWasUnlocked(ItemBase* item) override { unlocked.push_back(item ? item->id() : 0); }
    std::vector<int32_t> unlocked;
};
DEFINE_CLASS(ItemDialogsUnlockListener)

// What the named-item sale calls.
class ItemDialogsSaleTarget : public Object {
    DECLARE_CLASS(ItemDialogsSaleTarget, Object)
public:
    void sell(Object* what) { sales.push_back(Ref<Object>(what)); }
    std::vector<Ref<Object>> sales;
};
BEGIN_METHODS(ItemDialogsSaleTarget)
METHOD("sell:", &ItemDialogsSaleTarget::sell)
END_METHODS

namespace {

class ItemDialogsTest : public ItemScreensTest {
protected:
    void SetUp() override {
        ItemScreensTest::SetUp();
        Ref<TestItem> bench = addItem(800);
        bench->setName("Bench");
        bench->setSellingPrice(1250);
        bench->setImagePath("bench.png");
    }
    // The dialog's button wired to the selector in its interface file.
    static UIButton* buttonFor(UIView* root, const char* selector) {
        for (const Ref<UIView>& view : root->subviews()) {
            if (auto* button = dynamic_cast<UIButton*>(view.get())) {
                for (const String& action : button->actionsForTarget(nullptr, UIControl::TouchUpInside))
                    if (action == selector) return button;
            }
            if (UIButton* inner = buttonFor(view.get(), selector)) return inner;
        }
        return nullptr;
    }
};

TEST_F(ItemDialogsTest, TheSaleDialogShowsWhatTheCellPaysAndTwoYesTapsSellOnce) {
    Ref<CellBase> cell = place(240, 360, 800);
    Ref<ConfirmSellDialogView> dialog = ConfirmSellDialogView::dialogWithCell(cell.get());
    EXPECT_EQ(dialog->descriptionLabel()->text(), "Sell for 1,250 coins?");
    EXPECT_EQ(dialog->itemNameLabel()->text(), "Bench");
    EXPECT_EQ(dialog->sellAmountLabel()->text(), "1,250");
    dialog->show();
    tap(buttonFor(dialog.get(), "confirmYesButtonTapped"));
    tap(buttonFor(dialog.get(), "confirmYesButtonTapped"));
    ASSERT_EQ(calls(), Strings{"sell 800"});
    EXPECT_EQ(gameScreen_->sold.front(), cell) << "the board's own cell, looked up again";
}

TEST_F(ItemDialogsTest, AGonePhantomIsMadeAgainOnceAndAGoneCellIsHandedOnAsNothing) {
    struct Case {
        bool phantom;
        const char* sold;
    };
    for (const Case& c : {Case{true, "sell 800 phantom"}, Case{false, "sell nothing"}}) {
        itemScreensCalls().clear();
        Ref<CellBase> cell = CellBase::cellWithX(480, 0, 800, kClock - 5);
        cell->setPhantom(c.phantom);
        Ref<ConfirmSellDialogView> dialog = ConfirmSellDialogView::dialogWithCell(cell.get());
        dialog->confirmYesButtonTapped();
        dialog->confirmYesButtonTapped();
        EXPECT_EQ(calls(), Strings{c.sold}) << c.phantom;
        if (c.phantom) {
            ASSERT_TRUE(gameScreen_->sold.back());
            EXPECT_NE(gameScreen_->sold.back(), cell) << "a new cell";
            EXPECT_EQ(gameScreen_->sold.back()->startTime(), kClock - 5);
            EXPECT_EQ(gameScreen_->sold.back()->x(), 480);
        }
    }
}

TEST_F(ItemDialogsTest, TheNamedSaleCallsItsTargetOnceWithItsArgumentAndNoSellsNothing) {
    Ref<ItemDialogsSaleTarget> target = make<ItemDialogsSaleTarget>();
    Ref<Object> argument = make<Object>();
    Ref<ConfirmSellDialogView> dialog =
        ConfirmSellDialogView::dialogWithItemName("Lamp", 40, "lamp.png", target.get(), "sell:", argument.get());
    EXPECT_EQ(dialog->itemNameLabel()->text(), "Sell Lamp");
    EXPECT_EQ(dialog->descriptionLabel()->text(), "Sell for 40 coins?");
    dialog->confirmYesButtonTapped();
    dialog->confirmYesButtonTapped();
    ASSERT_EQ(target->sales.size(), 1u);
    EXPECT_EQ(target->sales.front(), argument);

    Ref<ConfirmSellDialogView> declined = ConfirmSellDialogView::dialogWithCell(place(0, 0, 800).get());
    declined->confirmNoButtonTapped();
    EXPECT_TRUE(calls().empty());
}

class ColourDialogTest : public ItemDialogsTest {
protected:
    // A colour group of the given head with one unrotated definition per colour.
    void addColours(int32_t head, int colours) {
        for (int c = 1; c <= colours; ++c) {
            Ref<TestItem> item = addItem(head + c - 1);
            item->setGroup(head);
            item->setSubgroup(head + c - 1);
            item->setColor(c);
            item->setName("Fence");
        }
    }
};

TEST_F(ColourDialogTest, FourVariationsShowFourColourButtonsTaggedWithTheirColours) {
    addColours(900, 4);
    Ref<CustomizeDialogView> dialog = CustomizeDialogView::dialogWithItem(ItemBase::loadById(900).get());
    dialog->refresh();
    for (int i = 1; i <= 9; ++i) {
        ASSERT_TRUE(dialog->colorButton(i)) << i;
        EXPECT_EQ(dialog->colorButton(i)->isHidden(), i > 4) << i;
        if (i <= 4) {
            EXPECT_EQ(dialog->colorButton(i)->tag(), i);
        }
    }
    EXPECT_EQ(dialog->itemLabel()->text(), "Fence");
}

TEST_F(ColourDialogTest, ATappedColourShowsTheFirstDefinitionOfItInKeyTextOrder) {
    addColours(900, 1);
    Ref<TestItem> green = addItem(905);
    green->setGroup(900);
    green->setSubgroup(905);
    green->setColor(6);
    green->setExperience(12);
    Ref<TestItem> turned = addItem(1005);
    turned->setGroup(900);
    turned->setSubgroup(905);
    turned->setColor(6);
    turned->setExperience(15);
    Ref<CustomizeDialogView> dialog = CustomizeDialogView::dialogWithItem(ItemBase::loadById(900).get());
    dialog->refresh();
    UIButton* button = dialog->colorButton(2);
    ASSERT_EQ(button->tag(), 6);
    dialog->colorButtonTapped(button);
    EXPECT_EQ(dialog->item()->id(), 1005) << "\"1005\" sorts before \"905\"";
    EXPECT_EQ(dialog->expLabel()->text(), "15 XP");
}

TEST_F(ColourDialogTest, BuyingChecksNeighboursGemsAndCoinsInTurnAndActsOnce) {
    addColours(900, 2);
    Ref<TestItem> item = cast<TestItem>(ItemBase::loadById(901));
    item->setCost(500);
    item->setFavorCost(3);
    struct Case {
        int32_t groupSize;
        int64_t favor, cash;
        const char* call;
    };
    const Case cases[] = {{0, 10, 1000, "dialog no neighbours"},
                          {2, 2, 1000, "dialog no gems"},
                          {2, 10, 100, "dialog coins"},
                          {2, 10, 1000, "market 901 customized"}};
    item->setMinGroupSize(1);
    for (const Case& c : cases) {
        itemScreensCalls().clear();
        player_->setGroupSize(c.groupSize);
        player_->setFavorAmount(c.favor, true);
        player_->setCash(c.cash, true);
        Ref<CustomizeDialogView> dialog = CustomizeDialogView::dialogWithItem(item.get());
        dialog->refresh();
        dialog->buyButtonTapped();
        dialog->buyButtonTapped();
        EXPECT_EQ(calls(), Strings{c.call});
    }
    EXPECT_EQ(player_->cash(), 1000) << "the dialog itself spends nothing";
}

TEST_F(ColourDialogTest, ALockedItemIsNotHandedToTheMarket) {
    addColours(900, 1);
    Ref<TestItem> item = cast<TestItem>(ItemBase::loadById(900));
    item->setMinLevel(50);
    Ref<CustomizeDialogView> dialog = CustomizeDialogView::dialogWithItem(item.get());
    dialog->buyButtonTapped();
    EXPECT_TRUE(calls().empty());
}

class UnlockDialogTest : public ItemDialogsTest {
protected:
    void SetUp() override {
        ItemDialogsTest::SetUp();
        setLevel(10);
        camo_ = addItem(905);
        camo_->setMinLevel(14);
        camo_->setUnlockFp(10);
        net_ = addItem(906);
        net_->setMinLevel(12);
        net_->setUnlockFp(15);
        items_ = Array::mutableArray();
        items_->addObject(Value(camo_));
        items_->addObject(Value(net_));
    }
    Ref<UnlockDialogView> offer() { return UnlockDialogView::viewWithItems(items_, "Camouflage", "camo.png", listener_.get()); }

    Ref<TestItem> camo_, net_;
    Ref<Array> items_;
    Ref<ItemDialogsUnlockListener> listener_ = make<ItemDialogsUnlockListener>();
};

TEST_F(UnlockDialogTest, TheOfferSumsThePricesAndNamesTheLowerLevel) {
    Ref<UnlockDialogView> dialog = offer();
    EXPECT_EQ(dialog->unlockFpSum(), 25);
    EXPECT_EQ(dialog->levelLabel()->text(), "Level 12");
    EXPECT_EQ(dialog->costLabel()->text(), "Unlock for 25");
    EXPECT_EQ(dialog->headerLabel()->text(), "Camouflage");
}

TEST_F(UnlockDialogTest, OneGemShortRecordsTheRefusalUnlocksNothingAndStaysOpen) {
    player_->setFavorAmount(24, true);
    Ref<UnlockDialogView> dialog = offer();
    dialog->show();
    dialog->unlockItem(nullptr);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records().front(), "57,1400000000,camo,38,fp,10#1#905,15#1#906");
    EXPECT_EQ(calls(), Strings{"dialog no gems"});
    EXPECT_TRUE(listener_->unlocked.empty());
    EXPECT_FALSE(camo_->isUnlocked());
    EXPECT_FALSE(dialog->alreadyDismissed());
    EXPECT_EQ(player_->favorAmount(), 24);
}

TEST_F(UnlockDialogTest, EnoughGemsUnlockEachItemOnceAndTellTheScreenOfEach) {
    player_->setFavorAmount(25, true);
    Ref<UnlockDialogView> dialog = offer();
    dialog->show();
    dialog->unlockItem(nullptr);
    dialog->unlockItem(nullptr);
    EXPECT_EQ(eventsOfKind("ui"), 2u);
    EXPECT_EQ(listener_->unlocked, (std::vector<int32_t>{905, 906}));
    EXPECT_TRUE(camo_->isUnlocked());
    EXPECT_TRUE(net_->isUnlocked());
    EXPECT_EQ(player_->favorAmount(), 0);
    EXPECT_TRUE(dialog->alreadyDismissed());
}

TEST_F(UnlockDialogTest, AnItemTheLevelReachedIsNeitherChargedNorUnlocked) {
    net_->setMinLevel(10);
    player_->setFavorAmount(30, true);
    Ref<UnlockDialogView> dialog = offer();
    EXPECT_EQ(dialog->unlockFpSum(), 10);
    EXPECT_EQ(dialog->levelLabel()->text(), "Level 14");
    dialog->unlockItem(nullptr);
    EXPECT_EQ(eventsOfKind("ui"), 1u);
    EXPECT_EQ(listener_->unlocked, std::vector<int32_t>{905});
    EXPECT_EQ(player_->favorAmount(), 20);
}

}  // namespace

namespace {

TEST_F(ItemDialogsTest, TheCraftCardShowsTheCraftsNameAndNothingForAMissingCraft) {
    Ref<CraftBase> craft = addCraft(40, 60, 800);
    craft->recipe()->setObject(Value("Bench kit"), Value("name"));
    Ref<CraftingInfoSliderDialogView> card = CraftingInfoSliderDialogView::viewWithCraftId(40);
    EXPECT_EQ(card->itemLabel()->text(), "Bench kit");
    EXPECT_EQ(card->craftId(), 40);
    EXPECT_TRUE(CraftingInfoSliderDialogView::viewWithCraftId(41)->itemLabel()->text().view().empty());
}

}  // namespace
