// The breeding page over the game's object graph: who is offered as a parent, how picking
// on one side greys and refuses the same creature on the other, the buttons and prices, and
// what a breeding charges.

#include <string>
#include <vector>

#include "tests/vannic/lumora/Citizens/CreatureSelectFixture.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureBreedingViewController.h"
#include "vannic/lumora/Citizens/CreatureSelectRowView.h"

namespace {

// Kinds: 2001 "Fire Whelp" may be a parent, 2002 "Water Whelp" may not, 2003 "Star" has no
// creature record. Four feedings a level; parents need level 3. A habitat (4001) and an empty
// breeding cave (3020). Creatures: 3 Cinder (2001, level 5), 4 Ash (2001, level 3), 5 Brook
// (2002), 6 Twinkle (2003, level 5), 7 Kit (2001, level 1, too young).
class CreatureBreedingScreenTest : public CreatureSelectFixture {
protected:
    static constexpr const char* kCitizens =
        "[{'id':3,'itemId':2001,'name':'Cinder','experience':20,'homeCellId':1,'currentCellId':1},"
        "{'id':4,'itemId':2001,'name':'Ash','experience':12,'homeCellId':1,'currentCellId':1},"
        "{'id':5,'itemId':2002,'name':'Brook','experience':20,'homeCellId':1,'currentCellId':1},"
        "{'id':6,'itemId':2003,'name':'Twinkle','experience':20,'homeCellId':1,'currentCellId':1},"
        "{'id':7,'itemId':2001,'name':'Kit','experience':4,'homeCellId':1,'currentCellId':1}]";

    void open(const std::string& constants, long long cash = 1000, const std::string& citizens = kCitizens, int price = 100) {
        load(R"("breedingLevel": 3, "maxCitizenLevel": 10, "userCitizenEnabled": true)" + (constants.empty() ? "" : ", " + constants),
             R"("2001": {"type": "Item", "id": 2001, "name": "Fire Whelp", "category": 1, "types": ["fire"], "creature": {"isParent": 1}},
                "2002": {"type": "Item", "id": 2002, "name": "Water Whelp", "category": 1, "types": ["water"], "creature": {"isParent": 0}},
                "2003": {"type": "Item", "id": 2003, "name": "Star", "category": 1, "types": ["fire"]},
                "4001": {"type": "Item", "id": 4001, "category": 4, "population": 8, "types": ["fire", "water"]},
                "3020": {"type": "Item", "id": 3020, "category": 3, "subcategory": 5})",
             "1#0,0,4001,1,0;2#240,0,3020,1,0", citizens);
        GameContext::instance().update(
            JsonParser::parseWithString(R"({"schedules": {"breedingCostScheduleMap": {"0": )" + std::to_string(price) + "}}}").as<Dictionary>());
        GameContext::instance().userInfo()->setCash(cash, false);
        page_ = make<CreatureBreedingViewController>();
        page_->view();
        page_->setupWithCitizens(board_->allCitizens().get(), cave().get());
    }
    Ref<CreatureCell> cave() const { return cast<CreatureCell>(board_->cells()[1]); }
    static std::vector<int32_t> ids(const std::vector<Ref<CreatureCitizen>>& citizens) {
        std::vector<int32_t> out;
        for (const auto& c : citizens) out.push_back(c->citizenId());
        return out;
    }
    long rowOf(const std::vector<Ref<CreatureCitizen>>& citizens, int32_t id) const {
        for (size_t i = 0; i < citizens.size(); ++i)
            if (citizens[i]->citizenId() == id) return static_cast<long>(i);
        return -1;
    }
    void tapLeft(int32_t id) { page_->tableViewDidSelectRowAtIndexPath(*page_->creature1TableView(), {0, rowOf(page_->citizenArrayLeft(), id)}); }
    void tapRight(int32_t id) { page_->tableViewDidSelectRowAtIndexPath(*page_->creature2TableView(), {0, rowOf(page_->citizenArrayRight(), id)}); }
    CreatureSelectRowView* rightRow(int32_t id) {
        rowCell_ = page_->tableViewCellForRowAtIndexPath(*page_->creature2TableView(), {0, rowOf(page_->citizenArrayRight(), id)});
        auto* holder = dynamic_cast<XibViewTableCell*>(rowCell_.get());
        return holder ? dynamic_cast<CreatureSelectRowView*>(holder->xibView()) : nullptr;
    }
    bool buttonsOn() const { return page_->breedingButton()->isEnabled() && page_->boostedBreedingButton()->isEnabled(); }

    Ref<CreatureBreedingViewController> page_;
    Ref<UITableViewCell> rowCell_;
};

}  // namespace

TEST_F(CreatureBreedingScreenTest, BothSidesOfferTheSameParentsLeavingOutKindsThatMayNotBreed) {
    open("");
    // Highest level first, then kind, then kind name; Brook's kind may not be a parent, Star's has no record.
    EXPECT_EQ(ids(page_->citizenArrayLeft()), (std::vector<int32_t>{3, 6, 4, 7}));
    EXPECT_EQ(ids(page_->citizenArrayRight()), ids(page_->citizenArrayLeft()));
    EXPECT_EQ(page_->tableViewNumberOfRowsInSection(*page_->creature2TableView(), 0), 4);
    EXPECT_EQ(page_->selectedCreature1Row(), -1);
    EXPECT_FALSE(buttonsOn());
    EXPECT_DOUBLE_EQ(page_->costView()->alpha(), 0.7) << "faded, still legible";
}

TEST_F(CreatureBreedingScreenTest, APickedCreatureIsGreyedOnTheOtherSideAndATapThereClearsThatSide) {
    open("");
    tapLeft(3);
    EXPECT_EQ(page_->selectedCreature1Row(), rowOf(page_->citizenArrayLeft(), 3));
    ASSERT_TRUE(rightRow(3));
    EXPECT_DOUBLE_EQ(rightRow(3)->creatureImageView()->alpha(), 0.5) << "Cinder greyed on the right";
    EXPECT_DOUBLE_EQ(rightRow(3)->creatureNameLabel()->alpha(), 1.0) << "its name still legible";
    EXPECT_DOUBLE_EQ(rightRow(4)->creatureImageView()->alpha(), 1.0);
    EXPECT_FALSE(buttonsOn()) << "one parent";

    tapRight(4);
    EXPECT_TRUE(page_->bothParentsSelected());
    EXPECT_TRUE(buttonsOn());
    EXPECT_DOUBLE_EQ(page_->costView()->alpha(), 1.0);

    // Cinder on the right as well: the right side is cleared, not set.
    tapRight(3);
    EXPECT_EQ(page_->selectedCreature2Row(), -1);
    EXPECT_FALSE(buttonsOn());
    EXPECT_DOUBLE_EQ(page_->boostedCostView()->alpha(), 0.7);

    // Too young and without a record but of level 5: only the able one is taken.
    tapRight(7);
    EXPECT_EQ(page_->selectedCreature2Row(), -1) << "too young";
    tapRight(6);
    EXPECT_TRUE(page_->bothParentsSelected());
    // A row outside the list changes nothing.
    page_->tableViewDidSelectRowAtIndexPath(*page_->creature1TableView(), {0, 99});
    EXPECT_TRUE(page_->bothParentsSelected());
}

TEST_F(CreatureBreedingScreenTest, ALoneCreatureNeverEnablesTheButtons) {
    open("", 1000, "[{'id':3,'itemId':2001,'name':'Cinder','experience':20,'homeCellId':1,'currentCellId':1}]");
    ASSERT_EQ(ids(page_->citizenArrayLeft()), (std::vector<int32_t>{3}));
    tapLeft(3);
    tapRight(3);
    EXPECT_FALSE(page_->bothParentsSelected());
    EXPECT_FALSE(buttonsOn());
}

TEST_F(CreatureBreedingScreenTest, PricesShowAsTheConstantsSay) {
    struct Case {
        std::string constants;
        bool priceShown, boostedButtonShown, boostedPriceShown;
        std::string icon;
    } cases[] = {
        {R"("boostedBreedingEnabled": false, "boostedBreedingCost": 5)", true, false, false, ""},
        {R"("boostedBreedingEnabled": true, "boostedBreedingCost": 0)", true, true, false, ""},
        {R"("boostedBreedingEnabled": true, "boostedBreedingCost": 5, "boostedBreedingCostType": "favor")", true, true, true, "gem_small.png"},
        {R"("boostedBreedingEnabled": true, "boostedBreedingCost": 5, "boostedBreedingCostType": "food")", true, true, true, "food_small.png"},
        {R"("boostedBreedingEnabled": true, "boostedBreedingCost": 5, "boostedBreedingCostType": "energy")", true, true, true, "coins_small.png"},
    };
    for (const Case& c : cases) {
        open(c.constants);
        EXPECT_EQ(!page_->costView()->isHidden(), c.priceShown) << c.constants;
        EXPECT_EQ(page_->breedingCostLabel()->text(), "100") << c.constants;
        EXPECT_EQ(!page_->boostedBreedingButton()->isHidden(), c.boostedButtonShown) << c.constants;
        EXPECT_EQ(!page_->boostedCostView()->isHidden(), c.boostedPriceShown) << c.constants;
        if (!c.icon.empty()) EXPECT_EQ(CreatureBreedingViewController::boostedCostIcon(board_detail::appConstant("boostedBreedingCostType").stringValue()), c.icon);
    }
    // A free breeding hides its price.
    open("", 1000, kCitizens, 0);
    EXPECT_TRUE(page_->costView()->isHidden());
}

TEST_F(CreatureBreedingScreenTest, RowsAre55PointsHighAtTheInterfaceScale) {
    for (const auto& [scale, height] : std::vector<std::pair<float, double>>{{1.0f, 55}, {1.8f, 99}}) {
        ConfigManager::instance().setC_SCALING_FACTOR(scale);
        EXPECT_NEAR(CreatureBreedingViewController::rowHeight(), height, 1e-4) << scale;
    }
    ConfigManager::instance().setC_SCALING_FACTOR(1);
}

// A boosted price of a currency other than favor or food is shown, checked and charged in
// coins.
TEST_F(CreatureBreedingScreenTest, BoostedBreedingPaysInTheCurrencyItsIconShows) {
    const std::string boosted = R"("boostedBreedingEnabled": true, "boostedBreedingCost": 50, "boostedBreedingCostType": "energy")";
    open(boosted);
    tapLeft(3);
    tapRight(4);
    page_->boostedBreed(nullptr);
    ASSERT_TRUE(cave()->citizens());
    EXPECT_EQ(cave()->citizens()->count(), 2u) << "both parents in the cave";
    EXPECT_EQ(GameContext::instance().userInfo()->cash(), 950);
    EXPECT_EQ(page_->selectedCreature1Row(), -1) << "the page reset on leaving";

    // Too few coins: no breeding, the pair stays picked.
    open(boosted, 10);
    tapLeft(3);
    tapRight(4);
    page_->boostedBreed(nullptr);
    EXPECT_TRUE(!cave()->citizens() || cave()->citizens()->count() == 0);
    EXPECT_EQ(GameContext::instance().userInfo()->cash(), 10);
    EXPECT_TRUE(page_->bothParentsSelected());
}

TEST_F(CreatureBreedingScreenTest, ANormalBreedingChargesTheLevelsPriceInCoins) {
    open("");
    tapLeft(4);
    tapRight(3);
    page_->breed(nullptr);
    ASSERT_TRUE(cave()->citizens());
    EXPECT_EQ(cave()->citizens()->count(), 2u);
    EXPECT_EQ(GameContext::instance().userInfo()->cash(), 900);
    EXPECT_FALSE(cave()->isBoostedBreed());
}
