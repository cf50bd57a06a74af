#include "vannic/framework/Scene/ParticleEmittersBillboardPrimitive.h"

#include <algorithm>
#include <cstring>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/ParticleSchemeManager.h"
#include "vannic/framework/Scene/ParticleSystem.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(ParticleEmittersBillboardPrimitive)

ParticleEmittersBillboardPrimitive::ParticleEmittersBillboardPrimitive() { init(); }

ParticleEmittersBillboardPrimitive::ParticleEmittersBillboardPrimitive(DriveStar* owner) : BillboardPrimitive(owner) { init(); }

void ParticleEmittersBillboardPrimitive::init() {
    lastDrawTime_ = AppDelegateBase::absoluteTimeGetCurrent();
    setIsTappable(false);
    emitterGroupKey_ = CoreRenderApi::generateEmitter();
    properties_.key = static_cast<int32_t>(emitterGroupKey_);
    properties_.allowGeneration = true;
}

ParticleEmittersBillboardPrimitive::~ParticleEmittersBillboardPrimitive() { CoreRenderApi::removeEmitter(emitterGroupKey_); }

template <typename T>
void ParticleEmittersBillboardPrimitive::write(T& field, const T& value) {
    if (field == value) return;
    field = value;
    properties_.dirty = true;
}

void ParticleEmittersBillboardPrimitive::sendProperties() {
    if (!properties_.dirty) return;
    CoreRenderApi::setEmitterGroupProperties(emitterGroupKey_, &properties_);
    properties_.dirty = properties_.needReload = false;
    properties_.parentTransform.dirty = properties_.parentTransform.needCalculate = false;
}

void ParticleEmittersBillboardPrimitive::setSchemeFile(const String& name, int32_t cycles, const String& package) {
    setSchemeFile(name, cycles, billBoardCenter(), package, false);
}

void ParticleEmittersBillboardPrimitive::setSchemeFile(const String& given, int32_t cycles, const Vertex& position,
                                                       const String& package, bool particlesFollowEmitter) {
    const String name = given.isNil() ? String("") : given;
    if (!particleSchemeFile_.isNil() && name == particleSchemeFile_) return;
    ParticleSchemeManager::instance().loadScheme(name);
    particleSchemeFile_ = name;
    if (properties_.file != name.str()) {
        properties_.file = name.str();
        properties_.dirty = properties_.needReload = true;
    }
    write(properties_.cycles, cycles);
    if (!sameVertex(properties_.initialPosition, position)) {
        properties_.initialPosition = position;
        properties_.dirty = true;
    }
    write(properties_.particlesFollowEmitter, particlesFollowEmitter);
    sendProperties();
}

void ParticleEmittersBillboardPrimitive::setCycles(int32_t cycles) {
    write(properties_.cycles, cycles);
    sendProperties();
}

void ParticleEmittersBillboardPrimitive::setAllowParticleGeneration(bool allow) {
    if (properties_.allowGeneration != allow) {
        properties_.allowGeneration = allow;
        properties_.resetAllowGeneration = properties_.dirty = true;
    }
    sendProperties();
}

void ParticleEmittersBillboardPrimitive::clearEmitters() { CoreRenderApi::clearEmitterGroupEmitters(emitterGroupKey_); }

bool ParticleEmittersBillboardPrimitive::isEnded() const { return CoreRenderApi::getEmitterGroupEnded(emitterGroupKey_); }

bool ParticleEmittersBillboardPrimitive::hiddenByScale() const { return scale().x == 0 || scale().y == 0 || scale().z == 0; }

double ParticleEmittersBillboardPrimitive::timeElapsed() {
    DriveScene* scene = DriveEngine::currentScene();
    const double now = scene ? scene->currentFrameStartTime() : AppDelegateBase::absoluteTimeGetCurrent();
    const double elapsed = std::min(now - lastDrawTime_, static_cast<double>(ParticleSystem::particleTimeout()));
    lastDrawTime_ = now;
    return elapsed;
}

void ParticleEmittersBillboardPrimitive::waitForParticle(ParticleEmittersBillboardPrimitive* billboard) {
    if (billboard) waitOnParticles_.emplace_back(billboard);
}

bool ParticleEmittersBillboardPrimitive::isWaitingForParticles() {
    std::erase_if(waitOnParticles_, [](const WeakRef<ParticleEmittersBillboardPrimitive>& weak) {
        const Ref<ParticleEmittersBillboardPrimitive> billboard = weak.lock();
        return !billboard || billboard->isEnded();
    });
    if (!waitOnParticles_.empty()) return true;
    waitOnParticles_.shrink_to_fit();
    return false;
}

void ParticleEmittersBillboardPrimitive::updateParentTransform() {
    const Vertex& s = scale();
    const Vertex& c = billBoardCenter();
    CRMatrix4 m;
    m.setIdentity();
    m.scale(s.x, s.y, s.z);
    // The scale acts about the billboard centre.
    m.translate(c.x / s.x - c.x, c.y / s.y - c.y, c.z / s.z - c.z);
    m.rotate(angle_.x, 1, 0, 0);
    m.rotate(angle_.y, 0, 1, 0);
    m.rotate(angle_.z, 0, 0, 1);
    CRTransform& transform = properties_.parentTransform;
    if (std::memcmp(transform.matrix.data, m.data, sizeof m.data) == 0) return;
    transform.matrix = m;
    transform.dirty = transform.inverseDirty = true;
    transform.needCalculate = false;
}

void ParticleEmittersBillboardPrimitive::draw(const Vertex& position) {
    if (isEnded() || hiddenByScale()) {
        timeElapsed();
        return;
    }
    SceneLayer* layer = sceneLayerPtr();
    if (delay_ > 0 && (layer ? layer->currentFrameStartTime() : 0) - lastDrawTime_ < delay_) return;
    if (isWaitingForParticles()) return;
    delay_ = 0;
    VannicCameraBase* camera = layerCamera();
    write(properties_.crCameraKey, camera ? camera->crCameraKey() : 0);
    if (!sameVertex(properties_.initialPosition, position)) {
        properties_.initialPosition = position;
        properties_.dirty = true;
    }
    write(properties_.rotation, static_cast<float>(rotation()));
    write(properties_.sizeScale, 1.0f);
    write(properties_.speedScaleModifier, speedScaleModifier_);
    write(properties_.alphaMultiplier, alphaMultiplier());
    write(properties_.horizontalFlip, horizontalFlip());
    write(properties_.flipZ, camera && camera->cameraType() == 1);
    updateParentTransform();
    if (properties_.parentTransform.dirty) properties_.dirty = true;
    sendProperties();
    CoreRenderApi::addEmitterGroupToRenderList(emitterGroupKey_);
}

void ParticleEmittersBillboardPrimitive::setEmitting(bool) {
    LOG_DIAG("Missing method: Your class %@ needs to implement %s", String(className()),
             "-[ParticleEmittersBillboardPrimitive setEmitting:]");
}
