#pragma once
// Entities that play animations. A motion billboard component shows a motion composition
// and switches animation when a message names one; when the current animation stops, its
// system sends the timing's completion message once. An animation component keeps the same
// kind of map without drawing and reports each change with a message. A particle component
// starts an effect on a message and reports its end.

#include <unordered_map>

#include "vannic/framework/Animation/ESAnimationTiming.h"
#include "vannic/framework/EntityComponent/ESGraphicsComponent.h"
#include "vannic/framework/Scene/AnimationPrimitive.h"

#define ES_MOTION_BILLBOARD_FIELDS(F)                                       \
    F(bool, cameraFacing, setCameraFacing, custom)                          \
    F(Ref<ESAnimationTiming>, startingAnimation, setStartingAnimation)      \
    F(Mutable<Dictionary>, msgAnimationMap, setMsgAnimationMap, custom)     \
    F(Ref<ESOutMsgDef>, animationChangedMsg, setAnimationChangedMsg)        \
    F(bool, animationCompleted, setAnimationCompleted)

class ESMotionBillboardComponent : public ESBillboardComponent, public MotionDelegate {
    DECLARE_MODEL(ESMotionBillboardComponent, ESBillboardComponent, ES_MOTION_BILLBOARD_FIELDS)
public:
    ESSystem& system() const override;
    void constructBillboard() override;
    void start() override;
    // The timing answers the message from now on; with own, the map keeps it too.
    void addAnimation(const Ref<ESAnimationTiming>& timing, const String& messageName, bool own = true);
    void onMessage(ESMessage& message) override;
    // Made current and reloaded from its first frame on the next frame.
    void setAnimationTiming(const Ref<ESAnimationTiming>& timing);
    Ref<ESAnimationTiming> currentAnimationTiming() const { return currentAnimationTiming_.lock(); }
    // The current timing's completion message, none without one.
    Ref<ESMessage> animationCompleteMsg() const;
    const std::unordered_map<uint64_t, Ref<ESAnimationTiming>>& hashedAnimationMap() const { return hashedAnimationMap_; }
    void updateProperties() override;
    void updateCoordinates(const Vertex& position, const Vertex& angle, const Vertex& scale) override;

    void animated(float progress, AnimationPrimitive* sender) override {}
    void animationStopped(AnimationPrimitive* sender) override { animationCompleted_ = true; }

private:
    WeakRef<ESAnimationTiming> currentAnimationTiming_;  // held by the map or as the starting one
    std::unordered_map<uint64_t, Ref<ESAnimationTiming>> hashedAnimationMap_;
};

class ESMotionAnimationSystem : public ESSystem {
    DECLARE_CLASS(ESMotionAnimationSystem, ESSystem)
    DECLARE_SINGLETON(ESMotionAnimationSystem)
public:
    ESMotionAnimationSystem() = default;
    ESSystem& classInstance() const override { return ESMotionAnimationSystem::instance(); }
    void updateWithTimeElapsed(double seconds) override;
};

#define ES_ANIMATION_COMPONENT_FIELDS(F)                                  \
    F(Mutable<Dictionary>, msgAnimationMap, setMsgAnimationMap)           \
    F(Ref<ESOutMsgDef>, animationChangedOutMsg, setAnimationChangedOutMsg)

// Made by code (scripts among it): fill the map, then onConstruct, before the first message.
class ESAnimationComponent : public ESComponent {
    DECLARE_MODEL(ESAnimationComponent, ESComponent, ES_ANIMATION_COMPONENT_FIELDS)
public:
    ESSystem& system() const override;
    void onConstruct();
    void onMessage(ESMessage& message) override;
    Ref<ESAnimationTiming> currentAnimationTiming() const { return currentAnimationTiming_.lock(); }
    void changeAnimationTiming(const Ref<ESAnimationTiming>& timing) { currentAnimationTiming_ = WeakRef<ESAnimationTiming>(timing.get()); }

private:
    WeakRef<ESAnimationTiming> currentAnimationTiming_;
    std::unordered_map<uint64_t, Ref<ESAnimationTiming>> hashedAnimationMap_;
};

class ESAnimationSystem : public ESSystem {
    DECLARE_CLASS(ESAnimationSystem, ESSystem)
    DECLARE_SINGLETON(ESAnimationSystem)
public:
    ESAnimationSystem() = default;
    ESSystem& classInstance() const override { return ESAnimationSystem::instance(); }
    void updateWithTimeElapsed(double seconds) override {}
};

#define ES_PARTICLE_DESCRIPTION_FIELDS(F)                          \
    F(String, schemePath, setSchemePath)                           \
    F(int32_t, cycles, setCycles)                                  \
    F(float, localPosX, setLocalPosX)                              \
    F(float, localPosY, setLocalPosY)                              \
    F(float, localPosZ, setLocalPosZ)                              \
    F(Ref<ESOutMsgDef>, animationCompleteMsg, setAnimationCompleteMsg)

class ESParticleDescription : public ModelObject {
    DECLARE_MODEL(ESParticleDescription, ModelObject, ES_PARTICLE_DESCRIPTION_FIELDS)
};

#define ES_PARTICLES_COMPONENT_FIELDS(F)                                   \
    F(Ref<Dictionary>, msgDescriptionMap, setMsgDescriptionMap)            \
    F(bool, isPlaying, setIsPlaying)                                       \
    F(Ref<ESParticleDescription>, currentDescription, setCurrentDescription)

class ESParticlesComponent : public ESGraphicsComponent {
    DECLARE_MODEL(ESParticlesComponent, ESGraphicsComponent, ES_PARTICLES_COMPONENT_FIELDS)
public:
    void constructBillboard() override;
    void start() override;
    void onMessage(ESMessage& message) override;
    void updateWithTimeElapsed(double seconds) override;
    bool animationCompleted() const;
    Ref<ESOutMsgDef> animationCompleteMsg() const { return currentDescription_ ? currentDescription_->animationCompleteMsg() : Ref<ESOutMsgDef>(); }
    // Effects never take touches: they pass to what lies behind.
    Ref<ESTouchResponse> touchResponse(const ESTouch& touch) override { return make<ESTouchResponse>(false, 0.0f); }

private:
    std::unordered_map<uint64_t, Ref<ESParticleDescription>> hashedDescriptionMap_;
};
