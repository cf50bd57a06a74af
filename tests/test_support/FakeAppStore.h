#pragma once
// A platform store for tests: it sells the products it is given, and turns each payment
// into a transaction whose outcome the test scripts (purchased by default). A purchase's
// receipt is "v1|TRANSACTION|PRODUCT|QUANTITY|SIGNATURE", signed as the local game server
// expects with its test key (or another key, to forge one). Transactions stay unfinished
// until finished, and each new observer of the queue hears them again, as after a restart.
// Install with SingletonSlot<AppStore>::install(fake).

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <deque>
#include <string>
#include <vector>

#include "base/platform/foundation/Format.h"
#include "base/platform/store/StoreKit.h"

class FakeAppStore : public AppStore {
public:
    static constexpr const char* kServerTestKey = "fake-store-test-key";

    enum class Outcome {
        Purchase,
        Fail,
        Defer,
        PurchaseWithoutIdentifier,
        FailWithoutIdentifier,
    };

    FakeAppStore() = default;

    void sell(const String& productId, double price, const String& locale = "en_US", const String& title = String()) {
        Ref<SKProduct> product = make<SKProduct>(productId, price, locale);
        product->setLocalizedTitle(title);
        catalogue_.push_back(product);
    }
    // The outcome of the next payment; later payments take later ones, then Purchase.
    void scriptNext(Outcome outcome) { outcomes_.push_back(outcome); }
    // The key receipts are signed with from now on.
    void setReceiptKey(const std::string& key) { receiptKey_ = key; }
    // While held, the final states of payments wait; release reports them in one update.
    void holdReports(bool hold) {
        held_ = hold;
        if (!hold) releaseHeld();
    }
    void releaseHeld() {
        if (heldReports_->isEmpty()) return;
        Ref<Array> reported = heldReports_;
        heldReports_ = Array::mutableArray();
        SKPaymentQueue::defaultQueue().updateTransactions(reported);
    }

    // What the store was asked.
    const std::vector<Ref<SKPayment>>& payments() const { return payments_; }
    const std::vector<std::string>& finished() const { return finished_; }
    size_t productRequests() const { return productRequests_; }

    bool canMakePayments() const override { return true; }

    Ref<SKProductsResponse> productsResponse(const Array& productIdentifiers) override {
        ++productRequests_;
        Ref<Array> products = Array::mutableArray();
        Ref<Array> invalid = Array::mutableArray();
        for (const Value& id : productIdentifiers) {
            Ref<SKProduct> found;
            for (const Ref<SKProduct>& p : catalogue_)
                if (Value(p->productIdentifier()) == id) found = p;
            if (found) products->addObject(Value(found));
            else invalid->addObject(id);
        }
        return make<SKProductsResponse>(products, invalid);
    }

    void addPayment(const Ref<SKPayment>& payment) override {
        payments_.push_back(payment);
        const Outcome outcome = outcomes_.empty() ? Outcome::Purchase : outcomes_.front();
        if (!outcomes_.empty()) outcomes_.pop_front();
        Ref<SKPaymentTransaction> transaction = make<SKPaymentTransaction>();
        transaction->setPayment(payment);
        const bool identified = outcome != Outcome::PurchaseWithoutIdentifier && outcome != Outcome::FailWithoutIdentifier &&
                                outcome != Outcome::Defer;
        const String id = identified ? format("%lld", nextTransaction_++) : String();
        transaction->setTransactionIdentifier(id);
        transaction->setTransactionDate(Date::dateWithTimeIntervalSince1970(1400000000));
        SKPaymentQueue::defaultQueue().updateTransactions(Array::with({Value(transaction)}));

        Ref<SKPaymentTransaction> done = make<SKPaymentTransaction>();
        done->setPayment(payment);
        done->setTransactionIdentifier(id);
        done->setTransactionDate(transaction->transactionDate());
        switch (outcome) {
            case Outcome::Purchase:
            case Outcome::PurchaseWithoutIdentifier:
                done->setTransactionState(SKPaymentTransactionStatePurchased);
                done->setTransactionReceipt(receipt(id, payment->productIdentifier(), payment->quantity()));
                break;
            case Outcome::Fail:
            case Outcome::FailWithoutIdentifier:
                done->setTransactionState(SKPaymentTransactionStateFailed);
                done->setError(make<SKError>(2, "Cannot connect to the store", "The payment was cancelled"));
                break;
            case Outcome::Defer:
                done->setTransactionState(SKPaymentTransactionStateDeferred);
                break;
        }
        unfinished_->addObject(Value(done));
        if (held_) heldReports_->addObject(Value(done));
        else SKPaymentQueue::defaultQueue().updateTransactions(Array::with({Value(done)}));
    }

    void finishTransaction(const Ref<SKPaymentTransaction>& transaction) override {
        finished_.push_back(transaction->transactionIdentifier().str());
        unfinished_->removeObject(Value(transaction));
    }

    Ref<Array> unfinishedTransactions() const override { return unfinished_->copy(); }

    // A receipt of this store, signed with the current key.
    Ref<Data> receipt(const String& id, const String& productId, long quantity) const {
        const std::string body = "v1|" + id.str() + "|" + productId.str() + "|" + std::to_string(quantity);
        return Data::withString(body + "|" + signature(body, receiptKey_));
    }

    static std::string signature(const std::string& text, const std::string& key) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
             digest, &length);
        std::string hex;
        for (unsigned int i = 0; i < length; ++i) hex += format("%02x", digest[i]).str();
        return hex;
    }

private:
    std::vector<Ref<SKProduct>> catalogue_;
    std::deque<Outcome> outcomes_;
    std::string receiptKey_ = kServerTestKey;
    long long nextTransaction_ = 1000000001;
    bool held_ = false;
    Ref<Array> heldReports_ = Array::mutableArray();
    Ref<Array> unfinished_ = Array::mutableArray();
    std::vector<Ref<SKPayment>> payments_;
    std::vector<std::string> finished_;
    size_t productRequests_ = 0;
};
