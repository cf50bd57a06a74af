// Scripted players and the offer dialogs: the real client (lumora_client --play) against the
// local game server. A limited-time offer of the world's addition comes up after log-in with
// its coin price; its "View in shop" button closes it and opens the shop at the item's
// category, free to use.

#include "tests/apps/client/Journey.h"

namespace journeys {

// A point of a dialog's interface file (480 x 320 unless named), which is centred on the screen.
static glm::vec2 offerDialogAt(float x, float y, glm::vec2 file = {480, 320}) {
    return (glm::vec2{kWidth, kHeight} - file) / 2.0f + glm::vec2{x, y};
}
// The offer is laid centred as every dialog: its coin view (1, 0.93, 0.6) from (180, 140),
// 230 x 70, and its panel below the buttons.
const glm::vec2 kLimitedOfferPrice = offerDialogAt(398, 146), kLimitedOfferPanel = offerDialogAt(28, 296);
// The shop's background (0.35, 0.5, 0.4), between its column of category tabs (72 wide) and
// the cards, which the decorations' shop shows without subcategories.
const glm::vec2 kOfferShopBackgroundAt{73, 200};
const Color kLimitedOfferCoins(255, 237, 153, 255), kShopUnderOffer(89, 128, 102, 255);

TEST_F(Journeys, ALimitedTimeOfferShowsItsPriceAndLeadsToTheShopUnderIt) {
    startServer({"additions/limitedOffer.json"});
    Journey j;
    j.script = "at 8 snapshot {out}/offer.png\n" + tap(8.5, "\"View in shop\"") + "at 11 snapshot {out}/shop.png\n" +
               awaitView(11.5, "X in ShopViewController") + tap(12, "X in ShopViewController") + "at 13 await page: GameViewController\nat 13.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: LimitedTimeItemDialogView shown", "page: ShopViewController",
                  "dialog: LimitedTimeItemDialogView closed", "page: GameViewController"};
    j.pixels = {{"offer.png", kLimitedOfferPrice, kLimitedOfferCoins, false, "the offer's coin price"},
                {"offer.png", kLimitedOfferPanel, kDialogPanel, false, "the offer's panel below its button"},
                {"shop.png", kLimitedOfferPrice, kLimitedOfferCoins, true, "the offer gone from over the shop"},
                {"shop.png", kLimitedOfferPanel, kDialogPanel, true, "the offer closed"},
                {"shop.png", kOfferShopBackgroundAt, kShopUnderOffer, false, "the shop's background"}};
    play(j, "limited-offer");
}

}  // namespace journeys
