// One update step of the game loop with the standard timers and 1,000 more, every one of
// them due, beside a reference measured in the same run: calling the same operations on
// the same targets by name, without the loop. And the item map rebuilt from 5,000
// definitions, beside a plain loop filling a map of the same definitions. And a switch
// between two boards of 2,000 cells, beside a plain loop doing the same work on them.

#include <benchmark/benchmark.h>

#include <unordered_map>
#include <utility>
#include <vector>

#include "base/PAL/PAL.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "vannic/framework/Api/Api.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardClasses.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Content/Content.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/framework/Scene/Scene.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/Shell.h"

namespace {
constexpr int kMoreTimers = 1000;
constexpr int kItems = 5000;
constexpr int kCells = 2000;
constexpr int kColumns = 50;  // cells fill a board row by row, one tile each
constexpr int kKinds = 20;

class Target : public Object {
    DECLARE_CLASS(Target, Object)
public:
    int64_t ticks = 0;
    void tick() { ++ticks; }
};
}  // namespace

BEGIN_METHODS(Target)
METHOD("tick", &Target::tick)
END_METHODS

namespace {

struct Game {
    Ref<ManualClock> clock = make<ManualClock>(1000);
    std::vector<std::pair<Ref<Object>, String>> calls;  // every timer's target and operation
    Ref<BoardBase> boards[2];

    Game() {
        registerFoundationClasses();
        registerPALClasses();
        registerChangeEventClasses();
        registerShellClasses();
        registerApiClasses();
        registerContentClasses();
        registerItemClasses();
        registerGameControllerClasses();
        registerSceneClasses();
        registerBoardClasses();
        Clock::setCurrent(clock);
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        Mutable<Dictionary> items = Dictionary::mutableDictionary();
        for (int id = 1; id <= kItems; ++id) {
            Ref<ItemBase> item = make<ItemBase>();
            item->setId(id);
            items->setObject(Value(item), Value(std::to_string(id)));
        }
        GameContextBase::instance().setItems(items);
        GameContextBase::instance().setCrafts(Dictionary::mutableDictionary());
        for (Ref<BoardBase>& board : boards) {
            board = make<BoardBase>();
            board->setWidth(kColumns * 120 + 1200);
            board->setHeight((kCells / kColumns) * 120 + 1200);
            for (int i = 0; i < kCells; ++i)
                board->addCell(CellBase::cellWithX((i % kColumns) * 120, (i / kColumns) * 120, 1 + i % kKinds, 1));
        }
        GameControllerBase& controller = GameControllerBase::instance();
        for (int i = 0; i < kMoreTimers; ++i) {
            // Unique keys, and intervals no longer than a frame: every timer is due every frame.
            Ref<Target> target = make<Target>();
            controller.addGameLoopWithTimedSelector(GameLoopTimerSelector::timerSelectorWithTarget(target.get(), "tick", 0, nullptr, 0.5), true);
        }
        for (const GameLoopTimerTable::Entry& entry : controller.timedSelectors().entries())
            calls.emplace_back(entry.timer->target(), entry.timer->selector());
    }
};

Game& game() {
    static Game shared;
    return shared;
}

void BM_UpdateStepWithTimers(benchmark::State& state) {
    Game& g = game();
    GameControllerBase& controller = GameControllerBase::instance();
    for (auto _ : state) {
        g.clock->advance(1.0);
        controller.updateGameState(1.0);
    }
    state.counters["timers"] = static_cast<double>(controller.timedSelectors().count());
}
BENCHMARK(BM_UpdateStepWithTimers);

// Reference: the same operations on the same targets, called by name one after another.
void BM_ReferenceCallingTheTargets(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        g.clock->advance(1.0);
        for (const auto& [target, selector] : g.calls) performSelector(target.get(), selector.view());
    }
    state.counters["calls"] = static_cast<double>(g.calls.size());
}
BENCHMARK(BM_ReferenceCallingTheTargets);

void BM_SetupItemMap(benchmark::State& state) {
    game();
    GameControllerBase& controller = GameControllerBase::instance();
    for (auto _ : state) {
        controller.setupItemMap();
        benchmark::DoNotOptimize(controller.itemMap().size());
    }
    state.counters["items"] = static_cast<double>(controller.itemMap().size());
}
BENCHMARK(BM_SetupItemMap);

// Reference: the same definitions into a map kept between rounds, by a plain loop.
void BM_ReferenceFillingAMap(benchmark::State& state) {
    game();
    Mutable<Dictionary> items = GameContextBase::instance().items();
    std::unordered_map<int64_t, Ref<Object>> map;
    for (auto _ : state) {
        map.clear();
        for (const auto& entry : *items)
            if (ItemBase* item = entry.value.ptr<ItemBase>()) map[item->id()] = Ref<Object>(item);
        benchmark::DoNotOptimize(map.size());
    }
}
BENCHMARK(BM_ReferenceFillingAMap);
// Each round shows the other board, as a visit and the way home do.
void BM_BoardSwitch(benchmark::State& state) {
    Game& g = game();
    GameControllerBase& controller = GameControllerBase::instance();
    size_t next = 0;
    for (auto _ : state) {
        GameContextBase::instance().setBoard(g.boards[next]);
        controller.switchToNewBoard(g.boards[next]);
        next ^= 1;
    }
    state.counters["cells"] = kCells;
}
BENCHMARK(BM_BoardSwitch);

// Reference: the same work on the same boards by a plain loop: the shown board's views
// go, the definition maps are filled again, the new board is prepared, its road marks
// computed, every cell's item looked up and its view refreshed, and the craft shops marked.
void BM_ReferenceSwitchingByHand(benchmark::State& state) {
    Game& g = game();
    Mutable<Dictionary> items = GameContextBase::instance().items();
    std::unordered_map<int64_t, Ref<Object>> map;
    size_t next = 0;
    for (auto _ : state) {
        BoardBase& shown = *g.boards[next ^ 1];
        BoardBase& board = *g.boards[next];
        shown.clearAssociatedView();
        map.clear();
        for (const auto& entry : *items)
            if (ItemBase* item = entry.value.ptr<ItemBase>()) map[item->id()] = Ref<Object>(item);
        board.prepare();
        board.updateRoadCells();
        for (const Ref<CellBase>& cell : board.cells()) {
            benchmark::DoNotOptimize(cell->item());
            cell->refreshView();
        }
        board.refreshView();
        for (const Ref<CellBase>& cell : board.cells()) {
            Ref<ItemBase> item = cell->item();
            if (item && item->isQueueableCraftShop()) cell->setModelRefreshNeeded(true);
        }
        next ^= 1;
    }
    state.counters["cells"] = kCells;
}
BENCHMARK(BM_ReferenceSwitchingByHand);
}  // namespace

BENCHMARK_MAIN();
