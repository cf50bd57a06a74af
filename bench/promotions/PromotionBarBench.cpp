// A refresh of the promotion bar holding 50 ads (a button per ad, the old ones dropped)
// against making 100 plain buttons. The bar is rebuilt whenever the game data change, so
// the goal is within 2x.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "base/platform/foundation/Foundation.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Promotions/PromotionManager.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

constexpr int kAds = 50;

void BM_BarRefreshOf50Ads(benchmark::State& state) {
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    Ref<Array> list = Array::mutableArray();
    for (int i = 0; i < kAds; ++i) {
        Ref<PromotionAdBarItem> ad = make<PromotionAdBarItem>();
        ad->setWidth(80);
        ad->setNotificationBubble(2);
        list->addObject(Value(ad));
    }
    GameContextBase::instance().setAds(Dictionary::mutableWith({{"bar", Value(Dictionary::mutableWith({{"ads", Value(list)}}))}}));
    Ref<PromotionBarView> bar = make<PromotionBarView>();
    bar->setScrollView(make<UIScrollView>());
    for (auto _ : state) {
        bar->refresh();
        if (bar->scrollView()->subviews().size() != kAds) state.SkipWithError("a bar button is missing");
    }
}
BENCHMARK(BM_BarRefreshOf50Ads)->Apply(bench::withMin);

void BM_Make100PlainButtons(benchmark::State& state) {
    Ref<UIScrollView> strip = make<UIScrollView>();
    for (auto _ : state) {
        for (int i = 0; i < 2 * kAds; ++i) {
            Ref<UIButton> button = UIButton::buttonWithType(0);
            button->setFrame(makeRect(i * 82, 0, 80, 50));
            strip->addSubview(button.get());
        }
        for (const Ref<UIView>& child : std::vector<Ref<UIView>>(strip->subviews())) child->removeFromSuperview();
    }
}
BENCHMARK(BM_Make100PlainButtons)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    registerFoundationClasses();
    registerPromotionClasses();
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("bar refresh of 50 ads / 100 plain buttons: %.2fx (goal: within 2x)\n",
                    t.ratio("BM_BarRefreshOf50Ads", "BM_Make100PlainButtons"));
    });
}
