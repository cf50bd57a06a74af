#pragma once
// The scene's own particle simulation of one legacy scheme record (ParticleScheme): the
// emitter creates particles at the throttled rate within the record's budget, moves, ages,
// colours and sizes them, and writes one camera-facing quad per live particle into vertex
// and index arrays of its own. Its random numbers come from its own generator, seeded at
// creation. The render core's emitter groups draw the game's effects; this one draws
// nothing itself. Main thread only.

#include <cstdint>
#include <vector>

#include "base/CoreRender/CoreRender/CRParticleRandom.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "vannic/framework/Scene/SceneGeometry.h"

class ParticleEmitter;
class ParticleScheme;
class VannicCameraBase;

class Particle : public Object {
    DECLARE_CLASS(Particle, Object)
public:
    Particle() = default;

    // A uniform number in [0, 1) from the generator.
    static float rnd(CRParticleRandom& random);

    // Born at the emitter (at the origin without one), drawing from the emitter's generator.
    void initWithEmitter(ParticleEmitter* emitter, VannicCameraBase* camera);
    void setUpParticleWithSchemeAndCamera(VannicCameraBase* camera);
    // A life span of 0 or less is over at once.
    bool isLive() const { return lifeSpan_ > 0 && age_ <= lifeSpan_; }
    // Ages by dt; moves by dt times the speed scale.
    void update(double dt, float sizeScale, float speedScale, const Vertex* emitterPosition);
    void updateColor(float t);
    void updatePosition(double step, const Vertex* emitterPosition);
    void updateSize(float t, float sizeScale);

    ParticleScheme* scheme() const { return scheme_.get(); }
    float age() const { return age_; }
    float lifeSpan() const { return lifeSpan_; }
    const Vertex& position() const { return position_; }
    const Vertex& velocity() const { return velocity_; }
    const Color& color() const { return color_; }
    float width() const { return width_; }
    float height() const { return height_; }
    float size() const { return size_; }
    void setSize(float size) { size_ = size; }
    float angle() const { return angle_; }
    float angleVelocity() const { return angleVelocity_; }
    bool followsEmitter() const { return followsEmitter_; }

private:
    Ref<ParticleScheme> scheme_;
    CRParticleRandom* random_ = nullptr;
    float age_ = 0;
    float lifeSpan_ = 1;
    Vertex emitterPosition_;
    float emitterRotation_ = 0;
    Vertex startPosition_;
    Vertex position_;
    Vertex velocity_;
    float angle_ = 0;
    float angleVelocity_ = 0;
    Color color_;
    float width_ = 0, height_ = 0;
    float size_ = 0;
    bool horizontalFlip_ = false;
    float zMultiplier_ = 1;
    bool followsEmitter_ = false;
};

class ParticleEmitter : public Object {
    DECLARE_CLASS(ParticleEmitter, Object)
public:
    // Particles at most: four vertices each must be reachable by 16-bit indices.
    static constexpr size_t kMaxParticles = 16383;

    ParticleEmitter();
    // seed: the first state of the emitter's generator.
    void initWithPosition(const Vertex& position, float rotation, bool horizontalFlip, ParticleScheme* scheme,
                          bool particlesFollowEmitter, uint32_t seed);

    void start();
    void stop();
    void restart();
    void clearParticles();
    bool hasGeneratedAllParticles() const;
    bool isAllParticlesDead() const { return particles_.empty(); }
    void generateParticle(VannicCameraBase* camera);
    unsigned particlesCount() const { return static_cast<unsigned>(particles_.size()); }

    // One step of dt seconds; a rate that is not above 0 (or not finite) does nothing.
    void update(double dt, const Vertex* position, float rotation, float sizeScale, float speedScale, float alphaMultiplier,
                bool horizontalFlip, VannicCameraBase* camera);

    // A quad of the particle's size centred on it, turned by its angle (all corners at its
    // position without a camera).
    Quad quadForParticle(const Particle& particle, VannicCameraBase* camera) const;
    // Four vertices and six indices per live particle; the arrays grow to the count.
    void setUpVertexBufferForCamera(VannicCameraBase* camera);
    void constructVertexBufferWithSize(int particles);
    void freeVertexBuffer();
    void drawWithCamera(VannicCameraBase* camera) {}

    ParticleScheme* scheme() const { return scheme_.get(); }
    CRParticleRandom& random() { return random_; }
    const Vertex& position() const { return position_; }
    float rotation() const { return rotation_; }
    float alphaMultiplier() const { return alphaMultiplier_; }
    bool horizontalFlip() const { return horizontalFlip_; }
    bool particlesFollowEmitter() const { return particlesFollowEmitter_; }
    const std::vector<Ref<Particle>>& particles() const { return particles_; }
    int32_t particlesCreated() const { return particlesCreated_; }
    float currentDelay() const { return currentDelay_; }
    float birthTimeElapsed() const { return birthTimeElapsed_; }
    bool isEndOfLiveCycle() const { return isEndOfLiveCycle_; }
    bool allowParticleGeneration() const { return allowParticleGeneration_; }
    void setAllowParticleGeneration(bool allow) { allowParticleGeneration_ = allow; }
    const std::vector<CRInterleavedVertex>& vertexBuffer() const { return vertexBuffer_; }
    const std::vector<uint16_t>& indices() const { return indices_; }
    int numVertexBufferParticles() const { return numVertexBufferParticles_; }

private:
    Ref<ParticleScheme> scheme_;
    CRParticleRandom random_;
    Vertex position_;
    float rotation_ = 0;
    float alphaMultiplier_ = 1;
    bool horizontalFlip_ = false;
    bool particlesFollowEmitter_ = false;
    std::vector<Ref<Particle>> particles_;
    int32_t particlesCreated_ = 0;
    float currentDelay_ = 0;
    float birthTimeElapsed_ = 0;
    bool isEndOfLiveCycle_ = false;
    bool allowParticleGeneration_ = true;
    std::vector<CRInterleavedVertex> vertexBuffer_;
    std::vector<uint16_t> indices_;
    int numVertexBufferParticles_ = 0;
};
