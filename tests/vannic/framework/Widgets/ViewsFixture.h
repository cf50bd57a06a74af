#pragma once
// Shared by the view tests: every view gets a counted layer, and views are made as the
// platform side makes them, inside a scope, so the caller's handle is their only owner.

#include "WidgetsFixture.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"

namespace widgets_test {

inline Drawing::Layer* makeProbeLayer() { return Core::create<ProbeLayer>(); }

class ViewsTest : public WidgetsTest {
protected:
    void SetUp() override {
        Drawing::LayerFactory = &makeProbeLayer;
        Views::setScalingFactor(1.0f);
    }
    void TearDown() override {
        Drawing::LayerFactory = nullptr;
        Views::setScalingFactor(1.0f);
        WidgetsTest::TearDown();
    }

    // A plain view whose layer has the given rectangle.
    static Ref<Views::View> newView(const std::string& name = "", Drawing::IntSize size = {}, Drawing::IntPoint at = {}) {
        Core::AutoreleaseScope scope;
        Ref<Views::View> view(Views::View::create());
        view->name = name;
        view->layer()->size = size;
        view->layer()->position = at;
        return view;
    }
    static std::vector<Views::View*> children(const Views::View& view) {
        std::vector<Views::View*> list;
        for (const auto& child : view.subviews()) list.push_back(child.get());
        return list;
    }
    static std::vector<Drawing::Layer*> sublayers(const Views::View& view) {
        std::vector<Drawing::Layer*> list;
        for (const auto& layer : view.layer()->sublayers()) list.push_back(layer.get());
        return list;
    }
};

}  // namespace widgets_test
