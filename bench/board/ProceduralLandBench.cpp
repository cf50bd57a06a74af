// The generated land of a player with 40 locked expansions, three of them next with signs:
// the whole drive star built and cleared, beside a reference in the same run that makes
// and lets go of the same billboards directly, with the pictures already known.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/test_support/BoardModelClasses.h"
#include "bench/common/BestTimes.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardClasses.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Board/Land.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/BoardObjects.h"
#include "vannic/framework/BoardObjects/ProceduralLandDriveStar.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Citizens/Citizens.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Scene.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/Shell/Shell.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {
constexpr int kExpansions = 40;

// The next expansions of the board.
class BenchBoard : public BoardBase {
public:
    Ref<Array> next = Array::mutableArray();
    Ref<Array> nextExpansions() override { return next; }
};

// What the drive star makes, as the reference makes it.
struct Made {
    std::string texture;
    float width, height;
    Vertex at, offset;
    int32_t layer, priority;
};

struct Game {
    Ref<BenchBoard> board = make<BenchBoard>();
    Ref<ProceduralLand> land = make<ProceduralLand>();
    std::vector<Made> made;

    Game() {
        registerBoardModelClasses();
        registerBoardObjectClasses();
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        GameContextBase& context = GameContextBase::instance();
        Ref<Dictionary> table = Dictionary::mutableDictionary();
        for (int k = 1; k <= 5; ++k)
            table->setObject(Value(Dictionary::with({{"texture", "leaves" + std::to_string(k) + ".q7i"}})), Value(std::to_string(k)));
        context.setDriveStarData(Dictionary::mutableWith(
            {{"foliageOverlays", table}, {"expansionSignParam", Dictionary::with({{"width", 240.0}, {"height", 120.0}})}}));
        Ref<UserInfoBase> player = make<UserInfoBase>();
        player->setId(12345);
        context.setUserInfo(player);
        board->setWidth(1200);
        board->setHeight(1200);
        board->setBoardVersion(3);  // no particles
        Ref<Dictionary> expansions = Dictionary::mutableDictionary();
        for (int i = 0; i < kExpansions; ++i) {
            Ref<Expansion> e = make<Expansion>();
            e->setId(100 + i);
            e->setX(1200 + (i % 8) * 480);
            e->setZ((i / 8) * 480);
            e->setWidth(480);
            e->setHeight(480);
            e->setBoardVersion(3);
            expansions->setObject(Value(e), Value(std::to_string(e->id())));
            if (i < 7) board->next->addObject(Value(e));
        }
        context.setExpansions(expansions);
        context.setBoard(board);
        record();
    }

    // The drive star's billboards, once, for the reference to copy.
    void record() {
        Ref<ProceduralLandDriveStar> star = cast<ProceduralLandDriveStar>(land->driveStarInstanceForThisModel());
        auto keep = [&](const BillboardPrimitive& b) {
            made.push_back({std::string(b.currentTexture().view()), b.width(), b.height(), b.localPosition(), b.originalOffset(),
                            b.layer(), b.priority()});
        };
        for (const Ref<BillboardPrimitive>& b : star->foliageOverlayPrimitives()) keep(*b);
        for (const Ref<BillboardPrimitive>& b : star->expansionArrowPrimitives()) keep(*b);
        keep(*star->waterfallBillboard());
        star->clear();
    }
};

Game& game() {
    static Game shared;
    return shared;
}

void BM_BuildProceduralLand(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        Ref<DriveStar> star = g.land->driveStarInstanceForThisModel();
        star->clear();
    }
    state.counters["billboards"] = static_cast<double>(g.made.size());
}
BENCHMARK(BM_BuildProceduralLand)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

// Reference: the same billboards made directly.
void BM_ReferenceSameBillboards(benchmark::State& state) {
    Game& g = game();
    std::vector<Ref<BillboardPrimitive>> billboards;
    billboards.reserve(g.made.size());
    for (auto _ : state) {
        DriveStar owner;
        for (const Made& m : g.made) {
            Ref<BillboardPrimitive> b = BoardObjectVisuals::instance().newBillboard(&owner);
            b->setWidth(m.width);
            b->setHeight(m.height);
            b->setCachedBaseWidth(m.width, m.height);
            b->setPosition(m.at);
            b->setLayer(m.layer);
            b->setPriority(m.priority);
            b->setTextureFile(m.texture);
            b->setOffset(m.offset);
            billboards.push_back(b);
        }
        for (const Ref<BillboardPrimitive>& b : billboards) b->ownerClear();
        billboards.clear();
    }
}
BENCHMARK(BM_ReferenceSameBillboards)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("procedural land of 40 expansions / the same billboards made directly = %.2fx (goal <= 2)\n",
                    t.ratio("BM_BuildProceduralLand", "BM_ReferenceSameBillboards"));
    });
}
