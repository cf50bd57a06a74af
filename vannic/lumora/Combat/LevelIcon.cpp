#include "vannic/lumora/Combat/LevelIcon.h"

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/Font.h"
#include "vannic/framework/Scene/GraphicsUtils.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/SceneAnimation/BillboardAnimationQueue.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Combat/CombatScreenSupport.h"
#include "vannic/lumora/Combat/Region.h"
#include "vannic/lumora/Items/Item.h"

DEFINE_CLASS(LevelIconDriveStar)
DEFINE_CLASS(LevelIconDriveModel)

namespace {
constexpr int32_t kBadgeLayer = 10, kBadgeRewardLayer = 11, kBadgeCurrentLayer = 20;
constexpr int32_t kRewardLayer = 12, kTextLayer = 16, kTextCurrentLayer = 21, kEndRewardLayer = 18, kProgressLayer = 21;
constexpr int32_t kOverlayBuild = 7, kBlendedBuild = 5;

Ref<Dictionary> iconPreset(const String& name) {
    Ref<Dictionary> data = GameContextBase::instance().driveStarData();
    return data ? data->dictionaryForKey(name) : Ref<Dictionary>();
}

Ref<Dictionary> levelImages(const Level* level) {
    const LevelView* view = level ? level->levelView().get() : nullptr;
    return view ? view->levelImageData() : Ref<Dictionary>();
}

// A key the image data holds with a non-zero value.
bool namesItem(const Dictionary* data, const char* key) { return data && data->intForKey(key) != 0; }

// A centred, vertically flipped quad of the size on the region layer.
Ref<Billboard3DPrimitive> regionQuadBillboard(DriveStar* owner, float width, float height, int32_t layer) {
    Ref<Billboard3DPrimitive> billboard = make<Billboard3DPrimitive>(owner);
    billboard->setLayer(layer);
    InterleavedQuad quad{};
    GraphicsUtils::makeVerticallyFlippedCenteredQuad(quad, width, height);
    Ref<Model3D> model = make<Model3D>(6);
    model->addQuadWithVertices(quad);
    billboard->addModel(model.get());
    DrawPropertyBuilder::setUpDrawProperties(billboard->drawProperty(), kOverlayBuild);
    billboard->setSceneLayerName(LevelIconDriveStar::kLayerName);
    return billboard;
}

VannicCameraBase* regionLayerCamera() {
    SceneLayer* layer = DriveScene::instance().layerFromName(LevelIconDriveStar::kLayerName);
    return layer ? layer->camera() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- drive star

LevelIconDriveStar::~LevelIconDriveStar() {
    if (animationQueue_) animationQueue_->stop();
    if (extraAnimationQueue_) extraAnimationQueue_->stop();
    for (BillboardPrimitive* b : {static_cast<BillboardPrimitive*>(badge_.get()), static_cast<BillboardPrimitive*>(levelText_.get()),
                                  static_cast<BillboardPrimitive*>(reward_.get()), static_cast<BillboardPrimitive*>(endReward_.get()),
                                  static_cast<BillboardPrimitive*>(progress_.get())})
        if (b) b->ownerRelease();
}

void LevelIconDriveStar::initWithModel(DriveModel* model) {
    GLButtonDriveStar::initWithModel(model);
    const Level* shown = level();
    if (shown && shown->levelView()) setPosition(model->position());
}

LevelIconDriveModel* LevelIconDriveStar::iconModel() const { return dynamic_cast<LevelIconDriveModel*>(model()); }

const Level* LevelIconDriveStar::level() const {
    LevelIconDriveModel* icon = iconModel();
    return icon ? icon->level().get() : nullptr;
}

bool LevelIconDriveStar::isCurrentLevel() const {
    LevelIconDriveModel* icon = iconModel();
    return icon && icon->level() && icon->level()->id() == icon->userCurrentLevel();
}

String LevelIconDriveStar::presetNameForLevel(const Level* level, int32_t userCurrentLevel) {
    if (!level) return "levelIconLocked";
    if (level->id() == userCurrentLevel) return "levelIconCurrent";
    String name = level->id() < userCurrentLevel ? "levelIconComplete" : "levelIconLocked";
    const Ref<Dictionary> data = levelImages(level);
    if (data && !data->stringForKey("rewardItemId").isNil()) return format("%sReward", name.c_str());
    if (data && !data->stringForKey("endRewardItemId").isNil()) return "levelIconEndReward";
    return name;
}

String LevelIconDriveStar::endRewardBaseName(const String& animationBaseName, long stage) {
    return format("%s_%ld", animationBaseName.c_str(), stage);
}

Font& LevelIconDriveStar::levelTextFontInstance() {
    static Font* font = new Font("arial_bold_battle_map.q7i");
    return *font;
}

void LevelIconDriveStar::refresh() {
    makeBadge();
    const Level* shown = level();
    const Ref<Dictionary> data = levelImages(shown);
    if (shown && shown->isMiniBossLevel()) {
        if (isCurrentLevel()) makeProgress()->setHidden(false);
    } else if ((data && data->boolForKey("showNumber")) || isCurrentLevel()) {
        makeLevelText();
        showText_ = true;
    }
    if (namesItem(data.get(), "rewardItemId")) makeReward();
    if (namesItem(data.get(), "endRewardItemId")) {
        makeEndReward();
        updateEndRewardTexture();
        showEndReward_ = true;
    }
    updateIconTextures();
}

Billboard3DPrimitive* LevelIconDriveStar::makeBadge() {
    if (badge_) return badge_.get();
    const Level* shown = level();
    const LevelView* view = shown ? shown->levelView().get() : nullptr;
    badge_ = regionQuadBillboard(this, view ? view->width() : 1, view ? view->height() : 1, kBadgeLayer);
    badge_->setPriority(shown ? shown->id() : 0);
    badge_->setIsTappable(true);
    badge_->setAlphaMultiplier(currentAlpha_);
    setIconBillboard(badge_);
    updateIconTextures();
    return badge_.get();
}

void LevelIconDriveStar::updateIconTextures() {
    if (!badge_) return;
    const bool hidden = badge_->hidden();
    const Level* shown = level();
    LevelIconDriveModel* icon = iconModel();
    const int32_t current = icon ? icon->userCurrentLevel() : 0;
    const String name = presetNameForLevel(shown, current);
    const Ref<Dictionary> data = levelImages(shown);
    const bool miniBoss = shown && shown->isMiniBossLevel();
    if (!isCurrentLevel() && data && !data->stringForKey("rewardItemId").isNil()) {
        // A boss's reward stays hidden behind its ring.
        if (reward_) reward_->setHidden(miniBoss ? true : hidden);
        badge_->setLayer(kBadgeRewardLayer);
    } else if (!isCurrentLevel() && data && !data->stringForKey("endRewardItemId").isNil()) {
        badge_->setLayer(kBadgeRewardLayer);
    }
    const Ref<Dictionary> look = iconPreset(name);
    String texture = look ? look->stringForKey("texture") : String();
    bool hasBossTexture = false;
    const String bossTexture = look ? look->stringForKey("miniBossTexture", &hasBossTexture) : String();
    if (miniBoss && hasBossTexture) texture = bossTexture;
    if (look) badge_->setScale(Vertex{look->floatForKey("width"), 1.0f, look->floatForKey("height")});
    if (isCurrentLevel()) {
        badge_->setLayer(kBadgeCurrentLayer);
        if (showText_ && levelText_) levelText_->setLayer(kTextCurrentLayer);
        pulseIcon(true);
    }
    badge_->setTextureFile(texture);
    badge_->setHidden(hidden);
}

Billboard3DPrimitive* LevelIconDriveStar::makeReward() {
    if (reward_) return reward_.get();
    const Level* shown = level();
    const LevelView* view = shown ? shown->levelView().get() : nullptr;
    reward_ = regionQuadBillboard(this, view ? view->width() : 1, view ? view->height() : 1, kRewardLayer);
    const Ref<Dictionary> look = iconPreset("levelIconReward");
    float x = look ? look->floatForKey("xOffset") : 0, y = look ? look->floatForKey("yOffset") : 0;
    Ref<RegionBase> region = shown ? RegionBase::loadById(shown->regionId()) : Ref<RegionBase>();
    const Ref<Dictionary> regionImages = region ? region->imageData() : Ref<Dictionary>();
    if (const Ref<Dictionary> placed = regionImages ? regionImages->dictionaryForKey("rewardData") : Ref<Dictionary>()) {
        x = placed->floatForKey("rewardXOffset");
        y = placed->floatForKey("rewardYOffset");
    }
    reward_->setOffset(Vertex{x, 0, y});
    if (look) reward_->setScale(Vertex{look->floatForKey("width"), 1.0f, look->floatForKey("height")});
    // No item, or an item without pictures, leaves the picture bare.
    const Ref<Dictionary> data = levelImages(shown);
    Ref<Item> item = data ? Item::loadById(data->intForKey("rewardItemId")) : Ref<Item>();
    const Ref<Dictionary> itemView = item ? Ref<Dictionary>(item->itemView()) : Ref<Dictionary>();
    const Ref<Array> textures = itemView ? itemView->arrayForKey("textures") : Ref<Array>();
    if (textures && textures->count() > 0) reward_->setTextureFile(textures->objectAtIndex(textures->count() - 1).stringValue());
    reward_->setHidden(true);
    return reward_.get();
}

Billboard3DPrimitive* LevelIconDriveStar::makeLevelText() {
    if (levelText_) return levelText_.get();
    const Level* shown = level();
    const String text = !shown ? String() : !shown->name().isNil() && !shown->name().isEmpty() ? shown->name() : format("%d", shown->id());
    FontMetrics metrics(1.2f, FontMetrics::Centred);
    levelText_ = levelTextFontInstance().createBillboard3DPrimitiveWithString(text, metrics, this, true);
    if (!levelText_) levelText_ = make<Billboard3DPrimitive>(this);
    levelText_->setLayer(kTextLayer);
    levelText_->setSceneLayerName(kLayerName);
    DrawPropertyBuilder::setUpDrawProperties(levelText_->drawProperty(), kOverlayBuild);
    levelText_->setHidden(false);
    const float scale = isCurrentLevel() ? 7.0f : 5.5f;
    levelText_->setScale(Vertex{scale, scale, 1.0f});
    levelText_->setOffset(Vertex{0, 0, -0.02f});
    return levelText_.get();
}

MotionBillboardPrimitive* LevelIconDriveStar::makeEndReward() {
    if (endReward_) return endReward_.get();
    const Ref<Dictionary> data = levelImages(level());
    endReward_ = make<MotionBillboardPrimitive>(this);
    endReward_->setDelegate(this);
    DrawPropertyBuilder::setUpDrawProperties(endReward_->drawProperty(), kBlendedBuild);
    const float scale = data ? data->floatForKey("endRewardScale") : 1;
    endReward_->setWidth(scale);
    endReward_->setHeight(scale);
    endReward_->setPriority(1);
    endReward_->setLayer(kEndRewardLayer);
    endReward_->setSpeedScale(1.0f);
    endReward_->setLooping(true);
    endReward_->setSceneLayerName(kLayerName);
    endReward_->setIsTappable(true);
    endReward_->setOffset(Vertex{data ? data->floatForKey("endRewardOffsetX") : 0, 0, data ? data->floatForKey("endRewardOffsetY") : 0});
    endReward_->setHidden(false);
    return endReward_.get();
}

void LevelIconDriveStar::loadEndRewardAnimation(bool tapped) {
    const Ref<Dictionary> data = levelImages(level());
    Ref<Item> item = data ? Item::loadById(data->intForKey("endRewardItemId")) : Ref<Item>();
    if (!item || !endReward_) return;
    const int stageConstant = combat_screens::constant("tournamentAnimalStage").intValue();
    const Ref<Array> changes = item->getFormChangeLevels();
    const long stage = stageConstant != 0 ? stageConstant : static_cast<long>(changes ? changes->count() : 0) + 1;
    const Ref<Dictionary> view = item->itemView();
    const String base = endRewardBaseName(view ? view->stringForKey("animationBaseName") : String(), stage);
    const String file = format("%s%s", base.c_str(), tapped ? "_a2" : "_a1");
    endReward_->loadMotionFile(file, base, base,
                               Dictionary::with({{"motionFile_isUnloadable", Value(true)}, {"motionFile_loadImmediate", Value(true)}}), String());
}

void LevelIconDriveStar::updateEndRewardTexture() { loadEndRewardAnimation(isCurrentLevel() || animalPoked_); }

RadialProgressBarBillboardPrimitive* LevelIconDriveStar::makeProgress() {
    if (progress_) return progress_.get();
    const Ref<Dictionary> look = iconPreset("levelProgressBar");
    progress_ = make<RadialProgressBarBillboardPrimitive>(this, look ? look->floatForKey("width") : 1, look ? look->floatForKey("height") : 1);
    progress_->setWidthModifyRatio(8.0f);
    progress_->setHeightModifyRatio(8.0f);
    progress_->setResetStateChangeCompletionOnMove(false);
    progress_->setSceneLayerName(kLayerName);
    progress_->setLayer(kProgressLayer);
    progress_->setSelfUpdating(false);
    progress_->removeAllLayers();
    progressTexture_ = look ? look->stringForKey("highHealthTexture") : String();
    progress_->addLayerWithTexture(progressTexture_, true, 0, 0);
    progress_->setOffset(Vertex{look ? look->floatForKey("xOffset") : 0, 0, look ? look->floatForKey("yOffset") : 0});
    return progress_.get();
}

void LevelIconDriveStar::updateProgress(float fraction) {
    RadialProgressBarBillboardPrimitive* bar = makeProgress();
    const float f = fraction < 0 ? 0 : fraction;
    bar->setProgress(f);
    const Ref<Dictionary> look = iconPreset("levelProgressBar");
    const char* key = !look                                             ? "highHealthTexture"
                      : f < look->floatForKey("lowHealthThreshhold")    ? "lowHealthTexture"
                      : f < look->floatForKey("mediumHealthThreshhold") ? "mediumHealthTexture"
                                                                        : "highHealthTexture";
    progressTexture_ = look ? look->stringForKey(key) : String();
    bar->removeAllLayers();
    bar->addLayerWithTexture(progressTexture_, true, 0, 0);
}

void LevelIconDriveStar::pulseIcon(bool current) {
    makeBadge();
    const double duration = current ? 1.2 : 0.25;
    const float factor = current ? 1.2f : 1.5f;
    const int32_t mode = current ? BillboardAnimationQueue::kPlaybackLoop : 0;
    auto pulse = [&](Ref<BillboardAnimationQueue>& queue, BillboardPrimitive* billboard, const Vertex& target) {
        if (!queue) {
            queue = BillboardAnimator::pulseAnimationWithBillboard(billboard, duration, target);
        } else if (queue->animations()) {
            // Both halves of the pulse take the new length.
            for (size_t i = 0; i < queue->animations()->count(); ++i)
                if (Ref<Dictionary> step = queue->animations()->objectAtIndex(i).as<Dictionary>(); step && step->isMutable())
                    step->setObject(duration * 0.5, "duration");
        }
        queue->setPlaybackMode(mode);
        queue->play();
    };
    const Vertex scale = badge_->scale();
    pulse(animationQueue_, badge_.get(), Vertex{factor * scale.x, scale.y, factor * scale.z});
    const Level* shown = level();
    BillboardPrimitive* extra = showText_ && levelText_ ? static_cast<BillboardPrimitive*>(levelText_.get())
                                : current && shown && shown->isMiniBossLevel() && progress_ ? static_cast<BillboardPrimitive*>(progress_.get())
                                                                                            : nullptr;
    if (extra) {
        const Vertex s = extra->scale();
        pulse(extraAnimationQueue_, extra, Vertex{factor * s.x, factor * s.y, factor * s.z});
    }
}

void LevelIconDriveStar::pokeAnimal() {
    if (!showEndReward_ || !endReward_ || animalPoked_) return;
    animalPoked_ = true;
    endReward_->setLooping(false);
    loadEndRewardAnimation(true);
    endReward_->setNumberOfPlays(1);
}

void LevelIconDriveStar::animationStopped(AnimationPrimitive*) {
    if (!animalPoked_ || !endReward_) return;
    animalPoked_ = false;
    endReward_->setLooping(true);
    loadEndRewardAnimation(isCurrentLevel());
    endReward_->setNumberOfPlays(0);
}

float LevelIconDriveStar::intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) {
    Vertex at;
    if (showEndReward_ && endReward_ && !endReward_->hidden() && endReward_->intersectsWithRay(line, &at) &&
        !(badge_ && !badge_->hidden() && badge_->intersectsWithRay(line, &at))) {
        animalBillboardIntersected_ = true;
        if (hits) hits->push_back(endReward_.get());
        return line.start.distanceTo(at);
    }
    animalBillboardIntersected_ = false;
    return DriveStar::intersectsWithRay(line, hits);
}

Vertex LevelIconDriveStar::buttonCenter() { return makeBadge()->billBoardCenter(); }

void LevelIconDriveStar::setHidden(bool hidden) {
    hiddenState_ = hidden;
    makeBadge()->setHidden(hidden);
    const Level* shown = level();
    // Only the parts this level shows: a text or ring made here would show on every icon.
    if (showText_) makeLevelText()->setHidden(hidden);
    if (showEndReward_) makeEndReward()->setHidden(hidden);
    if (progress_ || (shown && shown->isMiniBossLevel() && isCurrentLevel())) makeProgress()->setHidden(hidden);
}

void LevelIconDriveStar::setCurrentAlpha(float alpha) {
    currentAlpha_ = alpha;
    makeBadge()->setAlphaMultiplier(alpha);
}

void LevelIconDriveStar::recreateIconBillboardForDownload() {
    const float alpha = currentAlpha_;
    if (animationQueue_) animationQueue_->stop();
    animationQueue_ = nullptr;
    if (badge_) badge_->ownerRelease();
    badge_ = nullptr;
    makeBadge();
    setCurrentAlpha(alpha);
}

int32_t LevelIconDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t count = GLButtonDriveStar::billboardList(list);
    for (Primitive* p : {static_cast<Primitive*>(badge_.get()), static_cast<Primitive*>(levelText_.get()), static_cast<Primitive*>(reward_.get()),
                         static_cast<Primitive*>(endReward_.get()), static_cast<Primitive*>(progress_.get())})
        if (p && static_cast<size_t>(count) < list.size()) list[static_cast<size_t>(count++)] = p;
    return count;
}

// ---------------------------------------------------------------- model

void LevelIconDriveModel::initWithLevel(const Ref<Level>& level) {
    level_ = level;
    tappedBillboard_ = false;
    position_ = level && level->levelView() ? level->levelView()->position() : Vertex{};
}

Ref<DriveStar> LevelIconDriveModel::driveStarInstanceForThisModel() {
    Ref<LevelIconDriveStar> star = make<LevelIconDriveStar>();
    star->initWithModel(this);
    return star;
}

LevelIconDriveStar* LevelIconDriveModel::levelIconDriveStar() { return dynamic_cast<LevelIconDriveStar*>(associatedView().get()); }

void LevelIconDriveModel::updatePosition(const Vertex& point) {
    const Vertex offset = level_ && level_->levelView() ? level_->levelView()->position() : Vertex{};
    position_ = Vertex{offset.x + point.x, offset.y + point.y, offset.z + point.z};
    if (DriveStar* star = existingAssociatedView()) star->setPosition(position_);
}

void LevelIconDriveModel::updateForUserCurrentLevel(int32_t level) {
    userCurrentLevel_ = level;
    refreshView();
}

void LevelIconDriveModel::pulseIcon() {
    if (LevelIconDriveStar* star = levelIconDriveStar()) star->pulseIcon(level_ && level_->id() == userCurrentLevel_);
}

void LevelIconDriveModel::updateProgress(double fraction) {
    if (LevelIconDriveStar* star = levelIconDriveStar()) star->updateProgress(static_cast<float>(fraction));
}

bool LevelIconDriveModel::intersectsWithPoint(const Point& point) {
    if (!level_ || level_->id() < userCurrentLevel_) return false;
    const Ref<Dictionary> data = levelImages(level_.get());
    if (level_->id() > userCurrentLevel_ && !namesItem(data.get(), "rewardItemId") && !namesItem(data.get(), "endRewardItemId")) return false;
    const double scale = ScreenMetrics::scale();
    VannicCameraBase* camera = regionLayerCamera();
    LevelIconDriveStar* star = levelIconDriveStar();
    if (!camera || !star) return false;
    const bool hit = star->intersectsWithRay(camera->getRay(Point{point.x * scale, point.y * scale}), nullptr) < DriveStar::kNoHit;
    if (hit) tappedBillboard_ = true;
    return hit;
}

void LevelIconDriveModel::touchUpInside() {
    LevelIconDriveStar* star = levelIconDriveStar();
    if (star && star->animalBillboardIntersected()) {
        star->pokeAnimal();
        return;
    }
    if (delegate_ && level_) delegate_->levelIconTapped(level_->id());
}
