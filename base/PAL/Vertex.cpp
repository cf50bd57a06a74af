#include "base/PAL/Vertex.h"

Vertex FieldTraits<Vertex>::fromValue(const Value& v, bool& accepted) {
    const VertexObj* boxed = v.ptr<VertexObj>();
    accepted = boxed || v.isNilOrNull();
    return boxed ? boxed->vertex() : Vertex{};
}

Value FieldTraits<Vertex>::toValue(const Vertex& v) { return Value(VertexObj::vertexObjWithVertex(v)); }

DEFINE_CLASS(VertexObj)
