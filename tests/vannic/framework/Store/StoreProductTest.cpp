// The catalogue record as the purchase screens read it: its price before the platform
// answers, its display texts with the base product's as fallback, and the order the screens
// list products in.

#include <gtest/gtest.h>

#include <unicode/uloc.h>

#include "tests/vannic/framework/Store/StoreFixture.h"
#include "vannic/framework/Store/SKProductQ7Extension.h"
#include "vannic/framework/Store/StorePrices.h"

namespace {

class StoreProducts : public StoreTest {
protected:
    static std::string spaced(const String& text) {
        // ICU separates a currency sign with a no-break space; compare modulo space kinds.
        std::string out = text.str();
        for (size_t at; (at = out.find("\u00a0")) != std::string::npos;) out.replace(at, 2, " ");
        for (size_t at; (at = out.find("\u202f")) != std::string::npos;) out.replace(at, 3, " ");
        return out;
    }
    static std::vector<std::string> ids(const Array& products) {
        std::vector<std::string> out;
        for (const Value& v : products) {
            const auto* product = dynamic_cast<const IAPProduct*>(v.object());
            out.push_back(product ? product->productIdentifier().str() : "-");
        }
        return out;
    }
    static Ref<StoreProduct> tiered(const char* id, int32_t tier, double price) {
        Ref<StoreProduct> product = record(id, price);
        product->setPriceTier(tier);
        return product;
    }
};

TEST_F(StoreProducts, BeforeThePlatformAnswersThePriceIsTheBasePriceInTheDevicesLocale) {
    const std::string before = uloc_getDefault();
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("de_DE", &status);
    Ref<StoreProduct> local = record("p", 4.99);
    uloc_setDefault(before.c_str(), &status);
    EXPECT_EQ(local->priceLocale(), "de_DE");
    EXPECT_FALSE(local->product());

    // Golden decimal texts: the shortest that read back as the number ("%g" would give 1.23457e+06).
    const std::pair<double, const char*> cases[] = {{4.99, "4.99"}, {10.0, "10"}, {1234567, "1234567"}, {0.1, "0.1"}};
    for (const auto& [base, text] : cases) {
        Ref<StoreProduct> product = record("p", base);
        EXPECT_EQ(StorePrices::decimalText(product->price()), text) << base;
    }
    Ref<StoreProduct> kept = record("p", 4.99);
    EXPECT_EQ(kept->price(), 4.99);
    kept->setBasePrice(7);
    EXPECT_EQ(kept->price(), 4.99) << "a price once read is kept until the platform's arrives";
    kept->setupWithProduct(make<SKProduct>("p", 5.49, "en_US"));
    EXPECT_EQ(kept->price(), 5.49);
    EXPECT_EQ(kept->basePrice(), 5.49);
}

// Golden texts from ICU's CLDR tables (the same as `icuinfo`'s formatter gives).
TEST_F(StoreProducts, ThePriceIsShownInTheCurrencyOfItsLocale) {
    const std::pair<const char*, const char*> cases[] = {{"en_US", "$4.99"}, {"de_DE@currency=USD", "4,99 $"}};
    for (const auto& [locale, text] : cases) {
        Ref<StoreProduct> product = record("p", 1);
        product->setupWithProduct(make<SKProduct>("p", 4.99, locale));
        EXPECT_EQ(spaced(product->localizedPrice()), text) << locale;
    }
}

TEST_F(StoreProducts, OnSaleMeansAPositiveDiscount) {
    const std::pair<double, bool> cases[] = {{0, false}, {-5, false}, {1, true}, {25, true}};
    for (const auto& [discount, onSale] : cases) EXPECT_EQ(record("p", 1, discount)->isOnSale(), onSale) << discount;
}

TEST_F(StoreProducts, DisplayTextsFallBackToTheBaseProductAndElseAreNil) {
    Ref<StoreProduct> base = record("g.p500", 4.99);
    base->setDisplayInfo(Dictionary::with({{Value("titleLabel"), Value("Chest")}, {Value("badgeImage"), Value("b.png")}}));
    Ref<StoreProduct> sale = record("g.p500.sale", 3.99, 20);
    sale->setDisplayInfo(Dictionary::with({{Value("titleLabel"), Value("Chest on sale")}}));
    Ref<StoreProduct> alone = record("g.p100", 0.99);
    giveCatalogue({base, sale, alone});
    // The sale product's base is the regular one; the others are their own.
    context().setStoreProductIdsPerType(Mutable<Dictionary>(Dictionary::mutableWith(
        {{Value("10"), Value(Dictionary::with({{Value("g.p500.sale"), Value("g.p500")}, {Value("g.p500"), Value("g.p500")}}))}})));
    readyStore();
    EXPECT_EQ(sale->baseProduct().get(), base.get());
    EXPECT_EQ(base->baseProduct().get(), base.get());
    EXPECT_EQ(alone->baseProduct().get(), alone.get());
    EXPECT_EQ(sale->stringFromDisplay("titleLabel"), "Chest on sale");
    EXPECT_EQ(sale->stringFromDisplay("badgeImage"), "b.png");
    EXPECT_TRUE(sale->stringFromDisplay("displayText").isNil());
    EXPECT_TRUE(base->stringFromDisplay("displayText").isNil());
    EXPECT_TRUE(alone->stringFromDisplay("titleLabel").isNil());
}

TEST_F(StoreProducts, ListsSortByOneKeyStablyWithTiesByIdentifier) {
    Ref<StoreProduct> a = tiered("a", 2, 9.99), b = tiered("b", 1, 0.99), c = tiered("c", 1, 19.99), d = tiered("d", 3, 0.49);
    EXPECT_EQ(b->comparePriceToProduct(*c), 0) << "one tier, whatever the prices";
    EXPECT_EQ(b->comparePriceToProduct(*a), -1);
    EXPECT_EQ(a->comparePriceToProduct(*b), 1);

    Ref<Array> records = Array::mutableWith({Value(a), Value(c), Value(d), Value(b)});
    StoreProduct::sortForDisplay(*records);
    EXPECT_EQ(ids(*records), (std::vector<std::string>{"b", "c", "a", "d"})) << "by tier";

    // With a platform product among them the whole list goes by price.
    Ref<SKProductQ7Extension> platform = make<SKProductQ7Extension>(make<SKProduct>("e", 0.99, "en_US"));
    Ref<Array> mixed = Array::mutableWith({Value(a), Value("no product"), Value(platform), Value(c), Value(d), Value(b)});
    StoreProduct::sortForDisplay(*mixed);
    EXPECT_EQ(ids(*mixed), (std::vector<std::string>{"d", "b", "e", "a", "c", "-"}));
}

}  // namespace
