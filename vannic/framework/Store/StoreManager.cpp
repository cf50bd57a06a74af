#include "vannic/framework/Store/StoreManager.h"

#include <cstdio>
#include <random>

#include "base/PAL/AppConstantsBase.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/Q7Log/Q7LogCore.h"
#include "base/Q7Log/Q7LogTrackers.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/UserDefaults.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/Store/ReceiptCache.h"
#include "vannic/framework/Store/StoreManagerV2.h"
#include "vannic/framework/Store/StorePrices.h"
#include "vannic/framework/Store/StoreProduct.h"

BEGIN_METHODS(StoreManager)
METHOD("receiveResponse:", &StoreManager::receiveResponse)
END_METHODS

namespace {
constexpr const char* kCachedTransactions = "cachedTransactions";
constexpr double kLongestBackOff = 86400;
constexpr int kShortestBackOff = 10;

Ref<StoreManager>& shared() {
    static Ref<StoreManager>* instance = new Ref<StoreManager>();
    return *instance;
}

StoreServices& services() { return StoreServices::instance(); }

String text(const String& value) { return value.isNil() ? String("") : value; }

// A text no other process makes: 128 random bits in the usual grouped form.
String globallyUniqueString() {
    std::random_device device;
    unsigned parts[4];
    for (unsigned& part : parts) part = device();
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%08X-%04X-%04X-%04X-%04X%08X", parts[0], parts[1] >> 16, parts[1] & 0xFFFF,
                  parts[2] >> 16, parts[2] & 0xFFFF, parts[3]);
    return String(buffer);
}

int32_t initialBackOff() {
    const Ref<AppConstantsBase> constants = cast<AppConstantsBase>(GameContextBase::instance().appConstants());
    return constants ? constants->retryCachedTransactionInitialBackOff() : 0;
}
}  // namespace

StoreManager::StoreManager() = default;

StoreManager::~StoreManager() {
    if (SingletonSlot<SKPaymentQueue>::exists()) SKPaymentQueue::defaultQueue().removeTransactionObserver(this);
}

StoreManager& StoreManager::instance() {
    Ref<StoreManager>& held = shared();
    if (!held) {
        held = StoreManagerFactory::newInstance();
        // Unfinished transactions of an earlier run are reported again from here on.
        SKPaymentQueue::defaultQueue().addTransactionObserver(held.get());
    }
    return *held;
}

StoreManager* StoreManager::existing() { return shared().get(); }

void StoreManager::resetInstance() { shared() = nullptr; }

// ---------------------------------------------------------------- products

void StoreManager::requestProductInfo(const Ref<Array>& productIdentifiers) {
    if (!productIdentifiers || productIdentifiers->isEmpty()) return;
    prepareProductInfoRequest();
    if (testStoreEnabled()) return;
    if (request_) request_->cancel();
    request_ = make<SKProductsRequest>(productIdentifiers.get());
    request_->setDelegate(this);
    request_->start();
}

void StoreManager::productsRequestDidReceiveResponse(SKProductsRequest& request, SKProductsResponse& response) {
    Ref<SKProductsRequest> keep(&request);
    if (request_.get() == &request) request_ = nullptr;
    const Ref<Array>& returned = response.products();
    if (!returned || returned->isEmpty()) return;
    handleProductRequestSuccess();
    for (const Value& product : *returned)
        if (Ref<SKProduct> p = product.as<SKProduct>()) handleRequestSuccessForProduct(p);
    if (const Ref<Array>& invalid = response.invalidProductIdentifiers())
        for (const Value& id : *invalid) products_->removeObjectForKey(id);
    cleanupProductListAfterRequest();
}

bool StoreManager::isProductValid(const String& productIdentifier) const {
    if (productIdentifier.isEmpty() || !readyForTransaction()) return false;
    Ref<StoreProduct> record = products_->objectForKey(productIdentifier).as<StoreProduct>();
    return record && record->product();
}

String StoreManager::localizedPrice(const IAPProduct& product) {
    return StorePrices::currencyText(product.price(), product.priceLocale());
}

// ---------------------------------------------------------------- payments

void StoreManager::buyItem(const String& productIdentifier, int32_t quantity, const Ref<Object>& delegate) {
    if (productIdentifier.isEmpty()) {
        services().setProcessing(false);
        return;
    }
    delegate_ = delegate;
    Ref<StoreProduct> record = products_->objectForKey(productIdentifier).as<StoreProduct>();
    Ref<SKProduct> product = record ? record->product() : nullptr;
    if (!product) {
        services().setProcessing(false);
        return;
    }
    Ref<SKPayment> payment = SKPayment::paymentWithProduct(*product);
    payment->setQuantity(quantity);
    if (Ref<UserInfoBase> player = GameContextBase::instance().userInfo())
        if (!player->applicationUsername().isEmpty()) payment->setApplicationUsername(player->applicationUsername());
    SKPaymentQueue::defaultQueue().addPayment(payment);
}

void StoreManager::paymentQueueUpdatedTransactions(SKPaymentQueue& queue, const Ref<Array>& transactions) {
    if (!transactions || transactions->isEmpty()) return;
    bool stored = false;
    for (const Value& value : *transactions) {
        Ref<SKPaymentTransaction> transaction = value.as<SKPaymentTransaction>();
        if (!transaction || transaction->transactionState() == SKPaymentTransactionStatePurchasing) continue;
        const String& id = transaction->transactionIdentifier();
        if (id.isEmpty()) {
            // Nothing can key it: a failed one is done with, the others stay with the platform.
            if (transaction->transactionState() == SKPaymentTransactionStateFailed) {
                LOG_DIAG("StoreManager: a failed transaction for %@ came without an identifier and is finished",
                         transaction->payment() ? transaction->payment()->productIdentifier() : String(""));
                queue.finishTransaction(transaction);
            } else {
                LOG_DIAG("StoreManager: a transaction in state %d came without an identifier and stays queued",
                         static_cast<int>(transaction->transactionState()));
            }
            continue;
        }
        transactions_->setObject(value, id);
        addToCachedTransactions(*transaction);
        stored = true;
    }
    if (!stored) return;
    UserDefaults::standardUserDefaults()->synchronize();
    processTransactions();
}

void StoreManager::processTransactions() {
    if (!processCurrentAndCachedTransactions()) tellDelegate(nullptr);
}

bool StoreManager::processCurrentAndCachedTransactions() {
    if (!TavrelApi::instance().isOnline()) return false;
    if (transactions_->isEmpty()) return false;
    const String json = getJsonForTransactions(*transactions_);
    if (json.isNil()) return false;
    TavrelApi::instance().processAppleStoreTransactions(json, TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveResponse:"));
    showProcessingView();
    NotificationCenter::defaultCenter().post("iapConfirmedNotification");
    return true;
}

void StoreManager::showProcessingView() {
    // The game supplies no custom view for the open transactions: the plain indicator.
    services().setProcessing(false);
    services().setProcessing(true);
}

void StoreManager::receiveResponse(const Ref<Dictionary>& result) {
    services().setProcessing(false);
    const bool success = result && result->boolForKey("success");
    bool uncached = false;
    if (Ref<Array> processed = result ? result->arrayForKey("processedIds") : nullptr) {
        for (const Value& value : *processed) {
            const String id = value.isString() ? value.string() : value.isNumber() ? value.stringValue() : String();
            if (id.isEmpty()) continue;
            if (removeFromCachedTransactions(id)) uncached = true;
            Ref<SKPaymentTransaction> transaction = transactions_->objectForKey(id).as<SKPaymentTransaction>();
            if (!transaction) continue;
            SKPaymentQueue::defaultQueue().finishTransaction(transaction);
            transactions_->removeObjectForKey(id);
            track(*transaction, success);
        }
    }
    if (uncached) UserDefaults::standardUserDefaults()->synchronize();
    tellDelegate(result);
}

void StoreManager::tellDelegate(const Ref<Dictionary>& result) {
    Ref<Object> delegate = std::move(delegate_);
    delegate_ = nullptr;
    if (auto* told = dynamic_cast<StoreManagerDelegate*>(delegate.get())) told->processTransactionResponse(result);
}

void StoreManager::track(const SKPaymentTransaction& transaction, bool success) {
    Ref<Q7LogIAPTrackData> record = Q7LogCore::trackDatawithCategory<Q7LogIAPTrackData>("com.tavrel.prod.iapv2");
    if (!record) return;
    record->setViewName("StoreManager");
    record->setAction("ResponseReceived");
    record->setStatus(success ? "Success" : "Failed");
    record->setPackageName(transaction.payment() ? transaction.payment()->productIdentifier() : String(""));
    if (!success) record->setErrorInfo(transaction.error() ? text(transaction.error()->localizedDescription()) : String(""));
    record->send();
}

// ---------------------------------------------------------------- records

Ref<Dictionary> StoreManager::getTransactionJson(const SKPaymentTransaction& transaction) const {
    const SKPaymentTransactionState state = transaction.transactionState();
    if (state != SKPaymentTransactionStatePurchased && state != SKPaymentTransactionStateFailed) return nullptr;
    const Ref<SKPayment>& payment = transaction.payment();
    const String productId = payment ? text(payment->productIdentifier()) : String("");
    Ref<StoreProduct> product = products_->objectForKey(productId).as<StoreProduct>();
    Ref<Dictionary> record = Dictionary::mutableDictionary();
    record->setObject(Value(productId), "productIdentifier");
    record->setObject(Value(format("%ld", payment ? payment->quantity() : 0L)), "quantity");
    record->setObject(Value(format("%f", product ? product->price() : 0.0)), "localPrice");
    record->setObject(Value(product ? StorePrices::currencyCode(product->priceLocale()) : String("")), "currencyCode");
    record->setObject(Value(text(transaction.transactionIdentifier())), "transactionIdentifier");
    record->setObject(Value(transaction.transactionDate() ? transaction.transactionDate()->description() : String("")), "date");
    if (state == SKPaymentTransactionStatePurchased) {
        record->setObject(Value("purchased"), "status");
        Ref<Data> receipt = transaction.transactionReceipt();
        String receiptText = receipt ? receipt->description() : String("");
        // A report that lost its receipt takes the one kept from the first report.
        if (!receipt || receipt->length() == 0) receiptText = text(ReceiptCache::receiptForTransaction(transaction.transactionIdentifier()));
        record->setObject(Value(receiptText), "transactionReceipt");
    } else {
        const Ref<SKError>& error = transaction.error();
        record->setObject(Value("failed"), "status");
        record->setObject(Value(format("%ld", error ? error->code() : 0L)), "errorCode");
        record->setObject(Value(error ? text(error->localizedDescription()) : String("")), "errorDescription");
        record->setObject(Value(error ? text(error->localizedFailureReason()) : String("")), "failureReason");
    }
    return record;
}

String StoreManager::getJsonForTransactions(const Dictionary& transactions) const {
    Ref<Array> records = Array::mutableArray();
    for (const auto& entry : transactions) {
        const auto* transaction = entry.value.ptr<SKPaymentTransaction>();
        if (Ref<Dictionary> record = transaction ? getTransactionJson(*transaction) : nullptr) records->addObject(Value(record));
    }
    if (records->isEmpty()) return {};
    return JsonParser::writeObjectToString(Value(records));
}

// ---------------------------------------------------------------- cache

Ref<Dictionary> StoreManager::cachedTransactions() {
    Ref<Dictionary> stored = UserDefaults::standardUserDefaults()->objectForKey(kCachedTransactions).as<Dictionary>();
    return stored ? stored->mutableCopy() : Dictionary::mutableDictionary();
}

void StoreManager::setCachedTransactions(const Dictionary& cache) {
    UserDefaults::standardUserDefaults()->setObject(Value(cache.copy()), kCachedTransactions);
}

Ref<Dictionary> StoreManager::getTransactionCacheDictionary(const SKPaymentTransaction& transaction) const {
    Ref<Dictionary> record = getTransactionJson(transaction);
    if (!record) return nullptr;
    // The receipt stays out of the defaults: the receipt cache keeps it.
    Ref<Dictionary> kept = record->mutableCopy();
    kept->removeObjectForKey("transactionReceipt");
    Ref<Dictionary> entry = Dictionary::mutableDictionary();
    entry->setObject(Value(JsonParser::writeObjectToString(Value(kept))), "transactionJson");
    entry->setObject(Value(text(transaction.transactionIdentifier())), "transactionIdentifier");
    return entry;
}

void StoreManager::addToCachedTransactions(const SKPaymentTransaction& transaction) {
    Ref<Dictionary> entry = getTransactionCacheDictionary(transaction);
    const String& id = transaction.transactionIdentifier();
    if (!entry || id.isEmpty()) return;
    Ref<Dictionary> cache = cachedTransactions();
    if (Ref<Dictionary> held = cache->objectForKey(id).as<Dictionary>()) {
        for (const char* key : {"lastCallTime", "retryBackOff", "retrials"}) {
            bool found = false;
            const Value value = held->objectForKey(key, &found);
            if (found) entry->setObject(value, key);
        }
    }
    updateTransactionDictionaryForRetry(*entry);
    cache->setObject(Value(entry), id);
    setCachedTransactions(*cache);
    if (transaction.transactionState() == SKPaymentTransactionStatePurchased && transaction.transactionReceipt() &&
        transaction.transactionReceipt()->length() > 0)
        ReceiptCache::keepReceipt(id, transaction.transactionReceipt()->description());
}

void StoreManager::updateTransactionDictionaryForRetry(Dictionary& entry) const {
    const bool hadCall = entry.containsKey("lastCallTime");
    entry.setDouble(AppDelegateBase::absoluteTimeGetCurrent(), "lastCallTime");
    if (hadCall) {
        const long backOff = entry.integerForKey("retryBackOff");
        if (backOff < kLongestBackOff) entry.setInteger(std::min<long>(backOff * 2, static_cast<long>(kLongestBackOff)), "retryBackOff");
    } else {
        entry.setInteger(std::max(initialBackOff(), kShortestBackOff), "retryBackOff");
    }
    entry.setInteger(entry.integerForKey("retrials") + 1, "retrials");
}

bool StoreManager::removeFromCachedTransactions(const String& transactionIdentifier) {
    ReceiptCache::forgetReceipt(transactionIdentifier);
    Ref<Dictionary> cache = cachedTransactions();
    if (cache->isEmpty()) return false;
    const size_t before = cache->count();
    cache->removeObjectForKey(transactionIdentifier);
    if (cache->count() == before) return false;
    setCachedTransactions(*cache);
    return true;
}

// ---------------------------------------------------------------- test store

bool StoreManager::testStoreEnabled() {
#if LUMORA_TEST_STORE
    const ConfigManager& config = ConfigManager::instance();
    return config.C_USE_QA_IAP() && !config.C_ENV_PROD();
#else
    return false;
#endif
}

void StoreManager::buyQAItem(const String& productIdentifier, int32_t quantity, const Ref<Object>& delegate) {
    if (!testStoreEnabled()) {
        // Refused, so that the caller's processing indicator goes off.
        if (auto* told = dynamic_cast<StoreManagerDelegate*>(delegate.get()))
            told->processTransactionResponse(Dictionary::with({{Value("success"), Value(0)}}));
        return;
    }
    delegate_ = delegate;
    qaProductIdentifier_ = productIdentifier;
    Ref<UIAlertView> alert = make<UIAlertView>("QA IAP", format("Purchase %d %@?", quantity, productIdentifier), this, "Nope",
                                               std::vector<String>{"Yep"});
    alert->show();
}

void StoreManager::alertViewClickedButtonAtIndex(UIAlertView& alertView, long buttonIndex) {
    if (!testStoreEnabled()) return;
    if (alertView.buttonTitleAtIndex(buttonIndex) != "Yep") {
        if (auto* told = dynamic_cast<StoreManagerDelegate*>(delegate_.get()))
            told->processTransactionResponse(Dictionary::with({{Value("success"), Value(0)}}));
        return;
    }
    showProcessingView();
    TavrelApi::instance().processAppleStoreTransactions(getQATransactionJson(qaProductIdentifier_),
                                                        TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveResponse:"));
    NotificationCenter::defaultCenter().post("iapConfirmedNotification");
}

String StoreManager::getQATransactionJson(const String& productIdentifier) const {
    Ref<Dictionary> record = Dictionary::mutableDictionary();
    record->setObject(Value(text(productIdentifier)), "productIdentifier");
    record->setObject(Value("1"), "quantity");
    record->setObject(Value(""), "localPrice");
    record->setObject(Value(""), "currencyCode");
    record->setObject(Value(format("QA_%@", globallyUniqueString())), "transactionIdentifier");
    record->setObject(Value(Date::dateWithTimeIntervalSince1970(GameContextBase::instance().now())->description()), "date");
    record->setObject(Value("purchased"), "status");
    record->setObject(Value("QA PURCHASE RECEIPT"), "transactionReceipt");
    return JsonParser::writeObjectToString(Value(Array::with({Value(record)})));
}
