// The game controller's hit test among scene models: of every primitive the line hits, the
// one drawn on top names the model; untappable models are never hit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneGeometry.h"

namespace {

// Hit at a fixed distance along any line but the all-zero one.
class PickedPrimitive : public Primitive {
public:
    PickedPrimitive(float distance, int32_t layer, float depth, int32_t priority) : distance_(distance) {
        setIsTappable(true);
        setLayer(layer);
        setCustomSorting(true);
        setCustomFarDistance(depth);
        setPriority(priority);
    }
    bool intersectsWithRay(const Line& line, Vertex* out) override {
        if (line.start.x == 0 && line.start.y == 0 && line.start.z == 0 && line.end.x == 0 && line.end.y == 0 && line.end.z == 0)
            return false;
        *out = vertexAdd(line.start, Vertex{distance_, 0, 0});
        return true;
    }

private:
    float distance_;
};

class PickedStar : public DriveStar {
public:
    int32_t billboardList(std::span<Primitive*> list) override {
        for (size_t i = 0; i < primitives.size(); ++i) list[i] = primitives[i].get();
        return static_cast<int32_t>(primitives.size());
    }
    std::vector<Ref<PickedPrimitive>> primitives;
};

class PickedModel : public DriveModel {
public:
    PickedModel(std::string name, bool tappable) : name(std::move(name)), tappable_(tappable) {}
    bool isTappable() const override { return tappable_; }
    Ref<DriveStar> driveStarInstanceForThisModel() override {
        Ref<PickedStar> star = make<PickedStar>();
        star->initWithModel(this);
        for (const Ref<PickedPrimitive>& p : primitives) {
            p->setOwner(star.get());
            star->primitives.push_back(p);
        }
        return star;
    }
    std::string name;
    std::vector<Ref<PickedPrimitive>> primitives;

private:
    bool tappable_;
};

class PickingTest : public ::testing::Test {
protected:
    void SetUp() override { DriveModel::setCanRenderItemsHook([] { return true; }); }
    void TearDown() override { DriveModel::setCanRenderItemsHook(nullptr); }
};

TEST_F(PickingTest, TheModelDrawnOnTopWinsAndUntappableOnesAreNeverHit) {
    struct Shape {
        const char* name;
        bool tappable;
        float distance;
        int32_t layer;
        float depth;
        int32_t priority;
    };
    struct Case {
        const char* what;
        int32_t cameraType;
        std::vector<Shape> models;
        const char* expected;  // nullptr: none
    };
    const std::vector<Case> cases = {
        {"isometric: the greater depth draws later, though farther", 2,
         {{"near", true, 4, 0, 10, 0}, {"far", true, 9, 0, 12, 0}}, "far"},
        {"isometric: the layer comes before the depth", 2,
         {{"high layer", true, 9, 5, 1, 0}, {"low layer", true, 4, 0, 12, 0}}, "high layer"},
        {"other cameras: layer, then priority, whatever the depth", 0,
         {{"deep", true, 4, 0, 50, 0}, {"priority", true, 9, 0, 1, 3}}, "priority"},
        {"an untappable model on top is passed over", 2,
         {{"under", true, 4, 0, 1, 0}, {"untappable", false, 2, 9, 99, 0}}, "under"},
        {"nothing tappable", 2, {{"untappable", false, 2, 0, 1, 0}}, nullptr},
    };
    for (const Case& c : cases) {
        Ref<Camera> camera = make<Camera>();
        camera->setEdgeRestrictionDisabled(true);
        camera->setCameraType(c.cameraType);
        camera->setZoom(200);
        camera->updateFrustum(0);
        camera->setupOpenGL();
        std::vector<Ref<PickedModel>> models;
        std::vector<DriveModel*> list;
        for (const Shape& s : c.models) {
            models.push_back(make<PickedModel>(s.name, s.tappable));
            models.back()->primitives.push_back(make<PickedPrimitive>(s.distance, s.layer, s.depth, s.priority));
            list.push_back(models.back().get());
        }
        Ref<DriveModel> hit = GameControllerBase::driveModelAtPoint(Point{100, 100}, camera.get(), list);
        auto* picked = dynamic_cast<PickedModel*>(hit.get());
        if (!c.expected) EXPECT_FALSE(hit) << c.what;
        else ASSERT_TRUE(picked) << c.what;
        if (picked && c.expected) EXPECT_EQ(picked->name, c.expected) << c.what;
        // Without a camera the line is empty and finds nothing.
        EXPECT_FALSE(GameControllerBase::driveModelAtPoint(Point{100, 100}, nullptr, list)) << c.what;
    }
}

}  // namespace
