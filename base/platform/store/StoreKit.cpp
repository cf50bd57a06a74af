#include "base/platform/store/StoreKit.h"

#include <algorithm>

#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/store/UnavailableAppStore.h"

DEFINE_CLASS(SKProduct)
DEFINE_CLASS(SKPayment)
DEFINE_CLASS(SKError)
DEFINE_CLASS(SKPaymentTransaction)
DEFINE_CLASS(SKProductsResponse)
DEFINE_CLASS(SKProductsRequest)
DEFINE_CLASS(SKPaymentQueue)
DEFINE_CLASS(AppStore)
DEFINE_CLASS(UnavailableAppStore)

Ref<SKPayment> SKPayment::paymentWithProduct(const SKProduct& product) {
    Ref<SKPayment> payment = make<SKPayment>();
    payment->setProductIdentifier(product.productIdentifier());
    return payment;
}

SKProductsRequest::SKProductsRequest(const Array* productIdentifiers) {
    if (!productIdentifiers) return;
    for (const Value& id : *productIdentifiers) {
        if (id.isString() && !identifiers_->containsObject(id)) identifiers_->addObject(id);
    }
}

void SKProductsRequest::start() {
    Ref<SKProductsResponse> response = AppStore::instance().productsResponse(*identifiers_);
    if (!response) response = make<SKProductsResponse>();
    Ref<SKProductsRequest> self(this);
    RunLoop::main().perform(this, [self, response] {
        Ref<Object> owner = self->delegateObject_.lock();
        if (self->cancelled_ || !owner || !self->delegate_) return;
        self->delegate_->productsRequestDidReceiveResponse(*self, *response);
    });
}

void SKProductsRequest::cancel() {
    cancelled_ = true;
    RunLoop::main().cancelPerforms(this);
}

bool SKPaymentQueue::canMakePayments() { return AppStore::instance().canMakePayments(); }

void SKPaymentQueue::addPayment(const Ref<SKPayment>& payment) {
    if (payment) AppStore::instance().addPayment(payment);
}

void SKPaymentQueue::finishTransaction(const Ref<SKPaymentTransaction>& transaction) {
    if (transaction) AppStore::instance().finishTransaction(transaction);
}

void SKPaymentQueue::addObserver(WeakRef<Object> object, SKPaymentTransactionObserver* observer) {
    if (!observer) return;
    std::erase_if(observers_, [](const Observer& held) { return held.object.expired(); });
    for (const Observer& held : observers_)
        if (held.observer == observer) return;
    observers_.push_back({object, observer});
    Ref<Array> unfinished = AppStore::instance().unfinishedTransactions();
    if (unfinished && !unfinished->isEmpty()) tell(object, observer, unfinished->copy());
}

void SKPaymentQueue::removeTransactionObserver(const Object* observer) {
    std::erase_if(observers_, [observer](const Observer& held) {
        Ref<Object> alive = held.object.lock();
        return !alive || alive.get() == observer;
    });
}

void SKPaymentQueue::updateTransactions(const Ref<Array>& transactions) {
    if (!transactions || transactions->isEmpty()) return;
    Ref<Array> reported = transactions->copy();
    for (const Observer& held : observers_) tell(held.object, held.observer, reported);
}

void SKPaymentQueue::tell(const WeakRef<Object>& object, SKPaymentTransactionObserver* observer, const Ref<Array>& transactions) {
    Ref<SKPaymentQueue> self(this);
    RunLoop::main().perform(this, [self, object, observer, transactions] {
        // Only an observer still alive and still added hears it.
        Ref<Object> alive = object.lock();
        if (!alive) return;
        const bool added = std::any_of(self->observers_.begin(), self->observers_.end(),
                                       [observer](const Observer& held) { return held.observer == observer; });
        if (added) observer->paymentQueueUpdatedTransactions(*self, transactions);
    });
}

AppStore& AppStore::instance() {
    static const bool defaultSet = [] {
        SingletonSlot<AppStore>::setFactory([] { return Ref<AppStore>(make<UnavailableAppStore>()); });
        return true;
    }();
    (void)defaultSet;
    return SingletonSlot<AppStore>::instance();
}

Ref<SKProductsResponse> UnavailableAppStore::productsResponse(const Array& productIdentifiers) {
    LOG_DIAG("AppStore: no store on this system; %lu products are unavailable", static_cast<unsigned long>(productIdentifiers.count()));
    return make<SKProductsResponse>(Array::array(), productIdentifiers.copy());
}

void UnavailableAppStore::addPayment(const Ref<SKPayment>& payment) {
    LOG_DIAG("AppStore: no store on this system; the payment for %@ is not taken", payment->productIdentifier());
}
