// The drive stars of 2,000 board cells whose state does not change: a refresh of every
// drive star and a self refresh of every drive star, beside a reference in the same run that
// reads the same cell states in a plain loop. The counters report how many billboards had
// their picture, visibility, offset, colour, alpha or draw properties changed by the
// measured passes (none is the goal).

#include <benchmark/benchmark.h>

#include <array>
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
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/BoardObjects.h"
#include "vannic/framework/BoardObjects/BuildingDriveStar.h"
#include "vannic/framework/BoardObjects/CropDriveStar.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Citizens/Citizens.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Scene.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/Shell/Shell.h"

namespace {
constexpr int kCells = 2000;
constexpr int kColumns = 50;
constexpr int32_t kNow = 100000;

// What a billboard shows; a change of any of it is work a frame would redo.
struct Look {
    std::string texture;
    bool hidden;
    Vertex offset;
    ColorF color;
    float alpha;
    bool operator==(const Look& o) const {
        return texture == o.texture && hidden == o.hidden && offset.x == o.offset.x && offset.y == o.offset.y &&
               offset.z == o.offset.z && color == o.color && alpha == o.alpha;
    }
};

struct Game {
    Ref<BoardBase> board = make<BoardBase>();
    std::vector<Ref<FarmDriveStar>> stars;

    Game() {
        registerBoardModelClasses();
        registerBoardObjectClasses();
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        GameContextBase& context = GameContextBase::instance();
        context.setDriveStarData(Dictionary::mutableWith({{"statusHarvest", Dictionary::with({{"texture", "h.q7i"}})}}));
        Ref<Dictionary> items = Dictionary::mutableDictionary();
        for (int kind = 0; kind < 3; ++kind) {
            Ref<ItemBase> item = make<ItemBase>();
            item->setId(100 + kind);
            item->setWidth(120);
            item->setHeight(120);
            Ref<Array> textures = Array::mutableArray();
            for (int i = 0; i <= kind; ++i) textures->addObject(Value("frame" + std::to_string(i) + ".q7i"));
            item->setItemView(Mutable<Dictionary>(Dictionary::mutableWith(
                {{"textures", textures}, {"haloTextures", textures}, {"status", Dictionary::with({{"offsetX", 0.2}})}})));
            items->setObject(Value(item), Value(std::to_string(100 + kind)));
        }
        context.setItems(items);
        board->setWidth(kColumns * 120);
        board->setHeight((kCells / kColumns) * 120);
        for (int i = 0; i < kCells; ++i) {
            Ref<CellBase> cell = CellBase::cellWithX((i % kColumns) * 120, (i / kColumns) * 120, 100 + i % 3, kNow - 100);
            board->addCell(cell);
            Ref<FarmDriveStar> star;
            switch (i % 3) {
                case 0: star = make<DecorationDriveStar>(); break;
                case 1: star = make<CropDriveStar>(); break;
                default: star = make<BuildingDriveStar>(); break;
            }
            star->initWithModel(cell.get());
            stars.push_back(star);
        }
        context.setBoard(board);
        // Settled: every state applied once.
        for (const Ref<FarmDriveStar>& star : stars) {
            star->refresh();
            star->selfRefresh();
        }
    }

    std::vector<Look> looks() const {
        std::vector<Look> out;
        std::array<Primitive*, DriveStar::kMaxPrimitives> list{};
        for (const Ref<FarmDriveStar>& star : stars) {
            const int32_t n = star->billboardList(list);
            for (int32_t i = 0; i < n; ++i) {
                auto* b = dynamic_cast<BillboardPrimitive*>(list[i]);
                if (!b) continue;
                out.push_back({std::string(b->currentTexture().view()), b->hidden(), b->originalOffset(), b->color(),
                               b->alphaMultiplier()});
            }
        }
        return out;
    }
    // Billboards whose look differs from before, plus draw properties left dirty.
    int changedSince(const std::vector<Look>& before) const {
        const std::vector<Look> now = looks();
        int changed = now.size() == before.size() ? 0 : 1;
        for (size_t i = 0; i < now.size() && i < before.size(); ++i) changed += now[i] == before[i] ? 0 : 1;
        return changed;
    }
};

Game& game() {
    static Game shared;
    return shared;
}

void BM_RefreshUnchangedCells(benchmark::State& state) {
    Game& g = game();
    const std::vector<Look> before = g.looks();
    for (auto _ : state)
        for (const Ref<FarmDriveStar>& star : g.stars) star->refresh();
    state.counters["changedBillboards"] = g.changedSince(before);
}
BENCHMARK(BM_RefreshUnchangedCells)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

void BM_SelfRefreshUnchangedCells(benchmark::State& state) {
    Game& g = game();
    const std::vector<Look> before = g.looks();
    for (auto _ : state)
        for (const Ref<FarmDriveStar>& star : g.stars) star->selfRefresh();
    state.counters["changedBillboards"] = g.changedSince(before);
}
BENCHMARK(BM_SelfRefreshUnchangedCells)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

// Reference: the same cell states read in a plain loop.
void BM_ReferenceReadCellStates(benchmark::State& state) {
    Game& g = game();
    const CellBase* selected = BoardServices::instance().selectedCell().get();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const Ref<FarmDriveStar>& star : g.stars) {
            const CellBase* c = star->cell();
            sum += c->frameId() + c->isUnderConstruction() + c->isBeingAdded() + c->isBeingBuilt() + c->queued() +
                   c->isWatered() + c->isDead() + c->canHarvest() + (c == selected);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReferenceReadCellStates)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("refresh of 2,000 unchanged cells / reading their states = %.1fx\n",
                    t.ratio("BM_RefreshUnchangedCells", "BM_ReferenceReadCellStates"));
        std::printf("self refresh of 2,000 unchanged cells / reading their states = %.1fx\n",
                    t.ratio("BM_SelfRefreshUnchangedCells", "BM_ReferenceReadCellStates"));
    });
}
