#pragma once
// The motion library's JSON records of a composition's containers and elements, and a drive
// star that shows one motion billboard with a fixed test animation.

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/SelfRefreshDriveStar.h"

#define MOTION_CONTAINER_FIELDS(F)                  \
    F(int32_t, containerType, setContainerType)     \
    F(Ref<Array>, layers, setLayers)                \
    F(float, width, setWidth)                       \
    F(float, height, setHeight)                     \
    F(int32_t, numFrames, setNumFrames)             \
    F(float, frameRate, setFrameRate)               \
    F(int32_t, numEffectLayers, setNumEffectLayers)

class MotionContainer : public ModelObject {
    DECLARE_MODEL(MotionContainer, ModelObject, MOTION_CONTAINER_FIELDS)
public:
    MotionContainer();
};

#define MOTION_SYMBOL_ITEM_FIELDS(F) F(Ref<Dictionary>, images, setImages)

class MotionSymbolItem : public MotionContainer {
    DECLARE_MODEL(MotionSymbolItem, MotionContainer, MOTION_SYMBOL_ITEM_FIELDS)
public:
    MotionSymbolItem();
};

#define MOTION_ELEMENT_FIELDS(F) F(int32_t, motionElemType, setMotionElemType)

class MotionElement : public ModelObject {
    DECLARE_MODEL(MotionElement, ModelObject, MOTION_ELEMENT_FIELDS)
};

class MotionDriveStar : public SelfRefreshDriveStar {
    DECLARE_CLASS(MotionDriveStar, SelfRefreshDriveStar)
public:
    MotionDriveStar() = default;
    ~MotionDriveStar() override;
    void initWithModel(DriveModel* model) override;
    // Made on first use: visible, layer 100, priority 50, 2 x 2.
    MotionBillboardPrimitive* motionBillboard();

private:
    Ref<MotionBillboardPrimitive> motionBillboard_;
};

// The records, the billboard and the system's classes, and both motion schemas.
void registerMotionClasses();
