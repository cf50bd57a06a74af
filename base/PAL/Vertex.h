#pragma once
// Points stored in model objects: the reflection of a Vertex field and the object that boxes
// a point where a collection needs one. The arithmetic is in VertexMath.h.

#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/ClassInfo.h"

// A Vertex field reports its struct encoding; by key it reads and writes as a VertexObj.
template <>
struct FieldTraits<Vertex> {
    static constexpr uint32_t kind = FieldKind::None;
    static std::string encoding() { return "{Vertex=fff}"; }
    static Vertex fromValue(const Value& v, bool& accepted);
    static Value toValue(const Vertex& v);
};

// Wraps a point where a collection needs objects (animation key points, walking paths).
#define VERTEX_OBJ_FIELDS(F) F(Vertex, vertex, setVertex)

class VertexObj : public Object {
    DECLARE_MODEL(VertexObj, Object, VERTEX_OBJ_FIELDS)
    VertexObj() = default;
    explicit VertexObj(const Vertex& vertex) { vertex_ = vertex; }
    static Ref<VertexObj> vertexObjWithVertex(const Vertex& vertex) { return make<VertexObj>(vertex); }
};
