// A release scope of 100,000 widget objects against plain new and delete of the same
// objects, one tick of 1,000 timers against a loop of std::function calls doing the same
// work, a stack of 1,000 views laid out against a hand-written loop placing the same
// views, a frame of 500 unchanged picture layers through the UI scene layer against the
// same render-core commands issued directly, and a 200-element layout inflated against
// tinyxml2 parsing it, a GLButton title colour setter against the button view's own, a
// scroll physics tick with both axes springing against 200 plain float Runge-Kutta steps,
// and a 10,000-row table scrolled by a row near its end against near its start; prints the
// ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "base/CoreRender/CoreRender/CREffect.h"
#include "base/CoreRender/CoreRender/CRMessageFile.h"
#include "base/CoreRender/CoreRender/CRRenderList.h"
#include "base/CoreRender/FileFormats/Effect/proto/CREffectFile.pb.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/platform/gl/RecordingGLFunctions.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/EffectManager.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Widgets/core/Timer.h"
#include "vannic/framework/Widgets/layout/Layout.h"
#include "vannic/framework/Widgets/scene/CoreRenderLayers.h"
#include "vannic/framework/Widgets/scene/Q7UISceneLayer.h"
#include "vannic/framework/Widgets/scene/UIResources.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"
#include "vannic/framework/Widgets/widgets/TableView.h"
#include "vannic/framework/Widgets/wrappers/GLButton.h"
#include "base/platform/ui/UIColor.h"
#include "bench/common/BestTimes.h"

namespace {

constexpr int kObjects = 100000;
constexpr int kTimers = 1000;

struct Small : Core::Object {
    int value = 0;
};

void BM_ScopeOfObjects(benchmark::State& state) {
    for (auto _ : state) {
        Core::AutoreleaseScope scope;
        for (int i = 0; i < kObjects; ++i) benchmark::DoNotOptimize(Core::create<Small>());
    }
}
BENCHMARK(BM_ScopeOfObjects)->Apply(bench::withMin);

void BM_PlainNewDelete(benchmark::State& state) {
    std::vector<Small*> objects;
    objects.reserve(kObjects);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) objects.push_back(new Small());
        for (Small* o : objects) delete o;
        objects.clear();
    }
}
BENCHMARK(BM_PlainNewDelete)->Apply(bench::withMin);

long ticks = 0;

struct CountingAction : Core::TimerAction {
    void invoke(Core::Timer*) override { ++ticks; }
};

void BM_TimerTick(benchmark::State& state) {
    std::vector<Core::attrib<CountingAction>> actions;
    {
        Core::AutoreleaseScope scope;
        for (int i = 0; i < kTimers; ++i) {
            actions.emplace_back(Core::create<CountingAction>());
            Core::Timer::start(actions.back().get());
        }
    }
    double now = 0;
    for (auto _ : state) Core::Timer::tickAll(now += 0.016);
    for (auto& action : actions) Core::Timer::stopAll(action.get());
    Core::Timer::tickAll(now);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_TimerTick)->Apply(bench::withMin);

void BM_FunctionLoop(benchmark::State& state) {
    std::vector<std::function<void(double)>> functions(kTimers, [](double) { ++ticks; });
    double now = 0;
    for (auto _ : state) {
        now += 0.016;
        for (auto& f : functions) f(now);
    }
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FunctionLoop)->Apply(bench::withMin);

constexpr int kStacked = 1000;

Drawing::Layer* plainLayer() { return Core::create<Drawing::Layer>(); }

// A column of 1,000 plain views under a vertical stack, as a long list builds it.
struct Column {
    Ref<Views::View> view;
    std::vector<Views::View*> children;

    Column() {
        Drawing::LayerFactory = &plainLayer;
        Core::AutoreleaseScope scope;
        view = Views::View::create();
        view->size = {320, 20000};
        view->layer()->size = {320, 20000};
        auto* stack = Core::create<Views::StackLayoutManager>(Views::StackLayoutManager::Direction::Vertical);
        stack->spacing = 2;
        view->setLayoutManager(stack);
        for (int i = 0; i < kStacked; ++i) {
            Views::View* child = Views::View::create();
            child->size = {300, 10 + i % 7};
            child->margin = {4, 1, 4, 0};
            view->addSubview(child);
            children.push_back(child);
        }
        Drawing::LayerFactory = nullptr;
    }
};

// Every child marked, as after a reload of the screen, so each one is measured and placed.
void BM_StackLayout(benchmark::State& state) {
    Column column;
    for (auto _ : state) {
        for (Views::View* child : column.children) child->setNeedsLayout(true);
        column.view->layoutSubviews();
    }
    benchmark::DoNotOptimize(column.children.back()->layer()->position.y);
}
BENCHMARK(BM_StackLayout)->Apply(bench::withMin);

// The same views placed by a loop written for this one case: top-left children, one scale.
void BM_HandStackLoop(benchmark::State& state) {
    Column column;
    for (auto _ : state) {
        for (Views::View* child : column.children) child->setNeedsLayout(true);
        const float s = Views::scalingFactor();
        int y = 0;
        for (Views::View* child : column.children) {
            Drawing::Layer* l = child->layer();
            if (!l->visible) continue;
            l->position = {static_cast<int>(child->margin.left * s), y + static_cast<int>(child->margin.top * s)};
            l->size = {static_cast<int>(child->size.width * s), static_cast<int>(child->size.height * s)};
            l->dirty = true;
            child->setNeedsLayout(false);
            y = l->position.y + l->size.height + 2;
        }
    }
    benchmark::DoNotOptimize(column.children.back()->layer()->position.y);
}
BENCHMARK(BM_HandStackLoop)->Apply(bench::withMin);

constexpr int kPictures = 500;

// 500 picture views in rows under the root of a UI scene layer, drawn once so that every
// layer has built its geometry and sent its settings.
struct PictureScreen {
    Ref<Q7UISceneLayer> layer;
    std::vector<CoreRenderImageLayer*> pictures;
    Ref<Drawing::Image> image;

    PictureScreen() {
        GLFunctions::setCurrent(&gl);
        CoreRenderApi::init();
        // The effect loaded, as when its file has arrived: settings are then sent once.
        const std::string dir = LUMORA_RESOURCES_DIR "/effects/";
        EffectPB effect;
        crReadMessageFromFile(dir + "Q7UI_Default.efxbin", effect);
        std::string pass = "Q7UI_Default.pasbin";
        const std::string passPath = dir + pass;
        CRPassFileMap passes{{crHashStringLowercase(pass), passPath}};
        CoreRenderApi::loadEffect(static_cast<uint32_t>(EffectManager::instance().effectKeyForEffectFile("Q7UI_Default.efxbin")), &effect,
                                  &passes);
        layer = Q7UISceneLayer::layerWithName("bench", 20);
        const Ref<TextureAtlasImage> whole = make<TextureAtlasImage>(String("tile"), makeRect(0, 0, 1, 1));
        Core::AutoreleaseScope scope;
        image = Core::create<Q7UIImage>("tile", 2.0f, uint64_t{1}, whole.get());
        Views::View* root = layer->glRootView()->handle();
        for (int i = 0; i < kPictures; ++i) {
            Views::View* view = Core::create<Views::View>(Views::Margin{i % 25 * 40, i / 25 * 30, 0, 0}, Views::Size{36, 26},
                                                          [] { return static_cast<Drawing::Layer*>(Drawing::ImageLayerFactory()); });
            auto* picture = static_cast<CoreRenderImageLayer*>(view->layer());
            picture->image = image;
            pictures.push_back(picture);
            root->addSubview(view);
        }
        frame();
    }
    void frame() {
        CRRenderList::instance().clear();
        layer->setupNextFrame(0);
        layer->draw(0);
    }
    RecordingGLFunctions gl;
};

void BM_UnchangedPictureFrame(benchmark::State& state) {
    PictureScreen screen;
    for (auto _ : state) screen.frame();
    GLFunctions::setCurrent(nullptr);
}
BENCHMARK(BM_UnchangedPictureFrame)->Apply(bench::withMin);

// The commands of the same frame written out: each draw object's uniforms, then the queue.
void BM_DirectPictureCommands(benchmark::State& state) {
    PictureScreen screen;
    const CRPropertyKey matrixKey = crPropertyKeyForName("ui_model_matrix"), levelKey = crPropertyKeyForName("level");
    std::vector<CRDrawPropertyProxy> proxies(kPictures);
    std::vector<uint32_t> objects;
    for (CoreRenderImageLayer* picture : screen.pictures) objects.push_back(picture->drawing().drawObject());
    Matrix4x4 matrix = Drawing::identityMatrix();
    const float color[4] = {1, 1, 1, 1};
    for (auto _ : state) {
        CRRenderList::instance().clear();
        CoreRenderApi::setCameraProperties(static_cast<uint32_t>(screen.layer->camera()->crCameraKey()),
                                           &screen.layer->camera()->cameraProperties());
        CoreRenderApi::addCameraToRenderList(static_cast<uint32_t>(screen.layer->camera()->crCameraKey()));
        for (int i = 0; i < kPictures; ++i) {
            matrix.data[12] = static_cast<float>(i % 25 * 40);
            matrix.data[13] = static_cast<float>(i / 25 * 30);
            CRDrawPropertyProxy& proxy = proxies[static_cast<size_t>(i)];
            proxy.setFloatArray(matrixKey, matrix.data, 16);
            proxy.setFloat(levelKey, 0);
            proxy.setFloatArray(CRKey::uniformColor, color, 4);
            proxy.setInt(CRKey::stencilState, 0);
            if (proxy.dirty) proxy.markClean();
            CoreRenderApi::addDrawObjectToRenderList(objects[static_cast<size_t>(i)]);
        }
    }
    GLFunctions::setCurrent(nullptr);
}
BENCHMARK(BM_DirectPictureCommands)->Apply(bench::withMin);

constexpr int kElements = 200;

Views::View* benchButton() { return Views::View::create(); }

// A screen of 200 elements: rows of labelled buttons in groups, as a shop page has them.
std::string twoHundredElements() {
    std::string xml = R"(<?xml version="1.0"?><GLLayout name="root" size="Fill, Fill">)";
    int made = 1;
    while (made + 4 <= kElements) {
        xml += R"(<GLView name="row" margin="0, 4, 0, 0" size="Fill, 40" align="Top|Left">)";
        for (int i = 0; i < 3; ++i)
            xml += R"(<GLButton name="item[)" + std::to_string(made + i) + R"(]" margin="8, 0, 0, 0" size="80, 40" level="-0.25" alpha="0.9"/>)";
        xml += "</GLView>";
        made += 4;
    }
    while (made++ < kElements) xml += R"(<GLView name="spacer" size="10, 10"/>)";
    return xml + "</GLLayout>";
}

void BM_InflateLayout(benchmark::State& state) {
    Drawing::LayerFactory = &plainLayer;
    Views::viewFactories = {{"GLView", &Views::View::create}, {"GLLayout", &Views::View::create}, {"GLButton", &benchButton}};
    const std::string xml = twoHundredElements();
    for (auto _ : state) {
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        document.Parse(xml.c_str(), xml.size());
        Core::AutoreleaseScope scope;
        benchmark::DoNotOptimize(Views::inflate(nullptr, document.FirstChildElement(), nullptr));
    }
    Drawing::LayerFactory = nullptr;
}
BENCHMARK(BM_InflateLayout)->Apply(bench::withMin);

void BM_ParseLayout(benchmark::State& state) {
    const std::string xml = twoHundredElements();
    for (auto _ : state) {
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        document.Parse(xml.c_str(), xml.size());
        benchmark::DoNotOptimize(document.FirstChildElement());
    }
}
BENCHMARK(BM_ParseLayout)->Apply(bench::withMin);

// ---- scrolling ----

// Content 100 past both end edges: each tick integrates both springs from the start.
void BM_ScrollPhysicsTick(benchmark::State& state) {
    Drawing::LayerFactory = &plainLayer;
    Ref<Widgets::ScrollView> scroll;
    {
        Core::AutoreleaseScope scope;
        scroll = Core::create<Widgets::ScrollView>(Views::Margin{}, Views::Size{200, 200});
    }
    Drawing::LayerFactory = nullptr;
    scroll->layer()->size = {200, 200};
    scroll->contentView->layer()->size = {400, 400};
    for (auto _ : state) {
        scroll->contentView->layer()->position = {-300, -300};
        scroll->springX.reset();
        scroll->springY.reset();
        scroll->physicsTick(nullptr);
    }
    benchmark::DoNotOptimize(scroll->contentView->layer()->position);
}
BENCHMARK(BM_ScrollPhysicsTick)->Apply(bench::withMin);

// The same spring written out as a plain loop: 200 classical Runge-Kutta steps of 0.01.
void BM_PlainRungeKutta(benchmark::State& state) {
    const float k = 1.0f, c = 4.0f, m = 6.0f, h = 0.01f, half = 0.005f;
    for (auto _ : state) {
        float x = 100, w = 0;
        for (int i = 0; i < 200; ++i) {
            const auto a = [&](float px, float pw) { return -(k / m) * px - (c / m) * pw; };
            const float a1 = a(x, w);
            const float x2 = x + w * half, w2 = w + a1 * half, a2 = a(x2, w2);
            const float x3 = x + w2 * half, w3 = w + a2 * half, a3 = a(x3, w3);
            const float x4 = x + w3 * h, w4 = w + a3 * h, a4 = a(x4, w4);
            x += (w + 2 * (w2 + w3) + w4) * (h / 6);
            w += (a1 + 2 * (a2 + a3) + a4) * (h / 6);
        }
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_PlainRungeKutta)->Apply(bench::withMin);

constexpr unsigned kRows = 10000;
constexpr int kRowHeight = 40;

struct BenchRowCount : Core::Action<unsigned, void*> {
    unsigned invoke(void*) override { return kRows; }
};
struct BenchRowHeight : Core::Action<int, unsigned> {
    int invoke(unsigned) override { return kRowHeight; }
};
struct BenchRowCell : Core::Action<Widgets::TableViewCell*, unsigned> {
    Widgets::TableView* table = nullptr;
    Widgets::TableViewCell* invoke(unsigned) override {
        Widgets::TableViewCell* cell = table->dequeueReusableCell("Row");
        if (!cell->view.get()) {
            Core::AutoreleaseScope scope;
            Views::View* view = Views::View::create();
            view->size = {-2, kRowHeight};
            cell->view = view;
        }
        return cell;
    }
};

// A table 400 high over 10,000 rows of 40, scrolled one row down and back around a row.
void scrollTableAround(benchmark::State& state, int firstRow) {
    Drawing::LayerFactory = &plainLayer;
    Ref<Widgets::TableView> table;
    {
        Core::AutoreleaseScope scope;
        table = Widgets::TableView::create();
        table->size = {320, 400};
        auto* adapter = Core::create<Widgets::TableViewAdapter>();
        auto* cells = Core::create<BenchRowCell>();
        cells->table = table.get();
        adapter->countAction = Core::create<BenchRowCount>();
        adapter->dimensionAction = Core::create<BenchRowHeight>();
        adapter->cellAction = cells;
        table->adapter = adapter;
        table->reloadData();
    }
    Drawing::LayerFactory = nullptr;
    Drawing::Layer* content = table->scrollView->contentView->layer();
    const int at = -firstRow * kRowHeight;
    int i = 0;
    for (auto _ : state) {
        content->position = {0, (++i & 1) ? at - kRowHeight - 1 : at};
        table->scrolled(nullptr);
        table->layoutSubviews();
    }
    benchmark::DoNotOptimize(table->firstVisibleRow());
}

void BM_TableRefreshNearStart(benchmark::State& state) { scrollTableAround(state, 1); }
BENCHMARK(BM_TableRefreshNearStart)->Apply(bench::withMin);

void BM_TableRefreshNearEnd(benchmark::State& state) { scrollTableAround(state, kRows - 20); }
BENCHMARK(BM_TableRefreshNearEnd)->Apply(bench::withMin);

}  // namespace

// Alternating colours, so every call changes the label.
void BM_GLButtonSetter(benchmark::State& state) {
    Ref<GLButton> button = GLView::create<GLButton>();
    const Ref<UIColor> colours[2] = {UIColor::colorWithRed(1, 0, 0, 1), UIColor::colorWithRed(0, 0, 1, 1)};
    int i = 0;
    for (auto _ : state) button->setTitleColor(colours[++i & 1].get(), 0);
}
BENCHMARK(BM_GLButtonSetter)->Apply(bench::withMin);

void BM_ButtonViewSetter(benchmark::State& state) {
    Ref<GLButton> button = GLView::create<GLButton>();
    const Ref<UIColor> colours[2] = {UIColor::colorWithRed(1, 0, 0, 1), UIColor::colorWithRed(0, 0, 1, 1)};
    const Drawing::Color converted[2] = {Drawing::Q7UIColor(colours[0].get()), Drawing::Q7UIColor(colours[1].get())};
    Widgets::ButtonView* view = button->button();
    int i = 0;
    for (auto _ : state) view->setTitleColor(converted[++i & 1], 0);
}
BENCHMARK(BM_ButtonViewSetter)->Apply(bench::withMin);

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("scope of 100,000 objects / new and delete: %.2fx (goal: within 1.5x)\n",
                    t.ratio("BM_ScopeOfObjects", "BM_PlainNewDelete"));
        std::printf("tick of 1,000 timers / std::function loop: %.2fx (goal: within 2x)\n", t.ratio("BM_TimerTick", "BM_FunctionLoop"));
        std::printf("layout of 1,000 stacked views / hand loop: %.2fx (goal: within 3x)\n", t.ratio("BM_StackLayout", "BM_HandStackLoop"));
        std::printf("frame of 500 unchanged picture layers / direct commands: %.2fx (goal: within 2x)\n",
                    t.ratio("BM_UnchangedPictureFrame", "BM_DirectPictureCommands"));
        std::printf("inflate of 200 elements / tinyxml2 parse: %.2fx (goal: within 4x)\n", t.ratio("BM_InflateLayout", "BM_ParseLayout"));
        std::printf("GLButton title colour setter / button view setter: %.2fx (goal: within 3x)\n",
                    t.ratio("BM_GLButtonSetter", "BM_ButtonViewSetter"));
        std::printf("scroll physics tick / 200 plain Runge-Kutta steps: %.2fx (goal: within 1.5x)\n",
                    t.ratio("BM_ScrollPhysicsTick", "BM_PlainRungeKutta"));
        std::printf("10,000-row table refresh near the end / near the start: %.2fx\n",
                    t.ratio("BM_TableRefreshNearEnd", "BM_TableRefreshNearStart"));
    });
}
