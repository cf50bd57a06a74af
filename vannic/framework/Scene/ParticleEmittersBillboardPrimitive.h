#pragma once
// The primitive through which the scene shows a particle effect: a billboard that owns one
// render-core emitter group, names the scheme it plays (a "...ptkbin" file or a legacy
// "...sch" scheme) and each frame hands the group its place, camera, turn, speed, alpha,
// mirroring and the billboard's scale and angles, sending the settings only when one
// changed. It can wait a delay, or for other particle billboards to end, before it starts.
// Main thread only.

#include <cstdint>
#include <vector>

#include "base/CoreRender/CoreRender/CRParticle2EmitterGroup.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

class ParticleEmittersBillboardPrimitive : public BillboardPrimitive {
    DECLARE_CLASS(ParticleEmittersBillboardPrimitive, BillboardPrimitive)
public:
    ParticleEmittersBillboardPrimitive();
    explicit ParticleEmittersBillboardPrimitive(DriveStar* owner);
    ~ParticleEmittersBillboardPrimitive() override;

    // ---- the scheme: the same name again changes nothing (give nil first to replay) ----
    void setSchemeFile(const String& name) { setSchemeFile(name, String()); }
    // Repeats without end.
    void setSchemeFile(const String& name, const String& package) { setSchemeFile(name, -1, package); }
    void setSchemeFile(const String& name, int32_t cycles) { setSchemeFile(name, cycles, String()); }
    // At the billboard centre, particles not following.
    void setSchemeFile(const String& name, int32_t cycles, const String& package);
    void setSchemeFile(const String& name, int32_t cycles, const Vertex& position) {
        setSchemeFile(name, cycles, position, String(), false);
    }
    // cycles: -1 for ever, n > 0 that many times. The package is not used.
    void setSchemeFile(const String& name, int32_t cycles, const Vertex& position, const String& package,
                       bool particlesFollowEmitter);
    const String& particleSchemeFile() const { return particleSchemeFile_; }
    void setParticleSchemeFile(const String& name) { particleSchemeFile_ = name; }

    void setCycles(int32_t cycles);
    int32_t cycles() const { return properties_.cycles; }
    // NO lets the live particles finish and makes no new ones.
    void setAllowParticleGeneration(bool allow);
    void clearEmitters();
    // Every emitter of the group has finished its last cycle.
    bool isEnded() const;
    // A zero component of the scale.
    bool hiddenByScale() const;
    // Seconds since the last draw, at most the particle time-out; the last draw becomes now.
    double timeElapsed();

    // Draws nothing until the billboard has ended or gone (nil is ignored).
    void waitForParticle(ParticleEmittersBillboardPrimitive* billboard);
    bool isWaitingForParticles();

    void draw() override { draw(billBoardCenter()); }
    // The frame's step with the group at the position.
    void draw(const Vertex& position);
    // Not supported: logs and does nothing.
    void setEmitting(bool emitting);

    double delay() const { return delay_; }
    void setDelay(double delay) { delay_ = delay; }
    double lastDrawTime() const { return lastDrawTime_; }
    float speedScaleModifier() const { return speedScaleModifier_; }
    void setSpeedScaleModifier(float modifier) { speedScaleModifier_ = modifier; }
    Vertex* angle() { return &angle_; }
    void setAngle(const Vertex& angle) { angle_ = angle; }
    uint32_t emitterGroupKey() const { return emitterGroupKey_; }
    const CRParticle2EmitterGroupProperties& emitterGroupProperties() const { return properties_; }

private:
    void init();
    template <typename T>
    void write(T& field, const T& value);
    void sendProperties();
    void updateParentTransform();

    uint32_t emitterGroupKey_ = 0;
    CRParticle2EmitterGroupProperties properties_;
    String particleSchemeFile_;
    double delay_ = 0;
    double lastDrawTime_ = 0;
    // Weak: a billboard its owner let go counts as ended, and two waiting on each other
    // keep nothing alive.
    std::vector<WeakRef<ParticleEmittersBillboardPrimitive>> waitOnParticles_;
    float speedScaleModifier_ = 1.0f;
    Vertex angle_;
};
