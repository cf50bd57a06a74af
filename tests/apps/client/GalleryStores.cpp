#include "tests/apps/client/Gallery.h"

namespace journeys {

// The stores, purchases, sales and what a player cannot afford.
GalleryPart storesGallery() {
    GalleryPart part;
    part.name = "stores";
    part.stops = {
        // The store page from the shop's gem count: its gem, coin and food tabs.
        {{"Market", "gemsButton"}, "page: StoreViewController", "", ""},
        {{"Coins"}, "view 100 in AppleCashStoreItemView", "", ""},
        {{"Food"}, "view Food Basket", "X", kBoard},
        // Empty ground, tapped twice, asks what to put there: the market's categories, its
        // ornaments and their crate, what the crate may hold and what it gave.
        {{"ground 2.5 2.5", "ground 2.5 2.5"}, "page: CategoryViewController", "", ""},
        {{"Ornaments"}, "page: MarketViewController", "", ""},
        {{">"}, "view itemButton in CrateItemView", "", ""},
        {{"infoButton in CrateItemView"}, "view Open in CrateInfoView", "X in CrateInfoView", "view itemButton in CrateItemView"},
        {{"itemButton in CrateItemView"}, "dialog: CrateResultView shown", "X in CrateResultView", "dialog: CrateResultView closed"},
        {{"backButton in MarketViewController"}, "page: CategoryViewController", "X in CategoryViewController", kBoard},
        // Blocking a player who wrote on the wall asks first.
        {{"Menu", "Profile", "x", "Block"}, "dialog: BlockConfirmDialogView shown", "No", "dialog: BlockConfirmDialogView closed"},
        // Back on the board, the next block's sign: the camera draws back to take in the land
        // (20 units a side, zoom 1269) for the player to choose the block, whose 1,500 coins,
        // more than the crate left, offer the missing coins for gems. The offer's one X takes
        // it away as an overlay, which says nothing: the block's purchase is under the finger
        // again.
        {{"X", "ground -2 3"}, "context menu: cancel-menu", "", ""},
        {{"ground -2.5 5 1269", "Buy"}, "dialog: RedeemDialogView shown", "X in RedeemDialogView",
         "view Buy in BlockExpansionDialogView"},
    };
    // The plain world's store sells no gems, and its shortage of gems names no offer.
    const std::string gemOffer =
        "the base world's gem shortage is a message (\"Not enough gems\"); the gem offers need a shortage naming them and a store that can "
        "sell gems (JourneyTest's gem offer journeys add them and use a developer build's test store)";
    // clang-format off
    part.unreached = {
        {"XibSliderDialogView", "nothing opens a slider dialog: its one kind, the crafting information, has no opener"},
        {"CashStoreView", "the framework's coin dialog: this game's coin buttons open the store page's coin tab in its place"},
        {"ExpressStoreViewController", "the gem buttons open the express store only where the server's constants set useNewStore, which the base world's do not (StoreJourneyTest's express store journey adds it)"},
        {"ExpressAppleStoreView", "the express store's panel, shown only where the server's constants set useNewStore, which the base world's do not (StoreJourneyTest's express store journey adds it)"},
        {"SaleDialogView", "the base world's sale notice shows only while a store can sell its gem packs, which the plain world's cannot (SaleJourneyTest opens it in a developer build's test store)"},
        {"GiftSaleDialogView", "needs a gift sale notice, which the base world's notices do not hold, and a store that can sell its packs (HudJourneyTest's sale journeys add one and use a developer build's test store)"},
        {"DragonIAPSaleDialogView", "a sale notice the player must see opens it only where the server's constants set useNewSaleDialog, which the base world's do not; the base world's sale is an optional notice, shown only while a store can sell its packs"},
        {"ValuePackDialogView", "needs a value pack on offer, in a notice or among the shop's cards, which the base world holds none of, and a store that can sell it (HudJourneyTest's value pack journey adds a notice and plays a developer build)"},
        {"PackInfoView", "a pack's tile shows it, and the base world lists no pack among the market's items (MarketOffersJourneyTest's pack journey adds the Builder's Pack to the ornaments)"},
        {"PackResultView", "shown once a pack is bought, and the base world lists no pack among the market's items or offers one (MarketOffersJourneyTest's pack journey adds the Builder's Pack to the ornaments)"},
        {"LimitedTimeItemDialogView", "needs a limited-time item notice, which the base world's notices do not hold (OfferJourneyTest adds one with additions/limitedOffer.json)"},
        {"CreatureSaleDialogView", "needs a creature sale notice, which the base world's notices do not hold"},
        {"InsufficientGoldDialogView", gemOffer},
        {"InsufficientGoldDefaultDialogView", gemOffer},
        {"InsufficientGoldMiniIAPDialogView", gemOffer},
        {"InsufficientGoldColumnDialogView", gemOffer},
    };
    // clang-format on
    return part;
}

}  // namespace journeys
