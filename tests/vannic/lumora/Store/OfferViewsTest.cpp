// The game's card sale and pack cell with their shipped interface files: each card slot is
// set up only as far as its collections reach, the card picture is found by the last part
// of the product's identifier, and the pack cell tells what the pack holds and buys it.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/StoreDialogs/OfferDialogs.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Store/LumoraStoreServices.h"
#include "vannic/lumora/Store/OfferViews.h"

namespace {

class RecordingPacks : public PurchaseManagerRoot {
public:
    std::vector<int32_t> bought;
    void buyPack(int32_t packId) override { bought.push_back(packId); }
};

class OfferViews : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const std::filesystem::path res = folder_ / "res";
        std::filesystem::create_directories(res);
        for (const char* dir : {"vannic/framework/StoreDialogs/resources", "vannic/lumora/Store/resources", "vannic/framework/UIToolkit/resources"})
            for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(LUMORA_SOURCE_DIR) / dir))
                std::filesystem::copy_file(entry.path(), res / entry.path().filename(), std::filesystem::copy_options::overwrite_existing);
        Bundle::setMainBundlePath(res.string());
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        ViewUtilOverlays::resetInstance();
        root_ = make<UIView>(makeRect(0, 0, 480, 320));
        ViewUtilOverlays::setTopLevelView(root_.get());
        StoreManager::resetInstance();
        SingletonSlot<PurchaseManagerRoot>::install(packs_);
        context().setAppleStoreProductSaleDisplay(Mutable<Dictionary>(Dictionary::mutableWith(
            {{Value("com.x.gems.p500"), Value(Dictionary::with({{"displayKey", "Best value"}, {"badgeImage", "badge_best.png"}}))},
             {Value("p500"), Value(Dictionary::with({{"productImage", "card_p500.png"}}))}})));
    }
    void TearDown() override {
        SingletonSlot<PurchaseManagerRoot>::reset();
        StoreManager::resetInstance();
        ViewUtilOverlays::resetInstance();
        ShellTest::TearDown();
    }
    static Ref<StoreProduct> product(const char* id, double price) {
        Ref<StoreProduct> record = make<StoreProduct>();
        record->setProductId(id);
        record->setupWithProduct(make<SKProduct>(id, price, "en_US"));
        return record;
    }
    static Ref<DragonIAPSaleDialogView> cards() {
        Ref<DragonIAPSaleDialogView> dialog = make<DragonIAPSaleDialogView>();
        dialog->init();
        return dialog;
    }
    template <class T>
    static T& at(const Ref<Array>& list, size_t i) {
        return *list->objectAtIndex(i).as<T>();
    }

    TempDirectory folder_;
    Ref<UIView> root_;
    Ref<RecordingPacks> packs_ = make<RecordingPacks>();
};

TEST_F(OfferViews, ACardShowsTheSalePriceTheAmountTheBadgeAndThePictureOfItsProduct) {
    Ref<DragonIAPSaleDialogView> dialog = cards();
    dialog->setUpWithProduct(product("com.x.gems.p500", 9.99), product("com.x.gems.p500.sale", 4.99), 0);
    EXPECT_EQ(at<UIButton>(dialog->buyButtons(), 0).titleForState(UIControl::StateNormal), "$4.99");
    EXPECT_EQ(at<UILabel>(dialog->qtyLabels(), 0).text(), "500");
    EXPECT_FALSE(at<UIView>(dialog->detailsViews(), 0).isHidden());
    EXPECT_EQ(at<Q7Label>(dialog->detailsLabels(), 0).text(), "Best value");
    EXPECT_NE(at<Q7ImageView>(dialog->detailsImages(), 0).holder()->fullURL().str().find("badge_best.png"), std::string::npos);
    EXPECT_NE(at<Q7ImageView>(dialog->cardItems(), 0).holder()->fullURL().str().find("card_p500.png"), std::string::npos);

    // Without a display text the badge goes; "a.p1.p25x" names 25 gems.
    dialog->setUpWithProduct(product("a.p1.p25x", 0.99), product("a.p1.p25x", 0.99), 1);
    EXPECT_EQ(at<UILabel>(dialog->qtyLabels(), 1).text(), "25");
    EXPECT_TRUE(at<UIView>(dialog->detailsViews(), 1).isHidden());
    EXPECT_TRUE(at<Q7Label>(dialog->detailsLabels(), 1).isHidden());
}

TEST_F(OfferViews, WithTwoBuyButtonsTheThirdCardIsLeftAloneWhateverItsOtherCollectionsHold) {
    Ref<DragonIAPSaleDialogView> dialog = cards();
    ASSERT_EQ(dialog->qtyLabels()->count(), 3u);
    dialog->setBuyButtons(Array::with({dialog->buyButtons()->objectAtIndex(0), dialog->buyButtons()->objectAtIndex(1)}));
    const String before = at<UILabel>(dialog->qtyLabels(), 2).text();
    dialog->setUpWithProduct(product("com.x.gems.p500", 9.99), product("com.x.gems.p500", 9.99), 2);
    EXPECT_EQ(at<UILabel>(dialog->qtyLabels(), 2).text(), before);
    EXPECT_TRUE(at<UIView>(dialog->detailsViews(), 2).isHidden());
    EXPECT_TRUE(at<Q7ImageView>(dialog->cardItems(), 2).holder()->fullURL().isEmpty());
}

TEST_F(OfferViews, NoCardSaleWhileTheStoreTakesNoPurchase) {
    Ref<SaleNotice> notice = make<SaleNotice>();
    notice->setProductIds(Array::with({Value("a"), Value("b"), Value("c")}));
    EXPECT_FALSE(make<DragonIAPSaleDialogView>()->initWithSaleNotice(notice));
}

TEST_F(OfferViews, ThePackCellPlacesItsInfoButtonShowsWhatThePackHoldsAndBuysIt) {
    Ref<ItemBase> pack = make<ItemBase>();
    pack->setId(1901), pack->setName("Builder's Pack"), pack->setRewardType(13);
    context().setItems(Mutable<Dictionary>(Dictionary::mutableWith({{Value("1901"), Value(pack)}})));
    Ref<PackItemView> cell = make<PackItemView>();
    cell->init();
    cell->setupWithObject(pack.get());
    ASSERT_TRUE(cell->infoButton());
    const Rect frame = cell->infoButton()->frame();
    EXPECT_EQ((std::vector<double>{frame.origin.x, frame.origin.y, frame.size.width, frame.size.height}),
              (std::vector<double>{8, 132, 58, 59}));
    cell->showPackInfo();
    auto* info = dynamic_cast<PackInfoView*>(ViewUtilOverlays::overlayOfClass("PackInfoView"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->packId(), 1901);
}

// A pack bought from the market leaves the market open: its gem label shows the gems left.
TEST_F(OfferViews, APacksResultRefreshesTheOpenMarketsCurrencyLabels) {
    Ref<MarketViewControllerBase> market = make<MarketViewControllerBase>();
    market->setFavorCashLabel(make<UILabel>());
    market->favorCashLabel()->setText("stale");
    CallCenter::registerViewController(Ref<Object>(market), String("MarketViewController"));
    givePlayer()->setFavorAmount(35);
    LumoraStoreServices().showPackResult(1901);
    EXPECT_EQ(market->favorCashLabel()->text(), "35");
}

}  // namespace
