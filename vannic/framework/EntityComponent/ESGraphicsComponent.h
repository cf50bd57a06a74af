#pragma once
// Components that draw their entity: each owns one billboard primitive in a named scene
// layer, placed every frame at the entity's transform plus its own offset. Drawing fields
// mark the component dirty; the next frame rebuilds the primitive's draw set-up. A device
// rated below the component's minimum never builds, places or touches it.

#include "base/PAL/VertexMath.h"
#include "vannic/framework/EntityComponent/ESComponent.h"
#include "vannic/framework/EntityComponent/ESSystem.h"

class BillboardPrimitive;
class ESTransformComponent;

#define ES_GRAPHICS_COMPONENT_FIELDS(F)                                  \
    F(String, sceneLayerName, setSceneLayerName, custom)                 \
    F(float, x, setX, custom)                                            \
    F(float, y, setY, custom)                                            \
    F(float, z, setZ, custom)                                            \
    F(float, xScale, setXScale, custom)                                  \
    F(float, yScale, setYScale, custom)                                  \
    F(float, zScale, setZScale, custom)                                  \
    F(int32_t, layer, setLayer, custom)                                  \
    F(int32_t, priority, setPriority, custom)                            \
    F(float, r, setR, custom)                                            \
    F(float, g, setG, custom)                                            \
    F(float, b, setB, custom)                                            \
    F(float, a, setA, custom)                                            \
    F(bool, zTest, setZTest, custom)                                     \
    F(bool, zWrite, setZWrite, custom)                                   \
    F(int32_t, blendMode, setBlendMode, custom)                          \
    F(int32_t, minimumDevicePerformanceRating, setMinimumDevicePerformanceRating) \
    F(bool, isDirty, setIsDirty)

class ESGraphicsComponent : public ESComponent {
    DECLARE_MODEL(ESGraphicsComponent, ESComponent, ES_GRAPHICS_COMPONENT_FIELDS)
public:
    ESGraphicsComponent();
    ~ESGraphicsComponent() override;

    ESSystem& system() const override;

    BillboardPrimitive* billboard() const { return billboard_.get(); }
    // Each kind makes its own primitive when it has none.
    virtual void constructBillboard() {}
    virtual void updateProperties();
    Ref<ESTransformComponent> cachedTransform() const;
    // Position, rotation angles in degrees, scale of the entity.
    virtual void updateCoordinates(const Vertex& position, const Vertex& angle, const Vertex& scale);
    bool deviceSupported() const;
    // Forgets the kept device rating (tests and a changed rating table).
    static void resetDeviceRating();

    // The picture shows or hides as asked, also when the activation itself is refused.
    void setActive(bool active) override;

    Ref<ESTouchResponse> touchResponse(const ESTouch& touch) override;
    bool isTouchedAtScreen(int32_t x, int32_t y);
    bool internalTouchedAtScreen(int32_t x, int32_t y, float* outDistance);

protected:
    void setBillboard(Ref<BillboardPrimitive> billboard);

    Ref<BillboardPrimitive> billboard_;
};

#define ES_BILLBOARD_COMPONENT_FIELDS(F)                        \
    F(String, imagePath, setImagePath, custom)                  \
    F(float, width, setWidth, custom)                           \
    F(float, height, setHeight, custom)                         \
    F(float, rotation, setRotation, custom)                     \
    F(bool, usesPerPixelSelection, setUsesPerPixelSelection, custom)

class ESBillboardComponent : public ESGraphicsComponent {
    DECLARE_MODEL(ESBillboardComponent, ESGraphicsComponent, ES_BILLBOARD_COMPONENT_FIELDS)
public:
    ESBillboardComponent();
    void constructBillboard() override;
    void updateProperties() override;
};

class ESGraphicsSystem : public ESSystem {
    DECLARE_CLASS(ESGraphicsSystem, ESSystem)
    DECLARE_SINGLETON(ESGraphicsSystem)
public:
    ESGraphicsSystem() = default;
    ESSystem& classInstance() const override { return ESGraphicsSystem::instance(); }
    void updateWithTimeElapsed(double seconds) override;
    // The entity's transform handed to the component's placement.
    static void updateCoordinatesForComponent(ESGraphicsComponent& component);
    // A supported component rebuilt when dirty and placed; false for an unsupported one.
    static bool prepareComponent(ESGraphicsComponent& component);
};

#define ES_DESTRUCT_COMPONENT_FIELDS(F) F(Ref<ESInMsgDef>, destructMessage, setDestructMessage)

// Destroys its entity when its message arrives.
class ESDestructComponent : public ESComponent {
    DECLARE_MODEL(ESDestructComponent, ESComponent, ES_DESTRUCT_COMPONENT_FIELDS)
public:
    ESSystem& system() const override;
    void onMessage(ESMessage& message) override;
};

class ESDestructionSystem : public ESSystem {
    DECLARE_CLASS(ESDestructionSystem, ESSystem)
    DECLARE_SINGLETON(ESDestructionSystem)
public:
    ESDestructionSystem() = default;
    ESSystem& classInstance() const override { return ESDestructionSystem::instance(); }
    void updateWithTimeElapsed(double seconds) override {}
};
