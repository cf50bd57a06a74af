#pragma once
// The test store's stand-in for a platform product: its price and identifier are the
// catalogue record's, priced in US dollars as the platform's test store sells.

#include "base/platform/store/StoreKit.h"

class QAProduct : public SKProduct {
    DECLARE_CLASS(QAProduct, SKProduct)
public:
    QAProduct() = default;
    QAProduct(double qaprice, String qaIdentififer) : qaprice_(qaprice), qaIdentififer_(std::move(qaIdentififer)) {}

    double qaprice() const { return qaprice_; }
    const String& qaIdentififer() const { return qaIdentififer_; }
    double price() const override { return qaprice_; }
    String productIdentifier() const override { return qaIdentififer_; }
    String priceLocale() const override { return String("en_US"); }

private:
    double qaprice_ = 0;
    String qaIdentififer_;
};
