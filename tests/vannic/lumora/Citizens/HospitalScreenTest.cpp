// The hospital page over the game's object graph: who is listed, the empty note and the
// price, and what confirming does on the live board.

#include <string>
#include <vector>

#include "base/PAL/StringFormats.h"
#include "tests/vannic/lumora/Citizens/CreatureSelectFixture.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureHospitalViewController.h"

// A creature that tires like a fighter: the game's own never do.
class TiredCitizen : public Citizen {
    DECLARE_CLASS(TiredCitizen, Citizen)
public:
    bool isExhausted() const override { return true; }
};
BEGIN_METHODS(TiredCitizen)
END_METHODS

// The game screen as the page reaches it by name.
class HospitalGameScreen : public Object {
    DECLARE_CLASS(HospitalGameScreen, Object)
public:
    void startHealStage(const Value& citizenId, const Ref<Object>& hospital) {
        auto* cell = dynamic_cast<CellBase*>(hospital.get());
        heals.push_back(std::to_string(citizenId.intValue()) + " in " + std::to_string(cell ? cell->itemId() : 0));
    }
    std::vector<std::string> heals;
};
BEGIN_METHODS(HospitalGameScreen)
METHOD("startHealStage:toHospital:", &HospitalGameScreen::startHealStage)
END_METHODS

namespace {

// A fire habitat at (0, 0) with the game's creatures 3 and 4, a hospital at (480, 0); healing
// costs 10 coins of the player's 1000.
class HospitalScreenTest : public CreatureSelectFixture {
protected:
    void SetUp() override {
        CreatureSelectFixture::SetUp();
        load(R"("healCost": 10, "maxCitizenLevel": 10, "userCitizenEnabled": true)",
             R"("2001": {"type": "Item", "id": 2001, "name": "Fire Whelp", "category": 1, "types": ["fire"]},
                "4001": {"type": "Item", "id": 4001, "category": 4, "population": 8, "types": ["fire"]},
                "5005": {"type": "Item", "id": 5005, "name": "Hospital", "category": 3, "width": 120, "height": 120, "info": {"isHospital": 1}})",
             "1#0,0,4001,1,0;2#480,0,5005,1,0",
             "[{'id':3,'itemId':2001,'name':'Cinder','experience':4,'homeCellId':1,'currentCellId':1},"
             "{'id':4,'itemId':2001,'name':'Ash','experience':4,'homeCellId':1,'currentCellId':1}]");
        CallCenter::registerViewController(screen_, "GameViewController");
        page_ = make<CreatureHospitalViewController>();
    }
    Ref<CellBase> hospital() const { return board_->exactCellAtPoint(Vertex{4, 0, 0}, 5005); }
    // A tired creature; at home in the habitat unless homeless.
    void addTired(int32_t id, bool homeless = false) {
        Ref<TiredCitizen> tired = make<TiredCitizen>();
        tired->setCitizenId(id);
        tired->setItemId(2001);
        tired->setName(String("Tired"));
        tired->setExperience(4);
        if (!homeless) {
            tired->setHomeCellId(1);
            tired->setCurrentCellId(1);
        }
        board_->addCitizen(tired);
        if (!homeless) cast<CreatureCell>(board_->exactCellAtPoint(Vertex{}, 4001))->addCitizen(id);
    }
    void open() {
        Ref<CellBase> cell = hospital();
        page_->refreshForItemId(5005, cell->x(), cell->z(), cell);
        page_->willJumpIntoPage();
        ASSERT_TRUE(page_->creatureSelectListView());
    }
    std::vector<int32_t> listed() const {
        std::vector<int32_t> ids;
        for (const Ref<CreatureCitizen>& c : page_->creatureSelectListView()->citizenArray()) ids.push_back(c->citizenId());
        return ids;
    }
    void tapRow(long row) {
        CreatureSelectListView* list = page_->creatureSelectListView();
        list->tableViewDidSelectRowAtIndexPath(*list->creatureSelectListTable(), {0, row});
    }

    Ref<HospitalGameScreen> screen_ = make<HospitalGameScreen>();
    Ref<CreatureHospitalViewController> page_;
};

TEST_F(HospitalScreenTest, TheGamesOwnCreaturesNeverNeedHealingSoTheListIsEmpty) {
    open();
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(page_->noDragonsAvailableView()->isHidden());
    EXPECT_FALSE(page_->noDragonsAvailableLabel()->isHidden());
    EXPECT_FALSE(page_->selectDragonButton()->isEnabled());
    EXPECT_EQ(page_->hospitalFPCostLabel()->text(), StringFormats::stringWithAmount(10));
    EXPECT_FLOAT_EQ(page_->point().x, 4);
    page_->selectCitizen();
    EXPECT_TRUE(screen_->heals.empty());
}

TEST_F(HospitalScreenTest, TiredCreaturesAreListedInTheBoardsOrderAndTheConfirmedOneStartsHealing) {
    addTired(22);
    addTired(21);
    open();
    EXPECT_EQ(listed(), (std::vector<int32_t>{22, 21})) << "as the board holds them, not by id";
    EXPECT_TRUE(page_->noDragonsAvailableView()->isHidden());
    EXPECT_FALSE(page_->selectDragonButton()->isEnabled());
    tapRow(1);
    EXPECT_TRUE(page_->selectDragonButton()->isEnabled());

    // Opened again: a new list, nothing selected.
    CreatureSelectListView* first = page_->creatureSelectListView();
    open();
    EXPECT_NE(page_->creatureSelectListView(), first);
    EXPECT_EQ(page_->creatureSelectListView()->selectedCreatureRow(), -1);
    EXPECT_FALSE(page_->selectDragonButton()->isEnabled());
    tapRow(1);
    page_->selectCitizen();
    EXPECT_EQ(screen_->heals, (std::vector<std::string>{std::to_string(listed()[1]) + " in 5005"}));
}

TEST_F(HospitalScreenTest, ConfirmingOnlyClosesWhenTheHospitalOrTheHomeIsGone) {
    addTired(21, true);
    addTired(22);
    open();
    ASSERT_EQ(listed().size(), 2u) << "a creature without a home is listed too";
    for (long row = 0; row < 2; ++row) {
        open();
        if (listed()[row] != 21) continue;
        tapRow(row);
        page_->selectCitizen();
    }
    EXPECT_TRUE(screen_->heals.empty()) << "no home: nothing to heal from";

    open();
    for (long row = 0; row < 2; ++row)
        if (listed()[row] == 22) tapRow(row);
    board_->removeCell(hospital().get());
    page_->selectCitizen();
    EXPECT_TRUE(screen_->heals.empty());
}

}  // namespace
