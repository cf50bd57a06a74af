#include "vannic/framework/EntityComponent/ESTouchComponent.h"

#include <algorithm>

#include "base/PAL/ScreenMetrics.h"
#include "vannic/framework/EntityComponent/ESEntity.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneLayer.h"

DEFINE_CLASS(ESTouchComponent)
DEFINE_CLASS(ESTouchSystem)

ESSystem& ESTouchComponent::system() const { return ESTouchSystem::instance(); }

ESOutMsgDef* ESTouchSystem::msgForPhase(const ESTouchComponent& c, int64_t phase, bool inside) {
    switch (phase) {
        case ESTouch::Began: return (inside ? c.touchPhaseBeganInsideMsg() : c.touchPhaseBeganOutsideMsg()).get();
        case ESTouch::Moved: return (inside ? c.touchPhaseMovedInsideMsg() : c.touchPhaseMovedOutsideMsg()).get();
        case ESTouch::Stationary: return (inside ? c.touchPhaseStationaryInsideMsg() : c.touchPhaseStationaryOutsideMsg()).get();
        case ESTouch::Ended: return (inside ? c.touchPhaseEndedInsideMsg() : c.touchPhaseEndedOutsideMsg()).get();
        case ESTouch::Cancelled: return (inside ? c.touchPhaseCancelledInsideMsg() : c.touchPhaseCancelledOutsideMsg()).get();
        default: return nullptr;
    }
}

bool ESTouchSystem::hitTest(const ESTouchComponent& c, const ESTouch& touch, float& distance) {
    DriveScene* scene = DriveEngine::currentScene();
    SceneLayer* layer = scene ? scene->layerFromName(c.sceneLayerName()) : nullptr;
    VannicCameraBase* camera = layer ? layer->camera() : nullptr;
    if (!camera) return false;
    const double scale = ScreenMetrics::scale();
    const Line line = camera->getRay(Point{touch.x() * scale, touch.y() * scale});
    const Size size{c.width(), c.height()};
    const Vertex centre{c.x(), c.y(), c.z()};
    const Quad* quad = camera->cameraFacingQuad(&size, &centre, 0);
    Vertex hit;
    if (!quad || !line.intersectQuad(*quad, &hit)) return false;
    distance = line.start.distanceTo(hit);
    return true;
}

bool ESTouchSystem::takesTouch(const ESTouch& touch) const {
    // Those activated since the last frame wait in the pending list.
    for (const ESOptimizedList<ESComponent*>* list : {&componentList_, &pendingNewComponents_})
        for (size_t slot = 0; slot < list->size(); ++slot) {
            const auto* c = dynamic_cast<const ESTouchComponent*>((*list)[slot]);
            float distance = 0;
            if (c && c->consumesTouch() && hitTest(*c, touch, distance)) return true;
        }
    return false;
}

void ESTouchSystem::updateWithTimeElapsed(double) {
    ESTouchHandler& handler = ESTouchHandler::instance();
    if (handler.touchCount() == 0) return;
    std::vector<Ref<ESTouch>> consumed;
    for (int32_t i = 0; i < handler.touchCount(); ++i) {
        const Ref<ESTouch> touch = handler.touchAtIndex(i);
        if (!touch) continue;
        // Held for the whole touch: messages may deactivate components of the list.
        std::vector<Ref<ESTouchComponent>> components;
        for (size_t slot = 0; slot < componentList_.size(); ++slot)
            if (auto* c = dynamic_cast<ESTouchComponent*>(componentList_[slot])) components.emplace_back(c);
        // Nearest first: the order of the inside messages.
        std::vector<std::pair<float, Ref<ESTouchComponent>>> touched;
        std::vector<Ref<ESTouchComponent>> missed;
        for (const Ref<ESTouchComponent>& c : components) {
            float distance = 0;
            if (hitTest(*c, *touch, distance)) touched.emplace_back(distance, c);
            else missed.push_back(c);
        }
        std::stable_sort(touched.begin(), touched.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (std::any_of(touched.begin(), touched.end(), [](const auto& t) { return t.second->consumesTouch(); })) consumed.push_back(touch);
        auto send = [&touch](ESTouchComponent& c, bool inside) {
            Ref<ESOutMsgDef> message(msgForPhase(c, touch->phase(), inside));
            Ref<ESEntity> entity = c.parent();
            if (message && entity) entity->sendMessage(*message);
        };
        for (const auto& t : touched) send(*t.second, true);
        for (const Ref<ESTouchComponent>& c : missed) send(*c, false);
    }
    for (const Ref<ESTouch>& touch : consumed) handler.removeTouch(touch.get());
}
