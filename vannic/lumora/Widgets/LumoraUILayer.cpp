#include "vannic/lumora/Widgets/LumoraUILayer.h"

#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Scene/EAGLView.h"
#include "vannic/framework/Widgets/wrappers/GLViewManager.h"

namespace LumoraUILayer {

namespace {

Ref<Q7UISceneLayer>& made() {
    static Ref<Q7UISceneLayer> layer;
    return layer;
}

}  // namespace

Q7UISceneLayer* layer() {
    if (!made()) made() = Q7UISceneLayer::layerWithName("q7ui", kPriority);
    return made().get();
}

Q7UISceneLayer* install() {
    // Again at a later log-in: the hooks as the layer made them, in the scene made since.
    if (made()) Q7UISceneLayer::installHooks();
    // In the scene before its root view is made: the first frame makes it, once the content
    // the drawing asks for (its effect) can be fetched.
    if (DriveScene* scene = DriveEngine::currentScene()) scene->addLayer(layer());
    // Screens, widget dialogs and the grey layer stack on the root the first frame makes.
    static const ObserverToken laidOut =
        NotificationCenter::defaultCenter().observe("Q7UI_initialLayoutFinished", nullptr, [](const Notification&) {
            if (Q7UISceneLayer* ui = current(); ui && ui->existingGlRootView()) shareRootView();
        });
    return layer();
}

GLView* shareRootView() {
    Q7UISceneLayer* ui = current();
    if (!ui) return nullptr;
    GLView* root = ui->glRootView();
    GLViewManager& manager = GLViewManager::instance();
    if (manager.rootView().get() != root) manager.setRootView(root);
    return root;
}

Q7UISceneLayer* current() { return made().get(); }

bool offerTouch(const ViewTouch& touch) {
    Q7UISceneLayer* ui = current();
    // Nothing to touch before the first frame made the tree.
    if (!ui || !ui->existingGlRootView()) return false;
    switch (touch.phase) {
        case ViewTouch::Phase::Began: return ui->touchBeginAtPoint(touch.location);
        case ViewTouch::Phase::Moved: return ui->touchMoveAtPoint(touch.location);
        case ViewTouch::Phase::Ended: return ui->touchEndAtPoint(touch.location);
    }
    return false;
}

}  // namespace LumoraUILayer
