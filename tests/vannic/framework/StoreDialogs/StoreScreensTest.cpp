// The store pages and the express store's tile: the store page's tabs and back button, the
// express store's background, and what a tile shows and buys.

#include <gtest/gtest.h>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/StoreDialogs/StoreDialogsFixture.h"
#include "vannic/framework/Board/BoardBase.h"

namespace {

class StoreScreens : public StoreDialogsTest {
protected:
    void onBoard(int32_t version) {
        Ref<BoardBase> board = make<BoardBase>();
        board->setBoardVersion(version);
        context().setBoard(board);
    }
    Ref<ExpressAppleStoreItemView> tile(const Ref<Object>& product, const Ref<ItemBase>& item = nullptr) {
        Ref<ExpressAppleStoreItemView> view = make<ExpressAppleStoreItemView>();
        view->init();
        view->setProduct(product);
        view->setItem(item);
        view->setStoreView(panel_.get());
        view->refresh();
        return view;
    }
    void SetUp() override {
        StoreDialogsTest::SetUp();
        panel_ = make<ExpressAppleStoreView>();
        panel_->init();
    }
    Ref<ExpressAppleStoreView> panel_;
};

TEST_F(StoreScreens, EveryViewLoadStartsOnThePremiumTabAndNoBackPageHidesTheBackButton) {
    for (int load = 0; load < 2; ++load) {
        Ref<StoreViewController> page = make<StoreViewController>();
        ASSERT_TRUE(page->view());
        EXPECT_TRUE(page->viewWasLoaded());
        EXPECT_EQ(page->currentView().get(), page->appleStoreView().get());
        EXPECT_TRUE(page->appleStoreButton()->isSelected());
        EXPECT_FALSE(page->appleCashStoreButton()->isSelected());
        EXPECT_EQ(page->xibContainer()->subviews().size(), 1u);
        page->loadAppleFoodStoreView();
        EXPECT_EQ(page->xibContainer()->subviews()[0].get(), page->appleFoodStoreView().get());
        EXPECT_TRUE(page->appleFoodStoreButton()->isSelected());
        EXPECT_FALSE(page->appleStoreButton()->isSelected());
        page->didJumpIntoPage();
        EXPECT_TRUE(page->backButton()->isHidden()) << "no back page";
        page->setOnBackPageName("MarketViewController");
        page->didJumpIntoPage();
        EXPECT_FALSE(page->backButton()->isHidden());
    }
}

TEST_F(StoreScreens, TheExpressStoreShowsTheAmountsAndItsBackgroundFollowsTheBoard) {
    // Any picture will do under the two names.
    const std::filesystem::path res = std::filesystem::path(folder_.path()) / "res";
    for (const char* name : {"vurira_dialog_backgr_large_9sliced.png", "dialog_backgr_large_no_header.png"})
        std::filesystem::copy_file(LUMORA_SOURCE_DIR "/apps/devserver/world/content/button_bg_blue.png", res / name);
    player_->setFavorAmount(1234), player_->setDisplayFavor(1234), player_->setCash(56), player_->setFood(7);
    const std::pair<int32_t, const char*> cases[] = {{2, "vurira_dialog_backgr_large_9sliced.png"}, {1, "dialog_backgr_large_no_header.png"}};
    for (const auto& [version, background] : cases) {
        onBoard(version);
        Ref<ExpressStoreViewController> page = make<ExpressStoreViewController>();
        ASSERT_TRUE(page->view());
        page->viewWillAppear(false);
        ASSERT_TRUE(page->dialogBackgroundImageView()->image());
        EXPECT_EQ(page->dialogBackgroundImageView()->image()->name(), background);
        EXPECT_EQ(page->appleStoreButton()->titleForState(UIControl::StateSelected), StringFormats::stringWithAmount(1234));
        EXPECT_EQ(page->appleCashStoreButton()->titleForState(UIControl::StateNormal), "56");
        EXPECT_EQ(page->appleFoodStoreButton()->titleForState(UIControl::StateNormal), "7");
        EXPECT_TRUE(page->expressStoreView()->dynamicCloseButton()->isHidden());
        page->loadAppleCashStoreView();
        EXPECT_TRUE(page->appleCashStoreButton()->isSelected());
    }
}

TEST_F(StoreScreens, AnExpressTileShowsItsProductsTitleAndSale) {
    Ref<StoreProduct> regular = gems("g.p500", 500, 4.99), sale = gems("g.p500s", 500, 3.99, 25), plain = gems("g.p100", 100, 0.99);
    sale->setDisplayInfo(Dictionary::with({{"displayText", "Best"}, {"productImage", "chest.png"}}));
    regular->setDisplayInfo(Dictionary::with({{"titleLabel", "Chest"}}));
    sellAndReady({regular, sale, plain});
    context().setStoreProductIdsPerType(Mutable<Dictionary>(Dictionary::mutableWith(
        {{Value("10"), Value(Dictionary::with({{"g.p500s", "g.p500"}, {"g.p500", "g.p500"}, {"g.p100", "g.p100"}}))}})));

    Ref<ExpressAppleStoreItemView> onSale = tile(sale);
    EXPECT_EQ(onSale->productTitleLabel()->text(), "Chest") << "the base product's title";
    EXPECT_EQ(onSale->goldAmountLabel()->text(), "500");
    EXPECT_FALSE(onSale->onsaleView()->isHidden());
    EXPECT_TRUE(onSale->normalView()->isHidden());
    EXPECT_EQ(onSale->onsalePercentLabel()->text(), "25%");
    EXPECT_EQ(onSale->oldPriceLabel()->text(), regular->localizedPrice());
    EXPECT_EQ(onSale->discountedPriceLabel()->text(), sale->localizedPrice());
    EXPECT_FALSE(onSale->detailsView()->isHidden());
    EXPECT_EQ(onSale->detailsLabel()->text(), "Best");

    Ref<ExpressAppleStoreItemView> untitled = tile(plain);
    EXPECT_EQ(untitled->productTitleLabel()->text(), "QA Pack");
    EXPECT_TRUE(untitled->onsaleView()->isHidden());
    EXPECT_FALSE(untitled->normalView()->isHidden());
    EXPECT_EQ(untitled->priceLabel()->text(), plain->localizedPrice());
    EXPECT_TRUE(untitled->detailsView()->isHidden());
}

TEST_F(StoreScreens, AnExpressTileBuysItsTwinWhenTheStoreHasItElseItself) {
    sellAndReady({gems("g.a", 100, 1.99), gems("g.a.sale", 100, 0.99), gems("g.b", 200, 2.99), gems("g.c", 300, 3.99)});
    context().setAppleStoreProductInfo(Mutable<Dictionary>(
        Dictionary::mutableWith({{Value("g.a"), Value("g.a.sale")}, {Value("g.b"), Value("[empty]")}, {Value("g.c"), Value("g.unknown")}})));
    clock_->advance(0.6);
    const Ref<Dictionary>& products = StoreManager::instance().products();
    for (const char* id : {"g.a", "g.b", "g.c"}) tile(Ref<Object>(products->objectForKey(id).object()))->productClicked();
    EXPECT_EQ(paid(), (std::vector<std::string>{"g.a.sale", "g.b", "g.c"}));
}

TEST_F(StoreScreens, AnExpressItemTileShowsItsRewardOrTheScheduledCoins) {
    Ref<ItemBase> coins = make<ItemBase>();
    coins->setId(5), coins->setName("Coin bag"), coins->setRewardType(2), coins->setRewardValue(250), coins->setFavorCost(3);
    ConfigManager::instance().setC_CASH_REDEMPTION_SCHEDULE(true);
    Ref<ExpressAppleStoreItemView> view = tile(nullptr, coins);
    ConfigManager::instance().setC_CASH_REDEMPTION_SCHEDULE(false);
    EXPECT_EQ(view->productTitleLabel()->text(), "Coin bag");
    EXPECT_EQ(view->goldAmountLabel()->text(), StringFormats::stringWithAmount(250)) << "a basis of 0";
    EXPECT_EQ(view->priceLabel()->text(), "3");
    EXPECT_FALSE(view->normalView()->isHidden());
    EXPECT_TRUE(view->onsaleView()->isHidden());
}

}  // namespace
