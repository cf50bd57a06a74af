#pragma once
// The platform's store: products and their prices, payments, the transactions they become,
// and the payment queue that carries them. A backend (AppStore) serves them; the queue
// and the products request answer on a later turn of the main run loop, never inside the
// call that caused the answer. Identifiers may be empty: a deferred transaction has none,
// a failed one may lack it.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Singleton.h"

class SKProduct : public Object {
    DECLARE_CLASS(SKProduct, Object)
public:
    SKProduct() = default;
    // The price locale is a locale identifier ("de_DE"); its currency is the locale's.
    SKProduct(String productIdentifier, double price, String priceLocale)
        : productIdentifier_(std::move(productIdentifier)), price_(price), priceLocale_(std::move(priceLocale)) {}

    virtual String productIdentifier() const { return productIdentifier_; }
    virtual double price() const { return price_; }
    virtual String priceLocale() const { return priceLocale_; }
    // The store's title of the product in the player's language.
    const String& localizedTitle() const { return localizedTitle_; }
    void setLocalizedTitle(const String& title) { localizedTitle_ = title; }

private:
    String productIdentifier_;
    String localizedTitle_;
    double price_ = 0;
    String priceLocale_;
};

// SKPayment and SKMutablePayment in one: what a purchase asks for.
class SKPayment : public Object {
    DECLARE_CLASS(SKPayment, Object)
public:
    SKPayment() = default;
    // paymentWithProduct:
    static Ref<SKPayment> paymentWithProduct(const SKProduct& product);

    const String& productIdentifier() const { return productIdentifier_; }
    void setProductIdentifier(const String& id) { productIdentifier_ = id; }
    long quantity() const { return quantity_; }
    void setQuantity(long quantity) { quantity_ = quantity; }
    const String& applicationUsername() const { return applicationUsername_; }
    void setApplicationUsername(const String& name) { applicationUsername_ = name; }

private:
    String productIdentifier_;
    long quantity_ = 1;
    String applicationUsername_;
};

// Why a payment failed.
class SKError : public Object {
    DECLARE_CLASS(SKError, Object)
public:
    SKError() = default;
    SKError(long code, String description, String failureReason)
        : code_(code), localizedDescription_(std::move(description)), localizedFailureReason_(std::move(failureReason)) {}
    long code() const { return code_; }
    const String& localizedDescription() const { return localizedDescription_; }
    const String& localizedFailureReason() const { return localizedFailureReason_; }

private:
    long code_ = 0;
    String localizedDescription_;
    String localizedFailureReason_;
};

enum SKPaymentTransactionState : int32_t {
    SKPaymentTransactionStatePurchasing = 0,
    SKPaymentTransactionStatePurchased = 1,
    SKPaymentTransactionStateFailed = 2,
    SKPaymentTransactionStateRestored = 3,
    SKPaymentTransactionStateDeferred = 4,
};

class SKPaymentTransaction : public Object {
    DECLARE_CLASS(SKPaymentTransaction, Object)
public:
    SKPaymentTransaction() = default;

    const String& transactionIdentifier() const { return transactionIdentifier_; }
    void setTransactionIdentifier(const String& id) { transactionIdentifier_ = id; }
    SKPaymentTransactionState transactionState() const { return transactionState_; }
    void setTransactionState(SKPaymentTransactionState state) { transactionState_ = state; }
    const Ref<SKPayment>& payment() const { return payment_; }
    void setPayment(const Ref<SKPayment>& payment) { payment_ = payment; }
    const Ref<Date>& transactionDate() const { return transactionDate_; }
    void setTransactionDate(const Ref<Date>& date) { transactionDate_ = date; }
    // The purchase's proof, as the store signed it; nil until purchased.
    const Ref<Data>& transactionReceipt() const { return transactionReceipt_; }
    void setTransactionReceipt(const Ref<Data>& receipt) { transactionReceipt_ = receipt; }
    const Ref<SKError>& error() const { return error_; }
    void setError(const Ref<SKError>& error) { error_ = error; }

private:
    String transactionIdentifier_;
    SKPaymentTransactionState transactionState_ = SKPaymentTransactionStatePurchasing;
    Ref<SKPayment> payment_;
    Ref<Date> transactionDate_;
    Ref<Data> transactionReceipt_;
    Ref<SKError> error_;
};

class SKProductsResponse : public Object {
    DECLARE_CLASS(SKProductsResponse, Object)
public:
    SKProductsResponse() = default;
    SKProductsResponse(Ref<Array> products, Ref<Array> invalidProductIdentifiers)
        : products_(std::move(products)), invalid_(std::move(invalidProductIdentifiers)) {}
    // SKProduct objects, in the order asked.
    const Ref<Array>& products() const { return products_; }
    // Texts: the identifiers the store does not sell.
    const Ref<Array>& invalidProductIdentifiers() const { return invalid_; }

private:
    Ref<Array> products_ = Array::array();
    Ref<Array> invalid_ = Array::array();
};

class SKProductsRequest;

// The products request's delegate (an Object, held weakly by the request).
class SKProductsRequestDelegate {
public:
    virtual void productsRequestDidReceiveResponse(SKProductsRequest& request, SKProductsResponse& response) = 0;

protected:
    ~SKProductsRequestDelegate() = default;
};

class SKProductsRequest : public Object {
    DECLARE_CLASS(SKProductsRequest, Object)
public:
    SKProductsRequest() = default;
    // initWithProductIdentifiers: (a set: repeated identifiers are asked once).
    explicit SKProductsRequest(const Array* productIdentifiers);
    const Ref<Array>& productIdentifiers() const { return identifiers_; }

    template <class D>
    void setDelegate(D* delegate) {
        delegateObject_ = WeakRef<Object>(delegate);
        delegate_ = delegate;
    }
    // Asks the store; the delegate hears the answer on a later turn, unless the request
    // was cancelled or the delegate is gone by then.
    void start();
    void cancel();

private:
    Ref<Array> identifiers_ = Array::mutableArray();
    WeakRef<Object> delegateObject_;
    SKProductsRequestDelegate* delegate_ = nullptr;
    bool cancelled_ = false;
};

class SKPaymentQueue;

// The payment queue's observer (an Object, held weakly by the queue).
class SKPaymentTransactionObserver {
public:
    virtual void paymentQueueUpdatedTransactions(SKPaymentQueue& queue, const Ref<Array>& transactions) = 0;

protected:
    ~SKPaymentTransactionObserver() = default;
};

class SKPaymentQueue : public Object {
    DECLARE_CLASS(SKPaymentQueue, Object)
    DECLARE_SINGLETON(SKPaymentQueue)
public:
    SKPaymentQueue() = default;
    static SKPaymentQueue& defaultQueue() { return instance(); }
    // canMakePayments
    static bool canMakePayments();

    void addPayment(const Ref<SKPayment>& payment);
    void finishTransaction(const Ref<SKPaymentTransaction>& transaction);
    // A new observer hears, on a later turn, every transaction the store holds unfinished.
    template <class O>
    void addTransactionObserver(O* observer) {
        addObserver(WeakRef<Object>(observer), observer);
    }
    void removeTransactionObserver(const Object* observer);

    // The backend reports transactions whose state changed: every observer hears them
    // together, on a later turn.
    void updateTransactions(const Ref<Array>& transactions);

private:
    struct Observer {
        WeakRef<Object> object;
        SKPaymentTransactionObserver* observer;
    };
    void addObserver(WeakRef<Object> object, SKPaymentTransactionObserver* observer);
    void tell(const WeakRef<Object>& object, SKPaymentTransactionObserver* observer, const Ref<Array>& transactions);
    std::vector<Observer> observers_;
};

// What serves the queue and the products requests. Linux has no store: the backend is
// UnavailableAppStore unless another is installed (SingletonSlot<AppStore>::install).
class AppStore : public Object {
    DECLARE_CLASS(AppStore, Object)
public:
    static AppStore& instance();

    virtual bool canMakePayments() const = 0;
    // The answer to a products request; asked once per request, delivered later by it.
    virtual Ref<SKProductsResponse> productsResponse(const Array& productIdentifiers) = 0;
    // A payment was queued: the backend reports its transaction through the queue.
    virtual void addPayment(const Ref<SKPayment>& payment) = 0;
    virtual void finishTransaction(const Ref<SKPaymentTransaction>& transaction) = 0;
    // The transactions not finished yet, reported again to each new observer.
    virtual Ref<Array> unfinishedTransactions() const = 0;

protected:
    AppStore() = default;
};
