#pragma once
// The render core's names for the game's one vector and matrix (base/PAL/VertexMath.h), and
// the placement record particle groups carry.

#include <memory>

#include "base/PAL/VertexMath.h"

using CRVertex = Vertex;
using CRMatrix4 = Matrix4x4;

// The owner keeps matrix in step with the other fields and sets dirty and inverseDirty when
// it changes. Angles in degrees.
struct CRTransform {
    CRTransform() { matrix.setIdentity(); }
    CRTransform(const CRTransform& other) { *this = other; }
    CRTransform& operator=(const CRTransform& other) {
        dirty = other.dirty;
        inverseDirty = other.inverseDirty;
        needCalculate = other.needCalculate;
        x = other.x, y = other.y, z = other.z;
        scaleX = other.scaleX, scaleY = other.scaleY, scaleZ = other.scaleZ;
        angleX = other.angleX, angleY = other.angleY, angleZ = other.angleZ;
        matrix = other.matrix;
        inverse = other.inverse ? std::make_unique<CRMatrix4>(*other.inverse) : nullptr;
        return *this;
    }

    bool dirty = true;
    bool inverseDirty = true;
    bool needCalculate = false;
    float x = 0, y = 0, z = 0;
    float scaleX = 1, scaleY = 1, scaleZ = 1;
    float angleX = 0, angleY = 0, angleZ = 0;
    CRMatrix4 matrix;
    // The cached inverse, made when first needed.
    std::unique_ptr<CRMatrix4> inverse;
};
