// The plain world's sale, as a player meets it: its notice stands behind the HUD's notice
// button, and its dialog sells each gem pack for less than its regular price.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {

// A point of the sale dialog's interface file (480 x 320), centred on the screen.
glm::vec2 inSaleDialog(float x, float y) { return (glm::vec2(kWidth, kHeight) - glm::vec2(480, 320)) / 2.0f + glm::vec2(x, y); }

// A slot's card (from x 20, 170, 320 at y 90; 140 across, colour (1, 0.97, 0.88)), its
// regular price's strike (56 x 4 from (42, 63) of the card) left of where the price is written.
const Color kSlotCard(255, 247, 224, 255);
glm::vec2 strikeStart(int slot) { return inSaleDialog(20 + 150 * slot + 45, 90 + 65); }
glm::vec2 belowStrike(int slot) { return inSaleDialog(20 + 150 * slot + 45, 90 + 75); }

}  // namespace

// In a developer build, whose test store sells the world's gem packs at their records'
// prices, the notice button opens the sale: each pack's regular price, struck through, above
// its sale product's lower price, and the tag's share off the one the prices give
// (1 - 0.79 / 0.99, 1 - 3.99 / 4.99 and 1 - 7.99 / 9.99 are 20 % to the nearest whole
// percent). The first slot's pack, bought at the test store, is granted once.
TEST_F(Journeys, ADeveloperBuildsNoticeButtonOpensTheWorldsSaleWhosePricesAreLowerThanTheRegularOnes) {
    testStoreServer_ = true;
    startServer({});
    const long long before = server_->favorBalance("");
    const struct {
        const char* regular;
        const char* sale;
    } slots[] = {{"$0.99", "$0.79"}, {"$4.99", "$3.99"}, {"$9.99", "$7.99"}};
    Journey j;
    j.arguments = {"--debug"};
    j.script = "at 5 await page: GameViewController\n" + tap(6, "noticeButton") + "at 7 await dialog: SaleDialogView shown\n" +
               awaitView(7.5, "20% OFF in SaleDialogView");
    for (const auto& s : slots)
        j.script += awaitView(8, std::string(s.regular) + " in SaleDialogView") + awaitView(8, std::string(s.sale) + " in SaleDialogView");
    j.script += "at 9 snapshot {out}/sale.png\n" + tap(9.5, "Buy#3") + "at 10 await alert: \"QA IAP\" shown\n" + tap(10.5, "Yep") + "at 13 snapshot {out}/bought.png\n" + tap(13.5, "X in SaleDialogView") +
                "at 14 await dialog: SaleDialogView closed\nat 15 quit\n";
    j.logLines = {"page: GameViewController", "dialog: SaleDialogView shown", "dialog: SaleDialogView closed"};
    for (int slot = 0; slot < 3; ++slot) {
        j.pixels.push_back({"sale.png", strikeStart(slot), kSlotCard, true, "the regular price's strike"});
        j.pixels.push_back({"sale.png", belowStrike(slot), kSlotCard, false, "the card below the strike"});
    }
    play(j, "sale");
    EXPECT_EQ(server_->grantedTransactions().size(), 1u);
    EXPECT_EQ(server_->favorBalance("") - before, 100);
}

}  // namespace journeys
