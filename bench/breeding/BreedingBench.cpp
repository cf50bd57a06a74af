// The breeding page set up with 1,000 creatures of levels 1 to 10 and two kinds (both lists
// filled and sorted, the selections reset), beside a reference measured in the same run: the
// two lists' stable sorts of the same order's keys worked out beforehand (level down, type
// number, lower-cased kind name). Goal: at most 4 times the reference.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "bench/common/BestTimes.h"
#include "bench/common/CreatureKinds.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/lumora/Citizens/CreatureBreedingViewController.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
constexpr int kCitizens = 1000;

struct Parents {
    Ref<Dictionary> byId = Dictionary::mutableDictionary();
    Parents() {
        Ref<Dictionary> kinds = bench::setUpCreatureKinds(100000, Value(Dictionary::with({{"isParent", 1}})));
        GameContext::instance().setItems(kinds);
        Ref<Board> board = make<Board>();
        for (int i = 0; i < kCitizens; ++i) {
            Ref<Citizen> citizen = Citizen::citizenWithDictionary(
                Dictionary::with({{"id", i + 1}, {"itemId", 2001 + i % 2}, {"experience", 1 + (i * 7) % 10}, {"name", "c"},
                                  {"currentCellId", 1}, {"homeCellId", 1}})
                    .get());
            board->addCitizen(citizen);
            byId->setObject(Value(citizen), Value(std::to_string(i + 1)));
        }
        GameContext::instance().setBoard(board);
    }
};

Parents& parents() {
    static Parents shared;
    return shared;
}

void setUpPage(benchmark::State& state) {
    Ref<CreatureBreedingViewController> page = make<CreatureBreedingViewController>();
    const Dictionary* citizens = parents().byId.get();
    for (auto _ : state) {
        page->setupWithCitizens(citizens, nullptr);
        benchmark::DoNotOptimize(page->citizenArrayRight().data());
    }
}

void sortPrecomputedKeys(benchmark::State& state) {
    using Key = std::tuple<int32_t, int32_t, std::string, int32_t>;
    std::vector<Key> original;
    for (const Dictionary::Entry& entry : *parents().byId) {
        auto c = entry.value.as<Citizen>();
        original.emplace_back(-c->level(), c->itemId() == 2001 ? 3 : 5, c->itemId() == 2001 ? "ember" : "frost", c->citizenId());
    }
    std::vector<Key> left, right;
    const auto before = [](const Key& a, const Key& b) {
        return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a)) < std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
    };
    for (auto _ : state) {
        left = original;
        right = original;
        std::stable_sort(left.begin(), left.end(), before);
        std::stable_sort(right.begin(), right.end(), before);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
}

void printSummary(const bench::BestTimes& times) {
    std::printf("breeding page set up with 1,000 creatures / two stable sorts of precomputed keys: %.2f (goal <= 4)\n",
                times.ratio("setUpPage", "sortPrecomputedKeys"));
}

}  // namespace

int main(int argc, char** argv) {
    parents();
    benchmark::RegisterBenchmark("setUpPage", setUpPage)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("sortPrecomputedKeys", sortPrecomputedKeys)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
