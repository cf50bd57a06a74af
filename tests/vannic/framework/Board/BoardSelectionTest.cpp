// Which cell a touch selects: scripted drive stars stand in for the scene's ray tests.

#include <string>
#include <vector>

#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneGeometry.h"

namespace {

// Appends its drawn primitives to the hit list and answers a scripted nearest distance
// (a ground model's distance appends nothing).
class ScriptedPickStar : public DriveStar {
public:
    float distance = DriveStar::kNoHit;
    std::vector<Ref<Primitive>> drawn;
    int tests = 0;
    float intersectsWithRay(const Line&, std::vector<Primitive*>* hits) override {
        ++tests;
        if (hits)
            for (const Ref<Primitive>& primitive : drawn) hits->push_back(primitive.get());
        return distance;
    }
    // A drawing of this star on a layer: higher layers draw later.
    void draw(int32_t layer) {
        Ref<Primitive> primitive = make<Primitive>(this);
        primitive->setLayer(layer);
        drawn.push_back(primitive);
    }
};

// A game board manager whose ray pick always answers one cell.
class FixedPickManager : public BoardManagerBase {
public:
    Ref<CellBase> answer;
    Ref<CellBase> selectCellAtScreenPoint(const Point&) const override { return answer; }
};

}  // namespace

class BoardSelectionTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        addItem(10);
        addItem(11)->setFlags(0x800);  // virtual
        services_->camera = 2;
        DriveModel::setCanRenderItemsHook([] { return true; });
    }
    void TearDown() override {
        DriveModel::setCanRenderItemsHook(nullptr);
        BoardTest::TearDown();
    }

    // A cell at a grid square with a scripted drive star.
    Ref<CellBase> cellWithStar(int32_t gridX, int32_t gridZ, int32_t itemId = 10) {
        Ref<CellBase> cell = place(gridX * 120, gridZ * 120, itemId);
        Ref<ScriptedPickStar> star = make<ScriptedPickStar>();
        star->setModel(cell.get());
        cell->setAssociatedView(star);
        cell->setAssociatedViewDirty(false);
        return cell;
    }
    static ScriptedPickStar& star(const Ref<CellBase>& cell) {
        return *dynamic_cast<ScriptedPickStar*>(cell->existingAssociatedView());
    }
    Ref<CellBase> pick() { return manager().selectCellAtScreenPoint(Point{10, 10}); }
    Ref<CellBase> select() { return BoardManagerBase::selectAtScreenPoint(Point{10, 10}); }
};

TEST_F(BoardSelectionTest, TheLastHitWinsAndDistancesDecideOnlyWithoutHits) {
    Ref<CellBase> first = cellWithStar(1, 1), second = cellWithStar(2, 2);
    // The first cell is nearer by distance but drawn later.
    star(first).distance = 5;
    star(first).draw(20);
    star(second).distance = 9;
    star(second).draw(10);
    EXPECT_EQ(pick(), first) << "camera type 2: the one drawn last";
    services_->camera = 0;
    EXPECT_EQ(pick(), second) << "other cameras: the one tested last";

    // Only ground models hit: the nearest, the earlier on equal distances.
    star(first).drawn.clear();
    star(second).drawn.clear();
    star(first).distance = 7;
    star(second).distance = 3;
    EXPECT_EQ(pick(), second);
    star(first).distance = 3;
    EXPECT_EQ(pick(), first);
    star(first).distance = star(second).distance = DriveStar::kNoHit;
    EXPECT_EQ(pick(), nullptr);
}

TEST_F(BoardSelectionTest, CursorAndConfirmMarkAreTestedAfterTheBoard) {
    Ref<CellBase> onBoard = cellWithStar(1, 1);
    star(onBoard).distance = 1;
    star(onBoard).draw(50);
    Ref<CellBase> carried = CellBase::cellWithX(600, 600, 10, kNow, 0);
    Ref<ScriptedPickStar> cursorStar = make<ScriptedPickStar>();
    services_->cursor = carried;
    services_->cursorStar = cursorStar;
    services_->camera = 0;

    // A touch on the cursor's own drawing gives its attached cell.
    cursorStar->draw(0);
    EXPECT_EQ(pick(), carried);
    // Without hits the cursor competes by distance.
    star(onBoard).drawn.clear();
    cursorStar->drawn.clear();
    cursorStar->distance = 0.5f;
    EXPECT_EQ(pick(), carried);
    services_->cursor = nullptr;
    EXPECT_EQ(pick(), onBoard) << "a cursor without a cell selects nothing";

    Ref<CellBase> confirmed = cellWithStar(4, 4);
    board_->removeCell(confirmed.get());
    services_->confirm = confirmed;
    star(confirmed).draw(0);
    EXPECT_EQ(pick(), confirmed) << "the confirm mark is tested last";
}

TEST_F(BoardSelectionTest, VirtualItemsAreNeverSelected) {
    Ref<CellBase> hidden = cellWithStar(2, 2, 11);
    star(hidden).distance = 1;
    star(hidden).draw(99);
    services_->worldPoint = Vertex{2.5f, 0, 2.5f};
    EXPECT_EQ(select(), nullptr);
    EXPECT_EQ(star(hidden).tests, 0);
}

TEST_F(BoardSelectionTest, WithoutHitsTheGroundPointDecides) {
    Ref<CellBase> ground = cellWithStar(3, 4);
    services_->worldPoint = Vertex{3.5f, 0, 4.5f};
    EXPECT_EQ(select(), ground) << "empty ground: the cell covering the ground point";
    services_->worldPoint = Vertex{8.5f, 0, 8.5f};
    EXPECT_EQ(select(), nullptr);

    // Without a camera no drive star is tested; only the fallback selects.
    services_->camera = BoardServices::kNoCamera;
    star(ground).draw(1);
    star(ground).tests = 0;
    EXPECT_EQ(pick(), nullptr);
    EXPECT_EQ(star(ground).tests, 0);
    services_->worldPoint = Vertex{3.5f, 0, 4.5f};
    EXPECT_EQ(select(), ground);

    // The cursor's cell when the ground point is exactly its point.
    Ref<CellBase> carried = CellBase::cellWithX(600, 600, 10, kNow, 0);
    services_->cursor = carried;
    services_->worldPoint = carried->point();
    EXPECT_EQ(select(), carried);
}

TEST_F(BoardSelectionTest, TheInstalledBoardManagerPicks) {
    Ref<FixedPickManager> game = make<FixedPickManager>();
    game->answer = cellWithStar(5, 5);
    SingletonSlot<BoardManagerBase>::install(game);
    EXPECT_EQ(select(), game->answer);
}
