// The confirm dialogs over their shipped interface files: the confirm and decline calls
// (with and without an object, once per dialog), and the creature dialog's price rows,
// icons, prompt, seasonal decorations and grouped amount.

#include <gtest/gtest.h>

#include "base/platform/ui/UILabel.h"
#include "tests/vannic/framework/UIToolkit/DialogRecorders.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

// The object a confirm dialog calls back.
class ConfirmTestShop : public Object {
    DECLARE_CLASS(ConfirmTestShop, Object)
public:
    void sell() { calls.push_back("sell"); }
    void sellItem(Object* item) { calls.push_back(item ? "sell:" + std::string(item->className()) : "sell:nil"); }
    void keep() { calls.push_back("keep"); }
    std::vector<std::string> calls;
};
BEGIN_METHODS(ConfirmTestShop)
    METHOD("sell", &ConfirmTestShop::sell)
    METHOD("sellItem:", &ConfirmTestShop::sellItem)
    METHOD("keep", &ConfirmTestShop::keep)
END_METHODS

namespace {

class ConfirmDialogTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        copyShippedNibs();
        writeStrings("\"S_BASE_CURRENCY_SEPARATOR\" = \"'\";\n");
        SingletonSlot<DialogServices>::install(services_);
    }
    void TearDown() override {
        SingletonSlot<DialogServices>::reset();
        XibScreenTest::TearDown();
    }
    static void tap(UIButton* button) {
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(UIControl::TouchUpInside);
    }

    Ref<DialogRecordingServices> services_ = make<DialogRecordingServices>();
    Ref<ConfirmTestShop> shop_ = make<ConfirmTestShop>();
};

TEST_F(ConfirmDialogTest, TheConfirmCallTakesTheObjectOnlyWhenThereIsOne) {
    struct Case {
        const char* action;
        bool withObject;
        std::vector<std::string> calls;
    };
    const Case cases[] = {{"sell", false, {"sell"}}, {"sellItem:", true, {"sell:ConfirmTestShop"}}, {"", true, {}}};
    for (const Case& c : cases) {
        shop_->calls.clear();
        Ref<ConfirmDialogView> dialog =
            ConfirmDialogView::viewWithTitle("Sell?", "For 10 coins", shop_.get(), c.action, c.withObject ? shop_.get() : nullptr);
        EXPECT_EQ(dialog->titleLabel()->text(), "Sell?");
        EXPECT_EQ(dialog->descriptionLabel()->text(), "For 10 coins");
        dialog->show();
        tap(dialog->yesButton().get());
        EXPECT_EQ(shop_->calls, c.calls) << c.action;
    }
}

TEST_F(ConfirmDialogTest, EachDialogAnswersOnce) {
    Ref<DialogRecordingDelegate> delegate = make<DialogRecordingDelegate>();
    Ref<ConfirmDialogView> sold = ConfirmDialogView::viewWithTitle("Sell?", "", shop_.get(), "sell", nullptr, shop_.get(), "keep", nullptr);
    sold->showWithDelegate(delegate.get());
    tap(sold->yesButton().get());
    tap(sold->yesButton().get());
    sold->decline(nullptr);
    EXPECT_EQ(shop_->calls, std::vector<std::string>{"sell"}) << "a second tap would sell twice";
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"accepted", "close"}));

    shop_->calls.clear();
    Ref<ConfirmDialogView> kept = ConfirmDialogView::viewWithTitle("Sell?", "", shop_.get(), "sell", nullptr, shop_.get(), "keep", nullptr);
    kept->show();
    tap(kept->noButton().get());
    kept->confirmed(nullptr);
    EXPECT_EQ(shop_->calls, std::vector<std::string>{"keep"});

    // Without a decline call the no button only closes.
    shop_->calls.clear();
    Ref<ConfirmDialogView> plain = ConfirmDialogView::viewWithTitle("Sell?", "", shop_.get(), "sell", nullptr);
    plain->showWithDelegate(delegate.get());
    tap(plain->noButton().get());
    EXPECT_TRUE(shop_->calls.empty());
    EXPECT_TRUE(plain->alreadyDismissed());
}

TEST_F(ConfirmDialogTest, TheBlockingDialogLoadsItsOwnFile) {
    Ref<BlockConfirmDialogView> dialog = BlockConfirmDialogView::viewWithTitle("Block?", "", shop_.get(), "sell", nullptr);
    EXPECT_EQ(dialog->nibName(), "BlockConfirmDialogView");
    ASSERT_TRUE(dialog->yesButton());
    dialog->show();
    tap(dialog->yesButton().get());
    EXPECT_EQ(shop_->calls, std::vector<std::string>{"sell"});
}

TEST_F(ConfirmDialogTest, TheExperienceRowShowsOnlyForACellWhoseSecondaryItemGivesExperience) {
    Ref<Object> cell = make<Object>(), other = make<Object>();
    services_->cell = cell.get();
    struct Case {
        Object* object;
        long long experience;
        bool experienceRow;
    };
    for (const Case& c : {Case{cell.get(), 40, true}, Case{cell.get(), 0, false}, Case{other.get(), 40, false}}) {
        services_->cellExperience = c.experience;
        Ref<CreatureConfirmDialogView> dialog = make<CreatureConfirmDialogView>();
        dialog->initWithItemName("Fire drake", 1234567, "drake.png", shop_.get(), "sellItem:", c.object);
        EXPECT_EQ(dialog->amountLabel()->text(), "1'234'567") << "three groups";
        EXPECT_EQ(dialog->costViewWithXP()->isHidden(), !c.experienceRow);
        EXPECT_EQ(dialog->coinsView()->isHidden(), c.experienceRow);
        if (c.experienceRow) {
            EXPECT_EQ(dialog->sellAmountWithXPLabel()->text(), "1'234'567");
            EXPECT_EQ(dialog->xpSellAmountLabel()->text(), "40");
        }
        EXPECT_EQ(dialog->itemNameLabel()->text(), "Fire drake");
        EXPECT_EQ(dialog->itemImageView()->holder()->fullURL(), "http://cdn.test/items/drake.png");
    }
}

TEST_F(ConfirmDialogTest, TheGemFlagSwapsTheIconAndWithoutAPromptThePromptHides) {
    struct Case {
        bool gems;
        String prompt;
    };
    for (const Case& c : {Case{true, String()}, Case{false, String("Sell it?")}}) {
        Ref<CreatureConfirmDialogView> dialog = CreatureConfirmDialogView::dialogWithItemName(
            "Egg", 5, c.gems, "egg.png", c.prompt, "Sell", "Keep", shop_.get(), "sell", nullptr);
        EXPECT_EQ(dialog->gemImage()->isHidden(), !c.gems);
        EXPECT_EQ(dialog->coinImage()->isHidden(), c.gems);
        EXPECT_EQ(dialog->promptLabel()->isHidden(), c.prompt.isNil());
        if (!c.prompt.isNil()) {
            EXPECT_EQ(dialog->promptLabel()->text(), c.prompt);
        }
        EXPECT_EQ(dialog->yesButton()->titleForState(UIControl::StateNormal), "Sell");
        EXPECT_EQ(dialog->noButton()->titleForState(UIControl::StateNormal), "Keep");
    }
}

TEST_F(ConfirmDialogTest, EachFormOfTheCreatureDialogHasItsClassOperation) {
    struct Case {
        Ref<CreatureConfirmDialogView> dialog;
        bool promptShown;
        const char* yes;  // the file's title when the form sets none
    };
    const Case cases[] = {
        {CreatureConfirmDialogView::dialogWithItemName("Egg", 5, "egg.png", shop_.get(), "sell", nullptr), true, "Yes"},
        {CreatureConfirmDialogView::dialogWithItemName("Egg", 5, "egg.png", String(), "Sell", "Keep", shop_.get(), "sell", nullptr),
         false, "Sell"},
        {CreatureConfirmDialogView::dialogWithItemName("Egg", 5, true, "egg.png", "Sell it?", "Sell", "Keep", shop_.get(), "sell",
                                                       nullptr),
         true, "Sell"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.dialog->nibName(), "CreatureConfirmDialogView");
        EXPECT_EQ(c.dialog->itemNameLabel()->text(), "Egg");
        EXPECT_EQ(c.dialog->amountLabel()->text(), "5");
        EXPECT_EQ(c.dialog->promptLabel()->isHidden(), !c.promptShown);
        EXPECT_EQ(c.dialog->yesButton()->titleForState(UIControl::StateNormal), c.yes);
        c.dialog->show();
        tap(c.dialog->yesButton().get());
    }
    EXPECT_EQ(shop_->calls, (std::vector<std::string>{"sell", "sell", "sell"}));
}

// The dialog manager knows the confirm dialog by name, but a dictionary naming it builds
// nothing: the class has no dictionary form.
TEST_F(ConfirmDialogTest, TheDialogManagerKnowsTheConfirmDialogButBuildsNoneFromADictionary) {
    DialogManagerBase& manager = DialogManagerBase::instance();
    EXPECT_EQ(manager.classForKey("ConfirmDialogView"), &ConfirmDialogView::staticClassInfo());
    EXPECT_FALSE(manager.viewWithDictionary(Dictionary::with({{"dialogType", Value("ConfirmDialogView")}})));
    EXPECT_TRUE(manager.viewWithDictionary(Dictionary::with({{"dialogType", Value("MessageDialogView")}})));
    SingletonSlot<DialogManagerBase>::reset();
}

TEST_F(ConfirmDialogTest, SeasonalDecorationsShowOnlyOnTheFirstBoardVersion) {
    for (int version : {1, 2}) {
        services_->version = version;
        Ref<CreatureConfirmDialogView> dialog = make<CreatureConfirmDialogView>();
        dialog->initWithItemName("Egg", 5, "egg.png", shop_.get(), "sell", nullptr);
        ASSERT_TRUE(dialog->seasonalOverlays() && dialog->seasonalOverlays()->count() == 1);
        EXPECT_EQ(dialog->seasonalOverlays()->objectAtIndex(0).as<UIView>()->isHidden(), version != 1);
    }
}

TEST_F(ConfirmDialogTest, TheCreatureDialogsButtonsCallOnceAndTellNoDelegate) {
    Ref<DialogRecordingDelegate> delegate = make<DialogRecordingDelegate>();
    std::vector<std::string> closings;
    ObserverToken token = NotificationCenter::defaultCenter().observe(
        XibDialogView::kDismissedNotification, nullptr, [&](const Notification&) { closings.push_back("closed"); });
    Ref<CreatureConfirmDialogView> dialog = make<CreatureConfirmDialogView>();
    dialog->initWithItemName("Egg", 5, "egg.png", shop_.get(), "sell", nullptr);
    dialog->showWithDelegate(delegate.get());
    tap(dialog->yesButton().get());
    tap(dialog->yesButton().get());
    tap(dialog->noButton().get());
    EXPECT_EQ(shop_->calls, std::vector<std::string>{"sell"});
    EXPECT_TRUE(delegate->heard.empty());
    EXPECT_TRUE(closings.empty());
    at(1);
    EXPECT_TRUE(ViewUtilOverlays::instance().overlays().empty());
}

}  // namespace
