#include "vannic/framework/EntityComponent/ESTransformComponent.h"

#include "vannic/framework/EntityComponent/ESEntity.h"

DEFINE_CLASS(ESTransformComponent)

#define ES_TRANSFORM_ACCESSORS(name, setter)                                    \
    float ESTransformComponent::name() const { return name##_; }                \
    void ESTransformComponent::setter(float value) {                            \
        if (value == name##_) return;                                           \
        name##_ = value;                                                        \
        matrixDirty_ = true;                                                    \
    }
ES_TRANSFORM_ACCESSORS(xPos, setXPos)
ES_TRANSFORM_ACCESSORS(yPos, setYPos)
ES_TRANSFORM_ACCESSORS(zPos, setZPos)
ES_TRANSFORM_ACCESSORS(xScale, setXScale)
ES_TRANSFORM_ACCESSORS(yScale, setYScale)
ES_TRANSFORM_ACCESSORS(zScale, setZScale)
ES_TRANSFORM_ACCESSORS(xRotation, setXRotation)
ES_TRANSFORM_ACCESSORS(yRotation, setYRotation)
ES_TRANSFORM_ACCESSORS(zRotation, setZRotation)
#undef ES_TRANSFORM_ACCESSORS

ESTransformComponent::ESTransformComponent() {
    xScale_ = yScale_ = zScale_ = 1;
    matrix_.setIdentity();
}

void ESTransformComponent::setPosition(const Vertex& position) {
    xPos_ = position.x;
    yPos_ = position.y;
    zPos_ = position.z;
    matrixDirty_ = true;
}

void ESTransformComponent::translate(float x, float y, float z) {
    setXPos(xPos_ + x);
    setYPos(yPos_ + y);
    setZPos(zPos_ + z);
}

void ESTransformComponent::rotate(float x, float y, float z) {
    setXRotation(xRotation_ + x);
    setYRotation(yRotation_ + y);
    setZRotation(zRotation_ + z);
}

void ESTransformComponent::scale(float x, float y, float z) {
    setXScale(xScale_ * x);
    setYScale(yScale_ * y);
    setZScale(zScale_ * z);
}

const Matrix4x4& ESTransformComponent::matrixValue() {
    if (matrixDirty_) {
        matrix_.setIdentity();
        matrix_.rotate(xRotation_, 1, 0, 0);
        matrix_.rotate(yRotation_, 0, 1, 0);
        matrix_.rotate(zRotation_, 0, 0, 1);
        matrix_.translate(xPos_, yPos_, zPos_);
        matrix_.scale(xScale_, yScale_, zScale_);
        matrixDirty_ = false;
    }
    return matrix_;
}

void ESTransformComponent::constructWithCopy(ESTransformComponent& other) {
    matrix_ = other.matrixValue();
    matrixDirty_ = false;
    xPos_ = other.xPos_, yPos_ = other.yPos_, zPos_ = other.zPos_;
    xScale_ = other.xScale_, yScale_ = other.yScale_, zScale_ = other.zScale_;
    xRotation_ = other.xRotation_, yRotation_ = other.yRotation_, zRotation_ = other.zRotation_;
}

void ESTransformComponent::propagateMatrix(ESTransformComponent& child) {
    xPos_ += child.xPos_, yPos_ += child.yPos_, zPos_ += child.zPos_;
    xRotation_ += child.xRotation_, yRotation_ += child.yRotation_, zRotation_ += child.zRotation_;
    xScale_ *= child.xScale_, yScale_ *= child.yScale_, zScale_ *= child.zScale_;
    matrix_.multiply(child.matrixValue());
}

Ref<ESTransformComponent> ESTransformComponent::parentTransform() {
    Ref<ESEntity> entity = parent();
    Ref<ESEntity> parentEntity = entity ? entity->parent() : nullptr;
    if (parentEntity.get() != cachedParentEntity_) {
        cachedParentTransform_ = WeakRef<ESTransformComponent>();
        cachedParentEntity_ = parentEntity.get();
    }
    if (!parentEntity) return {};
    Ref<ESTransformComponent> cached = cachedParentTransform_.lock();
    if (!cached) {
        cached = cast<ESTransformComponent>(parentEntity->firstComponentWithType(ESTransformComponent::staticClassInfo()));
        if (cached) cachedParentTransform_ = WeakRef<ESTransformComponent>(cached);
    }
    return cached;
}

Ref<ESTransformComponent> ESTransformComponent::hierarchicalValue() {
    // Each level asks its parent; a chain longer than this is a cycle built by hand.
    static thread_local int depth = 0;
    Ref<ESTransformComponent> above = depth < 256 ? parentTransform() : nullptr;
    if (above) {
        ++depth;
        Ref<ESTransformComponent> result = above->hierarchicalValue();
        --depth;
        result->propagateMatrix(*this);
        return result;
    }
    Ref<ESTransformComponent> copy = make<ESTransformComponent>();
    copy->constructWithCopy(*this);
    copy->setPrecalculated(true);
    return copy;
}
