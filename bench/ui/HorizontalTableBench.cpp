// One scroll step (the left column moves by one, a column loads and one goes to its pool)
// of a horizontal table of 1,000 columns, against the same step of a 10-column table.
// Prints the ratio (goal: within 1.5x).

#include <benchmark/benchmark.h>

#include <cstdio>

#include "base/PAL/ConfigManager.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/UIToolkit/HorizontalTable.h"

namespace {

class BenchColumns : public Object, public Q7UITableViewHorizontalDelegate {
    DECLARE_CLASS(BenchColumns, Object)
public:
    explicit BenchColumns(long count = 0) : count_(count) {}
    long tableViewNumberOfColumnsInSection(Q7UITableViewHorizontal&, long) override { return count_; }
    Ref<UITableViewCell> tableViewCellForColumnAtIndexPath(Q7UITableViewHorizontal& table, const IndexPath&) override {
        Ref<UITableViewCell> cell = table.dequeueReusableCellWithIdentifier("col");
        return cell ? cell : make<Q7UITableViewCellHorizontal>(1, String("col"));
    }
    double tableViewWidthForColumnAtIndexPath(Q7UITableViewHorizontal&, const IndexPath&) override { return 100; }

private:
    long count_;
};
DEFINE_CLASS(BenchColumns)

void scrollSteps(benchmark::State& state, long columns) {
    Ref<BenchColumns> source = make<BenchColumns>(columns);
    Ref<Q7UITableViewHorizontal> table = make<Q7UITableViewHorizontal>(makeRect(0, 0, 250, 80));
    table->setDelegate(source.get());
    table->reloadData();
    UIScrollView* scroll = table->scrollView();
    bool right = false;
    for (auto _ : state) {
        right = !right;
        scroll->setContentOffset({right ? 450.0 : 350.0, 0});
        benchmark::DoNotOptimize(table->currentPhysicalPageIndex());
    }
    if (table->visibleCells().size() != 7) state.SkipWithError("the window is not seven columns");
}

void BM_ThousandColumns(benchmark::State& state) { scrollSteps(state, 1000); }
BENCHMARK(BM_ThousandColumns)->Apply(bench::withMin);

void BM_TenColumns(benchmark::State& state) { scrollSteps(state, 10); }
BENCHMARK(BM_TenColumns)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& times) {
        std::printf("scroll step of 1,000 columns / of 10 columns = %.2fx (goal: within 1.5x)\n",
                    times.ratio("BM_ThousandColumns", "BM_TenColumns"));
    });
}
