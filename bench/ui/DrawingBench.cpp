// Drawing a 200-view screen (panels with round corners and borders, labels, images, plain
// views) through the layer tree, against the same items drawn straight with Cairo and
// Pango; and working out 500 running animations' values at one moment, against a plain
// loop over the same eased interpolations. Prints the ratios (goal: within 3x).

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "base/platform/foundation/Clock.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "bench/common/BestTimes.h"

namespace {

constexpr int kPanels = 20, kLeaves = 9;

Rect panelFrame(int p) { return makeRect(10 + (p % 5) * 92, 10 + (p / 5) * 76, 86, 70); }
Rect leafFrame(int c) { return makeRect(2 + (c % 3) * 28, 2 + (c / 3) * 22, 26, 20); }

Ref<UIImage> icon() {
    std::vector<uint8_t> rgba(16 * 16 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 200, rgba[i + 1] = static_cast<uint8_t>(i), rgba[i + 3] = 255;
    return UIImage::imageWithRGBA(16, 16, rgba.data());
}

Ref<UIView> screen(const Ref<UIImage>& image) {
    auto root = make<UIView>(makeRect(0, 0, 480, 320));
    root->setBackgroundColor(UIColor::colorWithWhite(0.9f, 1));
    for (int p = 0; p < kPanels; ++p) {
        auto panel = make<UIView>(panelFrame(p));
        panel->setBackgroundColor(UIColor::whiteColor());
        panel->layer()->setCornerRadius(8);
        panel->layer()->setBorderWidth(1);
        panel->layer()->setBorderColor(UIColor::blackColor());
        root->addSubview(panel.get());
        for (int c = 0; c < kLeaves; ++c) {
            Ref<UIView> leaf;
            if (c % 3 == 0) {
                auto label = make<UILabel>(leafFrame(c));
                label->setFont(UIFont::systemFontOfSize(10));
                label->setText("Item");
                leaf = label;
            } else if (c % 3 == 1) {
                auto view = make<UIImageView>(leafFrame(c));
                view->setImage(image);
                view->setContentMode(UIView::ContentModeCenter);
                leaf = view;
            } else {
                leaf = make<UIView>(leafFrame(c));
                leaf->setBackgroundColor(UIColor::colorWithRed(0.2f, 0.4f, 0.8f, 1));
            }
            panel->addSubview(leaf.get());
        }
    }
    return root;
}

void BM_DrawViewTree(benchmark::State& state) {
    Ref<UIImage> image = icon();
    Ref<UIView> root = screen(image);
    Ref<GraphicsContext> c = GraphicsContext::bitmap({480, 320}, 1);
    for (auto _ : state) {
        c->clearRect(makeRect(0, 0, 480, 320));
        root->layer()->renderInContext(*c);
    }
}
BENCHMARK(BM_DrawViewTree)->Apply(bench::withMin);

void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void BM_DrawStraight(benchmark::State& state) {
    cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 480, 320);
    cairo_t* cr = cairo_create(target);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(font, 10 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Item", -1);
    for (auto _ : state) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_paint(cr);
        for (int p = 0; p < kPanels; ++p) {
            const Rect f = panelFrame(p);
            cairo_set_source_rgb(cr, 1, 1, 1);
            rounded(cr, f.origin.x, f.origin.y, 86, 70, 8);
            cairo_fill(cr);
            for (int c = 0; c < kLeaves; ++c) {
                const Rect l = leafFrame(c);
                const double x = f.origin.x + l.origin.x, y = f.origin.y + l.origin.y;
                if (c % 3 == 0) {
                    int w, h;
                    pango_layout_get_size(layout, &w, &h);
                    cairo_set_source_rgb(cr, 0, 0, 0);
                    cairo_move_to(cr, x, y + (20 - h / double(PANGO_SCALE)) / 2);
                    pango_cairo_show_layout(cr, layout);
                } else if (c % 3 == 1) {
                    cairo_set_source_surface(cr, icon, x + 5, y + 2);
                    cairo_paint(cr);
                } else {
                    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
                    cairo_rectangle(cr, x, y, 26, 20);
                    cairo_fill(cr);
                }
            }
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, 1);
            rounded(cr, f.origin.x + 0.5, f.origin.y + 0.5, 85, 69, 7.5);
            cairo_stroke(cr);
        }
        cairo_surface_flush(target);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(icon);
}
BENCHMARK(BM_DrawStraight)->Apply(bench::withMin);

constexpr int kAnimations = 500;

void BM_AnimationValues(benchmark::State& state) {
    auto clock = make<ManualClock>(0);
    Clock::setCurrent(clock);
    auto ease = CAMediaTimingFunction::functionWithName("easeInEaseOut");
    std::vector<Ref<CALayer>> layers;
    for (int i = 0; i < kAnimations; ++i) {
        auto layer = CALayer::layer();
        auto a = CABasicAnimation::animationWithKeyPath("position.x");
        a->setFromValue(Value(0.0));
        a->setToValue(Value(100.0 + i));
        a->setDuration(1);
        a->setTimingFunction(ease);
        layer->addAnimation(a.get(), "move");
        layers.push_back(layer);
    }
    double t = 0;
    for (auto _ : state) {
        clock->set(t = t < 0.9 ? t + 0.001 : 0);
        double sum = 0;
        for (const Ref<CALayer>& l : layers) sum += l->presentationValueForKeyPath("position.x").doubleValue();
        benchmark::DoNotOptimize(sum);
    }
    Clock::setCurrent(nullptr);
}
BENCHMARK(BM_AnimationValues)->Apply(bench::withMin);

// The same cubic solved the usual way (Newton steps), then the same linear mix.
double easeInOut(double x) {
    auto bx = [](double s) { return 3 * (1 - s) * (1 - s) * s * 0.42 + 3 * (1 - s) * s * s * 0.58 + s * s * s; };
    auto dx = [](double s) { return 3 * (1 - s) * (1 - s) * 0.42 + 6 * (1 - s) * s * (0.58 - 0.42) + 3 * s * s * (1 - 0.58); };
    double s = x;
    for (int i = 0; i < 8; ++i) {
        const double d = dx(s);
        if (std::fabs(d) < 1e-9) break;
        s -= (bx(s) - x) / d;
    }
    return 3 * (1 - s) * s * s + s * s * s;
}

void BM_AnimationLoop(benchmark::State& state) {
    std::vector<double> ends(kAnimations);
    for (int i = 0; i < kAnimations; ++i) ends[i] = 100.0 + i;
    double t = 0;
    for (auto _ : state) {
        t = t < 0.9 ? t + 0.001 : 0;
        double sum = 0;
        for (double end : ends) sum += end * easeInOut(t);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AnimationLoop)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("drawing a 200-view screen: layer tree / straight Cairo and Pango = %.2fx (goal: within 3x)\n",
                    t.ratio("BM_DrawViewTree", "BM_DrawStraight"));
        std::printf("500 animations' values: layers / plain loop = %.2fx (goal: within 3x)\n",
                    t.ratio("BM_AnimationValues", "BM_AnimationLoop"));
    });
}
