#pragma once
// The store of a system that has none: it sells nothing (every identifier asked about is
// invalid), takes no payment and so never holds a transaction.

#include "base/platform/store/StoreKit.h"

class UnavailableAppStore : public AppStore {
    DECLARE_CLASS(UnavailableAppStore, AppStore)
public:
    UnavailableAppStore() = default;
    bool canMakePayments() const override { return false; }
    Ref<SKProductsResponse> productsResponse(const Array& productIdentifiers) override;
    void addPayment(const Ref<SKPayment>& payment) override;
    void finishTransaction(const Ref<SKPaymentTransaction>&) override {}
    Ref<Array> unfinishedTransactions() const override { return Array::array(); }
};
