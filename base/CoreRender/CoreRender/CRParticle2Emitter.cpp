#include "base/CoreRender/CoreRender/CRParticle2Emitter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "base/CoreRender/CoreRender/CREffect.h"
#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRParticle2.h"
#include "base/CoreRender/CoreRender/CRParticle2EmitterGroup.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CRTexture.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Random.h"

CRParticleRandom::CRParticleRandom() : CRParticleRandom(gameRandomUInt32()) {}

uint32_t CRParticleRandom::nextInt() {
    if (state_ == 0) state_ = 19780503u;
    state_ = static_cast<uint32_t>((static_cast<uint64_t>(state_) * 16807u) % 2147483647u);
    return state_;
}

uint32_t CRParticle2Emitter::warmUpStepsFor(float warmUp, float step) {
    // Counted as the float time runs down, so ordinary times keep their exact step count.
    uint32_t steps = 0;
    for (float left = warmUp; left >= 0 && steps < kMaxWarmUpSteps; left -= step) ++steps;
    return steps;
}

CRParticle2Emitter::CRParticle2Emitter(std::shared_ptr<const CRParticle2Scheme> scheme, CRParticle2EmitterGroup* group,
                                       bool flip)
    : horizontalFlip(flip),
      warmUpRemaining(warmUpStepsFor(scheme->warmUp, static_cast<float>(CRParticle2EmitterGroup::kMaxStep))),
      followEmitter(group && group->properties().particlesFollowEmitter),
      scheme_(std::move(scheme)),
      random_(scheme_->randSeed != 0 ? CRParticleRandom(static_cast<uint32_t>(scheme_->randSeed)) : CRParticleRandom()),
      // As CRParticle2 sizes its trail.
      maxParticles_(scheme_->drawTrail && scheme_->trailMaxSegment > 0
                        ? std::min(kMaxParticles, kMaxTrailPoints / static_cast<size_t>(std::min(
                                                      scheme_->trailMaxSegment, CRParticle2Trail::kMaxPoints)))
                        : kMaxParticles),
      drawTrail_(scheme_->drawTrail),
      drawParticle_(scheme_->drawParticle),
      group_(group),
      hasModel_(scheme_->particleModel != nullptr),
      texture_(scheme_->textureKey),
      stateGroup_(scheme_->stateGroup) {
    texture_.target = GL_TEXTURE_2D;
    const float white[4] = {1, 1, 1, 1};
    uniformColor_.setValue(white);
    if (group_) group_->renderMatrix().collectProperties(propertyTable_);
    propertyTable_.put(CRKey::pulsingRatio, &pulsingRatio_);
    propertyTable_.put(CRKey::primaryTexture, &texture_);
    propertyTable_.put(CRKey::uniformColor, &uniformColor_);
}

CRParticle2Emitter::~CRParticle2Emitter() = default;

void CRParticle2Emitter::advance(float dt, const CRVertex& at, bool flip, bool flipZ, const CRCamera::ViewBasis& basis,
                                 float turn, float sizeScale, float speedScaleModifier, float alpha) {
    const float step = static_cast<float>(static_cast<double>(dt) * scheme_->speedScale * speedScaleModifier);
    time += step;
    if (time < scheme_->delay) return;
    const float rate = scheme_->creationRateSequence.valueAtTime(time);
    position = at;
    rotation = turn;
    alphaMultiplier = alpha;
    horizontalFlip = flip;
    if (rate > 0 && std::isfinite(rate)) {
        const float period = 1 / rate;
        spawnAccumulator += step;
        while (spawnAccumulator > period) {
            // Once a spawn makes nothing (generation off, emitter full, budget spent), neither
            // would the rest of this step's: their periods pass at once. This also bounds the
            // loop at an emitter's worth of particles, whatever the rate.
            if (!spawn(flipZ, basis)) {
                spawnAccumulator = std::fmod(spawnAccumulator, period);
                break;
            }
            spawnAccumulator -= period;
        }
    }
    for (auto& particle : particles_) particle->update(step, sizeScale, basis);
    std::erase_if(particles_, [](const std::unique_ptr<CRParticle2>& particle) { return !particle->isAlive(); });
}

bool CRParticle2Emitter::spawn(bool flipZ, const CRCamera::ViewBasis& basis) {
    if (!allowGeneration) return false;
    if (particles_.size() >= maxParticles_) {
        if (maxParticles_ < kMaxParticles && !cutLogged_) {
            cutLogged_ = true;
            LOG_DIAG("render core: a particle emitter holds at most %zu particles with trails of %d points; "
                     "the scheme's further particles are not made",
                     maxParticles_, std::min(scheme_->trailMaxSegment, CRParticle2Trail::kMaxPoints));
        }
        return false;
    }
    if (scheme_->totoalParticles == 0 || spawnedCount < scheme_->totoalParticles) {
        particles_.push_back(std::make_unique<CRParticle2>(*this, time, flipZ, basis));
        ++spawnedCount;
        return true;
    }
    if (particles_.empty()) ended = true;
    return false;
}

void CRParticle2Emitter::clearParticles() {
    particles_.clear();
    spawnedCount = 0;
}

void CRParticle2Emitter::resetClock() {
    time = 0;
    ended = false;
}

void CRParticle2Emitter::pointAttributes() {
    const auto* base = reinterpret_cast<const uint8_t*>(vertices_.data());
    positionAttribute_.set(3, GL_FLOAT, false, base);
    texcoordAttribute_.set(2, GL_FLOAT, false, base + 12);
    colorAttribute_.set(4, GL_UNSIGNED_BYTE, true, base + 20);
    for (CRAttribute* a : {&positionAttribute_, &texcoordAttribute_, &colorAttribute_}) a->stride = 24;
    propertyTable_.put(CRKey::vertexPosition, &positionAttribute_);
    propertyTable_.put(CRKey::vertexTexcoord, &texcoordAttribute_);
    propertyTable_.put(CRKey::vertexColor, &colorAttribute_);
}

void CRParticle2Emitter::buildVertexArray() {
    const CRParticle2Scheme& s = *scheme_;
    vertexCount_ = indexCount_ = 0;
    const uint64_t count = particles_.size();
    if (hasModel_) {
        const uint64_t perParticle = particles_.empty() || !particles_[0]->model ? 0 : static_cast<uint64_t>(particles_[0]->model->count());
        if (particleCapacity_ < count) {
            vertices_.assign(std::min(count * perParticle, kMaxVertices), CRInterleavedVertex{});
            indices_.clear();
            particleCapacity_ = count;
            pointAttributes();
        }
        for (const auto& particle : particles_) {
            const uint64_t n = static_cast<uint64_t>(particle->model->count());
            if (vertexCount_ + n > vertices_.size()) break;
            std::copy(particle->model->vertices(), particle->model->vertices() + n, vertices_.begin() + static_cast<std::ptrdiff_t>(vertexCount_));
            vertexCount_ += n;
        }
        return;
    }
    const uint64_t q = static_cast<uint64_t>(std::clamp(s.trailMaxSegment, 0, CRParticle2Trail::kMaxPoints));
    const uint64_t vertsPer = drawTrail_ ? (drawParticle_ ? 2 * q + 6 : 2 * q + 2) : 4;
    const uint64_t indicesPer = drawTrail_ ? (drawParticle_ ? 6 * (q + 1) : 6 * q) : 6;
    if (particleCapacity_ < count) {
        // Room for the particles that fit an emitter's vertices, no more.
        const uint64_t fitting = std::min(count, kMaxVertices / vertsPer);
        vertices_.assign(fitting * vertsPer, CRInterleavedVertex{});
        indices_.assign(fitting * indicesPer, 0);
        particleCapacity_ = count;
        pointAttributes();
    }
    const bool fadeColours = stateGroup_.blend().source == GL_ONE;
    // The colour bytes of a point, faded when fade is not negative.
    const auto bytes = [&](const CRColorF& c, float fade) {
        std::array<uint8_t, 4> out = {crColorByte(c.r), crColorByte(c.g), crColorByte(c.b), crColorByte(c.a * alphaMultiplier)};
        if (fade >= 0) {
            out[3] = static_cast<uint8_t>(out[3] * fade);
            if (fadeColours)
                for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(out[k] * fade);
        }
        return out;
    };
    const auto vertex = [&](const CRVertex& p, float u, float v, const std::array<uint8_t, 4>& c) {
        vertices_[vertexCount_++] = {p.x, p.y, p.z, u, v, c[0], c[1], c[2], c[3]};
    };
    for (const auto& particle : particles_) {
        const CRParticle2& p = *particle;
        const bool strip = drawTrail_ && p.trail && p.trail->count > 2;
        const uint64_t pairs = strip ? static_cast<uint64_t>(p.trail->count) + 1 : 0;
        const uint64_t needed = 2 * pairs + (drawParticle_ ? 4 : 0);
        const uint64_t neededIndices = (strip ? 6 * (pairs - 1) : 0) + (drawParticle_ ? 6 : 0);
        if (vertexCount_ + needed > vertices_.size() || indexCount_ + neededIndices > indices_.size()) break;
        if (strip) {
            const CRParticle2Trail& ring = *p.trail;
            const CRQuadUV& uv = s.trailTextureCoord;
            const int32_t n = ring.count, capacity = ring.capacity;
            float f = static_cast<float>(capacity + 1 - n);
            const auto pair = [&](const CRParticle2TrailPoint& point, float v, float k, float f) {
                const std::array<uint8_t, 4> c = bytes(point.color, f < p.trailFade ? k * k : -1);
                const uint64_t a = vertexCount_;
                vertex(point.sideA, uv.u0, v, c);
                vertex(point.sideB, uv.u1, v, c);
                return a;
            };
            uint64_t a = pair(p.tailPoint, uv.v0, f / p.trailFade, f);
            const bool full = n == capacity;
            const float span = full ? static_cast<float>(n - 1) : n - 1 + p.trailFraction;
            const float fadeSpan = full ? p.trailFade : p.trailFade + p.trailFraction;
            const float shift = full ? p.trailFraction : 0.0f;
            for (int32_t i = 1; i < n; ++i) {
                f += 1;
                const float t = (i - shift) / span;
                const float k = full ? f / fadeSpan - p.trailFraction / span : f / fadeSpan;
                const uint64_t next = pair(ring.at(i), uv.v0 + (uv.v1 - uv.v0) * t, k, f);
                for (uint64_t index : {a, a + 2, a + 1, a + 2, a + 3, a + 1}) indices_[indexCount_++] = static_cast<uint16_t>(index);
                a = next;
            }
            pair(p.headPoint, uv.v1, 0, p.trailFade);
            for (uint64_t index : {a, a + 2, a + 1, a + 2, a + 3, a + 1}) indices_[indexCount_++] = static_cast<uint16_t>(index);
        }
        if (drawParticle_) {
            const uint64_t a = vertexCount_;
            const std::array<uint8_t, 4> c = bytes(p.color, -1);
            for (int k = 0; k < 4; ++k) vertex(p.quad.vertex[k], p.quad.u[k], p.quad.v[k], c);
            for (uint64_t index : {a, a + 1, a + 2, a, a + 2, a + 3}) indices_[indexCount_++] = static_cast<uint16_t>(index);
        }
    }
}

void CRParticle2Emitter::draw() {
    buildVertexArray();
    if (vertexCount_ == 0) return;
    if (!textureReady_) {
        CRTexture* texture = CRTextureManager::instance().touch(scheme_->textureKey);
        if (!texture || texture->glName() == 0) return;
        textureReady_ = true;
    }
    if (CREffect* effect = CREffectManager::instance().touch(static_cast<uint32_t>(scheme_->effectKey))) effect->render(*this);
}

void CRParticle2Emitter::drawGeometry() {
    CRGLStateCache& cache = CRGLStateCache::instance();
    if (hasModel_) {
        cache.drawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount_));
        return;
    }
    cache.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    cache.drawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_SHORT, indices_.data());
}
