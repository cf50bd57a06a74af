#include "base/PAL/VertexModel.h"

DEFINE_CLASS(VertexModel)

namespace {

template <float (VertexModel::*Get)() const, void (VertexModel::*Set)(float)>
void declareCoordinate(ClassInfoBuilder<VertexModel>& b, const char* name, const char* setter) {
    b.field<float>(
        name, setter, [](const Object& o) { return Value((static_cast<const VertexModel&>(o).*Get)()); },
        [](Object& o, const Value& v) {
            bool accepted = false;
            const float f = FieldTraits<float>::fromValue(v, accepted);
            (static_cast<VertexModel&>(o).*Set)(accepted ? f : 0.0f);
        });
}

}  // namespace

void VertexModel::declareFields(ClassInfoBuilder<VertexModel>& b) {
    declareCoordinate<&VertexModel::x, &VertexModel::setX>(b, "x", "setX:");
    declareCoordinate<&VertexModel::y, &VertexModel::setY>(b, "y", "setY:");
    declareCoordinate<&VertexModel::z, &VertexModel::setZ>(b, "z", "setZ:");
    b.field<bool>(
        "isDirty", "setIsDirty:", [](const Object& o) { return Value(static_cast<const VertexModel&>(o).isDirty()); },
        [](Object& o, const Value& v) {
            bool accepted = false;
            const bool dirty = FieldTraits<bool>::fromValue(v, accepted);
            static_cast<VertexModel&>(o).setIsDirty(accepted && dirty);
        });
}

void VertexModel::setX(float value) {
    x_ = value;
    isDirty_ = true;
}

void VertexModel::setY(float value) {
    y_ = value;
    isDirty_ = true;
}

void VertexModel::setZ(float value) {
    z_ = value;
    isDirty_ = true;
}

const Vertex& VertexModel::vertex() {
    if (isDirty_) {
        isDirty_ = false;
        vertex_ = Vertex{x(), y(), z()};
    }
    return vertex_;
}
