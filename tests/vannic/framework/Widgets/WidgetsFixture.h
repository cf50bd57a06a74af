#pragma once
// Shared by the widget tests: objects that count themselves, and a fixture that checks each
// test leaves no open scope, no timer and no live counted object behind.

#include <gtest/gtest.h>

#include "vannic/framework/Widgets/core/Timer.h"
#include "vannic/framework/Widgets/drawing/Layer.h"

namespace widgets_test {

inline int& liveProbes() {
    static int live = 0;
    return live;
}

struct Probe : Core::Object {
    explicit Probe(std::vector<int>* released = nullptr, int id = 0) : released(released), id(id) { ++liveProbes(); }
    ~Probe() override {
        --liveProbes();
        if (released) released->push_back(id);
    }
    std::vector<int>* released;
    int id;
};

struct ProbeLayer : Drawing::Layer {
    ProbeLayer() { ++liveProbes(); }
    ~ProbeLayer() override { --liveProbes(); }
};

class WidgetsTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(Core::AutoreleaseScope::openScopes(), 0u);
        EXPECT_EQ(Core::Timer::count(), 0u);
        EXPECT_EQ(liveProbes(), 0);
    }
};

}  // namespace widgets_test
