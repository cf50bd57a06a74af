// Mesh and flat billboards on the recording table: what a frame sends, the frames of their
// mesh, the model matrix and the flat billboard's centring and view test; then the board
// objects' billboard and the factory that picks between them.
#include <gtest/gtest.h>

#include <cmath>

#include "base/CoreRender/CoreRender/CRMesh.h"
#include "base/CoreRender/CoreRender/CRMotionMesh.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIView.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/BillboardFactory.h"
#include "tests/test_support/ClassStandIn.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/FarmBillboardPrimitive.h"
#include "vannic/framework/Scene/GraphicsUtils.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/TextureManager.h"

// The walking avatars' drive stars ("AvatarDriveStarBase") live above the scene, which
// knows them by name only: this stands in for them.
class MeshTestAvatarStar : public DriveStar {
    DECLARE_CLASS(MeshTestAvatarStar, DriveStar)
};
DEFINE_CLASS(MeshTestAvatarStar)

namespace {

template <typename Entry>
auto valueOf(const Primitive& primitive, CRPropertyKey key) {
    const auto* entry = dynamic_cast<const Entry*>(primitive.drawProperty().entry(key));
    EXPECT_NE(entry, nullptr) << key;
    return entry ? entry->value : decltype(entry->value){};
}

Ref<Model3D> triangleModel() {
    Ref<Model3D> model = make<Model3D>();
    const CRInterleavedVertex corners[3] = {{0, 0, 0, 0, 0, 255, 255, 255, 255},
                                            {1, 0, 0, 1, 0, 255, 255, 255, 255},
                                            {0, 1, 0, 0, 1, 255, 255, 255, 255}};
    model->addTriangleWithVertices(corners);
    return model;
}

class MeshBillboardTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        installed_ = std::make_unique<SceneInstalled>();
        VannicCameraBase* camera = installed_->scene->mainLayer()->camera();
        camera->setEdgeRestrictionDisabled(true);
        camera->setUseOrientation(false);
        camera->setZoom(100);
        camera->setAnimateToZoom(100);
        texKey_ = TextureManager::texKeyForTexFile("mesh.q7i");
        TextureManager::setCrTexKeyForTexKey(texKey_, 7);
    }
    void TearDown() override {
        TextureManager::setCrTexKeyForTexKey(texKey_, 0);
        installed_.reset();
        EffectRequestTest::TearDown();
    }
    int frame(const BillboardPrimitive& billboard) {
        CoreRenderApi::clearRenderList();
        installed_->scene->setupNextFrame(0);
        installed_->scene->drawFrame(0);
        return timesQueued(billboard.drawObjectKey());
    }

    std::unique_ptr<SceneInstalled> installed_;
    uint64_t texKey_ = 0;
};

TEST_F(MeshBillboardTest, FrameBlendAndTextureTransformAreSentWithTheDraw) {
    Ref<Billboard3DPrimitive> billboard = make<Billboard3DPrimitive>();
    billboard->setTextureFile("mesh.q7i");
    billboard->addModel(triangleModel().get());
    billboard->setFrame(2.5f);
    loadCoreEffects();
    EXPECT_EQ(frame(*billboard), 1);
    EXPECT_EQ(valueOf<CRDrawPropertyProxyIntEntry>(*billboard, CRKey::frameA), 2);
    EXPECT_EQ(valueOf<CRDrawPropertyProxyIntEntry>(*billboard, CRKey::frameB), 3);
    EXPECT_EQ(valueOf<CRDrawPropertyProxyFloatEntry>(*billboard, CRKey::lerp), 0.5f);
    EXPECT_TRUE(valueOf<CRDrawPropertyProxyBoolEntry>(*billboard, CRKey::interpolatePositions));
    EXPECT_EQ(valueOf<CRDrawPropertyProxyIntEntry>(*billboard, CRKey::primaryTexture), 7);
    EXPECT_FALSE(billboard->drawProperty().dirty);  // handed over

    // Unchanged: queued again, nothing left to send.
    EXPECT_EQ(frame(*billboard), 1);
    EXPECT_FALSE(billboard->drawProperty().dirty);

    billboard->setFrame(3);
    billboard->setTextureTranslateX(0.6f);
    EXPECT_EQ(billboard->textureTranslateX(), 0.6f);
    billboard->setTextureTranslateX(1.2f);
    EXPECT_EQ(billboard->textureTranslateX(), 1.2f);
    billboard->setTextureTranslateX(1.5f);
    EXPECT_EQ(billboard->textureTranslateX(), 0.5f);
    EXPECT_FALSE(billboard->textureCoordsUnchanged());
    EXPECT_EQ(frame(*billboard), 1);
    EXPECT_EQ(valueOf<CRDrawPropertyProxyIntEntry>(*billboard, CRKey::frameA), 3);
    EXPECT_FALSE(valueOf<CRDrawPropertyProxyBoolEntry>(*billboard, CRKey::interpolatePositions));
    EXPECT_EQ(valueOf<CRDrawPropertyProxyFloatEntry>(*billboard, CRKey::translateU), 0.5f);

    billboard->setAlphaMultiplier(0);
    EXPECT_EQ(frame(*billboard), 0);
    billboard->setAlphaMultiplier(1);
    billboard->setHidden(true);
    EXPECT_EQ(frame(*billboard), 0);
    billboard->setHidden(false);
    TextureManager::setCrTexKeyForTexKey(texKey_, 0);
    EXPECT_EQ(frame(*billboard), 0);
}

TEST_F(MeshBillboardTest, ModelMatrixTranslatesTurnsAndScales) {
    Ref<Billboard3DPrimitive> billboard = make<Billboard3DPrimitive>();
    billboard->setTextureFile("mesh.q7i");
    billboard->setOffset({1, 2, 3});
    billboard->setAngle({0, 90, 0});
    billboard->setScale({2, 2, 2});
    billboard->draw();
    Vertex p{1, 0, 0};
    billboard->transformMatrix().transformPoint(p);
    // x scaled to 2, turned +90 degrees about y onto -z, then moved to the centre.
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 1, 1e-5);
}

TEST_F(MeshBillboardTest, MeshFramesGrowWithModelsAndRestartWithSetModel) {
    Ref<Billboard3DPrimitive> billboard = make<Billboard3DPrimitive>();
    const int32_t firstMesh = billboard->meshKey();
    EXPECT_NE(firstMesh, 0);
    billboard->addModel(triangleModel().get());
    billboard->addModel(triangleModel().get());
    billboard->addModel(nullptr);
    EXPECT_EQ(billboard->meshFrames(), 2u);
    billboard->addQuad(Quad{});
    EXPECT_EQ(billboard->meshFrames(), 2u);

    Ref<LineBillboard> copy = make<LineBillboard>();
    copy->copyModelsFromBillboard(billboard.get());
    EXPECT_EQ(copy->meshFrames(), 2u);

    billboard->setModel(triangleModel().get());
    EXPECT_EQ(billboard->meshFrames(), 1u);
    EXPECT_NE(billboard->meshKey(), firstMesh);
    EXPECT_TRUE(billboard->drawProperty().meshEffectDirty);
}

TEST_F(MeshBillboardTest, AnAddedQuadKeepsItsAlpha) {
    const struct {
        float alpha;
        uint8_t byte;
    } cases[] = {{1, 255}, {0.5f, 127}, {0, 0}, {-2, 0}, {7, 255}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        Ref<Billboard3DPrimitive> billboard = make<Billboard3DPrimitive>();
        billboard->addModel(make<Model3D>().get());  // an empty frame 0 for the quad
        Quad quad;
        quad.alpha = c.alpha;
        billboard->addQuad(quad);
        const auto* mesh = static_cast<CRMotionMesh*>(CRMeshManager::instance().lookup(static_cast<uint32_t>(billboard->meshKey())));
        ASSERT_TRUE(mesh);
        ASSERT_EQ(mesh->frames().size(), 1u) << c.alpha;
        const CRVertexBuffer& frame = *mesh->frames()[0]->vertexBuffer;
        ASSERT_EQ(frame.vertexCount, 6u);
        for (uint32_t v = 0; v < 6; ++v) {
            EXPECT_EQ(frame.colors()[4 * v + 3], c.byte) << c.alpha << " vertex " << v;
            EXPECT_EQ(frame.colors()[4 * v], 255);
        }
    }
}

TEST_F(MeshBillboardTest, FlatBillboardCentresOnItsSizeAndDrawsOnlyInView) {
    Ref<Billboard2DPrimitive> flat = make<Billboard2DPrimitive>();
    flat->setTextureFile("mesh.q7i");
    flat->setIsCenterOffseted(true);
    const int32_t mesh = flat->meshKey();
    flat->setWidth(2);
    flat->setHeight(4);
    EXPECT_NE(flat->meshKey(), mesh);
    EXPECT_EQ(flat->meshFrames(), 1u);
    EXPECT_EQ(xyz(flat->offset()), (std::array<float, 3>{-1, 0, -2}));
    EXPECT_EQ(flat->drawProperty().renderGroup, 2);
    EXPECT_EQ(frame(*flat), 1);
    flat->setPosition({5000, 0, 5000});
    EXPECT_EQ(frame(*flat), 0);
}

// Picking reads the vertices the mesh filled into the billboard's draw object once drawn.
TEST_F(MeshBillboardTest, MeshBillboardsArePickedOnTheirMeshOnceDrawn) {
    loadCoreEffects();
    Ref<Billboard3DPrimitive> model = make<Billboard3DPrimitive>();
    model->setTextureFile("mesh.q7i");
    model->setModel(triangleModel().get());
    // The test's picture has no pixels to test against.
    model->setUsesPerPixelSelection(false);
    for (int i = 0; i < 2; ++i) {
        frame(*model);
        CoreRenderApi::render();
    }
    struct Probe {
        float x, y;
        bool hit;
    };
    // A line across the triangle's plane at the point: inside the triangle, then beside it.
    for (const Probe& probe : {Probe{0.2f, 0.2f, true}, Probe{0.8f, 0.8f, false}}) {
        Vertex at{};
        EXPECT_EQ(model->intersectsWithRay(Line{{probe.x, probe.y, 5}, {probe.x, probe.y, -5}}, &at), probe.hit)
            << probe.x << ", " << probe.y;
        if (probe.hit) EXPECT_NEAR(at.z, 0, 1e-5);
    }
}

TEST_F(MeshBillboardTest, ViewSnapshotBecomesATexturedQuadOfTheAskedSize) {
    Ref<UIView> view = make<UIView>(makeRect(0, 0, 6, 3));
    view->setBackgroundColor(UIColor::colorWithRed(1, 0, 0, 1));
    Ref<DriveStar> owner = make<DriveStar>();
    Ref<Billboard3DPrimitive> billboard =
        GraphicsUtils::createBillboard3DPrimitiveWithView(view.get(), "snapshotTest.q7i", 2, 1, owner.get());
    ASSERT_TRUE(billboard);
    EXPECT_EQ(billboard->owner(), owner.get());
    EXPECT_EQ(billboard->texKey(), TextureManager::texKeyForTexFile("snapshotTest.q7i"));
    const uint32_t texture = TextureManager::crTexKeyForTexKey(billboard->texKey());
    ASSERT_NE(texture, 0u);
    unsigned w = 0, h = 0;
    CoreRenderApi::getTextureDimensions(texture, &w, &h);
    EXPECT_EQ(w, 8u);  // the next powers of two
    EXPECT_EQ(h, 4u);
    EXPECT_EQ(billboard->meshFrames(), 1u);
    EXPECT_TRUE(billboard->facingCamera());
    EXPECT_EQ(billboard->width(), 2);
    EXPECT_EQ(billboard->height(), 1);
    EXPECT_FALSE(GraphicsUtils::createBillboard3DPrimitiveWithView(nullptr, "snapshotTest.q7i", 2, 1, owner.get()));
    CoreRenderApi::removeTexture(texture);
    TextureManager::setCrTexKeyForTexKey(billboard->texKey(), 0);
}

class FarmBillboardTest : public MeshBillboardTest {
protected:
    void TearDown() override {
        FarmBillboardPrimitive::setCellItemLookup(nullptr);
        ConfigManager::instance().setC_CAMERA_VIEW(0);
        MeshBillboardTest::TearDown();
    }
};

TEST_F(FarmBillboardTest, FactoryPicksByCameraView) {
    Ref<DriveStar> owner = make<DriveStar>();
    ConfigManager::instance().setC_CAMERA_VIEW(1);
    EXPECT_TRUE(BillboardFactory::newBillboardWithOwner(owner.get())->isKindOfClass(Billboard2DPrimitive::staticClassInfo()));
    for (int view : {2, 0}) {
        ConfigManager::instance().setC_CAMERA_VIEW(view);
        Ref<BillboardPrimitive> billboard = BillboardFactory::newBillboardWithOwner(owner.get());
        EXPECT_TRUE(billboard->isKindOfClass(FarmBillboardPrimitive::staticClassInfo())) << view;
        EXPECT_EQ(billboard->owner(), owner.get());
    }
}

TEST_F(FarmBillboardTest, OffsetsAreMeasuredFromAboveTheCellAndFootprintsComeFromTheItem) {
    Ref<FarmBillboardPrimitive> billboard = make<FarmBillboardPrimitive>();
    billboard->setOffset({0, 1, 0});
    EXPECT_EQ(xyz(billboard->originalOffset()), (std::array<float, 3>{0, 1, 0}));
    EXPECT_EQ(xyz(billboard->offset()), (std::array<float, 3>{0.65f, 1.5f, 0.65f}));
    EXPECT_EQ(billboard->drawProperty().renderGroup, 2);

    Ref<DriveModel> cell = make<DriveModel>();
    Ref<Object> item = make<Object>();
    FarmBillboardPrimitive::setCellItemLookup([&](DriveModel* model, Ref<Object>* out, Size* footprint) {
        if (model != cell.get()) return false;
        *out = item;
        *footprint = {240, 360};
        return true;
    });
    Ref<DriveStar> cellStar = make<DriveStar>();
    cellStar->initWithModel(cell.get());
    Ref<FarmBillboardPrimitive> onCell = make<FarmBillboardPrimitive>(cellStar.get());
    EXPECT_TRUE(onCell->modelIsCell());
    EXPECT_EQ(onCell->cachedItem(), item.get());
    EXPECT_EQ(onCell->baseRect().size, (Size{2, 3}));

    Ref<MeshTestAvatarStar> avatar = cast<MeshTestAvatarStar>(classStandIn<MeshTestAvatarStar>("AvatarDriveStarBase").createInstance());
    Ref<FarmBillboardPrimitive> onAvatar = make<FarmBillboardPrimitive>(avatar.get());
    EXPECT_TRUE(onAvatar->modelIsAvatar());
    EXPECT_FALSE(onAvatar->modelIsCell());
    EXPECT_EQ(onAvatar->baseRect().size, (Size{1.5, 1.5}));
}

}  // namespace
