// The trading post's confirmation and success dialogs over the game's object graph: which
// reward slots show what, how the row is spaced, what confirming trades and what the
// new-trade button opens.

#include <cmath>
#include <string>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/platform/ui/CALayer.h"
#include "tests/vannic/lumora/Citizens/CreatureSelectFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/TradeDialogs.h"
#include "tests/test_support/GameScreenFields.h"

// The game screen as the success dialog reaches it by name.
class TradeGameScreen : public Object {
    DECLARE_MODEL(TradeGameScreen, Object, GAME_SCREEN_FIELDS)
public:
    // What the context menu asks of the screen: no mode of its own.
    bool no() const { return false; }
    void selectDragonForCell(const Ref<Object>& cell) {
        auto* post = dynamic_cast<CellBase*>(cell.get());
        picked.push_back(post ? post->itemId() : 0);
    }
    std::vector<int32_t> picked;
};

BEGIN_METHODS(TradeGameScreen)
METHOD("selectDragonForCell:", &TradeGameScreen::selectDragonForCell)
METHOD("placingCitizen", &TradeGameScreen::no)
METHOD("selectExpansionMode", &TradeGameScreen::no)
METHOD("inMovingEditingMode", &TradeGameScreen::no)
METHOD("canCollectCatalogue", &TradeGameScreen::no)
METHOD("isOneTapPurchaseEnabled", &TradeGameScreen::no)
END_METHODS

namespace {

// A fire habitat at (0, 0) with creatures 3 (trade 1), 4 (trade 2) and 5 (no trade); a
// trading post at (480, 0). Parts 1201-1203 are plain; 1204 may be held 5 times and 5 are
// stored. Trade 1 pays three parts and two loot tables; trade 2 one part, one part of no
// quantity, one the storage refuses, and loot that is not a table.
class TradeDialogsTest : public CreatureSelectFixture {
protected:
    void SetUp() override {
        CreatureSelectFixture::SetUp();
        load(R"("minLevelToTrade": 1, "maxCitizenLevel": 10, "userCitizenEnabled": true)",
             R"("2001": {"type": "Item", "id": 2001, "name": "Fire Whelp", "category": 1, "types": ["fire"], "imagePath": "whelp.png"},
                "4001": {"type": "Item", "id": 4001, "category": 4, "population": 8, "types": ["fire"]},
                "5002": {"type": "Item", "id": 5002, "category": 3, "width": 120, "height": 120, "info": {"isTradeShop": 1}},
                "1201": {"type": "Item", "id": 1201, "name": "Rope", "category": 22, "imagePath": "rope.png"},
                "1202": {"type": "Item", "id": 1202, "name": "Plank", "category": 22, "imagePath": "plank.png"},
                "1203": {"type": "Item", "id": 1203, "name": "Nail", "category": 22, "imagePath": "nail.png"},
                "1204": {"type": "Item", "id": 1204, "name": "Gem Dust", "category": 22, "maxAllowed": 5, "imagePath": "dust.png"})",
             "1#0,0,4001,1,0;3#480,0,5002,1,0",
             "[{'id':3,'itemId':2001,'name':'Cinder','experience':12,'homeCellId':1,'currentCellId':1,'tradeId':1},"
             "{'id':4,'itemId':2001,'name':'Ash','experience':12,'homeCellId':1,'currentCellId':1,'tradeId':2},"
             "{'id':5,'itemId':2001,'name':'Ember','experience':12,'homeCellId':1,'currentCellId':1}]");
        GameContext::instance().update(JsonParser::parseWithString(R"({
            "storedItems": {"1204": {"type": "UserItem", "itemId": 1204, "count": 5}},
            "trades": {
              "1": {"type": "Trade", "id": 1, "maturity": 3600,
                    "reward": {"itemIds": {"1201": 2, "1202": 1, "1203": 3}, "lootIds": {"7": 1, "8": 1}}},
              "2": {"type": "Trade", "id": 2, "maturity": 3600,
                    "reward": {"itemIds": {"1201": 0, "1204": 4, "1202": 1}, "lootIds": [7, 8]}}}})")
                                           .as<Dictionary>());
        CallCenter::registerViewController(screen_, "GameViewController");
    }
    Ref<CellBase> post() const { return board_->exactCellAtPoint(Vertex{4, 0, 0}, 5002); }
    Ref<CreatureConfirmTradeDialogView> confirmation(int32_t citizenId) {
        return CreatureConfirmTradeDialogView::dialogWithCitizen(cast<CreatureCitizen>(board_->findCitizen(citizenId)), post());
    }
    // Each shown slot as "picture count", in order; hidden ones as "-".
    static std::vector<std::string> slots(const CreatureConfirmTradeDialogView& dialog) {
        const UIView* views[] = {dialog.reward1View().get(), dialog.reward2View().get(), dialog.reward3View().get(), dialog.reward4View().get()};
        Q7ImageView* images[] = {dialog.reward1Image().get(), dialog.reward2Image().get(), dialog.reward3Image().get(), dialog.reward4Image().get()};
        const UILabel* counts[] = {dialog.reward1Count().get(), dialog.reward2Count().get(), dialog.reward3Count().get(), dialog.reward4Count().get()};
        std::vector<std::string> out;
        for (int i = 0; i < 4; ++i) {
            if (views[i]->isHidden()) {
                out.push_back("-");
                continue;
            }
            const std::string url = images[i]->holder()->fullURL().str();
            out.push_back(url.substr(url.rfind('/') + 1) + " " + counts[i]->text().str());
        }
        return out;
    }

    Ref<TradeGameScreen> screen_ = make<TradeGameScreen>();
};

TEST_F(TradeDialogsTest, SlotsShowTheItemsTheStorageLetsInThenTheMysteriesAndHideTheRest) {
    struct Case {
        int32_t citizen;
        std::vector<std::string> slots;
    } cases[] = {
        // Three parts in the trade's order, then one of the two loot tables: four slots.
        {3, {"rope.png x2", "plank.png x1", "nail.png x3", "thumb_mystery_item.png "}},
        // Nothing of 1201, nothing past the full storage of 1204, loot not a table.
        {4, {"plank.png x1", "-", "-", "-"}},
        // No trade: no reward.
        {5, {"-", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        Ref<CreatureConfirmTradeDialogView> dialog = confirmation(c.citizen);
        EXPECT_EQ(slots(*dialog), c.slots) << c.citizen;
        EXPECT_EQ(dialog->citizenId(), c.citizen);
        EXPECT_EQ(dialog->itemNameLabel()->text(), "Fire Whelp") << "the kind, not the creature's name";
    }
    // What a finished trade brought: the items alone.
    Ref<Dictionary> brought = JsonParser::parseWithString(R"({"1203": 2, "1204": 1})").as<Dictionary>();
    Ref<SuccessTradeDialogView> success = SuccessTradeDialogView::dialogWithItems(brought, post());
    EXPECT_EQ(slots(*success), (std::vector<std::string>{"nail.png x2", "-", "-", "-"}));
    EXPECT_FLOAT_EQ(success->tradePosition().x, 4);
    EXPECT_FLOAT_EQ(success->tradePosition().z, 0);
}

TEST_F(TradeDialogsTest, TheRowIsSpacedForFourSlotsWhateverIsShown) {
    struct Case {
        double row, slot;
        int spacing;
    } cases[] = {{500, 100, 16}, {500.9, 100.7, 16}, {400, 100, 0}, {310, 70, 5}, {500, 0, 0}, {0, 100, 0}, {-20, 10, 0},
                   // Widths no screen has count as none.
                   {1e300, 100, 0}, {500, 1e300, 0}, {std::nan(""), 100, 0}, {500, HUGE_VAL, 0}};
    for (const Case& c : cases) EXPECT_EQ(CreatureConfirmTradeDialogView::rewardSpacing(c.row, c.slot), c.spacing) << c.row << " " << c.slot;

    // One slot shown of four: centred with the spacing of four (310, 70: 5 apart).
    Ref<CreatureConfirmTradeDialogView> one = confirmation(4);
    const double left = one->reward1View()->frame().origin.x;
    EXPECT_DOUBLE_EQ(left, std::floor((310 - 70) / 2.0));
}

TEST_F(TradeDialogsTest, BackgroundsSpinOnlyOnHighEndDevices) {
    auto* constants = dynamic_cast<AppConstants*>(GameContextBase::instance().appConstants().get());
    ASSERT_TRUE(constants);
    constants->setDevicePerformanceRatings(Mutable<Dictionary>(Dictionary::mutableDictionary()));
    constants->setMinHighEndDevicePerformanceRating(1000);
    AppDelegateBase::resetDevicePerformanceRating();
    ASSERT_FALSE(AppDelegateBase::isHighEndDevice());
    Ref<CreatureConfirmTradeDialogView> still = confirmation(3);
    for (const Value& background : *still->gameRewardsBGs()) EXPECT_FALSE(background.ptr<UIView>()->layer()->animationForKey("spin"));
}

TEST_F(TradeDialogsTest, ConfirmingTradesOnceOnTheLivePostAndOnlyClosesWhenThePostMoved) {
    // The post moved away from where the dialog saw it: nothing traded, the dialog closes.
    Ref<CreatureConfirmTradeDialogView> stale = confirmation(3);
    board_->removeCell(post().get());
    Ref<CellBase> moved = CellBase::cellWithId(3, 960, 0, 5002, 0, 1, 0, 0, nullptr);
    board_->addCell(moved);
    stale->show();
    stale->trade(nullptr);
    EXPECT_EQ(recorded<StartTradeChangeEvent>(), 0u);
    EXPECT_TRUE(stale->alreadyDismissed());

    // Offered at the post where it stands now: traded once.
    Ref<CreatureConfirmTradeDialogView> dialog =
        CreatureConfirmTradeDialogView::dialogWithCitizen(cast<CreatureCitizen>(board_->findCitizen(3)), moved);
    dialog->show();
    dialog->trade(nullptr);
    EXPECT_EQ(recorded<StartTradeChangeEvent>(), 1u);
    EXPECT_EQ(cast<CreatureCell>(moved)->tradeId(), 1);
    EXPECT_TRUE(dialog->alreadyDismissed());
    dialog->trade(nullptr);
    EXPECT_EQ(recorded<StartTradeChangeEvent>(), 1u) << "the creature is gone: a second tap trades nothing";
}

TEST_F(TradeDialogsTest, NewTradeClosesAndOpensThePickerForTheSamePost) {
    Ref<SuccessTradeDialogView> dialog = SuccessTradeDialogView::dialogWithItems(Dictionary::dictionary(), post());
    dialog->show();
    dialog->newTrade();
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_EQ(screen_->picked, (std::vector<int32_t>{5002}));
}

}  // namespace
