#include "vannic/lumora/Combat/RegionMap.h"

#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Set.h"
#include "vannic/framework/Animation/Curve.h"
#include "vannic/framework/Combat/PvEAreaManager.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/GraphicsUtils.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/ParticleEmittersBillboardPrimitive.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Combat/CombatViewController.h"
#include "vannic/lumora/Shell/UserInfo.h"

DEFINE_CLASS(RegionDriveStar)
DEFINE_CLASS(RegionDriveModel)
BEGIN_METHODS(RegionMap)
METHOD("pulseNextLevelIcon", &RegionMap::pulseNextLevelIcon)
END_METHODS

namespace {
constexpr int32_t kBackgroundLayer = 7;
constexpr int32_t kBackgroundBuild = 5;
constexpr double kFirstPulse = 0.75, kPulseInterval = 0.04;

SceneLayer* regionSceneLayer() { return DriveScene::instance().layerFromName(RegionMap::kLayerName); }

// "updatedKeys" comes as a set or a list of key texts.
bool updatedKeysHold(const Value& keys, const char* key) {
    if (Ref<Set> set = keys.as<Set>()) return set->containsObject(Value(String(key)));
    if (Ref<Array> list = keys.as<Array>()) return list->containsObject(Value(String(key)));
    return false;
}

int32_t regionMapPlayerLevel() {
    Ref<UserInfo> user = cast<UserInfo>(GameContextBase::instance().userInfo());
    return user ? user->currentMapLevel() : 0;
}
}  // namespace

// ---------------------------------------------------------------- background

RegionDriveStar::~RegionDriveStar() {
    for (const Ref<BillboardPrimitive>& b : backgroundBillboards_) b->ownerClear();
    if (particlePrimitive_) particlePrimitive_->ownerRelease();
}

const std::vector<Ref<BillboardPrimitive>>& RegionDriveStar::backgroundBillboards() {
    if (backgroundMade_) return backgroundBillboards_;
    backgroundMade_ = true;
    auto* model = dynamic_cast<RegionDriveModel*>(this->model());
    const Ref<Dictionary> images = model && model->region() ? model->region()->imageData() : Ref<Dictionary>();
    const String texture = images ? images->stringForKey("background") : String();
    if (texture.isNil()) return backgroundBillboards_;
    Ref<Billboard3DPrimitive> billboard = make<Billboard3DPrimitive>(this);
    billboard->setLayer(kBackgroundLayer);
    InterleavedQuad quad{};
    GraphicsUtils::makeVerticallyFlippedCenteredQuad(quad, images->floatForKey("backgroundWidth"), images->floatForKey("backgroundHeight"));
    Ref<Model3D> mesh = make<Model3D>(6);
    mesh->addQuadWithVertices(quad);
    billboard->addModel(mesh.get());
    DrawPropertyBuilder::setUpDrawProperties(billboard->drawProperty(), kBackgroundBuild);
    billboard->setTextureFile(texture);
    billboard->setSceneLayerName(RegionMap::kLayerName);
    backgroundBillboards_.push_back(billboard);
    return backgroundBillboards_;
}

void RegionDriveStar::refresh() {
    backgroundBillboards();
    if (!particlePrimitive_) particlePrimitive_ = make<ParticleEmittersBillboardPrimitive>(this);
    setHidden(hiddenState_);
}

void RegionDriveStar::setHidden(bool hidden) {
    for (const Ref<BillboardPrimitive>& b : backgroundBillboards()) b->setHidden(hidden);
    if (particlePrimitive_) particlePrimitive_->setHidden(hidden);
    hiddenState_ = hidden;
}

int32_t RegionDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t count = DriveStar::billboardList(list);
    for (const Ref<BillboardPrimitive>& b : backgroundBillboards_)
        if (static_cast<size_t>(count) < list.size()) list[static_cast<size_t>(count++)] = b.get();
    return count;
}

Ref<DriveStar> RegionDriveModel::driveStarInstanceForThisModel() {
    Ref<RegionDriveStar> star = make<RegionDriveStar>();
    star->initWithModel(this);
    return star;
}

// ---------------------------------------------------------------- map

RegionMap::~RegionMap() {
    NotificationCenter::defaultCenter().removeObserver(this);
    stopLevelPulses();
}

void RegionMap::initWithRegion(const Ref<RegionBase>& region) {
    region_ = region;
    levels_ = Dictionary::mutableDictionary();
    setUpCamera();
    loadMap();
    NotificationCenter::defaultCenter().addObserver(this, [this](const Notification& n) { gameContextUpdated(n); },
                                                    "gameContextUpdatedNotification");
}

void RegionMap::setUpCamera() {
    SceneLayer* layer = regionSceneLayer();
    VannicCameraBase* camera = layer ? layer->camera() : nullptr;
    if (!camera) return;
    camera->setCameraType(1);
    camera->setNearPlane(1.0f);
    camera->setFarPlane(100000.0f);
    const float zoom = ViewUtil::isTablet() ? 500.0f : 450.0f;
    camera->setZoom(zoom);
    camera->setAnimateToZoom(zoom);
    camera->setPosition(Vertex{});
    camera->setTarget(Vertex{});
    camera->setAnimateToPosition(Vertex{});
    camera->setBounds(Rect{});
    camera->setupNextFrame(0);
}

std::vector<std::optional<Vertex>> RegionMap::curvePlacement(const Dictionary* placementCurves, size_t count) {
    struct Placed {
        std::unique_ptr<BezierCurve> curve;
        int levels = 0;
    };
    std::vector<Placed> curves;
    const size_t n = placementCurves ? placementCurves->count() : 0;
    for (size_t k = 1; k <= n; ++k) {
        const Ref<Dictionary> entry = placementCurves->dictionaryForKey(format("%zu", k));
        Placed placed;
        if (entry) {
            const Point points[4] = {{entry->floatForKey("startX"), entry->floatForKey("startY")},
                                     {entry->floatForKey("control1X"), entry->floatForKey("control1Y")},
                                     {entry->floatForKey("control2X"), entry->floatForKey("control2Y")},
                                     {entry->floatForKey("endX"), entry->floatForKey("endY")}};
            placed.curve = std::make_unique<BezierCurve>(points, 4);
            placed.levels = entry->intForKey("levels");
        }
        curves.push_back(std::move(placed));
    }
    std::vector<std::optional<Vertex>> out(count);
    size_t c = 0;
    int j = 0;
    int slots = curves.empty() ? 0 : curves[0].levels;
    BezierCurve* current = nullptr;
    for (size_t i = 0; i < count; ++i) {
        if (c >= curves.size()) continue;
        if (!current) current = curves[c].curve.get();
        // Curves without slots are passed over; past the last one the level goes one step
        // beyond its end, and later levels stand where their views put them.
        while (j >= slots) {
            ++c;
            if (c >= curves.size()) break;
            current = curves[c].curve.get();
            slots = curves[c].levels;
            j = 0;
        }
        ++j;
        if (!current || slots <= 0) continue;
        const Point at = current->lerp(static_cast<float>(j) / static_cast<float>(slots));
        out[i] = Vertex{static_cast<float>(at.x), 0.0f, static_cast<float>(at.y)};
    }
    return out;
}

void RegionMap::loadMap() {
    if (!levels_) levels_ = Dictionary::mutableDictionary();
    if (levels_->count() == 0 && region_) {
        Ref<Array> chain = PvEAreaManager::instance().levelsForRegionId(region_->id());
        const Region* region = dynamic_cast<const Region*>(region_.get());
        const Ref<Dictionary> placement = region ? region->levelPlacement() : Ref<Dictionary>();
        const Ref<Dictionary> curves = placement ? placement->dictionaryForKey("placementCurves") : Ref<Dictionary>();
        const size_t count = chain ? chain->count() : 0;
        const std::vector<std::optional<Vertex>> places = curvePlacement(curves.get(), count);
        for (size_t i = 0; i < count; ++i) {
            Ref<Level> level = chain->objectAtIndex(i).as<Level>();
            if (!level) continue;
            Ref<LevelIconDriveModel> icon = make<LevelIconDriveModel>();
            icon->initWithLevel(level);
            if (places[i]) icon->updatePosition(*places[i]);
            if (i == 0) {
                firstLevelId_ = level->id();
                currentPulsingLevelId_ = level->id();
            }
            levels_->setObject(Value(icon), Value(format("%d", level->id())));
        }
    }
    const int32_t current = regionMapPlayerLevel();
    auto* screen = dynamic_cast<LevelIconDelegate*>(CallCenter::getInstanceOfViewController("RegionMapViewController").get());
    const Ref<Array> icons = levels_->allValues();
    for (size_t i = 0; icons && i < icons->count(); ++i) {
        Ref<LevelIconDriveModel> icon = icons->objectAtIndex(i).as<LevelIconDriveModel>();
        if (!icon) continue;
        icon->setHidden(false);
        icon->updateForUserCurrentLevel(current);
        icon->setDelegate(screen);
        if (LevelIconDriveStar* star = icon->levelIconDriveStar()) star->setHidden(false);
    }
    if (LevelIconDriveModel* icon = iconForLevel(current); icon && icon->level() && icon->level()->isMiniBossLevel()) {
        auto* manager = dynamic_cast<BoardManager*>(&BoardManagerBase::instance());
        Ref<CreatureCitizen> enemy = manager ? manager->enemyCitizenForLevelId(current) : Ref<CreatureCitizen>();
        icon->updateProgress(enemy ? CreatureCombatViewController::healthFraction(enemy.get()) : 1.0);
    }
    if (!background_) {
        background_ = make<RegionDriveModel>();
        background_->initWithRegion(region_);
    }
    background_->refreshView();
}

void RegionMap::destructMap() {
    if (levels_) levels_->removeAllObjects();
    background_ = nullptr;
}

LevelIconDriveModel* RegionMap::iconForLevel(int32_t levelId) const {
    return levels_ ? levels_->objectForKey(Value(format("%d", levelId))).ptr<LevelIconDriveModel>() : nullptr;
}

size_t RegionMap::iconCount() const { return levels_ ? levels_->count() : 0; }

void RegionMap::startLevelPulses() {
    stopLevelPulses();
    // A region without levels has nothing to sweep.
    if (!levels_ || levels_->count() == 0) return;
    currentPulsingLevelId_ = firstLevelId_;
    pulseSteps_ = 0;
    pulseTimer_ = GameLoopTimerSelector::timerSelectorWithTarget(this, "pulseNextLevelIcon", kFirstPulse, nullptr, kPulseInterval);
    pulseTimer_->letGoOfTarget();
    GameLoopTimerSelector::addToGameLoop(pulseTimer_);
}

void RegionMap::stopLevelPulses() {
    if (!pulseTimer_) return;
    GameLoopTimerSelector::removeFromGameLoop(pulseTimer_);
    pulseTimer_->setIsValid(false);
    pulseTimer_ = nullptr;
}

void RegionMap::pulseNextLevelIcon() {
    LevelIconDriveModel* icon = iconForLevel(currentPulsingLevelId_);
    // A chain that runs in a circle would pulse for ever: no more steps than icons.
    if (!icon || currentPulsingLevelId_ == icon->userCurrentLevel() || pulseSteps_ >= iconCount()) {
        if (!icon && currentPulsingLevelId_ != 0) {
            currentPulsingLevelId_ = 0;
            return;
        }
        stopLevelPulses();
        return;
    }
    ++pulseSteps_;
    icon->pulseIcon();
    currentPulsingLevelId_ = icon->level() ? icon->level()->childId() : 0;
}

void RegionMap::showRegionLayer() {
    DriveScene& scene = DriveScene::instance();
    if (SceneLayer* main = scene.layerFromName("main")) main->setHidden(true);
    if (SceneLayer* layer = regionSceneLayer()) layer->setHidden(false);
}

void RegionMap::hideRegionLayer() {
    if (background_)
        if (DriveStar* star = background_->existingAssociatedView()) star->setHidden(true);
    DriveScene& scene = DriveScene::instance();
    if (SceneLayer* main = scene.layerFromName("main")) main->setHidden(false);
    if (SceneLayer* layer = regionSceneLayer()) layer->setHidden(true);
}

Point RegionMap::firstLevelPosition() {
    LevelIconDriveModel* icon = iconForLevel(firstLevelId_);
    LevelIconDriveStar* star = icon ? icon->levelIconDriveStar() : nullptr;
    const Vertex centre = star ? star->buttonCenter() : Vertex{};
    SceneLayer* layer = regionSceneLayer();
    VannicCameraBase* camera = layer ? layer->camera() : nullptr;
    return camera ? camera->screenCoordinatesForVertex(centre) : Point{};
}

bool RegionMap::updateChangesMap(const Value& updatedKeys) {
    for (const char* key : {"levels", "regions", "appConstants", "driveStarData", "userInfo"})
        if (updatedKeysHold(updatedKeys, key)) return true;
    return false;
}

void RegionMap::gameContextUpdated(const Notification& notification) {
    const Ref<Dictionary>& info = notification.userInfo();
    if (!info || !updateChangesMap(info->objectForKey("updatedKeys"))) return;
    destructMap();
    loadMap();
}
