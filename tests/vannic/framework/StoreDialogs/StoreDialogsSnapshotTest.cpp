#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/StoreDialogs/StoreDialogsFixture.h"

namespace {

// The dialogs' panel colour (0.96, 0.9, 0.75).
void expectPanel(UIImage& shot, int x, int y, const char* what) {
    const Rgba8 pixel = shot.pixel(x, y);
    EXPECT_NEAR(pixel.r, 244.8, 1.5) << what;
    EXPECT_NEAR(pixel.g, 229.5, 1.5) << what;
    EXPECT_NEAR(pixel.b, 191.25, 1.5) << what;
}

Ref<UIImage> writeShot(UIView* view, const char* name) {
    Ref<UIImage> shot = snapshotView(view, 1);
    EXPECT_TRUE(shot) << name;
    if (shot) EXPECT_TRUE(shot->writePNG(String(std::string(LUMORA_BINARY_DIR "/") + name))) << name;
    return shot;
}

using StoreDialogSnapshots = StoreDialogsTest;

// The variants and the value pack drawn for review; every slot left hidden shows the panel.
TEST_F(StoreDialogSnapshots, TheVariantsAndTheValuePackDrawToPngFilesWithHiddenSlotsEmpty) {
    fourPacks();
    game_->setFavorUpSellProductCount(1);
    Ref<XibDialogView> mini = InsufficientGoldDialogView::viewWithDictionary(
        Dictionary::with({{"dialogType", "InsufficientGoldMiniIAPDialogView"}, {"description", "You need 80 more gems."}}), 80);
    game_->setFavorUpSellProductCount(2);
    Ref<XibDialogView> column = InsufficientGoldDialogView::viewWithDictionary(
        Dictionary::with({{"dialogType", "InsufficientGoldColumnDialogView"}, {"description", "You need 300 more gems."}}), 300);
    Ref<XibDialogView> single = InsufficientGoldDialogView::viewWithDictionary(
        Dictionary::with({{"dialogType", "InsufficientGoldDialogView"}, {"description", "You need 80 more gems."}}), 80);
    ASSERT_TRUE(mini && column && single);

    Ref<ItemBase> rope = make<ItemBase>();
    rope->setId(11), rope->setName("Rope");
    Ref<ItemBase> plank = make<ItemBase>();
    plank->setId(12), plank->setName("Plank");
    context().setItems(Mutable<Dictionary>(Dictionary::mutableWith({{Value("11"), Value(rope)}, {Value("12"), Value(plank)}})));
    Ref<ItemBase> pack = make<ItemBase>();
    pack->setId(4400);
    pack->setInfo(Mutable<Dictionary>(
        JsonParser::parseWithString(R"({"discount": 40, "pack": {"itemIds": {"11": 3, "12": 1}}})").as<Dictionary>()->mutableCopy()));
    Ref<ValuePackDialogView> offer = ValuePackDialogView::viewWithItem(pack);
    ASSERT_TRUE(offer);

    Ref<UIImage> shots[] = {writeShot(mini.get(), "gold-mini.png"), writeShot(column.get(), "gold-column.png"),
                            writeShot(single.get(), "gold-single.png"), writeShot(offer.get(), "value-pack.png")};
    for (const Ref<UIImage>& shot : shots) ASSERT_TRUE(shot);
    expectPanel(*shots[0], 240, 250, "the mini's third slot, hidden with one product");
    expectPanel(*shots[1], 380, 200, "the column's third slot, hidden with two products");
    expectPanel(*shots[3], 330, 100, "the value pack's third slot, hidden with two contents");
}

// The offer dialogs drawn for review: the sale's three slots, the energy dialog's single
// button, the crate result, the pack with its hidden coins, the limited-time item's coins
// and the redeem offer's coins layout; each hidden part shows what lies under it.
TEST_F(StoreDialogSnapshots, TheOfferDialogsDrawToPngFilesWithTheirHiddenPartsEmpty) {
    giveCatalogue({record("g.p100", 1.99), record("g.p500", 4.99), record("g.p1200", 9.99)});
    for (const char* id : {"g.p100", "g.p500", "g.p1200"}) platform_->sell(id, 1.99);
    readyStore();
    context().setAppleStoreProductInfo(Mutable<Dictionary>(
        Dictionary::mutableWith({{Value("g.p100"), Value("[empty]")}, {Value("g.p500"), Value("[empty]")}, {Value("g.p1200"), Value("[empty]")}})));
    Ref<SaleNotice> notice = make<SaleNotice>();
    notice->setProductIds(Array::with({Value("g.p100"), Value("g.p500"), Value("g.p1200")}));
    notice->setDiscount(25);
    notice->setExpiredTime(static_cast<int32_t>(GameContextBase::instance().now()) + 7265);
    Ref<SaleDialogView> sale = make<SaleDialogView>();
    ASSERT_TRUE(sale->initWithSaleNotice(notice));

    Ref<Dictionary> items = JsonParser::parseWithString(R"({
        "60": {"type": "Item", "id": 60, "name": "Energy", "favorCost": 5},
        "7001": {"type": "Item", "id": 7001, "name": "Meadow Sprite", "offense": 12, "defense": 7},
        "1105": {"type": "Item", "id": 1105, "name": "Crystal Lamp", "cost": 12500},
        "1904": {"type": "Item", "id": 1904, "name": "Gem Pack", "info": {"pack": {"favorAmount": 50, "itemIds": [7001]}}}})")
                                  .as<Dictionary>();
    ASSERT_TRUE(items);
    context().setItems(Mutable<Dictionary>(items->mutableCopy()));
    game_->setEnergyPurchaseItemId(60);
    Ref<InsufficientEnergyDialogView> energy = InsufficientEnergyDialogView::view();
    Ref<CrateResultView> crate = CrateResultView::viewWithDictionary(
        Dictionary::with({{"titleText", "Opened!"}, {"descriptionText", "You found"}, {"itemId", 7001}, {"crateId", 5001}, {"rarity", 3}}));
    Ref<PackInfoView> pack = PackInfoView::viewWithItemId(1904);
    Ref<LimitedTimeItemNotice> offer = make<LimitedTimeItemNotice>();
    offer->setItemId(1105), offer->setDetails("Only today!"), offer->setExpiredTime(notice->expiredTime());
    Ref<LimitedTimeItemDialogView> limited = make<LimitedTimeItemDialogView>();
    limited->initWithLimitedTimeItemNotice(offer);
    Ref<RedeemDialogView> redeem = RedeemDialogView::viewWithDictionary(Dictionary::with(
        {{"title", "Need coins"}, {"cashNeeded", "1,200"}, {"cashToBePurchased", "1,500"}, {"favorsNeeded", "150"}, {"buttonImage", "setTitle:Buy"}}));

    Ref<UIImage> shots[] = {writeShot(sale.get(), "sale.png"), writeShot(energy.get(), "energy.png"), writeShot(crate.get(), "crate-result.png"),
                            writeShot(pack.get(), "pack-info.png"), writeShot(limited.get(), "limited-time.png"),
                            writeShot(redeem.get(), "redeem-coins.png")};
    for (const Ref<UIImage>& shot : shots) ASSERT_TRUE(shot);
    expectPanel(*shots[1], 110, 240, "beside the energy dialog's single button, the two-button row hidden");
    expectPanel(*shots[3], 130, 140, "the pack's hidden coins");
    expectPanel(*shots[4], 350, 50, "above the limited-time item's coin view");
    // The sale's slots (1, 0.97, 0.88) and the coin view (1, 0.93, 0.6).
    const Rgba8 slot = shots[0]->pixel(30, 280);
    EXPECT_NEAR(slot.b, 224.4, 1.5) << "the sale's first slot";
    const Rgba8 coins = shots[4]->pixel(350, 200);
    EXPECT_NEAR(coins.b, 153, 1.5) << "the limited-time item's coin view";
    const Rgba8 cash = shots[5]->pixel(350, 50);
    EXPECT_NEAR(cash.b, 178.5, 1.5) << "the redeem offer's coins layout";
}

}  // namespace
