// The creature board's per-frame work on a board of 2,000 cells of which 500 are habitats
// with 4 citizens each: the income of every habitat (the income labels) and the frame of
// every cell (the frame pass). Both are measured beside a reference in the same run: the
// same number of plain multiply-adds over an array.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Lumora.h"

namespace {
constexpr int kCells = 2000;
constexpr int kHabitats = 500;
constexpr int kCitizensPerHabitat = 4;
constexpr int kColumns = 50;
constexpr int32_t kNow = 100000;

Ref<Item> makeItem(int32_t id, int32_t category, int64_t income) {
    Ref<Item> item = make<Item>();
    item->setId(id);
    item->setCategory(category);
    item->setIncome(income);
    item->setMaturity(60);
    item->setWidth(120);
    item->setHeight(120);
    Ref<Array> textures = Array::mutableArray();
    for (int i = 0; i < 4; ++i) textures->addObject("frame.png");
    item->setItemView(Dictionary::mutableWith({{"textures", textures}}));
    return item;
}

struct World {
    Ref<Board> board;
    std::vector<Ref<CreatureCell>> habitats;
    std::vector<double> rates;

    World() {
        Clock::setCurrent(make<ManualClock>(kNow + 120));
        registerGameModelClasses();
        AppInit::setUpClassFactory();
        GameContext& context = GameContext::instance();
        Ref<AppConstants> constants = make<AppConstants>();
        constants->setUserCitizenEnabled(true);
        constants->setDefaultMaturityTime(60);
        constants->setNumberOfFeedingPerLevel(1);
        context.setAppConstants(constants);
        Ref<Dictionary> items = Dictionary::mutableDictionary();
        Ref<Item> creature = makeItem(2001, 1, 10);
        creature->setMaturity(0);
        creature->setCreature(Value(Dictionary::with({{"incomeScheduleIdString", "1"}})));
        for (const Ref<Item>& item : {creature, makeItem(4001, 4, 1000), makeItem(501, 5, 0)})
            items->setObject(Value(item), Value(std::to_string(item->id())));
        context.setItems(items);
        board = make<Board>();
        int32_t citizenId = 1;
        for (int i = 0; i < kCells; ++i) {
            const bool habitat = i % (kCells / kHabitats) == 0;
            Ref<CreatureCell> cell = cast<CreatureCell>(
                CellBase::cellWithX((i % kColumns) * 120, (i / kColumns) * 120, habitat ? 4001 : 501, kNow - 30, 0));
            cell->setCellId(i + 1);
            board->addCell(cell);
            board->mapCell(cell);
            if (!habitat) continue;
            cell->storedIncome()->setObject(Value(5), Value("amount"));
            cell->storedIncome()->setObject(Value(kNow), Value("time"));
            for (int c = 0; c < kCitizensPerHabitat; ++c, ++citizenId) {
                Ref<Citizen> citizen = Citizen::citizenWithDictionary(
                    Dictionary::with({{"id", citizenId}, {"itemId", 2001}, {"experience", 4},
                                      {"currentCellId", i + 1}, {"homeCellId", i + 1}}).get());
                board->addCitizen(citizen);
                cell->addCitizen(citizenId);
                rates.push_back(10.0);
            }
            habitats.push_back(cell);
        }
        context.setBoard(board);
    }
};

World& world() {
    static World shared;
    return shared;
}

void BM_IncomeOfEveryHabitat(benchmark::State& state) {
    World& w = world();
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    for (auto _ : state) {
        int64_t total = 0;
        for (const Ref<CreatureCell>& habitat : w.habitats) total += manager.incomeFromCell(habitat.get());
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_IncomeOfEveryHabitat)->Unit(benchmark::kMicrosecond);

void BM_FrameOfEveryCell(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        int64_t frames = 0;
        for (const Ref<CellBase>& cell : w.board->cells()) frames += cell->frameId();
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_FrameOfEveryCell)->Unit(benchmark::kMicrosecond);

// Reference: one multiply-add per citizen over a plain array.
void BM_ReferencePlainIncomeSum(benchmark::State& state) {
    const std::vector<double>& rates = world().rates;
    for (auto _ : state) {
        double total = 0;
        for (double rate : rates) total += 5.0 + 120000.0 * (rate / 60.0) / 1000.0;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReferencePlainIncomeSum)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
