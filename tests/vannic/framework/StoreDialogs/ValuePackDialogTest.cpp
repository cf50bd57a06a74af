#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/StoreDialogs/StoreDialogsFixture.h"
#include "vannic/framework/Items/Loot.h"

namespace {

// Records the packs the purchase manager is asked to buy.
class RecordingPacks : public PurchaseManagerRoot {
public:
    std::vector<int32_t> bought;
    void buyPack(int32_t packId) override { bought.push_back(packId); }
};

class ValuePack : public StoreDialogsTest {
protected:
    void SetUp() override {
        StoreDialogsTest::SetUp();
        items_ = Dictionary::mutableDictionary();
        context().setItems(Mutable<Dictionary>(items_));
        define(901, "Coins", "coins.png");
        define(902, "Gems", "gems.png");
        define(903, "Food", "food.png");
        define(11, "Rope", "rope.png");
        define(12, "Plank", "plank.png");
        define(13, "Nail", "nail.png");
        game_->setValuePackCashItemId(901);
        game_->setValuePackFavorItemId(902);
        game_->setValuePackFoodItemId(903);
        SingletonSlot<PurchaseManagerRoot>::install(packs_);
    }
    void TearDown() override {
        SingletonSlot<PurchaseManagerRoot>::reset();
        StoreDialogsTest::TearDown();
    }
    void define(int32_t id, const char* name, const char* image) {
        Ref<ItemBase> item = make<ItemBase>();
        item->setId(id), item->setName(name), item->setImagePath(image);
        items_->setObject(Value(item), format("%d", id));
    }
    // A pack item of that info (JSON) and expiry.
    Ref<ItemBase> pack(const std::string& info, int32_t expiry = 0) {
        Ref<ItemBase> item = make<ItemBase>();
        item->setId(4400);
        item->setExpiryTime(expiry);
        Ref<Dictionary> parsed = JsonParser::parseWithString(String(info)).as<Dictionary>();
        EXPECT_TRUE(parsed) << info;
        item->setInfo(Mutable<Dictionary>(parsed ? parsed->mutableCopy() : Dictionary::mutableDictionary()));
        return item;
    }
    static std::vector<bool> shown(const ValuePackDialogView& view) {
        return {!view.item1View()->isHidden(), !view.item2View()->isHidden(), !view.item3View()->isHidden(),
                !view.plus1View()->isHidden(), !view.plus2View()->isHidden()};
    }
    static std::vector<std::string> extras(const ValuePackDialogView& view) {
        std::vector<std::string> out;
        for (const Ref<UIView>& cell : view.mysteryBoxContentsContainer()->subviews())
            for (const Ref<UIView>& part : cell->subviews())
                if (auto* label = dynamic_cast<UILabel*>(part.get())) out.push_back(label->text().str());
        return out;
    }

    Ref<Dictionary> items_;
    Ref<RecordingPacks> packs_ = make<RecordingPacks>();
};

// Coins and gems take two slots; three items do not fit beside them, so all three go to
// the extra-items tab, one row under the small background.
TEST_F(ValuePack, CurrenciesFillTheSlotsAndItemsThatDoNotFitGoToOneRowOfExtras) {
    Ref<ValuePackDialogView> view =
        ValuePackDialogView::viewWithItem(pack(R"({"pack": {"cash": 5000, "favorAmount": 20, "itemIds": {"11": 1, "12": 2, "13": 5}}})"));
    EXPECT_EQ(shown(*view), (std::vector<bool>{true, true, false, true, false}));
    EXPECT_EQ(view->item1NameLabel()->text(), "Coins");
    EXPECT_EQ(view->item1QuantityLabel()->text(), "x5000");
    EXPECT_EQ(view->item2NameLabel()->text(), "Gems");
    EXPECT_EQ(view->item2QuantityLabel()->text(), "x20");
    EXPECT_EQ(extras(*view), (std::vector<std::string>{"x1", "x2", "x5"}));
    std::vector<double> rows;
    for (const Ref<UIView>& cell : view->mysteryBoxContentsContainer()->subviews()) rows.push_back(cell->frame().origin.y);
    EXPECT_EQ(rows, (std::vector<double>{0, 0, 0}));
    EXPECT_FALSE(view->mysteryBoxInfoButton()->isHidden());
    EXPECT_FALSE(view->mysteryBoxBackgroundViewSmall()->isHidden());
    EXPECT_TRUE(view->mysteryBoxBackgroundViewLarge()->isHidden());
    EXPECT_EQ(view->mysteryBoxLabel()->text(), "Extra items");
}

TEST_F(ValuePack, ItemsAloneFillSlotsByAscendingQuantityAndImageViewsOpenALaterSlot) {
    Ref<ValuePackDialogView> two = ValuePackDialogView::viewWithItem(pack(R"({"pack": {"itemIds": {"11": 3, "12": 1}}})"));
    EXPECT_EQ(shown(*two), (std::vector<bool>{true, true, false, true, false}));
    EXPECT_EQ(two->item1NameLabel()->text(), "Plank");
    EXPECT_EQ(two->item1QuantityLabel()->text(), "x1");
    EXPECT_EQ(two->item2NameLabel()->text(), "Rope");
    EXPECT_TRUE(two->mysteryBoxInfoButton()->isHidden()) << "nothing left over, no loot";

    // Slot 3 named by "imageViews"; keys outside 1 to 3 and entries that are no dictionary
    // change nothing.
    Ref<ValuePackDialogView> three = ValuePackDialogView::viewWithItem(pack(
        R"({"pack": {"itemIds": {"11": 3, "12": 1}, "imageViews": {"3": {"imagePath": "bonus.png", "name": "Bonus", "quantity": 2500},
             "0": {"name": "Zero"}, "4": {"name": "Four"}, "x": {"name": "X"}, "2": "Two", "-1": {"name": "Minus"}}}})"));
    EXPECT_EQ(shown(*three), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(three->item3NameLabel()->text(), "Bonus");
    EXPECT_EQ(three->item3QuantityLabel()->text(), StringFormats::stringWithAmount(2500));
    EXPECT_EQ(three->item2NameLabel()->text(), "Rope");
    EXPECT_EQ(three->item1NameLabel()->text(), "Plank");
}

TEST_F(ValuePack, TheCountdownReadsDaysHoursMinutesSecondsAndStopsAtZero) {
    const std::pair<int64_t, const char*> cases[] = {{90061, "01:01:01:01"}, {0, "00:00:00:00"}, {59, "00:00:00:59"}, {86400 * 3 + 3600 * 23, "03:23:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ValuePackDialogView::getTimeInStringFormat(seconds), text) << seconds;
    const int32_t now = static_cast<int32_t>(context().now());
    Ref<ValuePackDialogView> running = ValuePackDialogView::viewWithItem(pack(R"({"pack": {"cash": 5}})", now + 90061));
    EXPECT_EQ(running->timerLabel()->text(), "Ends in 01:01:01:01");
    clock_->advance(1);
    RunLoop::main().runOnce();
    EXPECT_EQ(running->timerLabel()->text(), "Ends in 01:01:01:00");
    Ref<ValuePackDialogView> past = ValuePackDialogView::viewWithItem(pack(R"({"pack": {"cash": 5}})", now - 50));
    EXPECT_EQ(past->timerLabel()->text(), "Ends in 00:00:00:00");
}

// An expiring pack opened with an end time sets the countdown up twice: one tick runs, the
// view is not kept alive by it, and closing stops it.
TEST_F(ValuePack, OneCountdownTimerWhichHoldsTheViewWeaklyAndStopsOnClosing) {
    const int32_t now = static_cast<int32_t>(context().now());
    Ref<ValuePackDialogView> view = ValuePackDialogView::viewWithItemWithTime(pack(R"({"pack": {"cash": 5}})", now + 100), now + 200);
    Ref<Timer> first = view->timer();
    ASSERT_TRUE(first && first->isValid());
    EXPECT_EQ(view->endTime(), now + 200);
    view->setupWithEndTime(now + 300);
    EXPECT_FALSE(first->isValid()) << "the earlier tick is stopped before the next";
    Ref<Timer> tick = view->timer();
    view->dismissed(nullptr);
    EXPECT_FALSE(tick->isValid());
    EXPECT_FALSE(view->timer());

    Ref<ValuePackDialogView> dropped = ValuePackDialogView::viewWithItem(pack(R"({"pack": {"cash": 5}})", now + 100));
    WeakRef<ValuePackDialogView> weak(dropped.get());
    Ref<Timer> orphan = dropped->timer();
    dropped = nullptr;
    EXPECT_FALSE(weak.lock()) << "the tick does not keep the view";
    clock_->advance(2);
    RunLoop::main().runOnce();
}

TEST_F(ValuePack, PricesComeFromTheStoreOrTheTestStoreAndMissingInfoHidesItsViews) {
    sellAndReady({gems("pack.a", 0, 2.99), gems("pack.old", 0, 5.99)});
    Ref<ItemBase> offer = pack(R"({"product_id": "pack.a", "oldProduct": "pack.old", "discount": 50, "subTitle": "Today", "pack": {"cash": 5}})");
    Ref<ValuePackDialogView> view = ValuePackDialogView::viewWithItem(offer);
    const String price = StoreManager::instance().getDiscountedProduct("pack.a")->localizedPrice();
    EXPECT_FALSE(price.isEmpty());
    EXPECT_EQ(view->salePriceLabel()->text(), price);
    EXPECT_EQ(view->originalPriceLabel()->text(), StoreManager::instance().getDiscountedProduct("pack.old")->localizedPrice());
    EXPECT_EQ(view->salePercentLabel()->text(), "50%");
    EXPECT_EQ(view->subtitleLabel()->text(), "Today");
    ConfigManager::instance().setC_USE_QA_IAP(true);
    Ref<ValuePackDialogView> qa = ValuePackDialogView::viewWithItem(offer);
    EXPECT_EQ(qa->salePriceLabel()->text(), "QA$999.99");
    EXPECT_EQ(qa->originalPriceLabel()->text(), "QA$999.99");
    Ref<ValuePackDialogView> bare = ValuePackDialogView::viewWithItem(pack(R"({"pack": {"cash": 5}})"));
    for (UIView* hidden : std::initializer_list<UIView*>{bare->originalPriceLabel().get(), bare->priceSlash().get(), bare->discountContainerView().get(), bare->percentOffView().get()})
        EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(bare->subtitleLabel()->text(), "A limited offer");
}

TEST_F(ValuePack, LootTablesGiveTheExtrasOnceEachAtTheirLargestQuantity) {
    auto table = [](int32_t id, const char* entries) {
        Ref<Loot> loot = make<Loot>();
        loot->setId(id);
        loot->setInfo(JsonParser::parseWithString(entries).as<Array>());
        return loot;
    };
    context().setLoots(Mutable<Dictionary>(Dictionary::mutableWith(
        {{Value("7"), Value(table(7, R"([{"itemId": 11, "quantity": 2}, {"itemId": 12, "quantity": 1}])"))},
         {Value("8"), Value(table(8, R"([{"itemId": 11, "quantity": 5}, {"itemId": 12, "quantity": 1}, "junk"])"))}})));
    Ref<ValuePackDialogView> view = ValuePackDialogView::viewWithItem(pack(R"({"pack": {"cash": 5, "lootIds": ["7", "8", "99", 7]}})"));
    EXPECT_EQ(extras(*view), (std::vector<std::string>{"x5", "x1"}));
    EXPECT_EQ(view->mysteryBoxLabel()->text(), "May contain");
    EXPECT_FALSE(view->mysteryInfoBoxVisible());
    view->toggleMysteryBoxTab();
    EXPECT_TRUE(view->mysteryInfoBoxVisible());
    EXPECT_FALSE(view->mysteryBoxInfoView()->isHidden());
}

TEST_F(ValuePack, TheSaleTagSpinsOnlyOnAHighEndDevice) {
    Ref<ValuePackDialogView> fast = ValuePackDialogView::viewWithItem(pack(R"({"pack": {"cash": 5}})"));
    EXPECT_TRUE(fast->saleTagImage()->layer()->animationForKey("spin"));
    game_->setDevicePerformanceRatings(Mutable<Dictionary>(Dictionary::mutableDictionary()));
    game_->setMinHighEndDevicePerformanceRating(1000);
    AppDelegateBase::resetDevicePerformanceRating();
    ASSERT_FALSE(AppDelegateBase::isHighEndDevice());
    Ref<ValuePackDialogView> slow = ValuePackDialogView::viewWithItem(pack(R"({"pack": {"cash": 5}})"));
    EXPECT_FALSE(slow->saleTagImage()->layer()->animationForKey("spin"));
}

TEST_F(ValuePack, TheMainButtonClosesAndThenBuysThePackOnce) {
    Ref<ValuePackDialogView> view = ValuePackDialogView::viewWithItem(pack(R"({"pack": {"cash": 5}})"));
    view->display();
    ASSERT_TRUE(ViewUtilOverlays::showingOverlay("ValuePackDialogView"));
    view->mainButtonClicked(nullptr);
    view->mainButtonClicked(nullptr);
    EXPECT_TRUE(view->alreadyDismissed());
    EXPECT_EQ(packs_->bought, std::vector<int32_t>{4400});
}

}  // namespace
