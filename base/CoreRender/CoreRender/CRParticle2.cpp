#include "base/CoreRender/CoreRender/CRParticle2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/CoreRender/CoreRender/CRModel3D.h"
#include "base/CoreRender/CoreRender/CRParticle2Emitter.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"

namespace {

CRVertex add(const CRVertex& a, const CRVertex& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
CRVertex sub(const CRVertex& a, const CRVertex& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
CRVertex mul(const CRVertex& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
// Inline here: the trail points of thousands of particles are built every frame.
inline CRVertex cross(const CRVertex& a, const CRVertex& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float dot(const CRVertex& a, const CRVertex& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Unit length; a zero vector stays zero.
inline CRVertex normalized(const CRVertex& v) {
    const float squared = dot(v, v);
    if (!(squared > 0)) return v;
    const float inverse = 1 / std::sqrt(squared);
    return {v.x * inverse, v.y * inverse, v.z * inverse};
}
CRVertex turned(const CRMatrix4& m, CRVertex v) {
    m.transformVector(v);
    return v;
}
float& component(CRVertex& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float component(const CRVertex& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

CRColorF lerpColor(const CRColorF& a, const CRColorF& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void CRQuaternion::setAxisAngle(const CRVertex& axis, float degrees) {
    const float h = static_cast<float>(degrees * 0.0055555557f * std::numbers::pi) * 0.5f;
    const float s = std::sin(h);
    x = axis.x * s, y = axis.y * s, z = axis.z * s, w = std::cos(h);
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length != 0) x /= length, y /= length, z /= length, w /= length;
}

void CRQuaternion::setRotationBetween(const CRVertex& a, const CRVertex& b) {
    const float d = a.dot(b);
    if (d > 0.9999f) {
        setIdentity();
        return;
    }
    if (d >= -0.9999f) {
        const CRVertex c = a.cross(b);
        const float s = std::sqrt((1 + d) * 2);
        x = c.x / s, y = c.y / s, z = c.z / s, w = s / 2;
        const float length = std::sqrt(x * x + y * y + z * z + w * w);
        if (length != 0) x /= length, y /= length, z /= length, w /= length;
        return;
    }
    CRVertex axis = CRVertex{1, 0, 0}.cross(a);
    if (axis.length() < 0.0001f) axis = CRVertex{0, 1, 0}.cross(a);
    axis.normalize();
    x = axis.x, y = axis.y, z = axis.z, w = -4.371139e-8f;
    const float length = std::sqrt(axis.dot(axis) + 1.9106855e-15f);
    x /= length, y /= length, z /= length, w /= length;
}

void CRQuaternion::multiply(const CRQuaternion& o) {
    const CRQuaternion t = *this;
    x = t.w * o.x + t.x * o.w + t.y * o.z - t.z * o.y;
    y = t.w * o.y - t.x * o.z + t.y * o.w + t.z * o.x;
    z = t.w * o.z + t.x * o.y - t.y * o.x + t.z * o.w;
    w = t.w * o.w - t.x * o.x - t.y * o.y - t.z * o.z;
}

CRMatrix4 CRQuaternion::toMatrix() const {
    CRMatrix4 m;
    m.setZero();
    m.data[0] = 1 - 2 * (y * y + z * z);
    m.data[1] = 2 * x * y - 2 * w * z;
    m.data[2] = 2 * x * z + 2 * y * w;
    m.data[4] = 2 * x * y + 2 * w * z;
    m.data[5] = 1 - 2 * (x * x + z * z);
    m.data[6] = 2 * y * z - 2 * x * w;
    m.data[8] = 2 * x * z - 2 * y * w;
    m.data[9] = 2 * y * z + 2 * x * w;
    m.data[10] = 1 - 2 * (x * x + y * y);
    m.data[15] = 1;
    return m;
}

void CRParticle2Trail::add(const CRParticle2TrailPoint& point) {
    if (capacity <= 0 || count >= capacity) return;
    points[static_cast<size_t>(next)] = point;
    next = (next + 1) % capacity;
    ++count;
}

void CRParticle2Trail::dropOldest() {
    if (count == 0) return;
    --count;
    first = (first + 1) % capacity;
}

CRParticle2::CRParticle2(CRParticle2Emitter& e, float t, bool flipZ, const CRCamera::ViewBasis& basis)
    : scheme(&e.scheme()), emitter(&e) {
    const CRParticle2Scheme& s = *scheme;
    CRParticleRandom& random = e.random();
    const auto r = [&random] { return static_cast<float>(random.nextFraction()); };
    orientationMatrix.setIdentity();
    emitterPosition = e.position;
    emitterRotation = e.rotation;
    useFrameAnimation = s.useFrameAnimation;
    horizontalFlip = e.horizontalFlip;
    rotationFollowsPath = s.rotationFollowsPath;

    const CRVertex g = s.gravitySequence.valueAtTime(t);
    gravity = {horizontalFlip ? g.z : g.x, g.y, (flipZ ? -1.0f : 1.0f) * (horizontalFlip ? g.x : g.z)};
    magnetism = s.magnetismSeqeunce.valueAtTime(t);

    bool onGenerator = false;
    if (s.generatorModels.empty()) {
        startOffset = s.startPositionSequence.valueAtTime(t);
    } else {
        const size_t last = s.generatorModels.size() - 1;
        size_t lo = 0, hi = 0;
        float blend = 0;
        if (s.animatedGenerator) s.generatorModelIndexSequence.getBoundsAndLerpAtTime(t, lo, hi, blend);
        const CRModel3D& a = *s.generatorModels[std::min(lo, last)];
        const CRModel3D& b = *s.generatorModels[std::min(hi, last)];
        const uint32_t n = random.nextInt();
        const int32_t faces = a.count() / 3;
        generatorFace = faces ? static_cast<int32_t>(n % static_cast<uint32_t>(faces)) : static_cast<int32_t>(n);
        if (faces == 0) {
            // A generator without a whole triangle emits from the start positions.
            startOffset = s.startPositionSequence.valueAtTime(t);
        } else {
            onGenerator = true;
            const bool blended = s.animatedGenerator && generatorFace < b.count() / 3;
            CRVertex p[3];
            for (int k = 0; k < 3; ++k) {
                const CRInterleavedVertex& va = a.vertices()[3 * generatorFace + k];
                p[k] = {va.x, va.y, va.z};
                if (blended) {
                    const CRInterleavedVertex& vb = b.vertices()[3 * generatorFace + k];
                    p[k] = add(p[k], mul(sub({vb.x, vb.y, vb.z}, p[k]), blend));
                }
            }
            const auto faceNormal = [&](const CRModel3D& model) {
                return static_cast<size_t>(generatorFace) < model.faceNormals().size()
                           ? model.faceNormals()[static_cast<size_t>(generatorFace)]
                           : CRVertex{};
            };
            generatorNormal = faceNormal(a);
            if (blended) generatorNormal = add(generatorNormal, mul(sub(faceNormal(b), generatorNormal), blend));
            const float m = r();
            const float q = r() * (1 - m);
            startOffset = add(add(mul(p[0], m), mul(p[1], q)), mul(p[2], 1 - m - q));
            const CRVertex size = s.generatorSizeSequence.valueAtTime(t);
            startOffset = {startOffset.x * size.x, startOffset.y * size.y, startOffset.z * size.z};
            const CRVertex angles = s.generatorNormalSequence.valueAtTime(t);
            CRMatrix4 turn;
            turn.setIdentity();
            turn.rotate(angles.x, 1, 0, 0);
            turn.rotate(angles.y, 0, 1, 0);
            turn.rotate(angles.z, 0, 0, 1);
            turn.transformVector(startOffset);
            turn.transformVector(generatorNormal);
            startOffset = add(startOffset, s.generatorTranslationSequence.valueAtTime(t));
        }
    }

    startDirection = s.startVelocitySeqence.valueAtTime(t);
    if (onGenerator && s.generatorNormalInfluence > 0) {
        const float length = startDirection.length();
        startDirection.normalize();
        const float influence = s.generatorNormalInfluence;
        startDirection = normalized(add(mul(generatorNormal, influence), mul(startDirection, 1 - influence)));
        startDirection = mul(startDirection, length);
    }
    if (emitterRotation != 0) {
        CRQuaternion turn;
        turn.setAxisAngle(basis.axes[2], emitterRotation);
        turn.toMatrix().transformVector(startDirection);
    }
    if (flipZ) startOffset.z = -startOffset.z, startDirection.z = -startDirection.z;
    if (horizontalFlip) std::swap(startOffset.x, startOffset.z), std::swap(startDirection.x, startDirection.z);

    if (s.nonCameraFacing) {
        uses3D = true;
        normal = s.useGeneratorNormal ? generatorNormal : s.startNormalSequence.valueAtTime(t);
    } else if (s.useGeneratorNormal) {
        uses3D = true;
        normal = generatorNormal;
    } else if (s.particleModel) {
        uses3D = true;
        normal = s.startNormalSequence.valueAtTime(t);
    } else {
        angle = (emitterRotation + s.angleSequence.valueAtTime(t)) +
                (r() - 0.5f) * s.angleVarianceSequence.valueAtTime(t);
        angleVelocity = s.angleVelocitySequence.valueAtTime(t) +
                        (r() - 0.5f) * s.angleVelocityVarianceSequence.valueAtTime(t);
        if (horizontalFlip) angle = -angle, angleVelocity = -angleVelocity;
    }
    if (uses3D) {
        const CRVertex variance = s.startNormalVarianceSequence.valueAtTime(t);
        for (int i = 0; i < 3; ++i) component(normal, i) += (r() - 0.5f) * component(variance, i);
        orientFromNormal();
        const CRVertex spin = s.localRotationVelocitySequence.valueAtTime(t);
        const CRVertex spinVariance = s.localRotationVelocityVarianceSequence.valueAtTime(t);
        for (int i = 0; i < 3; ++i)
            component(rotationVelocity, i) = component(spin, i) + (r() - 0.5f) * component(spinVariance, i);
        angle = angleVelocity = 0;
    }
    if (s.particleModel) model = std::make_unique<CRModel3D>(*s.particleModel);

    const CRVertex positionVariance = s.startPositionVarianceSequence.valueAtTime(t);
    const CRVertex start = add(emitterPosition, startOffset);
    for (int i = 0; i < 3; ++i)
        component(position, i) = component(start, i) + (r() - 0.5f) * component(positionVariance, i);
    const CRVertex velocityVariance = s.startVelocityVarianceSequence.valueAtTime(t);
    for (int i = 0; i < 3; ++i)
        component(velocity, i) = component(startDirection, i) + (r() - 0.5f) * component(velocityVariance, i);
    lifeSpan = s.lifeSpanSequence.valueAtTime(t) +
               (2 * r() - 0.5f) * s.lifeSpanVarianceSequence.valueAtTime(t);

    drawTrail = s.drawTrail && s.trailMaxSegment > 0;
    drawParticle = s.drawParticle;
    maxSegments = std::min(s.trailMaxSegment, CRParticle2Trail::kMaxPoints);
    if (drawTrail) {
        trail = std::make_unique<CRParticle2Trail>(maxSegments);
        segmentInterval = std::min(s.trailDuration, lifeSpan) / static_cast<float>(maxSegments);
        trailFade = s.trailDuration > 0 ? maxSegments * s.trailFadingTimeSpan / s.trailDuration : 0;
    }
    hasPath = !s.particlePath.empty();
    if (hasPath) {
        lastPathOffset = s.particlePath.keyFrame(0).value;
        position = add(position, lastPathOffset);
    }
    skipPathDirection = true;
    pathTimeBase = 0;
    followEmitter = e.followEmitter;
}

CRParticle2::~CRParticle2() = default;

void CRParticle2::orientFromNormal() {
    orientation.setIdentity();
    const CRVertex axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        const float degrees = component(normal, i);
        if (degrees == 0) continue;
        CRQuaternion turn;
        turn.setAxisAngle(axes[i], degrees);
        orientation.multiply(turn);
    }
}

void CRParticle2::update(float dt, float sizeScale, const CRCamera::ViewBasis& basis) {
    if (lifeSpan <= 0) return;
    age += dt;
    if (age > lifeSpan) return;
    const CRParticle2Scheme& s = *scheme;
    normalizedAge = age / lifeSpan;
    color = s.colorSequence.valueAtTime(s.expandColorSequenceToLifeSpan ? normalizedAge : age);

    velocity.x += gravity.x * dt;
    velocity.y -= gravity.y * dt;
    velocity.z += gravity.z * dt;
    if (followEmitter) {
        position = add(position, sub(emitter->position, emitterPosition));
        emitterPosition = emitter->position;
    }
    if (hasPath) {
        float pathTime = normalizedAge;
        if (!s.expandParticlePathToLifeSpan) {
            if (age > pathTimeBase + s.particlePath.length()) {
                skipPathDirection = true;
                lastPathDirection.reset();
                orientFromNormal();
                pathTimeBase += s.particlePath.length();
            }
            pathTime = age;
        }
        const CRVertex p = s.particlePath.valueAtTime(pathTime);
        const CRVertex delta = sub(p, lastPathOffset);
        position = add(position, delta);
        if (rotationFollowsPath) {
            if (lastPathDirection) {
                const CRVertex d = normalized(delta);
                pathRotation.setRotationBetween(d, *lastPathDirection);
                orientation.multiply(pathRotation);
                lastPathDirection = d;
            } else if (delta.dot(delta) > 0.001f && !skipPathDirection) {
                lastPathDirection = normalized(delta);
            }
        }
        lastPathOffset = p;
        skipPathDirection = false;
    }
    position = add(position, mul(velocity, dt));
    if (magnetism != 0) velocity = sub(velocity, mul(normalized(sub(position, emitterPosition)), magnetism * dt));

    if (!uses3D) {
        angle += angleVelocity * dt;
    } else {
        orientationMatrix = orientation.toMatrix();
        const CRVertex axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int i = 0; i < 3; ++i) {
            const float spin = component(rotationVelocity, i);
            if (spin == 0) continue;
            CRQuaternion turn;
            turn.setAxisAngle(turned(orientationMatrix, axes[i]), spin * dt);
            orientation.multiply(turn);
        }
    }
    const CRVertex sized = s.sizeSequence.valueAtTime(s.expandSizeSequenceToLifeSpan ? normalizedAge : age);
    const float factor = sizeScale * 1.4142135f;
    size = {sized.x * factor, sized.y * factor, sized.z * factor};
    if (horizontalFlip) size.x = -size.x;

    if (!model) {
        buildSprite(basis);
        if (drawTrail) buildTrailPoints();
        const CRQuadUV rect = frameRect();
        for (int c = 0; c < 4; ++c) {
            quad.u[c] = rect.u0 + quad.u[c] * (rect.u1 - rect.u0);
            quad.v[c] = rect.v0 + quad.v[c] * (rect.v1 - rect.v0);
        }
    } else {
        placeModel();
        if (useFrameAnimation) {
            const CRQuadUV rect = frameRect();
            model->setTextureRect(rect.u0, rect.v0, rect.u1, rect.v1);
        }
    }
}

CRQuadUV CRParticle2::frameRect() const {
    const CRParticle2Scheme& s = *scheme;
    if (!useFrameAnimation || s.frameAnimationQuadUVs.empty()) return s.particleTextureCoord;
    const int32_t frame = s.frameAnimationIndexSequence.valueAtTime(s.expandFrameAnimationToLifeSpan ? age / lifeSpan : age);
    const int32_t last = static_cast<int32_t>(s.frameAnimationQuadUVs.size()) - 1;
    return s.frameAnimationQuadUVs[static_cast<size_t>(std::clamp(frame, 0, last))];
}

void CRParticle2::buildSprite(const CRCamera::ViewBasis& basis) {
    CRVertex r, u;
    if (!scheme->nonCameraFacing) {
        r = mul(basis.axes[0], size.x * 0.5f);
        u = mul(basis.axes[1], size.y * 0.5f);
        if (angle != 0) {
            CRQuaternion turn;
            turn.setAxisAngle(basis.axes[2], angle);
            // The upper 3x3 of turn.toMatrix() applied to both, without building the matrix.
            const float x = turn.x, y = turn.y, z = turn.z, w = turn.w;
            const float m[9] = {1 - 2 * (y * y + z * z), 2 * x * y - 2 * w * z, 2 * x * z + 2 * y * w,
                                2 * x * y + 2 * w * z,   1 - 2 * (x * x + z * z), 2 * y * z - 2 * x * w,
                                2 * x * z - 2 * y * w,   2 * y * z + 2 * x * w,   1 - 2 * (x * x + y * y)};
            for (CRVertex* v : {&r, &u})
                *v = {m[0] * v->x + m[3] * v->y + m[6] * v->z, m[1] * v->x + m[4] * v->y + m[7] * v->z,
                      m[2] * v->x + m[5] * v->y + m[8] * v->z};
        }
    } else {
        r = mul(turned(orientationMatrix, {1, 0, 0}), size.x * 0.5f);
        u = mul(turned(orientationMatrix, {0, 1, 0}), size.y * 0.5f);
    }
    quad.vertex[0] = sub(sub(position, r), u);
    quad.vertex[1] = sub(add(position, r), u);
    quad.vertex[2] = add(add(position, r), u);
    quad.vertex[3] = add(sub(position, r), u);
    const Quad unit;
    std::copy(unit.u, unit.u + 4, quad.u);
    std::copy(unit.v, unit.v + 4, quad.v);
}

void CRParticle2::buildTrailPoints() {
    CRParticle2TrailPoint p;
    p.center = position;
    p.color = color;
    CRVertex movement;
    const CRVertex* c = quad.vertex;
    if (trail->count == 0) {
        const CRVertex n = cross(sub(c[1], c[0]), sub(c[3], c[0]));
        const bool moving = velocity.x != 0 || velocity.y != 0 || velocity.z != 0;
        const CRVertex side = moving ? normalized(cross(n, velocity)) : sub(c[3], c[0]);
        const float half = size.y * 0.1f;
        p.sideA = add(position, mul(side, half));
        p.sideB = sub(position, mul(side, half));
        p.direction = velocity;
        p.normal = normalized(n);
        movement = velocity;
    } else {
        const CRParticle2TrailPoint& last = trail->at(trail->count - 1);
        const CRVertex d = sub(position, last.center);
        const CRVertex n = normalized(cross(d, sub(last.sideA, last.sideB)));
        const CRVertex side = normalized(cross(n, d));
        const float half = size.y * 0.5f;
        CRVertex a = add(position, mul(side, half)), b = sub(position, mul(side, half));
        movement = sub(a, last.sideA);
        if (dot(sub(a, last.sideA), d) < 0) {
            a = mul(add(last.sideA, a), 0.5f);
            b = sub(mul(position, 2), a);
        } else if (dot(sub(b, last.sideB), d) < 0) {
            b = mul(add(last.sideB, b), 0.5f);
            a = sub(mul(position, 2), b);
        }
        p.sideA = a, p.sideB = b;
        p.direction = d;
        p.normal = n;
    }
    if (trail->count == 0 && trail->capacity > 0) trail->add(p);
    if (age - lastSegmentTime >= segmentInterval && dot(movement, movement) > 0.00001f) {
        if (trail->count >= maxSegments) trail->dropOldest();
        trail->add(p);
        lastSegmentTime = age;
    }
    trailFraction = segmentInterval > 0 ? (age - lastSegmentTime) / segmentInterval : 0;
    const CRParticle2TrailPoint& oldest = trail->at(0);
    tailPoint = oldest;
    if (trail->count >= 2 && trail->count == maxSegments) {
        const CRParticle2TrailPoint& second = trail->at(1);
        tailPoint.sideA = add(oldest.sideA, mul(sub(second.sideA, oldest.sideA), trailFraction));
        tailPoint.sideB = add(oldest.sideB, mul(sub(second.sideB, oldest.sideB), trailFraction));
        tailPoint.color = lerpColor(oldest.color, second.color, trailFraction);
    }
    headPoint = p;
}

void CRParticle2::placeModel() {
    const CRModel3D& shape = *scheme->particleModel;
    const float alpha = color.a * emitter->alphaMultiplier;
    const int32_t n = std::min(shape.count(), model->count());
    for (int32_t i = 0; i < n; ++i) {
        const CRInterleavedVertex& from = shape.vertices()[i];
        CRVertex p{from.x * size.x, from.y * size.y, from.z * size.z};
        orientationMatrix.transformVector(p);
        CRInterleavedVertex& to = model->vertices()[i];
        to.x = p.x + position.x, to.y = p.y + position.y, to.z = p.z + position.z;
        to.r = crColorByte(color.r), to.g = crColorByte(color.g), to.b = crColorByte(color.b), to.a = crColorByte(alpha);
    }
}
