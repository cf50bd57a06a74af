// What the store manager sends and keeps for a transaction: the record's texts, the cache
// entry and its back-off.

#include <cmath>

#include "base/PAL/JsonParser.h"
#include "tests/vannic/framework/Store/StoreFixture.h"
#include "vannic/framework/Store/ReceiptCache.h"

namespace {

using TransactionRecords = StoreTest;

Ref<SKPaymentTransaction> transaction(const char* id, SKPaymentTransactionState state, const char* productId = "com.x.gems500",
                                      long quantity = 1) {
    Ref<SKPayment> payment = make<SKPayment>();
    payment->setProductIdentifier(productId);
    payment->setQuantity(quantity);
    Ref<SKPaymentTransaction> t = make<SKPaymentTransaction>();
    t->setPayment(payment);
    t->setTransactionIdentifier(id);
    t->setTransactionState(state);
    t->setTransactionDate(Date::dateWithTimeIntervalSince1970(1400000000));
    return t;
}

// Golden texts: Python's json for the records, its bytes.hex grouped by four for the
// receipt, and datetime.utcfromtimestamp(1400000000) for the date.
TEST_F(TransactionRecords, APurchaseAndAFailureAreWrittenAsTexts) {
    platform_->sell("com.x.gems500", 4.99, "de_DE");
    giveCatalogue({record("com.x.gems500", 4.99)});
    StoreManager& store = readyStore();

    Ref<SKPaymentTransaction> bought = transaction("1000000007", SKPaymentTransactionStatePurchased, "com.x.gems500", 3);
    std::vector<uint8_t> bytes;
    for (uint8_t b = 0; b < 10; ++b) bytes.push_back(b);
    bought->setTransactionReceipt(Data::withVector(bytes));
    Ref<Dictionary> purchase = store.getTransactionJson(*bought);
    ASSERT_TRUE(purchase);
    EXPECT_EQ(JsonParser::writeObjectToString(Value(purchase)).str(),
              R"({"productIdentifier":"com.x.gems500","quantity":"3","localPrice":"4.990000","currencyCode":"EUR",)"
              R"("transactionIdentifier":"1000000007","date":"2014-05-13 16:53:20 +0000","status":"purchased",)"
              R"("transactionReceipt":"<00010203 04050607 0809>"})");

    Ref<SKPaymentTransaction> failed = transaction("1000000008", SKPaymentTransactionStateFailed, "com.x.unknown");
    failed->setError(make<SKError>(2, "Cannot connect", "Cancelled"));
    Ref<Dictionary> failure = store.getTransactionJson(*failed);
    ASSERT_TRUE(failure);
    EXPECT_EQ(JsonParser::writeObjectToString(Value(failure)).str(),
              R"({"productIdentifier":"com.x.unknown","quantity":"1","localPrice":"0.000000","currencyCode":"",)"
              R"("transactionIdentifier":"1000000008","date":"2014-05-13 16:53:20 +0000","status":"failed",)"
              R"("errorCode":"2","errorDescription":"Cannot connect","failureReason":"Cancelled"})");

    for (SKPaymentTransactionState state :
         {SKPaymentTransactionStatePurchasing, SKPaymentTransactionStateRestored, SKPaymentTransactionStateDeferred}) {
        EXPECT_FALSE(store.getTransactionJson(*transaction("9", state))) << state;
        EXPECT_FALSE(store.getTransactionCacheDictionary(*transaction("9", state))) << state;
    }
    Ref<Dictionary> onlyRestored = Dictionary::with({{Value("9"), Value(transaction("9", SKPaymentTransactionStateRestored))}});
    EXPECT_TRUE(store.getJsonForTransactions(*onlyRestored).isNil());
}

TEST_F(TransactionRecords, TheBackOffStartsAtTenAtLeastAndDoublesUpToADay) {
    StoreManager& store = StoreManager::instance();
    const struct {
        int initial;
        std::vector<long> expected;
    } cases[] = {
        {0, {10, 20, 40, 80, 160, 320, 640, 1280, 2560, 5120, 10240, 20480, 40960, 81920, 86400, 86400}},
        {30, {30, 60, 120}},
        {-5, {10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initial);
        constants_->setRetryCachedTransactionInitialBackOff(c.initial);
        Ref<Dictionary> entry = Dictionary::mutableDictionary();
        for (size_t i = 0; i < c.expected.size(); ++i) {
            clock_->advance(5);
            store.updateTransactionDictionaryForRetry(*entry);
            EXPECT_EQ(entry->integerForKey("retryBackOff"), c.expected[i]) << "write " << i + 1;
            EXPECT_EQ(entry->integerForKey("retrials"), static_cast<long>(i + 1));
            EXPECT_EQ(entry->doubleForKey("lastCallTime"), AppDelegateBase::absoluteTimeGetCurrent());
        }
    }
    Ref<Dictionary> entry = Dictionary::mutableWith({{Value("lastCallTime"), Value(1.0)}, {Value("retryBackOff"), Value(50000)}});
    store.updateTransactionDictionaryForRetry(*entry);
    EXPECT_EQ(entry->integerForKey("retryBackOff"), 86400);
    EXPECT_EQ(entry->integerForKey("retrials"), 1) << "a missing count counts as none";
}

// The defaults never hold a receipt; the receipt cache holds it until the server confirms.
TEST_F(TransactionRecords, TheCacheKeepsEveryFieldButTheReceiptWhichStaysInTheSecureCache) {
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
    StoreManager& store = StoreManager::instance();
    Ref<SKPaymentTransaction> bought = transaction("1000000009", SKPaymentTransactionStatePurchased);
    bought->setTransactionReceipt(Data::withString("v1|secret"));
    store.addToCachedTransactions(*bought);
    store.addToCachedTransactions(*bought);

    Ref<Dictionary> entry = StoreManager::cachedTransactions()->dictionaryForKey("1000000009");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->integerForKey("retrials"), 2) << "the second write takes over the first's retry fields";
    EXPECT_EQ(entry->integerForKey("retryBackOff"), 20);
    Ref<Dictionary> kept = JsonParser::JSONValue(entry->stringForKey("transactionJson").view()).as<Dictionary>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->stringForKey("status"), "purchased");
    EXPECT_FALSE(kept->containsKey("transactionReceipt"));
    EXPECT_EQ(kept->count(), 7u);

    UserDefaults::standardUserDefaults()->synchronize();
    const std::string defaultsFiles = [&] {
        std::string all;
        for (const Value& name : *Files::contentsOfDirectory(folder_.path()))
            if (Ref<Data> bytes = Files::readFile(Files::join(folder_.path(), name.string().view()).view())) all += bytes->view();
        return all;
    }();
    EXPECT_EQ(defaultsFiles.find("7631"), std::string::npos) << "no receipt bytes in the defaults";
    EXPECT_EQ(defaultsFiles.find("v1|secret"), std::string::npos);
    const std::string receiptText = Data::withString("v1|secret")->description().str();
    EXPECT_EQ(ReceiptCache::receiptForTransaction("1000000009").str(), receiptText);

    // A re-report without its receipt still sends the one kept.
    Ref<SKPaymentTransaction> again = transaction("1000000009", SKPaymentTransactionStatePurchased);
    EXPECT_EQ(store.getTransactionJson(*again)->stringForKey("transactionReceipt").str(), receiptText);

    EXPECT_TRUE(store.removeFromCachedTransactions("1000000009"));
    EXPECT_FALSE(store.removeFromCachedTransactions("1000000009")) << "nothing left to remove";
    EXPECT_TRUE(ReceiptCache::receiptForTransaction("1000000009").isNil());
}

TEST_F(TransactionRecords, AStoredCacheThatIsNoDictionaryReadsAsEmpty) {
    for (const Value& stored : {Value("text"), Value(Array::with({Value(1)})), Value(3)}) {
        UserDefaults::standardUserDefaults()->setObject(stored, "cachedTransactions");
        Ref<Dictionary> cache = StoreManager::cachedTransactions();
        ASSERT_TRUE(cache);
        EXPECT_TRUE(cache->isEmpty());
        EXPECT_TRUE(cache->isMutable());
    }
}

}  // namespace
