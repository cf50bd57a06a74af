#include "vannic/framework/BoardObjects/ProceduralLandDriveStar.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/platform/device/RectOperations.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/BoardObjects/ProceduralLandRules.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Scene/TextureModelGroup.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

BEGIN_METHODS(ProceduralLandDriveStarBase)
METHOD("expansionArrowPrimitives", &ProceduralLandDriveStarBase::expansionArrowPrimitiveArray)
END_METHODS

BEGIN_METHODS(ProceduralLandDriveStar)
METHOD("foliageOverlayWithExpansionSigns", &ProceduralLandDriveStar::foliageOverlayWithExpansionSignsArray)
END_METHODS

namespace {

constexpr int32_t kProceduralServerUnits = 120;
constexpr int32_t kProceduralSelectingExpansion = 24;

GameContextBase& context() { return GameContextBase::instance(); }
BoardBase* proceduralBoard() { return BoardBase::currentBoard().get(); }
BoardBase* playerBoard() { return dynamic_cast<BoardBase*>(context().board().get()); }
bool selectingExpansion() { return GameScreenServices::instance().mode() == kProceduralSelectingExpansion; }

template <class P>
void releasePrimitives(std::vector<Ref<P>>& primitives) {
    for (const Ref<P>& primitive : primitives)
        if (primitive) primitive->ownerClear();
    primitives.clear();
}

void releaseBillboard(Ref<BillboardPrimitive>& billboard) {
    if (billboard) billboard->ownerClear();
    billboard = nullptr;
}

template <class P>
std::vector<Primitive*> pointers(const std::vector<Ref<P>>& primitives) {
    std::vector<Primitive*> out;
    out.reserve(primitives.size());
    for (const Ref<P>& primitive : primitives) out.push_back(primitive.get());
    return out;
}

template <class P>
Ref<Array> arrayOf(const std::vector<Ref<P>>& primitives) {
    Ref<Array> out = Array::mutableArray(primitives.size());
    for (const Ref<P>& primitive : primitives) out->addObject(Value(primitive));
    return out;
}

void dirtySceneSort() {
    if (DriveScene* scene = DriveEngine::currentScene()) scene->dirtyBillboardSort();
}

bool userInTutorial() {
    return performSelector(ClassFactory::instance().objectWithName("TutorialHelper").get(), "isUserInTutorial").boolValue();
}

// A sign picture and its offset by the direction it faces.
struct SignLook {
    const char* texture;
    Vertex offset;
};

SignLook signLook(const Dictionary* param, int32_t direction) {
    auto number = [&](const char* key) { return param ? param->floatForKey(key) : 0.0f; };
    if (direction == 2) return {"expansion_sign_256x256_flip.q7i", {number("xFlipOffset"), 0, number("zFlipOffset")}};
    return {"expansion_sign_256x256.q7i", {number("xOffset"), 0, number("zOffset")}};
}

}  // namespace

// ---- base ----

ProceduralLandDriveStarBase::ProceduralLandDriveStarBase() = default;

ProceduralLandDriveStarBase::~ProceduralLandDriveStarBase() {
    releasePrimitives(propPrimitives_);
    releasePrimitives(expansionArrowPrimitives_);
}

void ProceduralLandDriveStarBase::initWithModel(DriveModel* model) {
    SelfRefreshDriveStar::initWithModel(model, 0);
    addScenicPrimitives();
    setRefreshFrequency(15);
}

void ProceduralLandDriveStarBase::addScenicPrimitives() { addExpansionPrimitives(); }

void ProceduralLandDriveStarBase::addExpansionPrimitives() {
    GameContextBase& game = context();
    if (!game.isCurrentBoardHome() && !game.isCurrentBoardForeign() && !game.isCurrentBoardRival()) return;
    BoardBase* own = playerBoard();
    BoardBase* current = proceduralBoard();
    Ref<Dictionary> expansions = own ? own->getExpansions() : Ref<Dictionary>();
    if (!expansions || !current) return;
    const Rect reach = BoardManagerBase::instance().expansionBoundingBox();
    for (const Dictionary::Entry& entry : *expansions) {
        const auto* e = entry.value.ptr<Expansion>();
        if (!e) continue;
        const Point centre{e->x() + e->width() / 2.0, e->z() + e->height() / 2.0};
        if (rectContainsPoint(reach, centre) && !current->userExpansion(e->id())) createExpansionBillboard(*e);
    }
}

void ProceduralLandDriveStarBase::createExpansionBillboard(const Expansion& expansion) {
    propPrimitives_.push_back(expansionBillboard(expansion));
}

Ref<Billboard3DPrimitive> ProceduralLandDriveStarBase::expansionBillboard(const Expansion& e) {
    const float w = e.width() / float(kProceduralServerUnits), h = e.height() / float(kProceduralServerUnits);
    Ref<Billboard3DPrimitive> overlay = BoardObjectVisuals::instance().newModelBillboard(this, "ground.obj");
    overlay->setTextureScaleX(w * expansionBillboardTextureScaleX());
    overlay->setTextureScaleY(h * expansionBillboardTextureScaleY());
    overlay->setScale({w, 1, h});
    overlay->setColor({1, 1, 1, 0.5f});
    overlay->setPosition({e.x() / float(kProceduralServerUnits) + e.width() / 240.0f, 0, e.z() / float(kProceduralServerUnits) + e.height() / 240.0f});
    overlay->setLayer(90);
    overlay->setTextureFile("gray_hq.q7i");
    return overlay;
}

void ProceduralLandDriveStarBase::setPropPrimitives(std::vector<Ref<Primitive>> primitives) {
    releasePrimitives(propPrimitives_);
    propPrimitives_ = std::move(primitives);
}

Ref<Array> ProceduralLandDriveStarBase::expansionArrowPrimitiveArray() const { return arrayOf(expansionArrowPrimitives_); }

void ProceduralLandDriveStarBase::clear() {
    releasePrimitives(propPrimitives_);
    releasePrimitives(expansionArrowPrimitives_);
    SelfRefreshDriveStar::clear();
}

// ---- the game's leaf ----

ProceduralLandDriveStar::ProceduralLandDriveStar() = default;

ProceduralLandDriveStar::~ProceduralLandDriveStar() { releaseAll(); }

void ProceduralLandDriveStar::initWithModel(DriveModel* model) {
    ProceduralLandDriveStarBase::initWithModel(model);
    addFoliageOverlayPrimitives();
    setRefreshFrequency(30);
    cloudProgressB_ = 0.5f;
}

int32_t ProceduralLandDriveStar::randomSeed(int32_t version, int32_t expansionId, int32_t userId) {
    return procedural_land::randomSeed(version, expansionId, userId);
}

int32_t ProceduralLandDriveStar::syncedRandom(int32_t min, int32_t max, int32_t seed) {
    return procedural_land::syncedRandom(min, max, seed);
}

// What every overlay of one build reads from the game's data.
struct ProceduralLandDriveStar::OverlayLookups {
    Ref<Dictionary> signIds = context().appConstantForKey("expansionSigns").as<Dictionary>();
    int32_t userId = 0;
    std::map<std::string, Ref<Dictionary>> tables;
    OverlayLookups() {
        if (const UserInfoBase* player = context().userInfo().get()) userId = static_cast<int32_t>(player->id());
    }
    const Ref<Dictionary>& table(const std::string& key) {
        auto it = tables.find(key);
        if (it == tables.end()) it = tables.emplace(key, board_objects::driveStarEntry(key)).first;
        return it->second;
    }
};

void ProceduralLandDriveStar::addFoliageOverlayPrimitives() {
    releasePrimitives(foliageOverlayPrimitives_);
    foliageOverlayWithExpansionSigns_.clear();
    aspirationalExpansionPrimitives_.clear();
    BoardBase* current = proceduralBoard();
    const Ref<Dictionary>& expansions = context().expansions();
    if (current && expansions) {
        OverlayLookups lookups;
        const int32_t version = current->boardVersion();
        for (const Dictionary::Entry& entry : *expansions) {
            const auto* e = entry.value.ptr<Expansion>();
            if (!e || e->getBoardVersion() != version || e->isDisabled()) continue;
            Ref<UserExpansion> owned = current->userExpansion(e->id());
            if (owned && owned->isComplete()) continue;
            addFoliageOverlayBillboard(e->x() / kProceduralServerUnits, e->z() / kProceduralServerUnits, e->width() / kProceduralServerUnits,
                                       e->height() / kProceduralServerUnits, e->id(), lookups);
        }
    }
    dirtySceneSort();
}

void ProceduralLandDriveStar::addFoliageOverlayBillboard(int32_t x, int32_t z, int32_t width, int32_t height, int64_t expansionId) {
    OverlayLookups lookups;
    addFoliageOverlayBillboard(x, z, width, height, expansionId, lookups);
}

void ProceduralLandDriveStar::addFoliageOverlayBillboard(int32_t x, int32_t z, int32_t width, int32_t height, int64_t expansionId,
                                                         OverlayLookups& lookups) {
    BoardBase* own = playerBoard();
    BoardBase* current = proceduralBoard();
    Ref<Expansion> expansion = own ? own->getExpansion(expansionId) : Ref<Expansion>();
    const Ref<Dictionary> display = expansion ? expansion->displayInfo() : Ref<Dictionary>();
    if (Ref<Dictionary> motion = display ? display->dictionaryForKey("motionOverlay") : Ref<Dictionary>())
        if (!current || !current->userExpansion(expansionId)) createMotionOverlay(x, z, *motion);

    bool named = false;
    String texture = display ? display->stringForKey("textureName", &named) : String();
    if (!named || texture.isNil()) {
        bool typed = false;
        const String type = display ? display->stringForKey("foliageOverlaysType", &typed) : String();
        std::string tableKey = "foliageOverlays";
        if (typed && !type.isNil()) tableKey += type.view();
        const Ref<Dictionary>& table = lookups.table(tableKey);
        const int32_t seed = randomSeed(0, static_cast<int32_t>(expansionId), lookups.userId);
        const uint64_t key = procedural_land::foliageOverlayKey(x, z, seed, table ? table->count() : 0);
        Ref<Dictionary> entry = table ? table->dictionaryForKey(std::to_string(key)) : Ref<Dictionary>();
        texture = entry ? entry->stringForKey("texture") : String();
    }

    Ref<BillboardPrimitive> overlay = BoardObjectVisuals::instance().newBillboard(this);
    overlay->setWidth(float(width));
    overlay->setHeight(float(height));
    overlay->setCachedBaseWidth(float(width), float(height));
    overlay->setPosition({float(x), 0.01f, float(z)});
    overlay->setLayer(100);
    overlay->setHidden(false);
    overlay->setPriority(1000);
    if (!texture.isNil()) overlay->setTextureFile(texture);
    overlay->setOffset({1, 0, 1});
    if (current && expansion && current->isAdjacentExpansion(expansion.get()) && selectingExpansion())
        overlay->setColor({1, 1, 1, 0.5f});
    foliageOverlayPrimitives_.push_back(overlay);
    if (lookups.signIds && lookups.signIds->intForKey(std::to_string(expansionId)) != 0) foliageOverlayWithExpansionSigns_.push_back(overlay);
}

void ProceduralLandDriveStar::createMotionOverlay(int32_t x, int32_t z, const Dictionary& info) {
    Ref<BillboardPrimitive> overlay = BoardObjectVisuals::instance().newMotionBillboard(this, info.stringForKey("motionFileName"),
                                                                                       info.stringForKey("motionBaseName"));
    if (!overlay) return;
    const float scale = info.floatForKey("scale");
    const float size = scale == 0 ? 5.0f : scale;
    DrawPropertyBuilder::setUpDrawProperties(overlay->drawProperty(), 5);
    overlay->setOffset({info.floatForKey("x"), info.floatForKey("y"), info.floatForKey("z")});
    overlay->setWidth(size);
    overlay->setHeight(size);
    overlay->setPriority(1001);
    overlay->setLayer(100);
    overlay->setModelIsAvatar(true);
    overlay->setCachedBaseWidth(4, 4);
    overlay->setPosition({float(x), 0.01f, float(z)});
    foliageOverlayPrimitives_.push_back(overlay);
}

void ProceduralLandDriveStar::releaseSigns() { releasePrimitives(expansionArrowPrimitives_); }

void ProceduralLandDriveStar::addExpansionSign() {
    // Each call stands for the signs of now: the earlier ones go first.
    releaseSigns();
    BoardBase* current = proceduralBoard();
    const UserInfoBase* player = context().userInfo().get();
    const int64_t level = player ? player->level() : 0;
    if (!current || level < context().appConstantForKey("minExpandLevel").longLongValue() || userInTutorial() ||
        !context().isCurrentBoardHome() || selectingExpansion())
        return;
    Ref<Dictionary> param = board_objects::driveStarEntry("expansionSignParam");
    auto number = [&](const char* key) { return param ? param->floatForKey(key) : 0.0f; };
    const float width = number("width") / kProceduralServerUnits, height = number("height") / kProceduralServerUnits;
    BoardObjectVisuals& visuals = BoardObjectVisuals::instance();
    auto sign = [&](int32_t direction, int32_t priority, float baseWidth, float baseHeight, const Vertex& at) {
        const SignLook look = signLook(param.get(), direction);
        Ref<BillboardPrimitive> billboard = visuals.newBillboard(this);
        billboard->setWidth(width);
        billboard->setHeight(height);
        billboard->setLayer(100);
        billboard->setPriority(priority);
        billboard->setCachedBaseWidth(baseWidth, baseHeight);
        billboard->setTextureFile(look.texture);
        billboard->setPosition(at);
        billboard->setOffset(look.offset);
        expansionArrowPrimitives_.push_back(billboard);
    };
    sign(param ? param->intForKey("direction") : 0, 1002, width, height, {number("x"), 0, number("z")});

    std::vector<Ref<Expansion>> next;
    if (Ref<Array> nextExpansions = current->nextExpansions())
        for (const Value& value : *nextExpansions)
            if (Ref<Expansion> e = value.as<Expansion>()) next.push_back(e);
    for (const Ref<Expansion>& e : procedural_land::expansionsWithSigns(std::move(next)))
        sign(e->direction(), 1001, float(e->width() / kProceduralServerUnits), float(e->height() / kProceduralServerUnits),
             {e->x() / float(kProceduralServerUnits), 0.01f, e->z() / float(kProceduralServerUnits)});
}

void ProceduralLandDriveStar::addParticles(const char* scheme, const Vertex& at, float scale) {
    Ref<BillboardPrimitive> particles = BoardObjectVisuals::instance().newParticleBillboard(this, scheme);
    if (!particles) return;
    particles->setLayer(101);
    particles->setPosition(at);
    if (scale != 0) particles->setScale({scale, scale, scale});
    propPrimitives_.push_back(particles);
}

void ProceduralLandDriveStar::addFountainParticles() {
    addParticles("falls_dragonHead.sch", {25.6f, 0, 6.8f}, 3);
    addParticles("water_ripples_left.sch", {31.6f, 0, 18.8f}, 0);
    addParticles("water_ripples_right.sch", {32.6f, 0, 17.8f}, 0);
    addParticles("water_shine.sch", {32.6f, 0, 15.8f}, 0);
    addParticles("fog_ice.sch", {-10, 0, -20}, 0);
    addParticles("fog_ice_R.sch", {-8, 0, -30}, 0);
    addParticles("lens_flare.sch", {-20, 0, -35}, 0);
}

void ProceduralLandDriveStar::addWispParticles() { addParticles("wisps.sch", {10, 0, 2}, 4); }

void ProceduralLandDriveStar::addFlurryParticles() { addParticles("Flurry.sch", {5, 0, 5}, 4); }

void ProceduralLandDriveStar::addScenicPrimitives() {
    if (AppDelegateBase::isHighEndDevice()) {
        const int32_t version = board_objects::currentBoardVersion();
        if (version == 1) {
            addWispParticles();
            addFountainParticles();
        } else if (version == 2) {
            addFlurryParticles();
        }
    }
    releasePrimitives(modelPrimitives_);
    if (GameScreenServices::instance().isInMovingOrEditingMode() || selectingExpansion()) addEditModeGround();
    addExpansionSign();
    addWaterFall();
    dirtySceneSort();
}

void ProceduralLandDriveStar::setVertices(CRInterleavedVertex* v, float x, float z, float width, float height) {
    const float corners[4][2] = {{x, z}, {x + width, z}, {x + width, z + height}, {x, z + height}};
    for (int i = 0; i < 4; ++i) {
        v[i].x = corners[i][0];
        v[i].y = -0.02f;
        v[i].z = corners[i][1];
    }
}

void ProceduralLandDriveStar::setUV(CRInterleavedVertex* v, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        v[i].u = 0.1f * v[i].x;
        v[i].v = 0.1f * v[i].z;
    }
}

void ProceduralLandDriveStar::addEditModeGround() {
    BoardBase* current = proceduralBoard();
    BoardBase* own = playerBoard();
    if (!current) return;
    std::map<std::string, Ref<Model3D>> models;
    CRInterleavedVertex quad[4] = {};
    setVertices(quad, -0.5f, -0.5f, float(current->width() / kProceduralServerUnits), float(current->height() / kProceduralServerUnits));
    setUV(quad, 4);
    models["Edit_mode_color.q7i"] = make<Model3D>();
    models["Edit_mode_color.q7i"]->addQuadWithVertices(quad);
    if (Ref<Dictionary> expansions = own ? own->getExpansions() : Ref<Dictionary>()) {
        for (const Dictionary::Entry& entry : *expansions) {
            const auto* e = entry.value.ptr<Expansion>();
            if (!e || e->isDisabled()) continue;
            setVertices(quad, float(e->x() / kProceduralServerUnits) - 0.5f, float(e->z() / kProceduralServerUnits) - 0.5f, float(e->width() / kProceduralServerUnits),
                        float(e->height() / kProceduralServerUnits));
            Ref<UserExpansion> owned = current->userExpansion(e->id());
            if (!owned || !owned->isComplete()) continue;
            setUV(quad, 4);
            bool typed = false;
            const Ref<Dictionary>& display = e->displayInfo();
            const String type = display ? display->stringForKey("foliageOverlaysType", &typed) : String();
            std::string name = "Edit_mode_color";
            if (typed && !type.isNil()) name += type.view();
            name += ".q7i";
            Ref<Model3D>& model = models[name];
            if (!model) model = make<Model3D>();
            model->addQuadWithVertices(quad);
        }
    }
    for (const auto& [name, model] : models) {
        Ref<ModelPrimitive> ground = make<ModelPrimitive>(model->model3D());
        ground->setOwner(this);
        ground->setTextureFile(String(name));
        if (TextureModelGroup* group = TextureModelGroupManager::instance().modelGroupForTexKey(ground->texKey(), ground->sceneLayerName())) {
            group->setLayer(2);
            DrawPropertyBuilder::setUpDrawProperties(group->drawProperty(), 5);
        }
        modelPrimitives_.push_back(ground);
    }
}

void ProceduralLandDriveStar::addWaterFall() {
    releaseBillboard(waterfallBillboard_);
    waterfallBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
    waterfallBillboard_->setWidth(4);
    waterfallBillboard_->setHeight(4);
    waterfallBillboard_->setOffset({0, 0, 0});
    waterfallBillboard_->setPosition({27, 0, 9});
    waterfallBillboard_->setLayer(100);
    waterfallBillboard_->setPriority(1000);
    waterfallBillboard_->setCachedBaseWidth(4, 4);
    waterfallBillboard_->setTextureFile("waterfall_hole.q7i");
}

Ref<BillboardPrimitive> ProceduralLandDriveStar::createCloud() {
    Ref<BillboardPrimitive> cloud = BoardObjectVisuals::instance().newBillboard(this);
    cloud->setWidth(8);
    cloud->setHeight(8);
    cloud->setLayer(95);
    return cloud;
}

BillboardPrimitive* ProceduralLandDriveStar::cloudA() {
    if (!cloudA_) {
        cloudA_ = createCloud();
        cloudA_->setTextureFile("256cloud1.q7i");
    }
    return cloudA_.get();
}

BillboardPrimitive* ProceduralLandDriveStar::cloudB() {
    if (!cloudB_) {
        cloudB_ = createCloud();
        cloudB_->setTextureFile("256cloud2.q7i");
    }
    return cloudB_.get();
}

BillboardPrimitive* ProceduralLandDriveStar::arrowBillboard() {
    if (!arrowBillboard_) {
        Ref<Dictionary> a = board_objects::driveStarEntry("treeOfLightArrow");
        auto number = [&](const char* key) { return a ? a->floatForKey(key) : 0.0f; };
        arrowBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        if (a) {
            bool found = false;
            const String texture = a->stringForKey("texture", &found);
            if (found && !texture.isNil()) arrowBillboard_->setTextureFile(texture);
        }
        arrowBillboard_->setWidth(number("width"));
        arrowBillboard_->setHeight(number("height"));
        arrowBillboard_->setOffset({number("offsetX"), 0, number("offsetZ")});
        arrowBillboard_->setHidden(true);
        arrowBillboard_->setLayer(150);
        arrowBillboard_->setPriority(1001);
        arrowBounceDistance_ = number("bounceDistance");
    }
    return arrowBillboard_.get();
}

void ProceduralLandDriveStar::selfRefresh() {
    const std::vector<Primitive*> signs = pointers(expansionArrowPrimitives_);
    const std::vector<Primitive*> overlays = pointers(foliageOverlayPrimitives_);
    if (GameScreenServices::instance().isInDetailView()) {
        selfRefreshHideAnimation(signs);
        selfRefreshHideAnimation(overlays);
        return;
    }
    selfRefreshShowAnimation(signs);
    selfRefreshShowAnimation(overlays);
    selfRefreshArrowBillboard();
    if (!AppDelegateBase::isHighEndDevice()) return;
    // One crossing takes 500 refreshes.
    auto advance = [](float& progress) {
        progress += 0.002f;
        if (progress >= 1) progress = 0;
    };
    advance(cloudProgressA_);
    advance(cloudProgressB_);
    const float pi = std::numbers::pi_v<float>;
    cloudA()->setAlphaMultiplier(std::min(2 * std::sin(pi * cloudProgressA_), 1.0f));
    cloudA()->setPosition({-10 - 7 * cloudProgressA_, 0, 7 * cloudProgressA_ - 28});
    cloudB()->setAlphaMultiplier(std::min(2 * std::sin(pi * cloudProgressB_), 1.0f));
    cloudB()->setPosition({-32 - 8 * cloudProgressB_, 0, 8 * cloudProgressB_ - 20});
}

void ProceduralLandDriveStar::selfRefreshArrowBillboard() {
    BillboardPrimitive* arrow = arrowBillboard();
    if (GameScreenServices::instance().lightTreeArrowHidden()) {
        arrow->setHidden(true);
        return;
    }
    arrow->setHidden(false);
    const Vertex offset = arrow->originalOffset();
    arrow->setOffset({offset.x, std::cos(arrowBounceAnimation_) * arrowBounceDistance_, offset.z});
    arrowBounceAnimation_ += 0.25f;
}

void ProceduralLandDriveStar::refresh() { addExpansionSign(); }

Ref<Array> ProceduralLandDriveStar::foliageOverlayWithExpansionSignsArray() const { return arrayOf(foliageOverlayWithExpansionSigns_); }

void ProceduralLandDriveStar::releaseAll() {
    releasePrimitives(modelPrimitives_);
    releasePrimitives(foliageOverlayPrimitives_);
    foliageOverlayWithExpansionSigns_.clear();
    releasePrimitives(islandPrimitives_);
    aspirationalExpansionPrimitives_.clear();
    releaseBillboard(cloudA_);
    releaseBillboard(cloudB_);
    releaseBillboard(waterfallBillboard_);
    releaseBillboard(arrowBillboard_);
}

void ProceduralLandDriveStar::clear() {
    releaseAll();
    ProceduralLandDriveStarBase::clear();
}
