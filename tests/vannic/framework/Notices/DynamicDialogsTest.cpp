// Dialogs of server-configured notices: countdowns, sale prices, customized views, the
// dialog each notice kind gets and the item offer's trait icons.

#include <string>

#include "tests/vannic/framework/Notices/NoticeDialogsFixture.h"

namespace {

using DynamicDialogsTest = ::NoticeDialogsTest;

template <class Notice>
Ref<Notice> timedNotice(int32_t endIn) {
    Ref<Notice> n = make<Notice>();
    n->setHeaderText("Spring");
    n->setTimer(1);
    n->setStartTime(1);
    n->setEndTime(GameContextBase::instance().now() + endIn);
    return n;
}

// "digits", "day" or "none".
std::string timerShows(const DynamicDialogViewBase& dialog) {
    const TimerView* timer = dialog.timerView().get();
    if (!timer || timer->isHidden()) return "none";
    return timer->dayLabel() && !timer->dayLabel()->isHidden() ? "day" : "digits";
}

TEST_F(DynamicDialogsTest, TheTimerCountsDownInTheLastThreeDaysAndShowsDaysBefore) {
    // The base dialog on the common layout; the game's own dialogs always count down.
    copy(std::string(NOTICES_RESOURCES) + "/DynamicDialogView.nib", "DynamicDialogViewBase.nib");
    addItem(5, 10);
    struct Case {
        const char* kind;
        int32_t endIn;
        int32_t startTime;
        const char* shows;
    };
    const Case cases[] = {
        {"base", 4 * 86400, 1, "day"},
        {"base", 2 * 86400, 1, "digits"},
        {"base", 259200, 1, "digits"},
        {"base", 259201, 1, "day"},
        {"base", 2 * 86400, 0, "none"},
        {"announcement", 4 * 86400, 1, "digits"},
        {"item", 4 * 86400, 1, "digits"},
    };
    for (const Case& c : cases) {
        const std::string kind = c.kind;
        Ref<DynamicNoticeBase> notice;
        if (kind == "item") {
            Ref<DynamicItemNotice> item = timedNotice<DynamicItemNotice>(c.endIn);
            item->setItemId(5);
            notice = item;
        } else {
            notice = timedNotice<DynamicAnnouncement>(c.endIn);
        }
        notice->setStartTime(c.startTime);
        Ref<DynamicDialogViewBase> dialog;
        if (kind == "base") {
            dialog = make<DynamicDialogViewBase>();
            ASSERT_TRUE(dialog->initWithNotice(notice));
        } else {
            dialog = DynamicDialogViewBase::dialogForNotice(notice);
        }
        ASSERT_TRUE(dialog) << c.kind;
        EXPECT_EQ(timerShows(*dialog), c.shows) << c.kind << " " << c.endIn << " start " << c.startTime;
        dialog->timerView()->reset();
    }
}

TEST_F(DynamicDialogsTest, ASaleShowsTheOldPriceCrossedTheDiscountAndTheNewPrice) {
    writeStrings("\"S_XIB_OFF\" = \"OFF\";\n");
    Ref<ItemBase> item = addItem(7, 75);
    Ref<CreatureSaleNotice> notice = make<CreatureSaleNotice>();
    notice->setItemId(7);
    notice->setPromoLabel("Hot!");
    struct Case {
        int64_t preSale;
        bool onSale;
        const char* cost;
    };
    const Case cases[] = {{100, true, "100"}, {0, false, "75"}, {75, false, "75"}};
    for (const Case& c : cases) {
        item->setInfo(Dictionary::mutableWith({{"preSaleCost", Value(c.preSale)}}));
        Ref<CreatureSaleDialogView> dialog = cast<CreatureSaleDialogView>(DynamicDialogViewBase::dialogForNotice(notice));
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->itemCostLabel()->text().str(), c.cost) << c.preSale;
        EXPECT_EQ(!dialog->priceSlash()->isHidden(), c.onSale) << c.preSale;
        EXPECT_EQ(!dialog->saleLabel()->isHidden(), c.onSale) << c.preSale;
        if (c.onSale) {
            EXPECT_EQ(dialog->saleLabel()->text().str(), "25% OFF");
            EXPECT_EQ(dialog->salePrice()->text().str(), "75");
            EXPECT_EQ(dialog->promoLabel()->text().str(), "Hot!");
        }
        EXPECT_EQ(dialog->subTitle()->text().str(), "Ember Fox");
    }
}

TEST_F(DynamicDialogsTest, ACustomizationMovesItsViewAndAnUnknownNameChangesNothing) {
    Ref<DynamicAnnouncement> notice = timedNotice<DynamicAnnouncement>(86400);
    Ref<DynamicDialogView> plain = cast<DynamicDialogView>(DynamicDialogViewBase::dialogForNotice(notice));
    const Rect timerFrame = plain->timerView()->frame();
    const Rect headerFrame = plain->headerTextLabel()->frame();
    plain->timerView()->reset();
    auto frame = [](int x, int y, int w, int h) {
        return Value(Dictionary::mutableWith(
            {{"frame", Value(Dictionary::mutableWith({{"x", Value(x)}, {"y", Value(y)}, {"width", Value(w)}, {"height", Value(h)}}))}}));
    };
    notice->setCustomization(Dictionary::mutableWith({{"timerView", frame(5, 6, 100, 20)}, {"closeButton", frame(0, 0, 1, 1)},
                                                      {"headerText", Value("not a layout")}}));
    Ref<DynamicDialogView> dialog = cast<DynamicDialogView>(DynamicDialogViewBase::dialogForNotice(notice));
    EXPECT_EQ(dialog->timerView()->frame(), makeRect(5, 6, 100, 20));
    EXPECT_NE(timerFrame, makeRect(5, 6, 100, 20));
    EXPECT_EQ(dialog->headerTextLabel()->frame(), headerFrame);
    EXPECT_NE(dialog->closeButton()->frame(), makeRect(0, 0, 1, 1));
    dialog->timerView()->reset();
}

TEST_F(DynamicDialogsTest, EachNoticeKindGetsItsDialogAndAMissingItemNone) {
    addItem(5, 10);
    struct Case {
        Ref<DisplayNotice> notice;
        const char* dialog;  // nullptr: none
    };
    auto withItem = [](Ref<DynamicItemNotice> n, int32_t id) {
        n->setItemId(id);
        return Ref<DisplayNotice>(n);
    };
    Ref<CongratsNotice> congrats = make<CongratsNotice>();
    congrats->setItemId(5);
    const Case cases[] = {
        {withItem(make<NewPromoNotice>(), 5), "NewPromoDialogView"},
        {withItem(make<CreatureSaleNotice>(), 5), "CreatureSaleDialogView"},
        {congrats, "CongratsDialogView"},
        {withItem(make<DynamicItemNotice>(), 5), "DynamicItemDialogView"},
        {withItem(make<DynamicItemNotice>(), 404), nullptr},
        {make<DynamicAnnouncement>(), "DynamicDialogView"},
        {make<MandatoryNotice>(), nullptr},
    };
    for (const Case& c : cases) {
        Ref<DynamicDialogViewBase> dialog = DynamicDialogViewBase::dialogForNotice(c.notice);
        if (!c.dialog) {
            EXPECT_FALSE(dialog) << c.notice->className();
            continue;
        }
        ASSERT_TRUE(dialog) << c.dialog;
        EXPECT_STREQ(dialog->className(), c.dialog);
    }
}

TEST_F(DynamicDialogsTest, AnItemOfferHandsItsTraitIconsAndTheItemsTypeIconsToTheGameScreen) {
    addItem(5, 10);
    Ref<DynamicItemNotice> notice = make<DynamicItemNotice>();
    notice->setItemId(5);
    ASSERT_TRUE(DynamicDialogViewBase::dialogForNotice(notice));
    EXPECT_EQ(traitRow_->views, 4u);
    ASSERT_TRUE(traitRow_->images);
    EXPECT_EQ(traitRow_->images->componentsJoinedByString(","), "items/type_icon_fire.png,items/type_icon_water.png");
}

TEST_F(DynamicDialogsTest, TextsAndButtonsFollowTheNotice) {
    writePicture("winter_announcement_dialog_bg.png", 4);
    Ref<DynamicAnnouncement> notice = make<DynamicAnnouncement>();
    notice->setBodyText("Come back tomorrow");
    notice->setMainAction("showOffers");
    notice->setMainActionText("Shop");
    Ref<DynamicDialogViewBase> dialog = DynamicDialogViewBase::dialogForNotice(notice);
    EXPECT_TRUE(dialog->headerTextLabel()->isHidden());
    EXPECT_TRUE(dialog->subTitle()->isHidden());
    EXPECT_EQ(dialog->bodyTextLabel()->text().str(), "Come back tomorrow");
    EXPECT_FALSE(dialog->mainButton()->isHidden());
    EXPECT_EQ(dialog->mainButton()->titleForState(0).str(), "Shop");
    ASSERT_TRUE(dialog->backgroundImageView()->image());
    EXPECT_EQ(dialog->backgroundImageView()->image()->size().width, 4) << "the board's own background";
    dialog->mainButtonClicked(nullptr);
    EXPECT_EQ(recorder_->actions, std::vector<std::string>{"showOffers"});
    EXPECT_TRUE(dialog->alreadyDismissed());

    Ref<DynamicAnnouncement> silent = make<DynamicAnnouncement>();
    EXPECT_TRUE(DynamicDialogViewBase::dialogForNotice(silent)->mainButton()->isHidden());
}

TEST_F(DynamicDialogsTest, AnItemThatVanishesClosesTheOpenDialog) {
    addItem(5, 10);
    Ref<DynamicItemNotice> notice = make<DynamicItemNotice>();
    notice->setItemId(5);
    Ref<DynamicDialogViewBase> dialog = DynamicDialogViewBase::dialogForNotice(notice);
    ASSERT_TRUE(dialog);
    context().items()->removeObjectForKey("5");
    dialog->refresh();
    EXPECT_TRUE(dialog->alreadyDismissed());
}

}  // namespace
