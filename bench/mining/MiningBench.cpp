// Hiding the prize of a round on a 100 x 100 tunnel with a tenth of it dug, beside a
// reference measured in the same run: filling a plain vector with the same candidate
// squares; prints the ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "base/PAL/PAL.h"
#include "base/platform/foundation/Foundation.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/framework/Mining/MiningGameState.h"
#include "vannic/framework/Mining/MiningResource.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/Shell.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {
constexpr int kSide = 100;

struct Game {
    Ref<MiningResource> tunnel = make<MiningResource>();
    Ref<MiningGameState> round = make<MiningGameState>();
    std::vector<bool> dug = std::vector<bool>(kSide * kSide, false);

    Game() {
        registerFoundationClasses();
        registerPALClasses();
        registerChangeEventClasses();
        registerShellClasses();
        registerItemClasses();
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        GameContextBase::instance().setUserInfo(make<UserInfoBase>());
        tunnel->setGridWidth(kSide);
        tunnel->setGridHeight(kSide);
        tunnel->setMovesPerItem(kSide * kSide);
        round->setMovesLeft(kSide * kSide);
        // Every tenth square dug, as after a long round.
        for (int i = 0; i < kSide * kSide; i += 10) {
            round->makeMove(i, *tunnel);
            dug[static_cast<size_t>(i)] = true;
        }
    }
};

Game& game() {
    static Game shared;
    return shared;
}

void BM_StartGame100x100(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) benchmark::DoNotOptimize(g.round->startGame(*g.tunnel));
}
BENCHMARK(BM_StartGame100x100)->Apply(bench::withMin);

// Reference: the candidates pushed into a reserved vector, then one picked.
[[gnu::noinline]] int fillCandidates(const std::vector<bool>& dug, std::vector<int>& out) {
    out.clear();
    out.reserve(dug.size());
    for (size_t i = 0; i < dug.size(); ++i)
        if (!dug[i]) out.push_back(static_cast<int>(i));
    return out[out.size() / 2];
}

void BM_ReferenceFillCandidateVector(benchmark::State& state) {
    Game& g = game();
    std::vector<int> candidates;
    for (auto _ : state) benchmark::DoNotOptimize(fillCandidates(g.dug, candidates));
}
BENCHMARK(BM_ReferenceFillCandidateVector)->Apply(bench::withMin);
}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("startGame on 100 x 100 / filling the candidate vector = %.1fx (goal: within 2x)\n",
                    t.ratio("BM_StartGame100x100", "BM_ReferenceFillCandidateVector"));
    });
}
