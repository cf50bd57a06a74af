#include "vannic/framework/Scene/SceneLayer.h"

#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/Light.h"

DEFINE_CLASS(SceneLayer)

void SceneLayer::setScenePriority(int64_t priority) {
    scenePriority_ = priority;
    if (DriveScene* scene = DriveEngine::currentScene()) scene->dirtySceneLayerSort();
}

void SceneLayer::draw(double frameStartTime) {
    if (hidden_) return;
    ++frameCount_;
    currentFrameStartTime_ = frameStartTime;
}

void SceneLayer::setupNextFrame(double elapsed) {
    for (Light* light : lightList_) light->update();
}

void SceneLayer::unregisterLight(Light* light) { std::erase(lightList_, light); }
