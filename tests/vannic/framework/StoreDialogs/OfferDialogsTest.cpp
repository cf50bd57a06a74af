#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/StoreDialogs/StoreDialogsFixture.h"
#include "vannic/framework/Shell/CallCenter.h"

namespace {

// The market and root screens as the dialogs reach them by name: what they were asked.
class OfferTestScreen : public Object {
    DECLARE_CLASS(OfferTestScreen, Object)
public:
    std::vector<std::string> calls;
    void buyCrate(int64_t id) { calls.push_back("buyCrate " + std::to_string(id)); }
    void buyItem(int64_t id) { calls.push_back("buyItem " + std::to_string(id)); }
    void jump(const String& page, int64_t animation) { calls.push_back("jump " + page.str() + " " + std::to_string(animation)); }
};
BEGIN_METHODS(OfferTestScreen)
METHOD("buyCrate:", &OfferTestScreen::buyCrate)
METHOD("buyItem:", &OfferTestScreen::buyItem)
METHOD("jumpToPageNamed:withAnimation:", &OfferTestScreen::jump)
END_METHODS

class RecordingPackBuyer : public PurchaseManagerRoot {
public:
    std::vector<int32_t> bought;
    void buyPack(int32_t packId) override { bought.push_back(packId); }
};

class OfferDialogs : public StoreDialogsTest {
protected:
    void SetUp() override {
        StoreDialogsTest::SetUp();
        items_ = Dictionary::mutableDictionary();
        context().setItems(Mutable<Dictionary>(items_));
        CallCenter::registerViewController(screen_, "MarketViewController");
        CallCenter::registerViewController(screen_, "MasterViewController");
        SingletonSlot<PurchaseManagerRoot>::install(packs_);
    }
    void TearDown() override {
        SingletonSlot<PurchaseManagerRoot>::reset();
        StoreDialogsTest::TearDown();
    }
    Ref<ItemBase> define(int32_t id, const char* name, const std::string& json = "{}") {
        Ref<ItemBase> item = make<ItemBase>();
        item->setId(id), item->setName(name), item->setImagePath(String(std::string(name) + ".png"));
        Ref<Dictionary> fields = JsonParser::parseWithString(String(json)).as<Dictionary>();
        EXPECT_TRUE(fields) << json;
        if (fields) {
            item->setFavorCost(fields->longLongForKey("favorCost"));
            item->setCost(fields->longLongForKey("cost"));
            item->setOffense(fields->intForKey("offense"));
            item->setDefense(fields->intForKey("defense"));
            if (Ref<Dictionary> info = fields->dictionaryForKey("info")) item->setInfo(Mutable<Dictionary>(info->mutableCopy()));
        }
        items_->setObject(Value(item), format("%d", id));
        return item;
    }
    static std::vector<bool> shown(std::initializer_list<UIView*> views) {
        std::vector<bool> out;
        for (UIView* v : views) out.push_back(v && !v->isHidden());
        return out;
    }

    Ref<Dictionary> items_;
    Ref<OfferTestScreen> screen_ = make<OfferTestScreen>();
    Ref<RecordingPackBuyer> packs_ = make<RecordingPackBuyer>();
};

// ---- energy

TEST_F(OfferDialogs, TheRefillPriceIsGemsThenCoinsThenNothing) {
    const struct {
        const char* item;
        const char* price;
    } cases[] = {{R"({"favorCost": 5, "cost": 300})", "5 Gems"}, {R"({"cost": 300})", "300 Coins"}, {"{}", ""}};
    game_->setEnergyPurchaseItemId(60);
    for (const auto& c : cases) {
        define(60, "Energy", c.item);
        Ref<InsufficientEnergyDialogView> dialog = InsufficientEnergyDialogView::view();
        EXPECT_EQ(dialog->costLabelInSingleButtonView()->text(), c.price) << c.item;
        EXPECT_EQ(dialog->costLabelInTwoButtonView()->text(), c.price) << c.item;
    }
}

// No item of this game is food, so stored items keep the single-button layout.
TEST_F(OfferDialogs, TheEnergyDialogsButtonsBuyTheRefillOrOpenStorageAndCloseIt) {
    game_->setEnergyPurchaseItemId(60);
    define(60, "Energy", R"({"favorCost": 5})");
    define(61, "Stone");
    context().storedItems()->setObject(Value(Dictionary::with({{"count", 1}})), "61");
    Ref<InsufficientEnergyDialogView> refill = InsufficientEnergyDialogView::view();
    EXPECT_EQ(shown({refill->singleButtonView().get(), refill->twoButtonView().get()}), (std::vector<bool>{true, false}));
    refill->display();
    refill->acceptRefillButtonClicked();
    refill->acceptRefillButtonClicked();
    EXPECT_TRUE(refill->alreadyDismissed());
    Ref<InsufficientEnergyDialogView> storage = InsufficientEnergyDialogView::view();
    storage->display();
    storage->backpackButtonClicked();
    EXPECT_TRUE(storage->alreadyDismissed());
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"buyItem 60", "jump StorageViewController 9"}));
}

// ---- crates

TEST_F(OfferDialogs, TheCrateInformationNamesTheCrateAndFillsOnlyTheChancesGiven) {
    define(5001, "Ember Crate");
    game_->setCrateItemChances(Array::with({Value("60%"), Value("30%"), Value("10%")}));
    Ref<CrateInfoView> known = CrateInfoView::viewWithDictionary(Dictionary::with({{"crateId", 5001}}));
    EXPECT_EQ(known->goodChanceLabel()->text(), "60%");
    EXPECT_EQ(known->greatChanceLabel()->text(), "30%");
    EXPECT_EQ(known->superChanceLabel()->text(), "10%");
    EXPECT_EQ(known->rareChanceLabel()->text(), "-") << "the interface file's text";
    EXPECT_EQ(known->descriptionLabel()->text(),
              format(StringFormats::localizedString("S_BASE_CRATE_INFO_VIEW_MESSAGE").c_str(), String("Ember Crate")));

    Ref<CrateInfoView> unknown = CrateInfoView::viewWithDictionary(Dictionary::with({{"crateId", 5999}}));
    EXPECT_NE(unknown->descriptionLabel()->text().str().find(StringFormats::localizedString("S_BASE_DISCOVERY_CHEST").str()),
              std::string::npos);
    unknown->display();
    unknown->mainButtonClicked(nullptr);
    unknown->mainButtonClicked(nullptr);
    EXPECT_EQ(screen_->calls, std::vector<std::string>{"buyCrate 5999"});
}

TEST_F(OfferDialogs, TheRarityBadgeIsTwoToFourAsGivenAndOneForAnythingElse) {
    const struct {
        int64_t rarity;
        const char* badge;
    } cases[] = {{0, "crate_rarity_badge_1.png"}, {1, "crate_rarity_badge_1.png"}, {2, "crate_rarity_badge_2.png"},
                 {4, "crate_rarity_badge_4.png"}, {5, "crate_rarity_badge_1.png"}, {-3, "crate_rarity_badge_1.png"}};
    for (const char* name : {"crate_rarity_badge_1.png", "crate_rarity_badge_2.png", "crate_rarity_badge_4.png"}) picture(name);
    for (const auto& c : cases) {
        Ref<CrateResultView> result = CrateResultView::viewWithDictionary(Dictionary::with({{"rarity", c.rarity}}));
        ASSERT_TRUE(result->crateImageView()->image()) << c.rarity;
        EXPECT_EQ(result->crateImageView()->image()->name(), c.badge) << c.rarity;
    }
}

TEST_F(OfferDialogs, TheCrateResultShowsTheItemItGaveAndAgainBuysTheSameCrate) {
    define(7001, "Meadow Sprite", R"({"offense": 12, "defense": 7})");
    Ref<CrateResultView> result = CrateResultView::viewWithDictionary(JsonParser::parseWithString(
        R"({"dialogType": "CrateResultView", "crateImageUrl": "crate_open.png", "titleText": "Opened!", "descriptionText": "You found",
            "itemId": 7001, "crateId": 5001, "rarity": 3})").as<Dictionary>());
    EXPECT_EQ(result->titleLabel()->text(), "Opened!");
    EXPECT_EQ(result->descriptionLabel()->text(), "You found");
    EXPECT_EQ(result->nameLabel()->text(), "Meadow Sprite");
    EXPECT_EQ(result->itemOffenseLabel()->text(), "12");
    EXPECT_EQ(result->itemDefenseLabel()->text(), "7");
    EXPECT_EQ(result->crateId(), 5001);
    result->display();
    result->acceptAgainPressed();
    result->acceptAgainPressed();
    EXPECT_EQ(screen_->calls, std::vector<std::string>{"buyCrate 5001"});
}

// Server data may hold anything where a text or number belongs.
TEST_F(OfferDialogs, AMalformedCrateResultShowsEmptyTextsAndTheFirstBadge) {
    picture("crate_rarity_badge_1.png");
    Ref<CrateResultView> result = CrateResultView::viewWithDictionary(JsonParser::parseWithString(
        R"({"crateImageUrl": 5, "titleText": ["x"], "itemId": "none", "crateId": {"a": 1}, "rarity": "high"})").as<Dictionary>());
    EXPECT_EQ(result->titleLabel()->text(), "");
    EXPECT_EQ(result->crateId(), 0);
    EXPECT_EQ(result->crateImageView()->image()->name(), "crate_rarity_badge_1.png");
    EXPECT_TRUE(CrateResultView::viewWithDictionary(nullptr));
}

// ---- packs

TEST_F(OfferDialogs, ThePackInformationShowsOnlyWhatThePackHolds) {
    define(7001, "Meadow Sprite");
    define(501, "Lantern");
    define(1904, "Gem Pack", R"({"info": {"pack": {"cash": 0, "favorAmount": 50, "itemIds": ["7001", 501, 7001]}}})");
    Ref<PackInfoView> info = PackInfoView::viewWithItemId(1904);
    EXPECT_EQ(shown({info->coinsLabel().get(), info->coinsImage().get(), info->gemsLabel().get(), info->gemsImage().get()}),
              (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(info->gemsLabel()->text(), "50");
    EXPECT_EQ(shown({info->item1Label().get(), info->item2Label().get(), info->descriptionLabel().get()}),
              (std::vector<bool>{true, true, true}));
    EXPECT_EQ(info->item1Label()->text(), "Meadow Sprite");
    EXPECT_EQ(info->item2Label()->text(), "Lantern");
    EXPECT_EQ(info->descriptionLabel()->text(), format(StringFormats::localizedString("S_PACK_INFO_VIEW_MESSAGE").c_str(), String("Gem Pack")));
    info->display();
    info->mainButtonClicked(nullptr);
    info->mainButtonClicked(nullptr);
    EXPECT_EQ(packs_->bought, std::vector<int32_t>{1904});
}

TEST_F(OfferDialogs, AnUnknownPackIsTheStarterPackAndShowsNoContents) {
    Ref<PackInfoView> info = PackInfoView::viewWithItemId(4242);
    EXPECT_EQ(shown({info->coinsLabel().get(), info->gemsLabel().get(), info->item1Label().get(), info->item2Label().get()}),
              (std::vector<bool>{false, false, false, false}));
    EXPECT_NE(info->descriptionLabel()->text().str().find("Starter Pack"), std::string::npos);
}

TEST_F(OfferDialogs, ThePackResultShowsOnePairPerItemUpToTwo) {
    define(7001, "Meadow Sprite");
    define(501, "Lantern");
    const struct {
        const char* ids;
        std::vector<bool> pairs;  // name1, image1, name2, image2
        const char* text;
    } cases[] = {
        {R"(["7001"])", {true, true, false, false}, "S_PACK_PURCHASE_WITH_ITEMS"},
        {R"([7001, "501", 7001])", {true, true, true, true}, "S_PACK_PURCHASE_WITH_ITEMS"},
        {"[]", {true, true, true, true}, "S_PACK_PURCHASE_WITH_ITEMS"},
        // ids with their counts, as the purchase grants them
        {R"({"7001": 2})", {true, true, false, false}, "S_PACK_PURCHASE_WITH_ITEMS"},
        {"null", {false, false, false, false}, "S_PACK_PURCHASE_WITHOUT_ITEMS"},
    };
    for (const auto& c : cases) {
        define(1904, "Gem Pack", std::string(R"({"info": {"pack": {"cash": 10, "itemIds": )") + c.ids + "}}}");
        Ref<PackResultView> result = PackResultView::viewWithItemId(1904);
        EXPECT_EQ(shown({result->name1Label().get(), result->item1ImageView().get(), result->name2Label().get(), result->item2ImageView().get()}),
                  c.pairs)
            << c.ids;
        EXPECT_EQ(result->descriptionLabel()->text(), StringFormats::localizedString(c.text)) << c.ids;
    }
    PackResultView::viewWithItemId(1904)->acceptAgainPressed();
    EXPECT_EQ(packs_->bought, std::vector<int32_t>{1904});
}

TEST_F(OfferDialogs, PackItemIdsThatAreNeitherNumbersNorDecimalTextsAreSkippedWithOneLogLine) {
    define(7001, "Meadow Sprite");
    define(501, "Lantern");
    define(1904, "Gem Pack", R"({"info": {"pack": {"itemIds": ["sprite", {"id": 1}, 7001, 2.5, "501"]}}})");
    std::vector<std::string> lines;
    Log::Sink previous = Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    Ref<PackResultView> result = PackResultView::viewWithItemId(1904);
    Log::setSink(previous);
    EXPECT_EQ(result->name1Label()->text(), "Meadow Sprite");
    EXPECT_EQ(result->name2Label()->text(), "Lantern");
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
