#include "vannic/lumora/Widgets/LumoraUILayer.h"

#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/EAGLView.h"

namespace LumoraUILayer {

namespace {

Ref<Q7UISceneLayer>& layer() {
    static Ref<Q7UISceneLayer> made;
    return made;
}

}  // namespace

Q7UISceneLayer* install() {
    if (!layer()) {
        layer() = Q7UISceneLayer::layerWithName("q7ui", kPriority);
        // Asking for the root view puts the layer in the scene.
        layer()->glRootView();
    } else if (DriveScene* scene = DriveEngine::currentScene()) {
        // A scene made since (a new log-in) gets the same layer.
        scene->addLayer(layer().get());
    }
    return layer().get();
}

Q7UISceneLayer* current() { return layer().get(); }

bool offerTouch(const ViewTouch& touch) {
    Q7UISceneLayer* ui = current();
    if (!ui) return false;
    switch (touch.phase) {
        case ViewTouch::Phase::Began: return ui->touchBeginAtPoint(touch.location);
        case ViewTouch::Phase::Moved: return ui->touchMoveAtPoint(touch.location);
        case ViewTouch::Phase::Ended: return ui->touchEndAtPoint(touch.location);
    }
    return false;
}

}  // namespace LumoraUILayer
