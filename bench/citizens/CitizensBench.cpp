// Citizens' per-frame and list work, each beside a reference measured in the same run:
// - a frame of 1,000 walking citizens (each told its cycles and moved along its line) against
//   1,000 plain vertex lerps; the allocations one such frame makes are counted (goal: none);
// - sorting 1,000 creatures with compareCitizenWithAvailable against a stable sort of the
//   same order's keys worked out beforehand.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "bench/common/BestTimes.h"
#include "bench/common/CreatureKinds.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
constexpr int kCitizens = 1000;
constexpr int kLineVertices = 64;
constexpr int32_t kNow = 100000;

// A walker whose timings are its own and that draws nothing.
class Walker : public CitizenBase {
public:
    Ref<Dictionary> walk = Dictionary::with({{"pace", 0.5}, {"steps", 2}, {"gait", 1.5}});
    Ref<Dictionary> animationTiming(const String&) const override { return walk; }
};

std::vector<Vertex> lineFor(int i) {
    std::vector<Vertex> line;
    for (int v = 0; v < kLineVertices; ++v) line.push_back(Vertex{static_cast<float>(v + i % 7), 0, static_cast<float>(v / 2)});
    return line;
}

struct Walkers {
    std::vector<Ref<Walker>> citizens;
    std::vector<float> cycles;
    std::vector<Vertex> from, to;
    Walkers() {
        for (int i = 0; i < kCitizens; ++i) {
            Ref<Walker> walker = make<Walker>();
            walker->moveOnPath(lineFor(i), "a3");
            citizens.push_back(walker);
            cycles.push_back(0);
            from.push_back(Vertex{static_cast<float>(i), 0, 0});
            to.push_back(Vertex{static_cast<float>(i + 1), 0, 1});
        }
    }
    // One frame: every citizen a thirtieth of a cycle further. A walker at the end of its
    // line (after some 3,000 frames) starts it again.
    void frame() {
        for (size_t i = 0; i < citizens.size(); ++i) {
            Walker& walker = *citizens[i];
            if (walker.currentPathIndex() == kLineVertices - 1 && walker.position().x == walker.path().back().x &&
                walker.position().z == walker.path().back().z) {
                walker.setPosition(walker.path().front());
                walker.moveOnPath(lineFor(static_cast<int>(i)), "a3");
                cycles[i] = 0;
            }
            cycles[i] += 1.0f / 30;
            walker.animationUpdated(cycles[i]);
        }
    }
};

Walkers& walkers() {
    static Walkers shared;
    return shared;
}

void walkingFrame(benchmark::State& state) {
    Walkers& w = walkers();
    for (auto _ : state) w.frame();
}

void lerpFrame(benchmark::State& state) {
    Walkers& w = walkers();
    std::vector<Vertex> at(w.from.size());
    float t = 0;
    for (auto _ : state) {
        t = t >= 1 ? 0 : t + 1.0f / 30;
        for (size_t i = 0; i < w.from.size(); ++i)
            at[i] = Vertex{w.from[i].x + t * (w.to[i].x - w.from[i].x), w.from[i].y + t * (w.to[i].y - w.from[i].y),
                           w.from[i].z + t * (w.to[i].z - w.from[i].z)};
        benchmark::DoNotOptimize(at.data());
    }
}

// ---- sorting: creatures of levels 1 to 10, a tenth of them in hospital, of two kinds ----

struct Creatures {
    std::vector<Ref<Citizen>> list;
    Creatures() {
        Ref<Dictionary> items = bench::setUpCreatureKinds(kNow);
        GameContext& context = GameContext::instance();
        Ref<Item> habitat = make<Item>();
        habitat->setId(4001);
        habitat->setCategory(4);
        Ref<Item> hospital = make<Item>();
        hospital->setId(3020);
        hospital->setCategory(3);
        hospital->setInfo(Dictionary::mutableWith({{"isHospital", 1}}));
        for (const Ref<Item>& item : {habitat, hospital}) items->setObject(Value(item), Value(std::to_string(item->id())));
        context.setItems(items);
        Ref<Board> board = make<Board>();
        for (int i = 0; i < kCitizens; ++i) {
            const bool ill = i % 10 == 3;
            Ref<Citizen> citizen = Citizen::citizenWithDictionary(
                Dictionary::with({{"id", i + 1}, {"itemId", 2001 + i % 2}, {"experience", 1 + (i * 7) % 10}, {"name", "c"},
                                  {"location", ill ? 3020 : 4001}, {"currentCellId", ill ? 2 : 1}, {"homeCellId", 1}})
                    .get());
            board->addCitizen(citizen);
            list.push_back(citizen);
        }
        context.setBoard(board);
    }
};

Creatures& creatures() {
    static Creatures shared;
    return shared;
}

void sortWithAvailable(benchmark::State& state) {
    const std::vector<Ref<Citizen>>& original = creatures().list;
    std::vector<Ref<Citizen>> list;
    for (auto _ : state) {
        state.PauseTiming();
        list = original;
        state.ResumeTiming();
        std::stable_sort(list.begin(), list.end(),
                         [](const Ref<Citizen>& a, const Ref<Citizen>& b) { return a->compareCitizenWithAvailable(*b) < 0; });
        benchmark::DoNotOptimize(list.data());
    }
}

// The same order from keys worked out beforehand (level down, available first, type number,
// lower-cased kind name).
void sortPrecomputedKeys(benchmark::State& state) {
    using Key = std::tuple<int32_t, int32_t, int32_t, std::string, int32_t>;
    std::vector<Key> original;
    for (const Ref<Citizen>& c : creatures().list)
        original.emplace_back(-c->level(), c->isAvailable() ? 0 : 1, c->itemId() == 2001 ? 3 : 5, c->itemId() == 2001 ? "ember" : "frost",
                              c->citizenId());
    std::vector<Key> keys;
    for (auto _ : state) {
        state.PauseTiming();
        keys = original;
        state.ResumeTiming();
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a), std::get<3>(a)) <
                   std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b), std::get<3>(b));
        });
        benchmark::DoNotOptimize(keys.data());
    }
}

void printSummary(const bench::BestTimes& times) {
    // Fresh walkers, none near the end of its line.
    Walkers w;
    const long before = allocations.load();
    for (int i = 0; i < 30; ++i) w.frame();
    const double perFrame = static_cast<double>(allocations.load() - before) / 30;
    std::printf("1,000 walking citizens / 1,000 vertex lerps: %.2f (goal <= 2)\n", times.ratio("walkingFrame", "lerpFrame"));
    std::printf("allocations per walking frame: %.1f (goal 0)\n", perFrame);
    std::printf("sorting 1,000 with compareCitizenWithAvailable / a stable sort of precomputed keys: %.2f (goal <= 4)\n",
                times.ratio("sortWithAvailable", "sortPrecomputedKeys"));
}

}  // namespace

int main(int argc, char** argv) {
    creatures();
    walkers();
    benchmark::RegisterBenchmark("walkingFrame", walkingFrame)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("lerpFrame", lerpFrame)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("sortWithAvailable", sortWithAvailable)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("sortPrecomputedKeys", sortPrecomputedKeys)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
