#include "vannic/framework/Scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/ParticleScheme.h"
#include "vannic/framework/Scene/ParticleSystem.h"

DEFINE_CLASS(Particle)
DEFINE_CLASS(ParticleEmitter)

namespace {

uint8_t channel(float value) {
    if (!(value > 0)) return 0;
    return value >= 255 ? 255 : static_cast<uint8_t>(value);
}

Color schemeColor(int32_t r, int32_t g, int32_t b, int32_t a) { return Color(r & 0xff, g & 0xff, b & 0xff, a & 0xff); }

Color mix(const Color& from, const Color& to, float f) {
    const auto lerp = [f](uint8_t a, uint8_t b) { return channel(a + f * (static_cast<float>(b) - a)); };
    Color c;
    c.r = lerp(from.r, to.r);
    c.g = lerp(from.g, to.g);
    c.b = lerp(from.b, to.b);
    c.a = lerp(from.a, to.a);
    return c;
}

}  // namespace

float Particle::rnd(CRParticleRandom& random) { return static_cast<float>((random.nextInt() & 0x7fffffffu) * (1.0 / 2147483648.0)); }

void Particle::initWithEmitter(ParticleEmitter* emitter, VannicCameraBase* camera) {
    age_ = 0;
    lifeSpan_ = 1;
    if (emitter) {
        emitterPosition_ = emitter->position();
        emitterRotation_ = emitter->rotation();
        scheme_ = Ref<ParticleScheme>(emitter->scheme());
        horizontalFlip_ = emitter->horizontalFlip();
        random_ = &emitter->random();
    }
    if (scheme_) startPosition_ = {scheme_->startPositionX(), scheme_->startPositionY(), scheme_->startPositionZ()};
    zMultiplier_ = camera && camera->cameraType() == 1 ? -1.0f : 1.0f;
    setUpParticleWithSchemeAndCamera(camera);
    random_ = nullptr;
    followsEmitter_ = emitter && emitter->particlesFollowEmitter();
}

void Particle::setUpParticleWithSchemeAndCamera(VannicCameraBase* camera) {
    if (!scheme_ || !random_) return;
    const ParticleScheme& s = *scheme_;
    CRParticleRandom& random = *random_;
    Vertex v{s.velocityX(), s.velocityY(), s.velocityZ()};
    if (emitterRotation_ != 0) {
        Matrix4x4 turn;
        if (camera) turn = camera->billboardRotationMatrix(emitterRotation_);
        matrix4x4RotateVertex(turn, v);
    }
    if (camera && camera->cameraType() == 1) {
        startPosition_.z = -startPosition_.z;
        v.z = -v.z;
    }
    if (horizontalFlip_) {
        std::swap(startPosition_.x, startPosition_.z);
        std::swap(v.x, v.z);
    }
    const float r1 = rnd(random), r2 = rnd(random), r3 = rnd(random);
    position_ = {emitterPosition_.x + startPosition_.x + (r1 - 0.5f) * s.startPositionVarianceX(),
                 emitterPosition_.y + startPosition_.y + (r2 - 0.5f) * s.startPositionVarianceY(),
                 emitterPosition_.z + startPosition_.z + (r3 - 0.5f) * s.startPositionVarianceZ()};
    const float r4 = rnd(random), r5 = rnd(random), r6 = rnd(random);
    velocity_ = {v.x / 100 + (r4 - 0.5f) * s.velocityVariance(), v.y / 100 + (r5 - 0.5f) * s.velocityVariance(),
                 v.z / 100 + (r6 - 0.5f) * s.velocityVariance()};
    lifeSpan_ = s.lifeSpan() + (2 * rnd(random) - 0.5f) * s.lifeSpanVariance();
    angle_ = emitterRotation_ + s.angle() + (rnd(random) - 0.5f) * s.angleVariance();
    angleVelocity_ = s.angleVelocity() + (rnd(random) - 0.5f) * s.angleVelocityVariance();
    if (horizontalFlip_) {
        angle_ = -angle_;
        angleVelocity_ = -angleVelocity_;
    }
}

void Particle::update(double dt, float sizeScale, float speedScale, const Vertex* emitterPosition) {
    if (!(lifeSpan_ > 0)) return;
    age_ += static_cast<float>(dt);
    if (!isLive()) return;
    const float t = age_ / lifeSpan_;
    updateColor(t);
    updatePosition(dt * speedScale, emitterPosition);
    updateSize(t, sizeScale);
}

void Particle::updateColor(float t) {
    if (!scheme_) return;
    const ParticleScheme& s = *scheme_;
    const Color start = schemeColor(s.startColorR(), s.startColorG(), s.startColorB(), s.startColorA());
    const Color middle = schemeColor(s.middleColorR(), s.middleColorG(), s.middleColorB(), s.middleColorA());
    const Color end = schemeColor(s.endColorR(), s.endColorG(), s.endColorB(), s.endColorA());
    color_ = t < 0.5f ? mix(start, middle, 2 * t) : mix(middle, end, 2 * (t - 0.5f));
}

void Particle::updatePosition(double step, const Vertex* emitterPosition) {
    if (!scheme_) return;
    const ParticleScheme& s = *scheme_;
    const float dt = static_cast<float>(step);
    float gx = s.gravityX(), gz = s.gravityZ();
    if (horizontalFlip_) std::swap(gx, gz);
    velocity_.x += gx / 100 * dt;
    velocity_.y -= s.gravityY() / 100 * dt;
    velocity_.z += zMultiplier_ * gz / 100 * dt;
    position_ = vertexAdd(position_, vertexScale(velocity_, dt));
    if (followsEmitter_ && emitterPosition) {
        position_ = vertexAdd(position_, vertexSubtract(*emitterPosition, emitterPosition_));
        emitterPosition_ = *emitterPosition;
    }
    angle_ += angleVelocity_ * dt;
    if (s.magnetism() != 0) {
        Vertex d = vertexSubtract(position_, emitterPosition_);
        vertexNormalize(d);
        velocity_ = vertexSubtract(velocity_, vertexScale(d, dt * s.magnetism() * 0.01f));
    }
}

void Particle::updateSize(float t, float sizeScale) {
    if (!scheme_) return;
    const ParticleScheme& s = *scheme_;
    constexpr float kSqrt2 = 1.4142135f;
    width_ = (s.startWidth() + (s.endWidth() - s.startWidth()) * t) * sizeScale * kSqrt2;
    height_ = (s.startHeight() + (s.endHeight() - s.startHeight()) * t) * sizeScale * kSqrt2;
    if (horizontalFlip_) width_ = -width_;
}

ParticleEmitter::ParticleEmitter() : random_(1) { constructVertexBufferWithSize(5); }

void ParticleEmitter::initWithPosition(const Vertex& position, float rotation, bool horizontalFlip, ParticleScheme* scheme,
                                       bool particlesFollowEmitter, uint32_t seed) {
    position_ = position;
    rotation_ = rotation;
    horizontalFlip_ = horizontalFlip;
    scheme_ = Ref<ParticleScheme>(scheme);
    particlesFollowEmitter_ = particlesFollowEmitter;
    random_ = CRParticleRandom(seed);
}

void ParticleEmitter::start() {
    currentDelay_ = 0;
    isEndOfLiveCycle_ = false;
}

void ParticleEmitter::stop() {
    clearParticles();
    particlesCreated_ = 0;
}

void ParticleEmitter::restart() {
    stop();
    start();
}

void ParticleEmitter::clearParticles() { particles_.clear(); }

bool ParticleEmitter::hasGeneratedAllParticles() const {
    return scheme_ && scheme_->totalParticles() != 0 && particlesCreated_ >= scheme_->totalParticles();
}

void ParticleEmitter::generateParticle(VannicCameraBase* camera) {
    if (!allowParticleGeneration_ || !scheme_) return;
    if (!hasGeneratedAllParticles()) {
        if (particles_.size() >= kMaxParticles) return;
        Ref<Particle> particle = make<Particle>();
        particle->initWithEmitter(this, camera);
        particles_.push_back(particle);
        ++particlesCreated_;
    } else if (particles_.empty()) {
        isEndOfLiveCycle_ = true;
    }
}

void ParticleEmitter::update(double dt, const Vertex* position, float rotation, float sizeScale, float speedScale,
                             float alphaMultiplier, bool horizontalFlip, VannicCameraBase* camera) {
    // A rate of 0 switches the emitter off; a negative or endless one would never count out.
    const float rate = scheme_ ? scheme_->creationRate() : 0;
    if (!(rate > 0) || !std::isfinite(rate)) return;
    currentDelay_ += static_cast<float>(dt);
    if (currentDelay_ < scheme_->delay()) return;
    if (position) position_ = *position;
    rotation_ = rotation;
    alphaMultiplier_ = alphaMultiplier;
    horizontalFlip_ = horizontalFlip;
    const float throttle = ParticleSystem::instance().globalParticleThrottle();
    if (throttle > 0) {
        const float interval = 1 / (throttle * rate);
        birthTimeElapsed_ += static_cast<float>(dt);
        if (interval > 0 && std::isfinite(interval)) {
            // No step makes more than the emitter can hold.
            for (size_t made = 0; birthTimeElapsed_ > interval; ++made) {
                if (made >= kMaxParticles) {
                    birthTimeElapsed_ = std::fmod(birthTimeElapsed_, interval);
                    break;
                }
                generateParticle(camera);
                birthTimeElapsed_ -= interval;
            }
        }
    }
    for (const Ref<Particle>& particle : particles_) particle->update(dt, sizeScale, speedScale, &position_);
    std::erase_if(particles_, [](const Ref<Particle>& particle) { return !particle->isLive(); });
}

Quad ParticleEmitter::quadForParticle(const Particle& particle, VannicCameraBase* camera) const {
    if (!camera) {
        Quad quad;
        for (Vertex& corner : quad.vertex) corner = particle.position();
        return quad;
    }
    const Size size{particle.width(), particle.height()};
    return *camera->cameraFacingQuad(&size, &particle.position(), particle.angle());
}

void ParticleEmitter::setUpVertexBufferForCamera(VannicCameraBase* camera) {
    const size_t count = particles_.size();
    if (count > static_cast<size_t>(numVertexBufferParticles_))
        constructVertexBufferWithSize(static_cast<int>(std::min(std::max(count, 2 * static_cast<size_t>(numVertexBufferParticles_)), kMaxParticles)));
    for (size_t i = 0; i < count; ++i) {
        const Particle& particle = *particles_[i];
        const Quad quad = quadForParticle(particle, camera);
        const Color& c = particle.color();
        const uint8_t alpha = channel(alphaMultiplier_ * c.a);
        const size_t first = 4 * i;
        for (size_t k = 0; k < 4; ++k) {
            const Vertex& p = quad.vertex[k];
            vertexBuffer_[first + k] = {p.x, p.y, p.z, quad.u[k], quad.v[k], c.r, c.g, c.b, alpha};
        }
        const uint16_t a = static_cast<uint16_t>(first);
        const uint16_t triangles[6] = {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 2),
                                       a, static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 3)};
        std::copy(std::begin(triangles), std::end(triangles), indices_.begin() + static_cast<std::ptrdiff_t>(6 * i));
    }
}

void ParticleEmitter::constructVertexBufferWithSize(int particles) {
    freeVertexBuffer();
    const size_t n = static_cast<size_t>(std::clamp(particles, 0, static_cast<int>(kMaxParticles)));
    vertexBuffer_.assign(4 * n, CRInterleavedVertex{});
    indices_.assign(6 * n, 0);
    numVertexBufferParticles_ = static_cast<int>(n);
}

void ParticleEmitter::freeVertexBuffer() {
    vertexBuffer_ = {};
    indices_ = {};
    numVertexBufferParticles_ = 0;
}
