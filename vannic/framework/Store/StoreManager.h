#pragma once
// Real-money purchases. The store manager asks the platform store about the products the
// game data lists, starts payments, observes the payment queue and has every purchased or
// failed transaction verified by the game server ("processAppleStoreTransactions"), which
// grants the purchase. A transaction is finished only when the server's answer names it
// in "processedIds"; until then it stays open, goes with every later send, and is kept
// in "cachedTransactions" (its receipt in the secure receipt cache, never in the
// defaults). One shared instance, made by StoreManagerFactory on first use; main thread
// only.
//
// The test store (C_USE_QA_IAP, never in production, compiled out by the release option)
// replaces payments by an alert whose "Yep" sends a test record to the same server call.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/store/StoreKit.h"
#include "base/platform/ui/UIAlertView.h"
#include "vannic/framework/Store/IAPProduct.h"
#include "vannic/framework/Store/StoreProduct.h"

class StoreManager : public Object,
                     public SKProductsRequestDelegate,
                     public SKPaymentTransactionObserver,
                     public UIAlertViewDelegate {
    DECLARE_CLASS(StoreManager, Object)
public:
    ~StoreManager() override;
    // The shared store manager, made (and added as the payment queue's observer) on first use.
    static StoreManager& instance();
    // The shared store manager when one was made; nullptr before.
    static StoreManager* existing();
    // Drops the shared instance (tests; a new start).
    static void resetInstance();

    // ---- catalogue and purchases ----
    // product identifier -> StoreProduct
    const Ref<Dictionary>& products() const { return products_; }
    bool hasProductsOnSale() const { return hasProductsOnSale_; }
    // transaction identifier -> SKPaymentTransaction: reported and not yet confirmed.
    const Ref<Dictionary>& transactions() const { return transactions_; }
    const Ref<Object>& delegate() const { return delegate_; }

    void requestProductInfo(const Ref<Array>& productIdentifiers);
    // The caller has switched the processing indicator on; the delegate (a
    // StoreManagerDelegate, held until told) hears the server's answer.
    void buyItem(const String& productIdentifier, int32_t quantity, const Ref<Object>& delegate);
    bool isProductValid(const String& productIdentifier) const;
    // The price in the currency format of the product's price locale.
    static String localizedPrice(const IAPProduct& product);

    // ---- platform callbacks ----
    void productsRequestDidReceiveResponse(SKProductsRequest& request, SKProductsResponse& response) override;
    void paymentQueueUpdatedTransactions(SKPaymentQueue& queue, const Ref<Array>& transactions) override;
    // The result of "processAppleStoreTransactions".
    void receiveResponse(const Ref<Dictionary>& result);

    // ---- the records sent ----
    // The record of a purchased or failed transaction (every value a text); nil otherwise.
    Ref<Dictionary> getTransactionJson(const SKPaymentTransaction& transaction) const;
    // JSON text of the array of the records of the transactions; nil when none has one.
    String getJsonForTransactions(const Dictionary& transactions) const;

    // ---- the cache of unconfirmed transactions ("cachedTransactions") ----
    // A mutable copy; empty when missing or not a dictionary.
    static Ref<Dictionary> cachedTransactions();
    static void setCachedTransactions(const Dictionary& cache);
    void addToCachedTransactions(const SKPaymentTransaction& transaction);
    Ref<Dictionary> getTransactionCacheDictionary(const SKPaymentTransaction& transaction) const;
    void updateTransactionDictionaryForRetry(Dictionary& entry) const;
    bool removeFromCachedTransactions(const String& transactionIdentifier);

    // ---- catalogue steps (StoreManagerV2) ----
    virtual int32_t storeManagerVersion() const { return 1; }
    virtual void refreshWithNewGameData(const Ref<Dictionary>& gameData) {}
    virtual void prepareProductInfoRequest() {}
    virtual void handleProductRequestSuccess() {}
    virtual void handleRequestSuccessForProduct(const Ref<SKProduct>& product) {}
    virtual void cleanupProductListAfterRequest() {}
    virtual bool readyForTransaction() const { return false; }
    virtual Ref<Array> productsOfType(int32_t productType) const { return Array::array(); }
    // The catalogue record given as the product's base; nil when it is its own base.
    virtual Ref<Object> baseProductOfProduct(const IAPProduct& product) const { return nullptr; }
    virtual Ref<StoreProduct> getDiscountedProduct(const String& productIdentifier) const { return nullptr; }

    // ---- the test store ----
    // On when C_USE_QA_IAP is, outside production, in builds that keep the test store.
    static bool testStoreEnabled();
    void buyQAItem(const String& productIdentifier, int32_t quantity, const Ref<Object>& delegate);
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, long buttonIndex) override;
    // JSON text of a one-element array with the test purchase record.
    String getQATransactionJson(const String& productIdentifier) const;

protected:
    StoreManager();
    Ref<Dictionary> products_ = Dictionary::mutableDictionary();
    bool hasProductsOnSale_ = false;

private:
    void processTransactions();
    bool processCurrentAndCachedTransactions();
    void showProcessingView();
    void tellDelegate(const Ref<Dictionary>& result);
    void track(const SKPaymentTransaction& transaction, bool success);

    Ref<Dictionary> transactions_ = Dictionary::mutableDictionary();
    Ref<Object> delegate_;
    Ref<SKProductsRequest> request_;
    // The product the test-store alert offers.
    String qaProductIdentifier_;
};
