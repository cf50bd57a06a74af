#include "vannic/framework/BoardObjects/BackgroundSceneDriveStar.h"

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/BoardObjects/BackgroundSceneFile.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Scene/TextureModelGroup.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(BackgroundSceneDriveStarBase)
DEFINE_CLASS(BackgroundSceneDriveStar)

namespace {

constexpr double kServerUnits = 120.0;

const BoardBase* currentBoard() { return dynamic_cast<const BoardBase*>(GameContextBase::instance().currentBoard().get()); }

bool isNight() {
    const BoardBase* board = currentBoard();
    return board && board->weather() == 1;
}

// The expansion box in grid units.
Rect expansionBoxInGrid() {
    const Rect box = BoardManagerBase::instance().expansionBoundingBox();
    auto grid = [](double v) { return static_cast<double>(static_cast<float>(v / kServerUnits)); };
    return makeRect(grid(box.origin.x), grid(box.origin.y), grid(box.size.width), grid(box.size.height));
}

int32_t sceneLayer(const BackgroundObjectHeader& header) { return header.upperLayer == 1 ? 101 : 100; }

// The batch a model primitive draws in; nil before it has a texture.
TextureModelGroup* groupOf(const ModelPrimitive& model) {
    return TextureModelGroupManager::instance().modelGroupForTexKey(model.texKey(), model.sceneLayerName());
}

}  // namespace

BackgroundSceneDriveStarBase::BackgroundSceneDriveStarBase() = default;

BackgroundSceneDriveStarBase::~BackgroundSceneDriveStarBase() { releasePrimitives(); }

void BackgroundSceneDriveStarBase::initWithModel(DriveModel* model) {
    DriveStar::initWithModel(model);
    setPosition({0, 0, 0});
    const BoardBase* board = currentBoard();
    const String background = board ? board->background() : String();
    if (!background.isEmpty() && background.lowercaseString() != "empty")
        loadFromLocalDrive(background.stringByAppendingString(".q7s"));
    else
        loadFromLocalDrive(backgroundFileName());
}

Rect BackgroundSceneDriveStarBase::groundBoundingBox() const { return BoardManagerBase::instance().expansionBoundingBox(); }

void BackgroundSceneDriveStarBase::loadFromLocalDrive(const String& fileName) {
    const std::string_view name = fileName.view();
    const size_t dot = name.find('.');
    const std::string_view resource = name.substr(0, dot);
    std::string_view type;
    if (dot != std::string_view::npos) type = name.substr(dot + 1, name.find('.', dot + 1) - dot - 1);
    const String path = Bundle::mainBundle()->pathForResource(resource, type);
    Ref<Data> data = path.isEmpty() ? Ref<Data>() : Files::readFile(path.view());
    if (!data) {
        Log::write("BackgroundSceneDriveStar.loadFromLocalDrive failed! File not found.");
        return;
    }
    build(background_scene::read(data));
}

void BackgroundSceneDriveStarBase::build(const BackgroundScene& scene) {
    for (const BackgroundObject& object : scene.objects) {
        switch (object.header.primitiveKind) {
            case 1: addBillboards(object); break;
            case 2: addModelBillboards(object); break;
            default: addModels(object); break;
        }
    }
    if (scene.hasGround()) addGround(scene);
}

void BackgroundSceneDriveStarBase::addBillboards(const BackgroundObject& object) {
    const BackgroundObjectHeader& h = object.header;
    for (const Vertex& at : background_scene::placements(h, expansionBoxInGrid())) {
        Ref<BillboardPrimitive> billboard = BoardObjectVisuals::instance().newBillboard(this);
        billboard->setLayer(sceneLayer(h));
        billboard->setPriority(0);
        billboard->setTextureFile(object.texture);
        billboard->setPosition(at);
        billboard->setOffset({object.offset.x + 0.65f, object.offset.y + 0.5f, object.offset.z + 0.65f});
        billboard->setWidth(object.width);
        billboard->setHeight(object.height);
        billboard->setColor({object.red / 255.0f, object.green / 255.0f, object.blue / 255.0f, object.alpha / 255.0f});
        billboards_.push_back(billboard);
    }
}

void BackgroundSceneDriveStarBase::addModelBillboards(const BackgroundObject& object) {
    const BackgroundObjectHeader& h = object.header;
    const bool night = isNight() && !GameContextBase::instance().isCurrentBoardArena();
    for (const Vertex& at : background_scene::placements(h, expansionBoxInGrid())) {
        Ref<Billboard3DPrimitive> billboard = BoardObjectVisuals::instance().newModelBillboard(this, object.model);
        billboard->setLayer(sceneLayer(h));
        billboard->setPriority(0);
        billboard->setTextureFile(object.texture);
        billboard->setPosition(at);
        billboard->setOffset(object.offset);
        billboard->setScale({object.scale, object.scale, object.scale});
        if (night) billboard->setColor(nightColor());
        billboards3d_.push_back(billboard);
    }
}

void BackgroundSceneDriveStarBase::addModels(const BackgroundObject& object) {
    const BackgroundObjectHeader& h = object.header;
    for (const Vertex& at : background_scene::placements(h, expansionBoxInGrid())) {
        Ref<ModelPrimitive> model = BoardObjectVisuals::instance().newModelPrimitive(object.model);
        if (!model) return;
        model->setDeferUnderlyingPositionUpdate(true);
        model->setOwner(this);
        model->setTextureFile(object.texture);
        model->setPosition(at);
        model->setOffset({object.offset.x - 0.5f, object.offset.y, object.offset.z - 0.5f});
        model->setScale(object.scale);
        if (isNight()) model->setColor(nightColor());
        model->setDeferUnderlyingPositionUpdate(false);
        model->updateUnderlyingPosition();
        models_.push_back(model);
    }
}

void BackgroundSceneDriveStarBase::addGround(const BackgroundScene& scene) {
    const Rect box = groundBoundingBox();
    const float tw = static_cast<float>(box.size.width / kServerUnits);
    const float th = static_cast<float>(box.size.height / kServerUnits);
    Ref<Billboard3DPrimitive> ground = BoardObjectVisuals::instance().newModelBillboard(this, "ground.obj");
    ground->setLayer(1);
    ground->setTextureFile(scene.groundTexture);
    ground->setTextureScaleX(scene.groundRepeatU * tw);
    ground->setTextureScaleY(scene.groundRepeatV * th);
    ground->setScale({tw, 1, th});
    ground->setPosition({static_cast<float>(box.origin.x / kServerUnits) + tw * 0.5f, -0.01f,
                         static_cast<float>(box.origin.y / kServerUnits) + th * 0.5f});
    if (isNight() && !GameContextBase::instance().isCurrentBoardArena()) ground->setColor(nightColor());
    billboards3d_.push_back(ground);
}

void BackgroundSceneDriveStarBase::updateModelPrimitivesLayer(int32_t layer) {
    for (const Ref<ModelPrimitive>& model : models_)
        if (TextureModelGroup* group = groupOf(*model)) group->setLayer(layer);
}

void BackgroundSceneDriveStarBase::releasePrimitives() {
    for (const Ref<BillboardPrimitive>& b : billboards_) b->ownerClear();
    for (const Ref<Billboard3DPrimitive>& b : billboards3d_) b->ownerClear();
    for (const Ref<ModelPrimitive>& m : models_) m->ownerClear();
    billboards_.clear();
    billboards3d_.clear();
    models_.clear();
}

void BackgroundSceneDriveStarBase::clear() {
    releasePrimitives();
    DriveStar::clear();
}

BackgroundSceneDriveStar::BackgroundSceneDriveStar() = default;

BackgroundSceneDriveStar::~BackgroundSceneDriveStar() = default;

BoardParticles* BackgroundSceneDriveStar::particleDecorator() {
    if (!particleDecorator_) particleDecorator_ = BoardObjectVisuals::instance().newParticleDecorator(this, 100);
    return particleDecorator_.get();
}

void BackgroundSceneDriveStar::updateParticles() {
    if (particleDecorator_) particleDecorator_->updateParticles();
}

Rect BackgroundSceneDriveStar::groundBoundingBox() const {
    const BoardBase* board = currentBoard();
    return board ? makeRect(0, 0, board->width(), board->height()) : Rect{};
}

void BackgroundSceneDriveStar::loadFromLocalDrive(const String& fileName) {
    BackgroundSceneDriveStarBase::loadFromLocalDrive(fileName);
    setLayers();
}

void BackgroundSceneDriveStar::setLayers() {
    for (const Ref<ModelPrimitive>& model : models()) {
        TextureModelGroup* group = groupOf(*model);
        if (!group) continue;
        group->setLayer(-20000);
        DrawPropertyBuilder::setUpDrawProperties(group->drawProperty(), 7);
        group->setShouldSort(true);
    }
}

void BackgroundSceneDriveStar::clear() {
    particleDecorator_ = nullptr;
    BackgroundSceneDriveStarBase::clear();
}
