// The game controller's hit tests: which scene model, citizen or walking avatar lies under
// a screen point.

#include <vector>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/MergeSort.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneLayer.h"

namespace {
// The isometric camera draws by depth; the others by layer and priority.
constexpr int32_t kIsometricCamera = 2;
}  // namespace

Ref<DriveModel> GameControllerBase::driveModelAtPoint(const Point& screenPoint, const VannicCameraBase* camera,
                                                      std::span<DriveModel* const> models) {
    const double scale = ScreenMetrics::scale();
    const Line ray = camera ? camera->getRay(Point{screenPoint.x * scale, screenPoint.y * scale}) : Line{};
    DriveModel* nearest = nullptr;
    float nearestDistance = DriveStar::kNoHit;
    std::vector<Primitive*> hits;
    for (DriveModel* model : models) {
        if (!model || !model->isTappable()) continue;
        Ref<DriveStar> view = model->associatedView();
        if (!view) continue;
        const float distance = view->intersectsWithRay(ray, &hits);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = model;
        }
    }
    if (hits.empty()) return Ref<DriveModel>(nearest);
    // The primitive drawn on top wins.
    if (camera && camera->cameraType() == kIsometricCamera)
        mergeSort(hits, [](const Primitive* a, const Primitive* b) { return SceneLayer::comparePrimitivesByDepth(a, b) < 0; });
    else
        mergeSort(hits, [](const Primitive* a, const Primitive* b) { return SceneLayer::comparePrimitivesByLayer(a, b) < 0; });
    DriveStar* top = hits.back()->owner();
    return Ref<DriveModel>(top ? top->model() : nullptr);
}

Ref<DriveModel> GameControllerBase::driveModelAtPoint(const Point& screenPoint, std::span<DriveModel* const> models) {
    DriveScene* scene = DriveEngine::currentScene();
    return driveModelAtPoint(screenPoint, scene ? scene->camera() : nullptr, models);
}

Ref<CitizenBase> GameControllerBase::citizenAtPoint(const Point& screenPoint) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    const Ref<Dictionary>& citizens = board ? board->citizens() : Ref<Dictionary>();
    if (!citizens) return {};
    std::vector<DriveModel*> models;
    for (const Dictionary::Entry& entry : *citizens)
        if (auto* citizen = entry.value.ptr<CitizenBase>()) models.push_back(citizen);
    return cast<CitizenBase>(driveModelAtPoint(screenPoint, models));
}

Ref<DriveModel> GameControllerBase::avatarAtPoint(const Point& screenPoint) {
    std::vector<DriveModel*> models;
    for (const Value& avatar : *knownAvatars_)
        if (auto* model = avatar.ptr<DriveModel>()) models.push_back(model);
    if (auto* promoter = dynamic_cast<DriveModel*>(promoterAvatar_.get())) models.push_back(promoter);
    return driveModelAtPoint(screenPoint, models);
}
