// The board's per-placement and per-switch work on a board of 2,000 cells: one occupancy
// test, the intersection list under the cursor, the upgrade-chain limit, the item counts
// and the neighbour masks, and the cell pick under a touch. The occupancy test is measured
// beside a reference in the same run (the same overlap test over 2,000 plain rectangles),
// the pick beside its 2,000 drive stars' own ray tests.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/test_support/BoardModelClasses.h"
#include "base/PAL/PAL.h"
#include "base/platform/device/RectOperations.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardClasses.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Citizens/Citizens.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/Scene.h"
#include "vannic/framework/Scene/SceneGeometry.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/Shell.h"

namespace {
constexpr int kCells = 2000;
constexpr int kColumns = 50;  // cells fill the board row by row, one tile each
constexpr int kKinds = 20;

struct Game {
    Ref<BoardBase> board = make<BoardBase>();
    std::vector<Rect> rectangles;

    Game() {
        registerBoardModelClasses();
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        GameContextBase& context = GameContextBase::instance();
        Ref<Dictionary> items = Dictionary::mutableDictionary();
        for (int kind = 0; kind < kKinds; ++kind) {
            Ref<ItemBase> item = make<ItemBase>();
            item->setId(100 + kind);
            item->setWidth(120);
            item->setHeight(120);
            item->setMaxAllowed(5000);
            // Roads, rivers and water among the buildings.
            item->setFlags(kind == 0 ? 0x10 : kind == 1 ? 0x20 : kind == 2 ? 0x100000 : 0);
            items->setObject(Value(item), Value(std::to_string(100 + kind)));
        }
        context.setItems(items);
        context.setStoredItems(Dictionary::mutableDictionary());
        board->setWidth(kColumns * 120 + 1200);
        board->setHeight((kCells / kColumns) * 120 + 1200);
        for (int i = 0; i < kCells; ++i) {
            const int x = (i % kColumns) * 120, z = (i / kColumns) * 120;
            board->addCell(CellBase::cellWithX(x, z, 100 + i % kKinds, 1));
            rectangles.push_back(makeRect(x, z, 120, 120));
        }
        context.setBoard(board);
    }
};

Game& game() {
    static Game shared;
    return shared;
}

// A cell's drawing: one standing picture over its tile, hit where the ray crosses it, as
// the scene's billboards are.
class StandingPictureStar : public DriveStar {
public:
    Ref<Primitive> picture = make<Primitive>(this);
    float intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) override {
        const Vertex at = model()->position();
        Quad quad;
        quad.vertex[0] = Vertex{at.x, 0, at.z + 0.5f};
        quad.vertex[1] = Vertex{at.x + 1, 0, at.z + 0.5f};
        quad.vertex[2] = Vertex{at.x + 1, 1, at.z + 0.5f};
        quad.vertex[3] = Vertex{at.x, 1, at.z + 0.5f};
        Vertex crossing;
        if (!line.intersectQuad(quad, &crossing)) return kNoHit;
        if (hits) hits->push_back(picture.get());
        return line.start.distanceTo(crossing);
    }
};

// A camera looking down the board at a slant, depth-sorted.
class SlantedPicking : public BoardServices {
public:
    int32_t cameraType() const override { return 2; }
    Line rayThroughScreenPoint(const Point&) const override {
        return Line{Vertex{25.5f, 100, 120.5f}, Vertex{25.5f, -100, -79.5f}};
    }
};

// The game with a drive star on every cell and the slanted camera.
Game& pickingGame() {
    static Game& shared = [] () -> Game& {
        Game& game = ::game();
        DriveModel::setCanRenderItemsHook([] { return true; });
        SingletonSlot<BoardServices>::install(make<SlantedPicking>());
        for (const Ref<CellBase>& cell : game.board->cells()) {
            Ref<StandingPictureStar> star = make<StandingPictureStar>();
            star->setModel(cell.get());
            cell->setAssociatedView(star);
            cell->setAssociatedViewDirty(false);
        }
        return game;
    }();
    return shared;
}

// A free spot beyond the last row: every cell is tested and none overlaps.
const Vertex kFreeSpot{2, 0, kCells / kColumns + 2};

void BM_CanOccupyCell(benchmark::State& state) {
    game();
    BoardManagerBase& manager = BoardManagerBase::instance();
    Ref<ItemBase> item = ItemBase::loadById(105);
    for (auto _ : state) benchmark::DoNotOptimize(manager.canOccupyCellWithPoint(kFreeSpot, item.get(), nullptr));
}
BENCHMARK(BM_CanOccupyCell);

// Reference: the overlap of one footprint with 2,000 plain rectangles.
void BM_ReferenceOverlapOfPlainRectangles(benchmark::State& state) {
    const std::vector<Rect>& rectangles = game().rectangles;
    const Rect footprint = makeRect(kFreeSpot.x * 120.0f, kFreeSpot.z * 120.0f, 120, 120);
    for (auto _ : state) {
        bool free = true;
        for (const Rect& r : rectangles)
            if (rectIntersectsRect(r, footprint)) free = false;
        benchmark::DoNotOptimize(free);
    }
}
BENCHMARK(BM_ReferenceOverlapOfPlainRectangles);

void BM_CellIntersectionsUnderTheCursor(benchmark::State& state) {
    game();
    BoardManagerBase& manager = BoardManagerBase::instance();
    for (auto _ : state) benchmark::DoNotOptimize(manager.cellIntersectionsWithPoint(Vertex{10, 0, 10}, 105, nullptr));
}
BENCHMARK(BM_CellIntersectionsUnderTheCursor);

void BM_HasMaxItems(benchmark::State& state) {
    game();
    BoardManagerBase& manager = BoardManagerBase::instance();
    Ref<ItemBase> item = ItemBase::loadById(105);
    for (auto _ : state) benchmark::DoNotOptimize(manager.hasMaxItems(item.get()));
}
BENCHMARK(BM_HasMaxItems);

void BM_ItemCounts(benchmark::State& state) {
    BoardBase& board = *game().board;
    for (auto _ : state) benchmark::DoNotOptimize(board.itemCounts());
}
BENCHMARK(BM_ItemCounts);

void BM_UpdateRoadCells(benchmark::State& state) {
    BoardBase& board = *game().board;
    for (auto _ : state) board.updateRoadCells();
}
BENCHMARK(BM_UpdateRoadCells);

void BM_PickTheCellUnderATouch(benchmark::State& state) {
    pickingGame();
    BoardManagerBase& manager = BoardManagerBase::instance();
    for (auto _ : state) benchmark::DoNotOptimize(manager.selectCellAtScreenPoint(Point{100, 100}));
}
BENCHMARK(BM_PickTheCellUnderATouch);

// Reference: the same 2,000 drive stars' ray tests into one hit list.
void BM_ReferenceRayTestsOfTheDriveStars(benchmark::State& state) {
    std::vector<DriveStar*> stars;
    for (const Ref<CellBase>& cell : pickingGame().board->cells()) stars.push_back(cell->existingAssociatedView());
    const Line ray = BoardServices::instance().rayThroughScreenPoint(Point{});
    std::vector<Primitive*> hits;
    for (auto _ : state) {
        hits.clear();
        float nearest = DriveStar::kNoHit;
        for (DriveStar* star : stars) nearest = std::min(nearest, star->intersectsWithRay(ray, &hits));
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(BM_ReferenceRayTestsOfTheDriveStars);
}  // namespace

BENCHMARK_MAIN();
