#pragma once
// An entity's position, rotation (degrees) and scale, and the local matrix made from them:
// Rx Ry Rz (S p + t), rebuilt lazily after a change. A child's transform is relative to
// its parent entity's; hierarchicalValue combines the chain up to the first ancestor
// without a transform.

#include "base/PAL/VertexMath.h"
#include "vannic/framework/EntityComponent/ESComponent.h"

#define ES_TRANSFORM_FIELDS(F)                       \
    F(bool, precalculated, setPrecalculated)         \
    F(float, xPos, setXPos, custom)                  \
    F(float, yPos, setYPos, custom)                  \
    F(float, zPos, setZPos, custom)                  \
    F(float, xScale, setXScale, custom)              \
    F(float, yScale, setYScale, custom)              \
    F(float, zScale, setZScale, custom)              \
    F(float, xRotation, setXRotation, custom)        \
    F(float, yRotation, setYRotation, custom)        \
    F(float, zRotation, setZRotation, custom)

class ESTransformComponent : public ESComponent {
    DECLARE_MODEL(ESTransformComponent, ESComponent, ES_TRANSFORM_FIELDS)
public:
    ESTransformComponent();

    // Always marks the matrix.
    void setPosition(const Vertex& position);
    void translate(float x, float y, float z);
    void rotate(float x, float y, float z);
    void scale(float x, float y, float z);

    // Valid until the next change.
    const Matrix4x4& matrixValue();
    Vertex nonPropagatablePosition() const { return {xPos_, yPos_, zPos_}; }
    Vertex nonPropagatableRotation() const { return {xRotation_, yRotation_, zRotation_}; }
    Vertex nonPropagatableScale() const { return {xScale_, yScale_, zScale_}; }

    // A new transform: this one combined with its ancestors' (a precalculated copy at a root).
    Ref<ESTransformComponent> hierarchicalValue();
    // Folds a child into this accumulated transform.
    void propagateMatrix(ESTransformComponent& child);
    void constructWithCopy(ESTransformComponent& other);

    bool matrixDirty() const { return matrixDirty_; }

private:
    Ref<ESTransformComponent> parentTransform();

    bool matrixDirty_ = true;
    Matrix4x4 matrix_;
    // Not owned; dropped when the entity's parent changes.
    WeakRef<ESTransformComponent> cachedParentTransform_;
    const ESEntity* cachedParentEntity_ = nullptr;
};
