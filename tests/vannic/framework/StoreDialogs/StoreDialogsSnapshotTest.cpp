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

}  // namespace
