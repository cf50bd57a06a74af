#pragma once
// One live particle of an emitter: made with values drawn from its scheme's sequences at the
// emitter's clock and from the emitter's random numbers, then moved, turned, sized, coloured
// and animated over its age until its life span is over. A flat sprite (facing the camera or
// turned in 3D) or a small model, optionally leaving a trail of points.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/CoreRender/CoreRender/CRCamera.h"
#include "base/CoreRender/CoreRender/CRQuad.h"
#include "base/CoreRender/CoreRender/CRSequence.h"

class CRModel3D;
class CRParticle2Emitter;
class CRParticle2Scheme;

// A rotation: x, y, z, w.
struct CRQuaternion {
    float x = 0, y = 0, z = 0, w = 1;

    void setIdentity() { x = y = z = 0, w = 1; }
    // The axis is not normalised first.
    void setAxisAngle(const CRVertex& axis, float degrees);
    // The turn that takes unit vector b onto unit vector a.
    void setRotationBetween(const CRVertex& a, const CRVertex& b);
    // this = this (x) other.
    void multiply(const CRQuaternion& other);
    CRMatrix4 toMatrix() const;
};

struct CRParticle2TrailPoint {
    CRVertex sideA, sideB, center, direction, normal;
    CRColorF color;
};

// A ring of trail points, oldest first.
struct CRParticle2Trail {
    // Points at most: a longer trail could not be drawn within an emitter's vertices.
    static constexpr int32_t kMaxPoints = 1024;

    explicit CRParticle2Trail(int32_t capacity) : capacity(capacity), points(static_cast<size_t>(capacity)) {}
    void add(const CRParticle2TrailPoint& point);
    void dropOldest();
    // The i-th point from the oldest.
    const CRParticle2TrailPoint& at(int32_t i) const {
        const int32_t index = first + i;
        return points[static_cast<size_t>(index >= capacity ? index - capacity : index)];
    }

    int32_t capacity;
    int32_t count = 0;
    int32_t first = 0;
    int32_t next = 0;
    std::vector<CRParticle2TrailPoint> points;
};

class CRParticle2 {
public:
    // Made at the emitter's clock time, drawing its random numbers from the emitter.
    CRParticle2(CRParticle2Emitter& emitter, float spawnTime, bool flipZ, const CRCamera::ViewBasis& basis);
    ~CRParticle2();
    CRParticle2(const CRParticle2&) = delete;
    CRParticle2& operator=(const CRParticle2&) = delete;

    void update(float dt, float sizeScale, const CRCamera::ViewBasis& basis);
    // A particle without a life span is dead at once.
    bool isAlive() const { return lifeSpan > 0 && age <= lifeSpan; }

    const CRParticle2Scheme* scheme;
    CRVertex position;
    CRColorF color;
    Quad quad;
    CRVertex size;
    float angle = 0;
    std::unique_ptr<CRParticle2Trail> trail;
    CRParticle2TrailPoint headPoint, tailPoint;
    float trailFraction = 0;
    float trailFade = 0;
    std::unique_ptr<CRModel3D> model;
    CRVertex emitterPosition;
    float emitterRotation = 0;
    CRVertex startOffset, startDirection, velocity, gravity;
    float magnetism = 0;
    float angleVelocity = 0;
    CRVertex normal, rotationVelocity;
    float age = 0, normalizedAge = 0, lifeSpan = 0;
    bool hasPath = false;
    bool rotationFollowsPath = false;
    CRQuaternion pathRotation;
    std::optional<CRVertex> lastPathDirection;
    CRVertex lastPathOffset;
    bool skipPathDirection = true;
    float pathTimeBase = 0;
    bool horizontalFlip = false;
    bool uses3D = false;
    bool useFrameAnimation = false, drawTrail = false, drawParticle = false;
    float segmentInterval = 0;
    int32_t maxSegments = 0;
    float lastSegmentTime = 0;
    CRParticle2Emitter* emitter;
    bool followEmitter = false;
    CRVertex generatorNormal;
    CRQuaternion orientation;
    CRMatrix4 orientationMatrix;
    int32_t generatorFace = 0;

private:
    void orientFromNormal();
    void buildSprite(const CRCamera::ViewBasis& basis);
    void buildTrailPoints();
    CRQuadUV frameRect() const;
    void placeModel();
};

// A colour component as a byte: truncated toward zero, keeping the low 8 bits.
inline uint8_t crColorByte(float value) {
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(value));
}
