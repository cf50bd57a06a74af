// The game controller's hit tests: which scene model, citizen or walking avatar lies under
// a screen point.

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/MergeSort.h"
#include "base/platform/ui/UIWindow.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/EAGLView.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {
// The isometric camera draws by depth; the others by layer and priority.
constexpr int32_t kIsometricCamera = 2;
constexpr float kPickUnitsPerSquare = 120;  // server units a grid square
// Points a side of a footprint, and up a picture, a scripted finger tries.
constexpr int kFootprintSteps = 4;

// The reward kinds a scripted player names, by their reward type.
constexpr std::pair<std::string_view, int32_t> kRewardKinds[] = {{"coins", 1},  {"experience", 2}, {"karma", 8},  {"food", 16},
                                                                 {"item", 32},  {"gems", 64},       {"energy", 256}};
constexpr int32_t kEveryRewardType[] = {1, 2, 8, 16, 32, 64, 256};

// Why a touch at the screen point would not reach the board: a control or page over it.
std::string coveredAt(UIWindow& window, const Point& at, UIView** board) {
    UIView* hit = window.hitTest(window.convertPointFromView(at, nullptr), nullptr);
    if (board) *board = hit;
    if (hit && !dynamic_cast<EAGLView*>(hit) && hit->accessibilityLabel().view() != "Game View") return "covered by " + viewNameOf(*hit);
    return {};
}

bool inside(const Rect& screen, const Point& at) {
    return at.x >= screen.origin.x && at.y >= screen.origin.y && at.x < screen.origin.x + screen.size.width &&
           at.y < screen.origin.y + screen.size.height;
}

// Whether a touch at the point would only collect a waiting reward, none of it reaching
// what lies under it.
bool onlyCollectsAt(const Point& at) {
    const float fallThrough = static_cast<float>(GameContextBase::instance().appConstantForKey("rewardTapFallThruRadius").intValue());
    for (const int32_t type : kEveryRewardType)
        for (const Point& pile : GameControllerServices::instance().waitingRewardPoints(type))
            if (std::hypot(pile.x - at.x, pile.y - at.y) <= fallThrough) return true;
    return false;
}

// A scripted player's "reward KIND": the nth waiting reward of that kind, where it lies.
FoundView rewardForScript(UIWindow& window, const ViewQuery& query) {
    const auto kind = std::find_if(std::begin(kRewardKinds), std::end(kRewardKinds), [&](const auto& k) { return k.first == query.name; });
    if (kind == std::end(kRewardKinds)) return FoundView{nullptr, {}, "no reward kind " + query.name + " (coins, experience, karma, food, item, gems, energy)"};
    const std::vector<Point> piles = GameControllerServices::instance().waitingRewardPoints(kind->second);
    if (piles.size() < static_cast<size_t>(query.nth)) {
        ViewQuery named = query;
        named.reward = false;
        return FoundView{nullptr, {}, "no " + describe(named) + " reward waiting on the board (" + std::to_string(piles.size()) + " there)"};
    }
    const Point at = piles[static_cast<size_t>(query.nth - 1)];
    if (!inside(window.bounds(), at)) return FoundView{nullptr, {}, "outside the window"};
    UIView* board = nullptr;
    if (std::string covered = coveredAt(window, at, &board); !covered.empty()) return FoundView{nullptr, {}, covered};
    return FoundView{Ref<UIView>(board), at, {}};
}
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

FoundView GameControllerBase::cellForScript(UIWindow& window, const ViewQuery& query) {
    if (query.reward) return rewardForScript(window, query);
    FoundView found;
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return FoundView{nullptr, {}, "no board to look on"};
    CellBase* chosen = nullptr;
    int seen = 0;
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
        if (!item || item->name().view() != query.name) continue;
        if (++seen == query.nth) {
            chosen = cell.get();
            break;
        }
    }
    if (!chosen) {
        ViewQuery named = query;
        named.cell = false;
        found.refusal = "no board object named " + describe(named);
        if (seen > 0) found.refusal += " (" + std::to_string(seen) + " on the board)";
        return found;
    }
    // Where its picture is drawn, then its place on the ground; then, as a finger taps any
    // part that shows, points up its pictures and over its footprint, each checked below.
    std::vector<Vertex> spots, more;
    if (DriveStar* star = chosen->existingAssociatedView()) {
        std::array<Primitive*, DriveStar::kMaxPrimitives> list{};
        const int32_t count = star->billboardList(list);
        for (int32_t i = 0; i < count; ++i) {
            Primitive* primitive = list[static_cast<size_t>(i)];
            if (!primitive || primitive->hidden()) continue;
            spots.push_back(primitive->position());
            if (const auto* picture = dynamic_cast<const BillboardPrimitive*>(primitive))
                for (int step = 1; step <= kFootprintSteps; ++step)
                    more.push_back({primitive->position().x, primitive->position().y + picture->height() * step / kFootprintSteps,
                                    primitive->position().z});
        }
    }
    spots.push_back(chosen->point());
    const ItemBase* kind = chosen->itemPointer();
    const float across = kind ? static_cast<float>(kind->width()) / kPickUnitsPerSquare : 1;
    const float deep = kind ? static_cast<float>(kind->height()) / kPickUnitsPerSquare : 1;
    for (int row = 0; row < kFootprintSteps; ++row)
        for (int column = 0; column < kFootprintSteps; ++column)
            more.push_back({chosen->point().x + across * (column + 0.5f) / kFootprintSteps, chosen->point().y,
                            chosen->point().z + deep * (row + 0.5f) / kFootprintSteps});
    // Refused, the reason is that of the picture or its place, the points a player sees first.
    const size_t seenFirst = spots.size();
    spots.insert(spots.end(), more.begin(), more.end());
    const Rect screen = window.bounds();
    found.refusal = "outside the window";
    for (size_t i = 0; i < spots.size(); ++i) {
        const Point at = BoardServices::instance().screenCoordinatesForVertex(spots[i]);
        if (!inside(screen, at)) continue;
        const bool telling = i < seenFirst || found.refusal == "outside the window";
        // The board takes the touch only where no control or page lies over it.
        UIView* hit = nullptr;
        if (std::string covered = coveredAt(window, at, &hit); !covered.empty()) {
            if (telling) found.refusal = covered;
            continue;
        }
        // A finger beside a waiting reward, not on it: there the touch would only collect it.
        if (onlyCollectsAt(at)) {
            if (telling) found.refusal = "covered by a waiting reward";
            continue;
        }
        Ref<CellBase> picked = BoardManagerBase::selectAtScreenPoint(at);
        if (picked.get() != chosen) {
            Ref<ItemBase> front = picked ? picked->item() : Ref<ItemBase>();
            if (telling)
                found.refusal = front ? "covered by cell " + std::string(front->name().view()) : std::string("not picked where it is drawn");
            continue;
        }
        found.view = Ref<UIView>(hit);
        found.centre = at;
        found.refusal.clear();
        return found;
    }
    return found;
}
