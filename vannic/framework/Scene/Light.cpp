#include "vannic/framework/Scene/Light.h"

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneLayer.h"

DEFINE_CLASS(Light)

namespace {
SceneLayer* layerNamed(const String& name) {
    DriveScene* scene = DriveEngine::currentScene();
    return scene && !name.isNil() ? scene->layerFromName(name) : nullptr;
}
}  // namespace

Light::Light() { setSceneLayerName("main"); }

Light::Light(DriveStar* owner) : Light() { owner_ = owner; }

Light::~Light() {
    setSceneLayerName(String());
    if (crLightKey_ != 0) CoreRenderApi::removeLight(static_cast<uint32_t>(crLightKey_));
}

void Light::setSceneLayerName(const String& name) {
    SceneLayer* old = layerNamed(sceneLayerName_);
    SceneLayer* next = layerNamed(name);
    // Without a scene both are nil; the name is still kept for the layer it will name.
    if (old == next && !(old == nullptr && name != sceneLayerName_)) return;
    if (old) old->unregisterLight(this);
    sceneLayerName_ = name;
    sceneLayerPtr_ = next;
    if (!hidden_ && next) next->registerLight(this);
}

void Light::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    SceneLayer* layer = layerNamed(sceneLayerName_);
    if (!layer) return;
    if (hidden) {
        layer->unregisterLight(this);
    } else {
        layer->registerLight(this);
    }
}

void Light::draw() {
    if (crLightKey_ != 0) CoreRenderApi::addLightToRenderList(static_cast<uint32_t>(crLightKey_));
}
