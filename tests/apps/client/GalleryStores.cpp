#include "tests/apps/client/Gallery.h"

namespace journeys {

// The stores, purchases, sales and what a player cannot afford.
GalleryPart storesGallery() {
    GalleryPart part;
    part.name = "stores";
    // clang-format off
    part.notYet = {
        "XibPurchaseDialogView",
        "XibSliderDialogView",
        "ConfirmDialogView",
        "BlockConfirmDialogView",
        "CategoryViewController",
        "InsufficientGoldDialogView",
        "InsufficientGoldDefaultDialogView",
        "InsufficientGoldMiniIAPDialogView",
        "InsufficientGoldColumnDialogView",
        "ValuePackDialogView",
        "ProductStoreDialogView",
        "ExpressAppleStoreView",
        "SaleDialogView",
        "GiftSaleDialogView",
        "CrateInfoView",
        "CrateResultView",
        "PackInfoView",
        "PackResultView",
        "LimitedTimeItemDialogView",
        "RedeemDialogView",
        "AppleStoreView",
        "CurrencyStoreView",
        "CashStoreView",
        "AppleCashStoreView",
        "AppleFoodStoreView",
        "StorePage",
        "StoreViewController",
        "ExpressStoreViewController",
        "DragonIAPSaleDialogView",
        "CreatureSaleDialogView",
    };
    // clang-format on
    return part;
}

}  // namespace journeys
