#include "vannic/framework/EntityComponent/ESMotionComponents.h"

#include "vannic/framework/EntityComponent/ESEntity.h"
#include "vannic/framework/EntityComponent/ESTransformComponent.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/ParticleEmittersBillboardPrimitive.h"

BEGIN_METHODS(ESMotionBillboardComponent)
METHOD("setAnimationTiming:", &ESMotionBillboardComponent::setAnimationTiming)
METHOD("currentAnimationTiming", &ESMotionBillboardComponent::currentAnimationTiming)
END_METHODS
DEFINE_CLASS(ESMotionAnimationSystem)
BEGIN_METHODS(ESAnimationComponent)
METHOD("onConstruct", &ESAnimationComponent::onConstruct)
METHOD("changeAnimationTiming:", &ESAnimationComponent::changeAnimationTiming)
METHOD("currentAnimationTiming", &ESAnimationComponent::currentAnimationTiming)
END_METHODS
DEFINE_CLASS(ESAnimationSystem)
DEFINE_CLASS(ESParticleDescription)
DEFINE_CLASS(ESParticlesComponent)

namespace {
Ref<ESMessage> completionOf(const ESAnimationTiming* timing) {
    return timing ? Ref<ESMessage>(dynamic_cast<ESMessage*>(timing->animationCompleteMsg().get())) : Ref<ESMessage>();
}
}  // namespace

// ---- motion billboards ----

bool ESMotionBillboardComponent::cameraFacing() const { return cameraFacing_; }
void ESMotionBillboardComponent::setCameraFacing(bool facing) {
    cameraFacing_ = facing;
    isDirty_ = true;
}

Mutable<Dictionary> ESMotionBillboardComponent::msgAnimationMap() const {
    if (!msgAnimationMap_) const_cast<ESMotionBillboardComponent*>(this)->msgAnimationMap_ = Dictionary::mutableDictionary();
    return msgAnimationMap_;
}
void ESMotionBillboardComponent::setMsgAnimationMap(const Mutable<Dictionary>& map) { msgAnimationMap_ = map; }

ESSystem& ESMotionBillboardComponent::system() const { return ESMotionAnimationSystem::instance(); }

void ESMotionBillboardComponent::constructBillboard() {
    if (!billboard_) setBillboard(make<MotionBillboardPrimitive>());
    auto* motion = dynamic_cast<MotionBillboardPrimitive*>(billboard_.get());
    if (motion && !motion->delegate()) {
        motion->setUpdatesDelegateOnStop(true);
        motion->setDelegate(this);
    }
}

void ESMotionBillboardComponent::start() {
    if (msgAnimationMap_) {
        for (const auto& entry : *msgAnimationMap_) {
            Ref<ESAnimationTiming> timing = entry.value.as<ESAnimationTiming>();
            if (timing && entry.key.isString()) addAnimation(timing, entry.key.string(), false);
        }
    }
    setAnimationTiming(startingAnimation_);
}

void ESMotionBillboardComponent::addAnimation(const Ref<ESAnimationTiming>& timing, const String& messageName, bool own) {
    if (!timing || messageName.isEmpty()) return;
    Ref<ESInMsgDef> message = make<ESInMsgDef>(messageName);
    hashedAnimationMap_[message->hashValue()] = timing;
    listenForMessage(*message);
    if (own) msgAnimationMap()->setObject(Value(timing), Value(messageName));
}

void ESMotionBillboardComponent::onMessage(ESMessage& message) {
    auto it = hashedAnimationMap_.find(message.hashValue());
    if (it != hashedAnimationMap_.end()) setAnimationTiming(it->second);
}

void ESMotionBillboardComponent::setAnimationTiming(const Ref<ESAnimationTiming>& timing) {
    currentAnimationTiming_ = WeakRef<ESAnimationTiming>(timing.get());
    isDirty_ = true;
}

Ref<ESMessage> ESMotionBillboardComponent::animationCompleteMsg() const { return completionOf(currentAnimationTiming().get()); }

void ESMotionBillboardComponent::updateProperties() {
    auto* motion = dynamic_cast<MotionBillboardPrimitive*>(billboard_.get());
    if (motion) motion->setCameraFacing(cameraFacing_);
    Ref<ESAnimationTiming> timing = currentAnimationTiming();
    if (motion && timing) {
        Ref<Dictionary> settings = Dictionary::with({{Value("motionFile_isUnloadable"), Value(true)}, {Value("motionFile_loadImmediate"), Value(true)}});
        // Loading resets the frame clock: selecting the same timing again restarts it.
        motion->loadMotionFile(timing->animationFileName(), timing->textureAtlasName(), timing->textureAtlasName(), settings, String());
        motion->setNumberOfPlays(timing->numberOfPlays());
        motion->setLooping(timing->looping());
        motion->setRandomizeStartingFrame(timing->randomStartingFrame());
        motion->setSpeedScale(timing->speedScale());
        setX(timing->localPosX());
        setY(timing->localPosY());
        setZ(timing->localPosZ());
        setImagePath(timing->textureAtlasName());
    }
    ESBillboardComponent::updateProperties();
}

void ESMotionBillboardComponent::updateCoordinates(const Vertex& position, const Vertex& angle, const Vertex& scale) {
    ESGraphicsComponent::updateCoordinates(position, angle, scale);
    if (auto* motion = dynamic_cast<MotionBillboardPrimitive*>(billboard_.get())) motion->setAngle(angle);
}

void ESMotionAnimationSystem::updateWithTimeElapsed(double seconds) {
    for (size_t i = 0; i < componentList_.size(); ++i) {
        auto* component = dynamic_cast<ESMotionBillboardComponent*>(componentList_[i]);
        if (!component) continue;
        const Ref<ESComponent> held(component);
        if (!ESGraphicsSystem::prepareComponent(*component) || !component->animationCompleted()) continue;
        // Cleared also when there is nothing to send: a later timing must not see a stale stop.
        component->setAnimationCompleted(false);
        Ref<ESMessage> message = component->animationCompleteMsg();
        Ref<ESEntity> entity = component->parent();
        if (message && entity) entity->sendMessage(*message);
    }
}

// ---- animation components ----

ESSystem& ESAnimationComponent::system() const { return ESAnimationSystem::instance(); }

void ESAnimationComponent::onConstruct() {
    currentAnimationTiming_ = WeakRef<ESAnimationTiming>();
    hashedAnimationMap_.clear();
    if (!msgAnimationMap_) return;
    for (const auto& entry : *msgAnimationMap_) {
        Ref<ESAnimationTiming> timing = entry.value.as<ESAnimationTiming>();
        if (!timing || !entry.key.isString()) continue;
        Ref<ESInMsgDef> message = make<ESInMsgDef>(entry.key.string());
        hashedAnimationMap_[message->hashValue()] = timing;
        listenForMessage(*message);
    }
}

void ESAnimationComponent::onMessage(ESMessage& message) {
    auto it = hashedAnimationMap_.find(message.hashValue());
    if (it == hashedAnimationMap_.end()) return;
    changeAnimationTiming(it->second);
    // The timing's local position places drawn animations only; this component draws nothing.
    Ref<ESEntity> entity = parent();
    if (animationChangedOutMsg_ && entity) entity->sendMessage(*animationChangedOutMsg_);
}

// ---- particles ----

void ESParticlesComponent::constructBillboard() {
    if (!billboard_) setBillboard(make<ParticleEmittersBillboardPrimitive>());
}

void ESParticlesComponent::start() {
    if (!msgDescriptionMap_) return;
    for (const auto& entry : *msgDescriptionMap_) {
        Ref<ESParticleDescription> description = entry.value.as<ESParticleDescription>();
        if (!description || !entry.key.isString()) continue;
        Ref<ESInMsgDef> message = make<ESInMsgDef>(entry.key.string());
        listenForMessage(*message);
        hashedDescriptionMap_[message->hashValue()] = description;
    }
}

void ESParticlesComponent::onMessage(ESMessage& message) {
    auto it = hashedDescriptionMap_.find(message.hashValue());
    if (it == hashedDescriptionMap_.end() || !deviceSupported()) return;
    constructBillboard();
    auto* emitter = dynamic_cast<ParticleEmittersBillboardPrimitive*>(billboard_.get());
    if (!emitter) return;
    const Ref<ESParticleDescription>& d = it->second;
    emitter->setOffset({d->localPosX(), d->localPosY(), d->localPosZ()});
    emitter->setSchemeFile(d->schemePath(), d->cycles());
    currentDescription_ = d;
    isPlaying_ = true;
}

bool ESParticlesComponent::animationCompleted() const {
    auto* emitter = dynamic_cast<ParticleEmittersBillboardPrimitive*>(billboard_.get());
    return emitter && emitter->isEnded();
}

void ESParticlesComponent::updateWithTimeElapsed(double seconds) {
    if (!isPlaying_ || !animationCompleted()) return;
    Ref<ESOutMsgDef> message = animationCompleteMsg();
    if (!message) return;
    isPlaying_ = false;
    if (Ref<ESEntity> entity = parent()) entity->sendMessage(*message);
}
