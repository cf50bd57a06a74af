// Scripted players in the stores: the real client (lumora_client --play) against the local
// game server. The HUD's gem button opens the premium store dialog (the store addition's
// unlocked mode lets a level-1 player in); the shop's gem button opens the store page on its
// premium tab (whose packs, which the plain world's store cannot sell, say "unavailable"),
// whose coin tab sells a coin pouch and food tab a food basket through the
// server; with the constants' "useNewStore" the same button opens the express store, whose
// coin page sells it too.

#include "tests/apps/client/Journey.h"

#include <algorithm>

namespace journeys {
namespace stores {

// The HUD's market button is the third Market from the front, behind another market button
// and its caption. The gem buttons and the express store's coin tab show the player's counts,
// so their outlets name them. Buy buttons count from a tab's last pack: the first coin pack's
// is the third, the first food pack's the second; the express store's first coin cell's price
// button (its price a label under it) is the fourth.
// The store pages (480 x 320) lie from (44, 0), in the middle of the screen. The premium store
// dialog keeps its file's size (460 x 270) in the middle of the screen, from (54, 25): a point
// of its first tile (from (5, 40) of the file) between the amount and the buy button.
const glm::vec2 kPageOrigin{44, 0}, kStoreDialogOrigin{54, 25};
const glm::vec2 kGemTile = kStoreDialogOrigin + glm::vec2(10, 100), kGemPanel = kStoreDialogOrigin + glm::vec2(230, 20);
// The store page's tab panel (460 x 270) from (10, 44) of the page: points of the first coin
// pack (from (25, 94) of the page): its tile left of its picture, and its picture's middle
// (60 x 60 from (35, 28) of the tile), where the answer's message (340 x 240, from (114, 40))
// lies over it too.
const glm::vec2 kCoinTile = kPageOrigin + glm::vec2(35, 154), kCoinPack = kPageOrigin + glm::vec2(90, 152);
// The express store's panel from (0, 40) of its page: a point of its first cell from (90, 84).
const glm::vec2 kExpressCell = kPageOrigin + glm::vec2(95, 120);
// Its cells (120 x 112) from (90, 84), (220, 84) and (90, 204) of the page; each cell's price
// button (80 x 32) from (20, 76) of the cell, the gem in its upper left corner.
const glm::vec2 kExpressCells[] = {kPageOrigin + glm::vec2(90, 84), kPageOrigin + glm::vec2(220, 84), kPageOrigin + glm::vec2(90, 204)};
const glm::vec2 kExpressPriceButton{20, 76};
const Color kText(0, 0, 0, 255);

// Checks of one colour (or, with `unlike`, of anything but it) at every other point from
// `from` to `to`.
void checkLine(Journey& j, const std::string& snapshot, glm::vec2 from, glm::vec2 to, Color colour, bool unlike, const std::string& why) {
    const float length = glm::length(to - from);
    for (float along = 0; along <= length; along += 2) j.pixels.push_back({snapshot, from + (to - from) * (along / length), colour, unlike, why});
}
// Between the back button and the gem tab: the page's own picture, the store page's title band
// below its leaves and the express store's panel.
const glm::vec2 kPageBackground = kPageOrigin + glm::vec2(52, 20), kStoreBand = kPageOrigin + glm::vec2(52, 30);
// The interface files' colours: a gem tile and an express cell (1, 0.97, 0.88), a coin tile
// (0.85, 0.95, 0.8).
const Color kProductTile(255, 247, 224, 255), kCoinTileColour(217, 242, 204, 255);

size_t purchases(const DevServer& server, const std::string& call) {
    const std::vector<std::string> calls = server.purchaseCalls();
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace stores

using namespace stores;

TEST_F(Journeys, TheGemButtonOpensThePremiumStoreWithItsPacksAndItsCloseLeavesTheGame) {
    startServer({"additions/store.json"});
    Journey j;
    j.script = tap(6, "favorButton") + "at 8.5 snapshot {out}/gems.png\n" + tap(9, "X") + "at 11 snapshot {out}/closed.png\nat 11.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: AppleStoreView shown", "dialog: AppleStoreView closed"};
    j.pixels = {{"gems.png", kGemPanel, kDialogPanel, false, "the store's panel"},
                {"gems.png", kGemTile, kProductTile, false, "the first gem pack"},
                {"closed.png", kGemTile, kProductTile, true, "the game again"}};
    play(j, "gem-store");
}

// In a developer build the premium store's first pack is bought by its buy button: the test
// store's question, then one grant at the server and the gems counted.
TEST_F(Journeys, InADeveloperBuildThePremiumStoresBuyButtonBuysAGemPackAtTheTestStore) {
    testStoreServer_ = true;
    startServer({"additions/store.json"});
    const long long before = server_->favorBalance("");
    Journey j;
    j.arguments = {"--debug"};
    j.script = tap(6, "favorButton") + "at 6.5 await dialog: AppleStoreView shown\n" + awaitView(7, "buyButton in AppleStoreView") +
               tap(7, "buyButton in AppleStoreView") + "at 7.5 await alert: \"QA IAP\" shown\n" + tap(8, "Yep") +
               "at 8.5 await alert: \"QA IAP\" closed\nat 10 quit\n";
    j.logLines = {"page: GameViewController", "dialog: AppleStoreView shown", "alert: \"QA IAP\" shown", "alert: \"QA IAP\" closed"};
    play(j, "premium-buy");
    EXPECT_EQ(server_->grantedTransactions().size(), 1u);
    EXPECT_GT(server_->favorBalance(""), before);
}

TEST_F(Journeys, TheShopsGemButtonOpensTheStorePageWhoseCoinTabSellsACoinPouchThroughTheServer) {
    // The answer's panel (340 x 240, centred from (114, 40)) under its guide, over the pack.
    const glm::vec2 kAnswerPanel{114 + 40, 40 + 182};
    Journey j;
    // The pouch's tile reads the coins it gives, beside the coin, and its price beside the gem.
    j.script = tap(6, "Market#2") + tap(9, "gemsButton") + awaitView(11, "unavailable") + "at 12 snapshot {out}/premium.png\n" +
               tap(12.5, "Coins") + awaitView(14, "100 in AppleCashStoreItemView") + "at 14.5 snapshot {out}/coins.png\n" + tap(15, "Buy#3") +
               "at 18 snapshot {out}/bought.png\n" + tap(18.5, "OK") + tap(20, "X") + "at 22.5 quit\n";
    j.logLines = {"page: GameViewController",          "page: ShopViewController",          "page: StoreViewController",
                  "dialog: MessageDialogView shown", "dialog: MessageDialogView closed", "page: GameViewController"};
    j.pixels = {{"premium.png", kStoreBand, kTitleBand, false, "the store page"},
                {"premium.png", kPageOrigin + glm::vec2(20, 144), kProductTile, false, "the premium tab's first pack"},
                {"coins.png", kCoinTile, kCoinTileColour, false, "the coin tab's first pack"},
                {"coins.png", kCoinPack, kCoinTileColour, true, "the pouch's picture on its tile"},
                {"coins.png", kCoinPack, Color(0, 0, 0, 255), true, "the pouch's picture drawn"},
                {"bought.png", kAnswerPanel, kDialogPanel, false, "the answer's dialog over the pack"}};
    play(j, "store-page");
    EXPECT_EQ(purchases(*server_, R"(buyItem {"itemId":1501,"count":1})"), 1u) << ::testing::PrintToString(server_->purchaseCalls());
}

TEST_F(Journeys, WithTheNewStoreTheShopsGemButtonOpensTheExpressStoreWhoseCoinPageSellsACoinPouch) {
    startServer({"additions/expressStore.json"});
    Journey j;
    j.script = tap(6, "Market#2") + tap(9, "gemsButton") + awaitView(11, "unavailable") + "at 12 snapshot {out}/express.png\n" +
               tap(12.5, "appleCashStoreButton") + "at 15 snapshot {out}/coins.png\n" + tap(15.5, "priceButton#4") + tap(19, "OK") + tap(20.5, "X") + "at 23 quit\n";
    j.logLines = {"page: ShopViewController", "page: ExpressStoreViewController", "dialog: MessageDialogView shown",
                  "dialog: MessageDialogView closed", "page: GameViewController"};
    j.pixels = {{"express.png", kPageBackground, kDialogPanel, false, "the express store"},
                {"express.png", kExpressCell, kProductTile, false, "the first gem pack's cell"}};
    // Each price keeps clear of the gem on the coin page's buttons: nothing written just right
    // of it. The gem packs, which the plain world's store cannot sell, say so without a button.
    // The coins cost gems, and each button shows the gem (the middle of Noto's gem stone, pale
    // cyan, as beside the header's gem count), not a mining pick.
    const Color gemStone(178, 235, 242, 255);
    j.pixels.push_back({"coins.png", {118, 21.5f}, gemStone, false, "the header's gem"});
    for (const char* snapshot : {"coins.png"})
        for (const glm::vec2& cell : kExpressCells) {
            checkLine(j, snapshot, cell + kExpressPriceButton + glm::vec2(20, 4), cell + kExpressPriceButton + glm::vec2(20, 28), kText, true,
                      "the price beside the button's picture");
            j.pixels.push_back({snapshot, cell + kExpressPriceButton + glm::vec2(9.5f, 9), gemStone, false, "a gem on the coins' price"});
        }
    // The second pack's "Popular" badge lies below its title, the third pack's old price and
    // share off below its amount: a clear line of the cell between them.
    checkLine(j, "express.png", kExpressCells[1] + glm::vec2(2, 20), kExpressCells[1] + glm::vec2(118, 20), kProductTile, false,
              "between the title and the badge");
    checkLine(j, "express.png", kExpressCells[2] + glm::vec2(2, 59), kExpressCells[2] + glm::vec2(118, 59), kProductTile, false,
              "between the amount and the sale's old price");
    play(j, "express-store");
    EXPECT_EQ(purchases(*server_, R"(buyItem {"itemId":1501,"count":1})"), 1u) << ::testing::PrintToString(server_->purchaseCalls());
}

// The store page's food tab lists the world's food packs (category 99), whose first buys
// through the server.
TEST_F(Journeys, TheStorePagesFoodTabSellsAFoodBasketThroughTheServer) {
    // A point of the first food pack's tile.
    const glm::vec2 kFoodTile = kPageOrigin + glm::vec2(33, 106);
    Journey j;
    j.script = tap(6, "Market#2") + tap(9, "gemsButton") + "at 10 await page: StoreViewController\n" + tap(11, "Food") +
               "at 13 snapshot {out}/food.png\n" + tap(13.5, "Buy#2") + "at 14 await dialog: MessageDialogView shown\nat 16 quit\n";
    j.logLines = {"page: ShopViewController", "page: StoreViewController", "dialog: MessageDialogView shown"};
    j.pixels = {{"food.png", kFoodTile, kCoinTileColour, false, "the first food pack's tile"}};
    play(j, "food");
    EXPECT_EQ(purchases(*server_, R"(buyItem {"itemId":1511,"count":1})"), 1u) << ::testing::PrintToString(server_->purchaseCalls());
}

// On the player's second valley (additions/secondValleyFood.json: the board of version 2) the
// food tab lists the valley's own food (reward type 21), not the food packs: its one tile sells
// the Valley Feast through the server.
TEST_F(Journeys, OnASecondValleyTheFoodTabSellsTheValleysOwnFood) {
    startServer({"additions/secondValleyFood.json"});
    const glm::vec2 kFoodTile = kPageOrigin + glm::vec2(33, 106);
    Journey j;
    j.script = tap(6, "Market#2") + tap(9, "gemsButton") + "at 10 await page: StoreViewController\n" + tap(11, "Food") +
               "at 13 snapshot {out}/food.png\n" + tap(13.5, "Buy") + "at 16 quit\n";
    j.logLines = {"page: ShopViewController", "page: StoreViewController"};
    j.pixels = {{"food.png", kFoodTile, kCoinTileColour, false, "the valley food's tile"}};
    play(j, "second-valley-food");
    EXPECT_EQ(purchases(*server_, R"(buyItem {"itemId":1512,"count":1})"), 1u) << ::testing::PrintToString(server_->purchaseCalls());
    EXPECT_EQ(server_->purchaseCalls().size(), 1u) << "the food basket is not offered here";
}

}  // namespace journeys
