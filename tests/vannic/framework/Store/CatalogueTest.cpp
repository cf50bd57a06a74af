// The catalogue: built from the game data, completed by the store's answer; the answers
// of a platform product; prices in their locale's currency.

#include "base/platform/store/UnavailableAppStore.h"
#include "tests/vannic/framework/Store/StoreFixture.h"
#include "vannic/framework/Store/SKProductQ7Extension.h"
#include "vannic/framework/Store/StorePrices.h"

namespace {

using Catalogue = StoreTest;

TEST_F(Catalogue, IsOnSaleBeforeAnyAnswerAndDropsWhatTheStoreDidNotReturn) {
    platform_->sell("com.x.prod.gems.p100", 0.99);
    platform_->sell("com.x.prod.gems.p500", 4.99);
    giveCatalogue({record("com.x.prod.gems.p100", 1), record("com.x.prod.gems.p500", 5, 25), record("com.x.prod.gems.p900", 9)});
    Ref<Dictionary> idsPerType = Dictionary::mutableDictionary();
    idsPerType->setObject(Value(Dictionary::with({{Value("com.x.prod.gems.p900"), Value("com.x.prod.gems.p900")},
                                                  {Value("com.x.prod.gems.p500"), Value("com.x.prod.gems.p100")},
                                                  {Value("com.x.missing"), Value("com.x.missing")}})),
                          "10");
    context().setStoreProductIdsPerType(Mutable<Dictionary>(idsPerType));

    StoreManager& store = StoreManager::instance();
    EXPECT_EQ(store.storeManagerVersion(), 2);
    store.refreshWithNewGameData(Dictionary::with({{Value("storeProductInfos"), Value(1)}}));
    EXPECT_EQ(store.products()->count(), 3u);
    EXPECT_TRUE(store.hasProductsOnSale()) << "from the game data's discount alone";
    EXPECT_FALSE(store.readyForTransaction());
    EXPECT_FALSE(store.isProductValid("com.x.prod.gems.p100"));

    RunLoop::main().runOnce();
    EXPECT_EQ(platform_->productRequests(), 1u);
    EXPECT_EQ(store.products()->count(), 2u);
    EXPECT_FALSE(store.products()->containsKey("com.x.prod.gems.p900"));
    EXPECT_TRUE(store.readyForTransaction());
    EXPECT_TRUE(store.isProductValid("com.x.prod.gems.p500"));
    EXPECT_FALSE(store.isProductValid(""));
    Ref<StoreProduct> p500 = store.products()->objectForKey("com.x.prod.gems.p500").as<StoreProduct>();
    EXPECT_EQ(p500->basePrice(), 4.99) << "the store's price becomes the base price";

    Ref<Array> gems = store.productsOfType(10);
    ASSERT_EQ(gems->count(), 1u) << "records without a product and identifiers without a record are left out";
    EXPECT_EQ(gems->objectAtIndex(0).as<StoreProduct>(), p500);
    EXPECT_EQ(store.productsOfType(11)->count(), 0u);
    EXPECT_EQ(p500->baseProduct().get(), store.products()->objectForKey("com.x.prod.gems.p100").object());
    Ref<StoreProduct> p100 = store.products()->objectForKey("com.x.prod.gems.p100").as<StoreProduct>();
    EXPECT_EQ(p100->baseProduct().get(), p100.get()) << "no base entry: its own base";

    // Game data without the key leaves the catalogue alone.
    store.refreshWithNewGameData(Dictionary::with({{Value("userInfo"), Value(1)}}));
    RunLoop::main().runOnce();
    EXPECT_EQ(platform_->productRequests(), 1u);
}

TEST_F(Catalogue, AnAnswerWithoutProductsChangesNothing) {
    giveCatalogue({record("com.x.a", 1), record("com.x.b", 2)});
    StoreManager& store = readyStore();
    EXPECT_EQ(store.products()->count(), 2u) << "every identifier invalid, yet no product returned";
    EXPECT_FALSE(store.readyForTransaction());
}

TEST_F(Catalogue, WithoutAStoreNothingIsEverReadyOrSent) {
    SingletonSlot<AppStore>::reset();  // the system's own: none
    EXPECT_NE(dynamic_cast<UnavailableAppStore*>(&AppStore::instance()), nullptr);
    giveCatalogue({record("com.x.a", 1)});
    StoreManager& store = readyStore();
    Ref<RecordingPurchaseScreen> screen = make<RecordingPurchaseScreen>();
    storeServices_->setProcessing(true);
    store.buyItem("com.x.a", 1, screen);
    settle();
    EXPECT_FALSE(store.readyForTransaction());
    EXPECT_FALSE(store.isProductValid("com.x.a"));
    EXPECT_FALSE(storeServices_->indicatorOn()) << "the purchase stops at once";
    EXPECT_TRUE(screen->responses.empty());
    EXPECT_TRUE(server_.requests().empty()) << "nothing goes to the server";
}

TEST_F(Catalogue, APlatformProductAnswersAsACatalogueProduct) {
    constants_->setAppleStoreProducts(Mutable<Dictionary>(Dictionary::mutableWith({{Value("com.x.prod.gems.p500"), Value("500")}})));
    const struct {
        const char* id;
        int32_t favorValue;
    } cases[] = {
        {"com.x.prod.gems.p500", 500},
        {"com.x.gems500", 0},
        {"com.x.pa.gems.p120", 120},
        {"com.x.prod.gems.p", 0},
        {"com.x.prod.gems.pabc", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(make<SKProductQ7Extension>(make<SKProduct>(c.id, 1.0, "en_US"))->favorValue(), c.favorValue) << c.id;

    Ref<SKProductQ7Extension> p500 = make<SKProductQ7Extension>(make<SKProduct>("com.x.prod.gems.p500", 4.99, "en_US"));
    EXPECT_EQ(p500->amount(), 500);
    EXPECT_EQ(p500->productType(), 10);
    EXPECT_FALSE(p500->qaProduct());
    EXPECT_EQ(p500->basePrice(), 4.99);
    EXPECT_EQ(p500->localizedPrice(), "$4.99");
    Ref<SKProductQ7Extension> p100 = make<SKProductQ7Extension>(make<SKProduct>("com.x.prod.gems.p100", 0.99, "en_US"));
    EXPECT_EQ(p100->comparePriceToProduct(*p500), -1);
    EXPECT_EQ(p500->comparePriceToProduct(*p100), 1);
    EXPECT_EQ(p500->comparePriceToProduct(*p500), 0);
}

TEST_F(Catalogue, TheComparerOrdersByBasePriceCheapestFirst) {
    Ref<Array> list = Array::mutableWith({Value(record("a", 0.99)), Value(record("b", 4.99)), Value(record("c", 1.99))});
    list->sortUsingComparer(&SKProductComparer::instance());
    std::vector<double> prices;
    for (const Value& v : *list) prices.push_back(v.as<StoreProduct>()->basePrice());
    EXPECT_EQ(prices, (std::vector<double>{0.99, 1.99, 4.99}));
    EXPECT_EQ(SKProductComparer::instance().compare(Value(record("a", NAN)), Value(record("b", 1))), 1);
    EXPECT_EQ(SKProductComparer::instance().compare(Value("no product"), Value(record("b", 1))), 1);
}

// Golden texts from CLDR as ICU's own tables give them: a no-break space before the euro
// sign, the full-width yen sign and no decimals for the yen.
TEST_F(Catalogue, PricesAreWrittenInTheCurrencyOfTheirLocale) {
    const struct {
        const char* locale;
        const char* price;
        const char* code;
    } cases[] = {
        {"de_DE", "0,99\u00a0\u20ac", "EUR"},
        {"ja_JP", "\uffe51", "JPY"},
        {"en_US", "$0.99", "USD"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        if (*c.locale) EXPECT_EQ(StorePrices::currencyText(0.99, c.locale).str(), c.price);
        EXPECT_EQ(StorePrices::currencyCode(c.locale).str(), c.code);
    }
    EXPECT_EQ(StorePrices::currencyText(NAN, "de_DE").str(), "");
}

}  // namespace
