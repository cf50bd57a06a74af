#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/StoreDialogs/StoreDialogsFixture.h"
#include "vannic/framework/Store/SKProductQ7Extension.h"

namespace {

class SaleDialogs : public StoreDialogsTest {
protected:
    // Regular 100, 500 and 1200 gem packs with a discounted 100 and 1200; the 500 is its own
    // sale product.
    void saleCatalogue() {
        giveCatalogue({record("g.p100", 1.99), record("g.p100s", 0.99), record("g.p500", 4.99), record("g.p1200", 9.99),
                       record("g.p1200s", 6.99)});
        const struct {
            const char* id;
            double price;
            const char* title;
        } sold[] = {{"g.p100", 1.99, "100 Gems"}, {"g.p100s", 0.99, "100 Gems on sale"}, {"g.p500", 4.99, "500 Gems"},
                    {"g.p1200", 9.99, "1200 Gems"}, {"g.p1200s", 6.99, "1200 Gems on sale"}};
        for (const auto& s : sold) platform_->sell(s.id, s.price, "en_US", s.title);
        readyStore();
        sales({{"g.p100", "g.p100s"}, {"g.p500", "[empty]"}, {"g.p1200", "g.p1200s"}});
    }
    void sales(std::initializer_list<std::pair<const char*, const char*>> table) {
        Ref<Dictionary> info = Dictionary::mutableDictionary();
        for (const auto& [regular, discounted] : table) info->setObject(Value(discounted), regular);
        context().setAppleStoreProductInfo(Mutable<Dictionary>(info));
    }
    static Ref<SaleNotice> notice(std::initializer_list<const char*> ids, int32_t discount = 25) {
        Ref<SaleNotice> n = make<SaleNotice>();
        Ref<Array> list = Array::mutableArray();
        for (const char* id : ids) list->addObject(Value(id));
        n->setProductIds(list);
        n->setDiscount(discount);
        n->setExpiredTime(static_cast<int32_t>(GameContextBase::instance().now()) + 3600);
        return n;
    }
    Ref<SaleDialogView> sale(const Ref<SaleNotice>& n) {
        Ref<SaleDialogView> dialog = make<SaleDialogView>();
        return dialog->initWithSaleNotice(n) ? dialog : nullptr;
    }
    static std::vector<std::string> texts(std::initializer_list<UILabel*> labels) {
        std::vector<std::string> out;
        for (UILabel* label : labels) out.push_back(label ? label->text().str() : "(none)");
        return out;
    }
};

// Slot 1 pairs a regular with its discount, slot 2's product is its own sale product,
// slot 3's discounted product is missing from the store and stays empty.
TEST_F(SaleDialogs, EachSlotShowsItsRegularAndSalePriceAndAMissingSaleProductLeavesItsSlotEmpty) {
    saleCatalogue();
    sales({{"g.p100", "g.p100s"}, {"g.p500", "[empty]"}, {"g.p1200", "g.gone"}});
    Ref<SaleDialogView> dialog = sale(notice({"g.p100", "g.p500", "g.p1200", "g.p100"}));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->product1() && dialog->product2());
    EXPECT_EQ(dialog->product1()->productIdentifier(), "g.p100s");
    EXPECT_EQ(dialog->product2()->productIdentifier(), "g.p500");
    EXPECT_FALSE(dialog->product3());
    EXPECT_EQ(texts({dialog->normalPriceLabel1().get(), dialog->priceLabel1().get(), dialog->pointsLabel1().get()}),
              (std::vector<std::string>{"$1.99", "$0.99", "100 Gems on sale"}));
    EXPECT_EQ(texts({dialog->normalPriceLabel2().get(), dialog->priceLabel2().get(), dialog->pointsLabel2().get()}),
              (std::vector<std::string>{"$4.99", "$4.99", "500 Gems"}));
    EXPECT_EQ(texts({dialog->normalPriceLabel3().get(), dialog->priceLabel3().get(), dialog->pointsLabel3().get()}),
              (std::vector<std::string>{"", "", ""}));
}

TEST_F(SaleDialogs, NoDialogWhileTheStoreIsNotReadyAndFewerThanThreeIdsFillNoSlot) {
    giveCatalogue({record("g.p100", 1.99)});
    EXPECT_FALSE(sale(notice({"g.p100", "g.p500", "g.p1200"}))) << "the store has no catalogue yet";
    Ref<GiftSaleDialogView> gift = make<GiftSaleDialogView>();
    EXPECT_FALSE(gift->initWithGiftSaleNotice(make<GiftSaleNotice>()));

    saleCatalogue();
    Ref<SaleDialogView> two = sale(notice({"g.p100", "g.p500"}));
    ASSERT_TRUE(two);
    EXPECT_FALSE(two->product1() || two->product2() || two->product3());
    EXPECT_TRUE(two->priceLabel1()->text().isEmpty());
    // The empty slot's button finds no product: the store only turns the indicator off.
    clock_->advance(1);
    two->buyGemsOffer1();
    EXPECT_TRUE(paid().empty());
    EXPECT_FALSE(storeServices_->indicatorOn());
}

TEST_F(SaleDialogs, ABuyWithinHalfASecondBuysNothingAndALaterOneBuysOneUnitOfTheSlotsSaleProduct) {
    saleCatalogue();
    Ref<SaleDialogView> dialog = sale(notice({"g.p100", "g.p500", "g.p1200"}));
    ASSERT_TRUE(dialog);
    dialog->buyGemsOffer3();
    EXPECT_TRUE(paid().empty());
    EXPECT_FALSE(ViewUtilOverlays::processing());
    clock_->advance(0.6);
    dialog->buyGemsOffer3();
    ASSERT_EQ(paid(), std::vector<std::string>{"g.p1200s"});
    EXPECT_EQ(platform_->payments()[0]->quantity(), 1);
    EXPECT_TRUE(ViewUtilOverlays::processing());
    EXPECT_EQ(StoreManager::instance().delegate().get(), dialog.get());
}

// A test product would be charged by the real store: refused, logged, indicator off.
TEST_F(SaleDialogs, ATestProductSlotIsRefusedOutsideTheTestStore) {
    giveCatalogue({record("g.p100", 1.99), record("g.qa", 0.99, 0, true), record("g.p500", 4.99), record("g.p1200", 9.99)});
    for (const char* id : {"g.p100", "g.qa", "g.p500", "g.p1200"}) platform_->sell(id, 1);
    readyStore();
    sales({{"g.p100", "g.qa"}, {"g.p500", "[empty]"}, {"g.p1200", "[empty]"}});
    Ref<SaleDialogView> dialog = sale(notice({"g.p100", "g.p500", "g.p1200"}));
    ASSERT_TRUE(dialog && dialog->product1());
    ASSERT_TRUE(dialog->product1()->qaProduct());
    clock_->advance(1);
    std::vector<std::string> lines;
    Log::Sink previous = Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    dialog->buyGemsOffer1();
    Log::setSink(previous);
    EXPECT_TRUE(paid().empty());
    EXPECT_FALSE(ViewUtilOverlays::processing());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("g.qa"), std::string::npos);
    dialog->buyGemsOffer2();
    EXPECT_EQ(paid(), std::vector<std::string>{"g.p500"});
}

TEST_F(SaleDialogs, TheAnswerTurnsTheIndicatorOffAndShowsTheDialogItCarriesWhileTheSaleStaysOpen) {
    saleCatalogue();
    Ref<SaleDialogView> dialog = sale(notice({"g.p100", "g.p500", "g.p1200"}));
    ASSERT_TRUE(dialog);
    dialog->display();
    ViewUtilOverlays::setProcessing(true);
    dialog->processTransactionResponse(Dictionary::with(
        {{"success", 1}, {"dialogMessageDictionary", Dictionary::with({{"dialogType", "RedeemDialogView"}, {"title", "Thanks!"}})}}));
    EXPECT_FALSE(ViewUtilOverlays::processing());
    auto* thanks = dynamic_cast<RedeemDialogView*>(ViewUtilOverlays::overlayOfClass("RedeemDialogView"));
    ASSERT_TRUE(thanks);
    EXPECT_EQ(thanks->headerLabelView()->text(), "Thanks!");
    EXPECT_FALSE(dialog->alreadyDismissed());
}

// The interface file's tag label reads the share off over the tag, whose picture is left
// alone; an interface file without the label shows the picture named by the discount.
TEST_F(SaleDialogs, TheTagLabelReadsTheDiscountAndWithoutItTheTagPictureIsNamedByIt) {
    saleCatalogue();
    picture("dialog_sale_tag_25.png");
    Ref<SaleDialogView> labelled = sale(notice({"g.p100", "g.p500", "g.p1200"}, 25));
    ASSERT_TRUE(labelled && labelled->saleTagLabel());
    EXPECT_EQ(labelled->saleTagLabel()->text(), "25% OFF");
    EXPECT_EQ(labelled->saleTagImageViewContainer()->alpha(), 1.0);
    EXPECT_FALSE(labelled->saleTagImageView()->image());

    const std::filesystem::path file = std::filesystem::path(folder_ / "res") / "SaleDialogView.nib";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string outlet = R"(<outlet property="saleTagLabel" destination="tagLabel"/>)";
    ASSERT_NE(text.find(outlet), std::string::npos);
    text.erase(text.find(outlet), outlet.size());
    std::ofstream(file) << text;
    Ref<SaleDialogView> dialog = sale(notice({"g.p100", "g.p500", "g.p1200"}, 25));
    ASSERT_TRUE(dialog && !dialog->saleTagLabel());
    ASSERT_TRUE(dialog->saleTagImageView()->image());
    EXPECT_EQ(dialog->saleTagImageView()->image()->name(), "dialog_sale_tag_25.png");
}

TEST_F(SaleDialogs, TheGiftSaleFillsASlotFromTheRegularProductWhenItsDiscountIsMissing) {
    saleCatalogue();
    sales({{"g.p100", "g.gone"}, {"g.p500", "[empty]"}, {"g.p1200", "g.p1200s"}});
    Ref<ItemBase> egg = make<ItemBase>();
    egg->setId(77), egg->setName("Golden Egg"), egg->setImagePath("egg.png");
    context().setItems(Mutable<Dictionary>(Dictionary::mutableWith({{Value("77"), Value(egg)}})));
    Ref<GiftSaleNotice> n = make<GiftSaleNotice>();
    n->setProductIds(Array::with({Value("g.p100"), Value("g.p500"), Value("g.p1200")}));
    n->setItemId(77);
    Ref<GiftSaleDialogView> gift = make<GiftSaleDialogView>();
    ASSERT_TRUE(gift->initWithGiftSaleNotice(n));
    ASSERT_TRUE(gift->product1());
    EXPECT_EQ(gift->product1()->productIdentifier(), "g.p100");
    EXPECT_EQ(gift->priceLabel1()->text(), "$1.99");
    EXPECT_EQ(gift->pointsLabel1()->text(), "100 Gems");
    EXPECT_EQ(gift->priceLabel3()->text(), "$6.99");
    EXPECT_EQ(gift->itemLabel()->text(), "Golden Egg");
    EXPECT_TRUE(gift->noticeLabel()->isHidden()) << "no notice text";
}

TEST_F(SaleDialogs, TheSaleCountdownWritesEachPairOfDigitsWithoutASpaceAndTellsNoDelegate) {
    Ref<IAPSaleTimerView> timer = make<IAPSaleTimerView>();
    timer->init();
    timer->setupWithEndTime(static_cast<int>(GameContextBase::instance().now()) + 86400 + 3 * 3600 + 60 + 5);
    EXPECT_EQ(timer->daysLabel()->text(), "01");
    EXPECT_EQ(timer->hoursLabel()->text(), "03");
    EXPECT_EQ(timer->minutesLabel()->text(), "01");
    EXPECT_EQ(timer->secondsLabel()->text(), "05");
    EXPECT_FALSE(timer->delegate());
    timer->reset();
}

TEST_F(SaleDialogs, TheFavorValueIsTheNumberAfterTheLastDotP) {
    const struct {
        const char* id;
        int32_t value;
    } cases[] = {{"com.x.gems.p500", 500}, {"a.p1.p25x", 25}, {"com.x.gems", 0}, {"", 0}, {"x.p", 0}};
    for (const auto& c : cases) EXPECT_EQ(SKProductQ7Extension::favorValueOfIdentifier(c.id), c.value) << c.id;
}

TEST_F(SaleDialogs, ClosingTheSaleStopsItsCountdown) {
    saleCatalogue();
    Ref<SaleDialogView> dialog = sale(notice({"g.p100", "g.p500", "g.p1200"}));
    ASSERT_TRUE(dialog && dialog->timerView() && dialog->timerView()->timer());
    dialog->display();
    dialog->dismissed(nullptr);
    EXPECT_FALSE(dialog->timerView()->timer());
}

}  // namespace
