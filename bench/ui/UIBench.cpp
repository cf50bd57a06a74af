// Laying out a 200-view screen after a resize, and hit testing a 2,000-view tree, each
// against a flat loop over the same rectangles doing the same arithmetic; prints the
// ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/platform/ui/UIView.h"

namespace {

constexpr unsigned kMasks[] = {
    UIView::FlexibleWidth | UIView::FlexibleHeight,
    UIView::FlexibleLeftMargin | UIView::FlexibleRightMargin,
    UIView::FlexibleTopMargin,
    UIView::AutoresizingAll,
    UIView::FlexibleWidth | UIView::FlexibleBottomMargin,
    UIView::AutoresizingNone,
};
constexpr Size kSizes[] = {{480, 320}, {568, 320}};

// ---- layout: a root, 20 panels and 180 leaves ----

struct FlatView {
    Rect frame;
    unsigned mask;
    int parent;  // index, parents first; -1 for the root
};

std::vector<FlatView> screenDescription() {
    std::vector<FlatView> views{{makeRect(0, 0, 480, 320), 0, -1}};
    for (int p = 0; p < 20; ++p) {
        const int panel = static_cast<int>(views.size());
        views.push_back({makeRect(10 + (p % 5) * 92, 10 + (p / 5) * 76, 86, 70), kMasks[p % 6], 0});
        for (int c = 0; c < 9; ++c)
            views.push_back({makeRect(2 + (c % 3) * 28, 2 + (c / 3) * 22, 26, 20), kMasks[(p + c) % 6], panel});
    }
    return views;
}

void resizeAxis(double& position, double& length, double oldParent, double newParent, unsigned mask, unsigned lead,
                unsigned len, unsigned trail) {
    const double delta = newParent - oldParent;
    const bool l = mask & lead, w = mask & len, r = mask & trail;
    const int count = l + w + r;
    if (delta == 0 || count == 0) return;
    const double sum = (l ? position : 0) + (w ? length : 0) + (r ? oldParent - position - length : 0);
    const double ls = !l ? 0 : sum != 0 ? delta * position / sum : delta / count;
    const double ws = !w ? 0 : sum != 0 ? delta * length / sum : delta / count;
    position += ls;
    length += ws;
}

void BM_LayoutViewTree(benchmark::State& state) {
    const std::vector<FlatView> description = screenDescription();
    std::vector<Ref<UIView>> views;
    for (const FlatView& d : description) {
        views.push_back(make<UIView>(d.frame));
        views.back()->setAutoresizingMask(d.mask);
        if (d.parent >= 0) views[static_cast<size_t>(d.parent)]->addSubview(views.back().get());
    }
    UIView* root = views[0].get();
    root->layoutIfNeeded();
    size_t flip = 0;
    for (auto _ : state) {
        root->setFrame({{}, kSizes[++flip % 2]});
        root->layoutIfNeeded();
        benchmark::DoNotOptimize(views.back()->frame());
    }
}
BENCHMARK(BM_LayoutViewTree);

void BM_LayoutFlatLoop(benchmark::State& state) {
    std::vector<FlatView> views = screenDescription();
    std::vector<Size> oldSizes(views.size());
    size_t flip = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < views.size(); ++i) oldSizes[i] = views[i].frame.size;
        views[0].frame.size = kSizes[++flip % 2];
        for (size_t i = 1; i < views.size(); ++i) {
            FlatView& v = views[i];
            const auto p = static_cast<size_t>(v.parent);
            resizeAxis(v.frame.origin.x, v.frame.size.width, oldSizes[p].width, views[p].frame.size.width, v.mask,
                       UIView::FlexibleLeftMargin, UIView::FlexibleWidth, UIView::FlexibleRightMargin);
            resizeAxis(v.frame.origin.y, v.frame.size.height, oldSizes[p].height, views[p].frame.size.height, v.mask,
                       UIView::FlexibleTopMargin, UIView::FlexibleHeight, UIView::FlexibleBottomMargin);
        }
        benchmark::DoNotOptimize(views.back().frame);
    }
}
BENCHMARK(BM_LayoutFlatLoop);

// ---- hit testing: a root, 40 panels of 49 leaves (2,000 views under the root) ----

std::vector<Point> probes() {
    std::vector<Point> points;
    unsigned x = 12345;
    for (int i = 0; i < 256; ++i) {
        x = x * 1103515245u + 12345u;
        points.push_back({static_cast<double>(x % 1000), static_cast<double>((x >> 10) % 1000)});
    }
    return points;
}

struct HitTree {
    Ref<UIView> root = make<UIView>(makeRect(0, 0, 1000, 1000));
    std::vector<Rect> absolute;  // every view below the root, back to front
    HitTree() {
        for (int p = 0; p < 40; ++p) {
            const Rect pf = makeRect((p % 8) * 125, (p / 8) * 200, 120, 190);
            auto panel = make<UIView>(pf);
            root->addSubview(panel.get());
            absolute.push_back(pf);
            for (int c = 0; c < 49; ++c) {
                const Rect cf = makeRect((c % 7) * 17, (c / 7) * 27, 15, 25);
                panel->addSubview(make<UIView>(cf).get());
                absolute.push_back(makeRect(pf.origin.x + cf.origin.x, pf.origin.y + cf.origin.y, 15, 25));
            }
        }
    }
};

void BM_HitTestViewTree(benchmark::State& state) {
    HitTree tree;
    const std::vector<Point> points = probes();
    for (auto _ : state) {
        size_t hits = 0;
        for (const Point& p : points) hits += tree.root->hitTest(p, nullptr) != tree.root.get();
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_HitTestViewTree);

void BM_HitTestFlatLoop(benchmark::State& state) {
    HitTree tree;
    const std::vector<Point> points = probes();
    for (auto _ : state) {
        size_t hits = 0;
        for (const Point& p : points) {
            for (size_t i = tree.absolute.size(); i-- > 0;)
                if (rectContainsPoint(tree.absolute[i], p)) {
                    ++hits;
                    break;
                }
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_HitTestFlatLoop);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* what, const char* ours, const char* reference) const {
        auto a = times_.find(ours), b = times_.find(reference);
        if (a == times_.end() || b == times_.end() || b->second <= 0) return;
        std::printf("%s: view tree / flat loop = %.2fx (goal: within 3x)\n", what, a->second / b->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("layout of 200 views after a resize", "BM_LayoutViewTree", "BM_LayoutFlatLoop");
    reporter.printRatio("hit testing 2,000 views", "BM_HitTestViewTree", "BM_HitTestFlatLoop");
    benchmark::Shutdown();
    return 0;
}
