#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/vannic/framework/StoreDialogs/StoreDialogsFixture.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"

namespace {

std::vector<int32_t> numbers(const std::string& text) {
    std::vector<int32_t> out;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');) out.push_back(std::stoi(part));
    return out;
}

// The offered amounts of the independent oracle (offer_oracle.py), line by line.
TEST(OfferChoice, EveryCaseOfTheOracleIsOfferedAlike) {
    std::ifstream golden(STORE_DIALOGS_TEST_DATA "/offers_golden.txt");
    ASSERT_TRUE(golden.good());
    int cases = 0;
    for (std::string line; std::getline(golden, line);) {
        std::istringstream fields(line);
        std::string amounts, count, skip, needed, offered;
        std::getline(fields, amounts, '|'), std::getline(fields, count, '|'), std::getline(fields, skip, '|');
        std::getline(fields, needed, '|'), std::getline(fields, offered, '|');
        const std::vector<int32_t> products = numbers(amounts);
        std::vector<int32_t> chosen;
        for (size_t at : StoreOffers::offerPositions(products, std::stoll(count), std::stoll(skip), std::stoi(needed)))
            chosen.push_back(products.at(at));
        EXPECT_EQ(chosen, numbers(offered)) << line;
        ++cases;
    }
    EXPECT_GE(cases, 6);
    EXPECT_TRUE(StoreOffers::offerPositions({}, 3, 1, 80).empty());
}

TEST(OfferChoice, ATestProductIsPricedByItsIdentifiersLastPiece) {
    const std::pair<const char*, int32_t> cases[] = {{"com.x.gems.p500", 500}, {"com.x.gems.p500x", 500}, {"gems", 0},
                                                     {"com.x.", 0},             {"a.b.99999999999", INT32_MAX}, {"", 0}};
    for (const auto& [id, price] : cases) EXPECT_EQ(StoreOffers::identifierPrice(id), price) << id;
}

using InsufficientGold = StoreDialogsTest;

TEST_F(InsufficientGold, TheOfferTakesTheServersSkipCountAndNothingFromNoProducts) {
    fourPacks();
    game_->setFavorUpSellSkipCount(1);
    Ref<Array> sorted = StoreOffers::premiumProducts();
    EXPECT_EQ(amounts(sorted), (std::vector<int32_t>{50, 100, 250, 500}));
    EXPECT_EQ(amounts(StoreOffers::getNumberOfItems(1, sorted, 80)), std::vector<int32_t>{250});
    EXPECT_EQ(amounts(StoreOffers::getNumberOfItems(3, sorted, 80)), (std::vector<int32_t>{100, 250, 500}));
    EXPECT_FALSE(StoreOffers::getNumberOfItems(1, Array::array(), 80));
    EXPECT_FALSE(StoreOffers::getNumberOfItems(1, nullptr, 80));
}

TEST_F(InsufficientGold, TheDialogTypeChoosesTheVariantAndANotReadyStoreNone) {
    EXPECT_FALSE(InsufficientGoldDialogView::viewWithDictionary(Dictionary::with({{"dialogType", "InsufficientGoldMiniIAPDialogView"}}), 80))
        << "no catalogue: the store is not ready";
    fourPacks();
    const std::pair<const char*, const char*> cases[] = {{"InsufficientGoldMiniIAPDialogView", "InsufficientGoldMiniIAPDialogView"},
                                                         {"InsufficientGoldColumnDialogView", "InsufficientGoldColumnDialogView"},
                                                         {"InsufficientGoldDialogView", "InsufficientGoldDefaultDialogView"},
                                                         {"InsufficientGoldDialogViewLarge", "InsufficientGoldDefaultDialogView"},
                                                         {"InsufficientGold", "InsufficientGoldDefaultDialogView"}};
    for (const auto& [type, cls] : cases) {
        Ref<XibDialogView> view =
            InsufficientGoldDialogView::viewWithDictionary(Dictionary::with({{"dialogType", type}, {"description", "Short"}}), 80);
        ASSERT_TRUE(view) << type;
        EXPECT_EQ(std::string(view->classInfo().name()), cls) << type;
        auto* gold = dynamic_cast<InsufficientGoldDialogView*>(view.get());
        ASSERT_TRUE(gold && gold->descriptionLabel());
        EXPECT_EQ(gold->descriptionLabel()->text(), "Short");
    }
}

// The shortage resource of the spending check opens the mini variant through the dialog
// manager; one wanted with a skip offers the 250 pack, read off its slot.
TEST_F(InsufficientGold, TheDialogManagerShowsTheVariantWithTheAmountNeeded) {
    fourPacks();
    game_->setFavorUpSellProductCount(1);
    game_->setFavorUpSellSkipCount(1);
    context().setAppResources(Mutable<Dictionary>(Dictionary::mutableWith(
        {{Value("dialogInsufficientFP"),
          Value(Dictionary::with({{"dialogMessageDictionary", Value(Dictionary::with({{"dialogType", "InsufficientGoldMiniIAPDialogView"}}))}}))}})));
    ASSERT_TRUE(DialogManagerBase::instance().showDialogWithResourceKey("dialogInsufficientFP",
                                                                        Dictionary::with({{"favorPointsNeeded", 80}})));
    auto* mini = dynamic_cast<InsufficientGoldMiniIAPDialogView*>(ViewUtilOverlays::overlayOfClass("InsufficientGoldMiniIAPDialogView"));
    ASSERT_TRUE(mini);
    EXPECT_EQ(amounts(mini->products()), std::vector<int32_t>{250});
    EXPECT_FALSE(mini->product1View()->isHidden());
    EXPECT_EQ(mini->quantity1Label()->text(), "250");
    EXPECT_TRUE(mini->product2View()->isHidden());

    // A call result's own amount needed counts, not its dialog dictionary's: 600 finds no
    // pack big enough, so the dearest is offered (1 would offer the cheapest).
    game_->setFavorUpSellSkipCount(0);
    ViewUtilOverlays::resetInstance();
    ViewUtilOverlays::setTopLevelView(root_.get());
    ASSERT_TRUE(DialogManagerBase::instance().showDialogIfNeededWithCallResult(Dictionary::with(
        {{"favorPointsNeeded", 600},
         {"dialogMessageDictionary", Value(Dictionary::with({{"dialogType", "InsufficientGoldMiniIAPDialogView"}, {"favorPointsNeeded", 1}}))}})));
    mini = dynamic_cast<InsufficientGoldMiniIAPDialogView*>(ViewUtilOverlays::overlayOfClass("InsufficientGoldMiniIAPDialogView"));
    ASSERT_TRUE(mini);
    EXPECT_EQ(amounts(mini->products()), std::vector<int32_t>{500});
}

TEST_F(InsufficientGold, TheMiniVariantPlacesTwoOrOneSlotsAboutTheMiddleAndSelectsByTag) {
    fourPacks();
    game_->setFavorUpSellProductCount(2);
    Ref<InsufficientGoldMiniIAPDialogView> two = make<InsufficientGoldMiniIAPDialogView>();
    two->initWithdescriptionLabel("", 200);
    const double h = two->productsView()->frame().size.height / 2;
    const double height = two->saleProduct1View()->frame().size.height;
    EXPECT_EQ(amounts(two->products()), (std::vector<int32_t>{250, 500}));
    EXPECT_EQ(two->product1View()->frame().origin.y, h - height - 1);
    EXPECT_EQ(two->saleProduct1View()->frame().origin.y, h - height - 1);
    EXPECT_EQ(two->product2View()->frame().origin.y, h + 1);
    game_->setFavorUpSellProductCount(1);
    Ref<InsufficientGoldMiniIAPDialogView> one = make<InsufficientGoldMiniIAPDialogView>();
    one->initWithdescriptionLabel("", 200);
    EXPECT_EQ(one->product1View()->frame().origin.y, h - height / 2);

    EXPECT_EQ(two->selectedIndex(), 0);
    EXPECT_TRUE(two->item1Button()->isSelected());
    two->productSelected(two->saleItem2Button().get());
    EXPECT_EQ(two->selectedIndex(), 1);
    const std::pair<UIButton*, bool> buttons[] = {{two->item1Button().get(), false}, {two->saleItem1Button().get(), false},
                                                  {two->item2Button().get(), true},  {two->saleItem2Button().get(), true},
                                                  {two->item3Button().get(), false}, {two->saleItem3Button().get(), false}};
    for (const auto& [button, selected] : buttons) EXPECT_EQ(button->isSelected(), selected) << button->tag();
    two->immediatePurchasePressed();
    EXPECT_EQ(paid(), std::vector<std::string>{"g.p500"}) << "the selected slot's product";
}

// A product the server marks as a test product is bought from the platform store while the
// test store is off, so the purchase runs and its answer switches the indicator off.
TEST_F(InsufficientGold, AServerTestFlagAloneDoesNotSendTheMiniPurchaseToAnOffTestStore) {
    Ref<StoreProduct> flagged = gems("g.p100", 100, 1.99);
    flagged->setQaProduct(true);
    sellAndReady({flagged});
    ASSERT_FALSE(StoreManager::testStoreEnabled());
    Ref<InsufficientGoldMiniIAPDialogView> mini = make<InsufficientGoldMiniIAPDialogView>();
    mini->initWithdescriptionLabel("", 10);
    mini->immediatePurchasePressed();
    EXPECT_EQ(paid(), std::vector<std::string>{"g.p100"});
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty()) << "no test-store alert";
}

// No product to offer: a buy tap leaves no indicator on and buys nothing, in every variant.
TEST_F(InsufficientGold, WithoutProductsABuyTapBuysNothingAndLeavesNoIndicator) {
    sellAndReady({gems("g.p100", 100, 1.99)});
    Ref<InsufficientGoldMiniIAPDialogView> mini = make<InsufficientGoldMiniIAPDialogView>();
    mini->initWithdescriptionLabel("", 10);
    mini->setProducts(Array::array());
    mini->immediatePurchasePressed();
    mini->setSelectedIndex(7);
    mini->setProducts(nullptr);
    mini->immediatePurchasePressed();
    Ref<InsufficientGoldColumnDialogView> column = make<InsufficientGoldColumnDialogView>();
    column->initWithdescriptionLabel("", 10);
    column->setResults(Array::array());
    column->product1Purchased(), column->product3Purchased();
    Ref<InsufficientGoldDefaultDialogView> single = make<InsufficientGoldDefaultDialogView>();
    single->initWithdescriptionLabel("", 10);
    single->setProduct(nullptr);
    single->immediatePurchasePressed();
    EXPECT_FALSE(ViewUtilOverlays::processing());
    EXPECT_TRUE(paid().empty());
}

// Single and column: the catalogue's discounted record is the product itself, so both show
// the regular presentation with its amount and price; the column fills a slot per product.
TEST_F(InsufficientGold, SingleAndColumnShowTheRegularPresentationOfTheCatalogue) {
    fourPacks();
    game_->setFavorUpSellProductCount(3);
    Ref<InsufficientGoldDefaultDialogView> single = make<InsufficientGoldDefaultDialogView>();
    single->initWithdescriptionLabel("", 80);
    ASSERT_TRUE(single->product());
    EXPECT_FALSE(single->showsSale());
    EXPECT_EQ(single->quantityLabel()->text(), "100");
    EXPECT_EQ(single->priceLabel()->text(), StoreOffers::product(Value(single->product()))->localizedPrice());
    Ref<InsufficientGoldColumnDialogView> column = make<InsufficientGoldColumnDialogView>();
    column->initWithdescriptionLabel("", 80);
    EXPECT_FALSE(column->productsView()->isHidden());
    EXPECT_TRUE(column->saleProductsView()->isHidden());
    EXPECT_EQ(column->quantity3Label()->text(), "500");
    EXPECT_FALSE(column->product3View()->isHidden());
    column->product2Purchased();
    EXPECT_EQ(paid(), std::vector<std::string>{"g.p250"});
}

TEST(SalePresentation, OnlyTheFirstSlotsPriceTextsDecide) {
    // offered price, regular price (nullptr: none), missing regular counts as sale, shown
    const std::tuple<const char*, const char*, bool, bool> cases[] = {
        {"$0.99", "$1.99", false, true}, {"$0.99", "$0.99", false, false}, {"$0.99", nullptr, false, false},
        {"$0.99", nullptr, true, true},  {"$0.99", "$0.99", true, false},  {nullptr, "$0.99", true, false}};
    for (const auto& [offered, regular, missingIsSale, shown] : cases)
        EXPECT_EQ(StoreOffers::saleShown(offered ? String(offered) : String(), regular ? String(regular) : String(), missingIsSale), shown)
            << (offered ? offered : "-") << " " << (regular ? regular : "-") << " " << missingIsSale;
}

// The answer: indicator off, the server's dialog shown, the notification once, and the
// dialog closed only by a success.
TEST_F(InsufficientGold, TheAnswerIsShownAndPostedAndOnlyASuccessCloses) {
    fourPacks();
    const Ref<Dictionary> serverDialog = Dictionary::with({{"dialogType", "MessageDialogView"}, {"title", "Thanks"}});
    const std::tuple<Ref<Dictionary>, bool> cases[] = {
        {Dictionary::with({{"success", 1}, {"dialogMessageDictionary", Value(serverDialog)}}), true},
        {Dictionary::with({{"success", 0}, {"dialogMessageDictionary", Value(serverDialog)}}), false},
        {Dictionary::with({{"requestErrorCode", -1}}), false},
        {nullptr, false}};
    for (const auto& [answer, closes] : cases) {
        ViewUtilOverlays::resetInstance();
        ViewUtilOverlays::setTopLevelView(root_.get());
        Ref<XibDialogView> dialog = InsufficientGoldDialogView::viewWithDictionary(Dictionary::with({{"dialogType", "InsufficientGold"}}), 80);
        ASSERT_TRUE(dialog);
        dialog->display();
        ViewUtilOverlays::setProcessing(true);
        const int before = processedPosts_;
        dynamic_cast<InsufficientGoldDialogView&>(*dialog).processTransactionResponse(answer);
        EXPECT_FALSE(ViewUtilOverlays::processing());
        EXPECT_EQ(processedPosts_, before + 1);
        EXPECT_EQ(dialog->alreadyDismissed(), closes) << (answer ? answer->description().str() : "nil");
        EXPECT_EQ(ViewUtilOverlays::showingOverlay("MessageDialogView"), answer && answer->containsKey("dialogMessageDictionary"));
    }
}

// The ready path against the local game server: the mini dialog's buy goes through the
// platform store and the server's verification; the granted gems arrive and it closes.
TEST_F(InsufficientGold, ABoughtPackIsVerifiedGrantedAndClosesTheDialog) {
    useDevServer();
    platform_->setReceiptKey(FakeAppStore::kServerTestKey);
    sellAndReady({gems("com.tavrel.prod.gems.p100", 100, 0.99), gems("com.tavrel.prod.gems.p500", 500, 4.99)});
    game_->setFavorUpSellProductCount(2);
    Ref<XibDialogView> dialog =
        InsufficientGoldDialogView::viewWithDictionary(Dictionary::with({{"dialogType", "InsufficientGoldMiniIAPDialogView"}}), 60);
    ASSERT_TRUE(dialog);
    dialog->display();
    auto& mini = dynamic_cast<InsufficientGoldMiniIAPDialogView&>(*dialog);
    mini.productSelected(mini.item2Button().get());
    mini.immediatePurchasePressed();
    EXPECT_TRUE(ViewUtilOverlays::processing());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return processedPosts_ > 0; }, 10));
    EXPECT_EQ(processedPosts_, 1);
    EXPECT_FALSE(ViewUtilOverlays::processing());
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_EQ(paid(), std::vector<std::string>{"com.tavrel.prod.gems.p500"});
    EXPECT_EQ(platform_->finished().size(), 1u);
}

}  // namespace
