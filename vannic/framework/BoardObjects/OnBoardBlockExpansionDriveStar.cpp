#include "vannic/framework/BoardObjects/OnBoardBlockExpansionDriveStar.h"

#include <algorithm>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Board/OnBoardExpansion.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/BoardObjects/ProgressDriveStar.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

DEFINE_CLASS(OnBoardBlockExpansionDriveStarBase)
DEFINE_CLASS(OnBoardBlockExpansionDriveStar)

namespace {

constexpr float kServerUnits = 120.0f;
constexpr int32_t kArrowLayer = 150;
constexpr int32_t kOverlayDrawType = 7;
constexpr const char* kMarkerModel = "expansionMarker.obj";
constexpr const char* kMarkerTexture = "yellow.q7i";

// The outline model; its picture only when the model could be read.
Ref<Billboard3DPrimitive> newMarker(DriveStar* owner, int32_t layer) {
    Ref<Billboard3DPrimitive> marker = BoardObjectVisuals::instance().newModelBillboard(owner, kMarkerModel);
    marker->setHidden(true);
    marker->setLayer(layer);
    if (marker->meshFrames() > 0) marker->setTextureFile(kMarkerTexture);
    return marker;
}

float viewFloat(const Dictionary* view, const char* key) { return view ? view->floatForKey(key) : 0.0f; }

int64_t playerLevel() {
    const Ref<UserInfoBase>& player = GameContextBase::instance().userInfo();
    return player ? player->level() : 0;
}

// The expansion's rectangle in grid units.
struct GridRect {
    float x, z, width, height;
};
GridRect gridRect(const Expansion& e) {
    return {static_cast<float>(e.x()) / kServerUnits, static_cast<float>(e.z()) / kServerUnits,
            static_cast<float>(e.width()) / kServerUnits, static_cast<float>(e.height()) / kServerUnits};
}

}  // namespace

Ref<ModelPrimitive> board_objects::newGroundRectangle(DriveStar* owner, float width, float height, const String& name) {
    const auto corner = [](float x, float z) { return CRInterleavedVertex{x, 0, z, x, z, 255, 255, 255, 255}; };
    const CRInterleavedVertex vertices[6] = {corner(0, 0),         corner(width, 0), corner(0, height),
                                             corner(width, height), corner(width, 0), corner(0, height)};
    Ref<ModelPrimitive> ground = make<ModelPrimitive>(vertices, 6, name);
    ground->setOwner(owner);
    return ground;
}

// ---- the base ----

OnBoardBlockExpansionDriveStarBase::~OnBoardBlockExpansionDriveStarBase() {
    releaseBillboard(arrowBillboard_);
    if (borderBillboard_) borderBillboard_->ownerRelease();
    removeConstructionBillboards();
}

void OnBoardBlockExpansionDriveStarBase::initWithModel(DriveModel* model) {
    SelfRefreshDriveStar::initWithModel(model, 0);
    onBoardBlockExpansion_ = dynamic_cast<OnBoardBlockExpansion*>(model);
}

void OnBoardBlockExpansionDriveStarBase::clear() {
    SelfRefreshDriveStar::clear();
    onBoardBlockExpansion_ = nullptr;
}

Ref<Expansion> OnBoardBlockExpansionDriveStarBase::modelExpansion() const {
    return onBoardBlockExpansion_ ? onBoardBlockExpansion_->expansion() : Ref<Expansion>();
}

void OnBoardBlockExpansionDriveStarBase::releaseBillboard(Ref<BillboardPrimitive>& billboard) {
    if (!billboard) return;
    billboard->ownerRelease();
    billboard = nullptr;
}

BillboardPrimitive* OnBoardBlockExpansionDriveStarBase::arrowBillboard() {
    if (!arrowBillboard_) {
        arrowBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        arrowBillboard_->setHidden(true);
        arrowBillboard_->setLayer(kArrowLayer);
        DrawPropertyBuilder::setUpDrawProperties(arrowBillboard_->drawProperty(), kOverlayDrawType);
    }
    return arrowBillboard_.get();
}

Billboard3DPrimitive* OnBoardBlockExpansionDriveStarBase::borderBillboard() {
    if (!borderBillboard_) {
        borderBillboard_ = newMarker(this, 99);
        DrawPropertyBuilder::setUpDrawProperties(borderBillboard_->drawProperty(), kOverlayDrawType);
    }
    return borderBillboard_.get();
}

void OnBoardBlockExpansionDriveStarBase::releaseConstructionList() {
    if (!constructionBillboards_) return;
    for (Ref<BillboardPrimitive>& billboard : *constructionBillboards_) releaseBillboard(billboard);
    constructionBillboards_.reset();
}

void OnBoardBlockExpansionDriveStarBase::startConstructionList(size_t room) {
    releaseConstructionList();
    constructionBillboards_.emplace();
    constructionBillboards_->reserve(room);
}

void OnBoardBlockExpansionDriveStarBase::removeConstructionBillboards() {
    releaseConstructionList();
    if (construction3DGround_) construction3DGround_->ownerRelease();
    construction3DGround_ = nullptr;
}

void OnBoardBlockExpansionDriveStarBase::addConstructionBillboard(const Vertex& position, const Vertex& offset,
                                                                  const String& texture, bool flip, float scale) {
    Ref<BillboardPrimitive> billboard = BoardObjectVisuals::instance().newBillboard(this);
    billboard->setLayer(100);
    billboard->setPosition(position);
    billboard->setOffset(offset);
    billboard->setWidth(scale);
    billboard->setHeight(scale);
    DrawPropertyBuilder::setUpDrawProperties(billboard->drawProperty(), kOverlayDrawType);
    billboard->setTextureFile(texture);
    billboard->setHorizontalFlip(flip);
    if (!constructionBillboards_) constructionBillboards_.emplace();
    constructionBillboards_->push_back(billboard);
}

void OnBoardBlockExpansionDriveStarBase::updateConstructionBillboards() {
    if (constructionBillboards_) return;
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<UserExpansion> underWay = board ? board->incompleteUserExpansion() : Ref<UserExpansion>();
    if (underWay) updateConstructionBillboardsRaw(underWay->expansion().get());
}

void OnBoardBlockExpansionDriveStarBase::updateConstructionBillboardsRaw(const Expansion* expansion) {
    startConstructionList(20);
    if (!expansion) return;
    const GridRect r = gridRect(*expansion);
    if (!construction3DGround_)
        construction3DGround_ = board_objects::newGroundRectangle(this, r.width, r.height, "construction_ground");
    setupContructionGround(static_cast<int32_t>(r.x), static_cast<int32_t>(r.z), static_cast<int32_t>(r.width),
                           static_cast<int32_t>(r.height));
}

bool OnBoardBlockExpansionDriveStarBase::canUpdateArrowAndBorderBillboards(const Expansion* expansion) const {
    const auto* onBoard = dynamic_cast<const OnBoardExpansion*>(model());
    return expansion && onBoard && onBoard->shouldShowArrow();
}

Ref<Dictionary> OnBoardBlockExpansionDriveStarBase::getItemView(const Expansion& expansion) const {
    Ref<Dictionary> views = board_objects::driveStarEntry("onBoardExpansion");
    return views ? views->dictionaryForKey(std::to_string(expansion.direction())) : Ref<Dictionary>();
}

void OnBoardBlockExpansionDriveStarBase::updateArrowAndBorderBillboards() {
    if (arrowBillboard_) arrowBillboard_->setHidden(true);
    if (borderBillboard_) borderBillboard_->setHidden(true);
    Ref<Expansion> expansion = modelExpansion();
    if (!canUpdateArrowAndBorderBillboards(expansion.get())) return;
    const Ref<Dictionary> view = getItemView(*expansion);
    const GridRect r = gridRect(*expansion);

    BillboardPrimitive* arrow = arrowBillboard();
    arrow->setWidth(viewFloat(view.get(), "width"));
    arrow->setHeight(viewFloat(view.get(), "height"));
    arrow->setOffset({viewFloat(view.get(), "offsetX"), 0, viewFloat(view.get(), "offsetZ")});
    arrow->setPosition({r.x, 0, r.z});
    if (view) arrow->setTextureFile(view->stringForKey("texture"));

    Billboard3DPrimitive* border = borderBillboard();
    border->setPosition({r.x + r.width * 0.5f, 0.01f, r.z + r.height * 0.5f});
    border->setScale({r.width * 0.5f, 1.0f, r.height * 0.5f});

    // Faded while the player may not buy it yet; full again once the level is reached.
    const ColorF color = playerLevel() < expansion->minLevel() ? ColorF{1, 1, 1, 0.5f} : ColorF{1, 1, 1, 1};
    arrow->setColor(color);
    border->setColor(color);
    arrow->setHidden(false);
    border->setHidden(false);
}

void OnBoardBlockExpansionDriveStarBase::refresh() {
    updateArrowAndBorderBillboards();
    removeConstructionBillboards();
    updateConstructionBillboards();
}

int32_t OnBoardBlockExpansionDriveStarBase::billboardList(std::span<Primitive*> list) {
    int32_t n = SelfRefreshDriveStar::billboardList(list);
    auto add = [&](Primitive* p) {
        if (p && static_cast<size_t>(n) < list.size()) list[n++] = p;
    };
    add(arrowBillboard_.get());
    add(borderBillboard_.get());
    if (constructionBillboards_)
        for (const Ref<BillboardPrimitive>& billboard : *constructionBillboards_) add(billboard.get());
    return n;
}

float OnBoardBlockExpansionDriveStarBase::nearerHit(float distance, ModelPrimitive* ground, const Line& line) {
    Vertex at;
    if (ground && ground->intersectsWithRay(line, &at)) distance = std::min(distance, line.start.distanceTo(at));
    return distance;
}

float OnBoardBlockExpansionDriveStarBase::intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) {
    return nearerHit(SelfRefreshDriveStar::intersectsWithRay(line, hits), construction3DGround_.get(), line);
}

// ---- the block expansion ----

OnBoardBlockExpansionDriveStar::~OnBoardBlockExpansionDriveStar() {
    if (constructionBorderBillboard_) constructionBorderBillboard_->ownerRelease();
    releaseProgressBar();
}

Ref<Expansion> OnBoardBlockExpansionDriveStar::getExpansion() const { return modelExpansion(); }

Ref<UserExpansion> OnBoardBlockExpansionDriveStar::getUserExpansion() const {
    return onBoardBlockExpansion() ? onBoardBlockExpansion()->userExpansion() : Ref<UserExpansion>();
}

bool OnBoardBlockExpansionDriveStar::canUpdateArrowAndBorderBillboards(const Expansion* expansion) const {
    if (!OnBoardBlockExpansionDriveStarBase::canUpdateArrowAndBorderBillboards(expansion)) return false;
    if (!GameScreenServices::instance().selectExpansionMode()) return false;
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board && board->isAdjacentExpansion(expansion);
}

Billboard3DPrimitive* OnBoardBlockExpansionDriveStar::borderBillboard() {
    Billboard3DPrimitive* border = OnBoardBlockExpansionDriveStarBase::borderBillboard();
    border->setLayer(kArrowLayer);
    return border;
}

void OnBoardBlockExpansionDriveStar::updateConstructionBillboards() {
    if (Ref<Expansion> expansion = getExpansion()) updateConstructionBillboardsRaw(expansion.get());
}

void OnBoardBlockExpansionDriveStar::setupContructionGround(int32_t x, int32_t z, int32_t, int32_t) {
    ModelPrimitive* ground = construction3DGround();
    if (!ground) return;
    ground->setOffset({-0.5f, 0, -0.5f});
    ground->setPosition({static_cast<float>(x), 0.01f, static_cast<float>(z)});
}

Ref<Dictionary> OnBoardBlockExpansionDriveStar::getItemView(const Expansion& expansion) const {
    const int32_t width = expansion.width();
    if (width >= 480 && width < 600) return board_objects::driveStarEntry("onBoardExpansion");
    const int32_t n = width / 120;
    return board_objects::driveStarEntry(format("onBoardExpansion%dx%d", n, n));
}

Billboard3DPrimitive* OnBoardBlockExpansionDriveStar::constructionBorderBillboard() {
    if (!constructionBorderBillboard_) constructionBorderBillboard_ = newMarker(this, 99);
    return constructionBorderBillboard_.get();
}

bool OnBoardBlockExpansionDriveStar::canShowConstructionBorderBillboard(const Expansion* expansion) const {
    if (!expansion || !board_objects::isCurrentBoardHome() || GameScreenServices::instance().selectExpansionMode()) return false;
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board || !board->isAdjacentExpansion(expansion)) return false;
    Ref<UserExpansion> userExpansion = getUserExpansion();
    return userExpansion && !userExpansion->isComplete();
}

void OnBoardBlockExpansionDriveStar::updateConstructionBorderBillboards() {
    if (constructionBorderBillboard_) constructionBorderBillboard_->setHidden(true);
    Ref<Expansion> expansion = getExpansion();
    constructionBorderWanted_ = canShowConstructionBorderBillboard(expansion.get());
    if (!constructionBorderWanted_) return;
    const GridRect r = gridRect(*expansion);
    Billboard3DPrimitive* border = constructionBorderBillboard();
    border->setPosition({r.x + r.width * 0.5f, 0.01f, r.z + r.height * 0.5f});
    border->setScale({r.width * 0.5f + 0.1f, 1.0f, r.height * 0.5f + 0.1f});
    border->setHidden(false);
}

void OnBoardBlockExpansionDriveStar::refreshExpansionBillboards() const {
    const bool detail = GameScreenServices::instance().isInDetailView();
    // Back from a detail view, the outline returns only where the last update placed it.
    if (constructionBorderBillboard_) constructionBorderBillboard_->setHidden(detail || !constructionBorderWanted_);
    if (progressBillboard_) progressBillboard_->setAlphaMultiplier(detail ? 0.0f : 1.0f);
}

float OnBoardBlockExpansionDriveStar::progress() const {
    Ref<UserExpansion> userExpansion = getUserExpansion();
    Ref<Expansion> expansion = getExpansion();
    Ref<BoardBase> board = BoardBase::currentBoard();
    int32_t maturity = 0;
    if (board && board->isFlexBlockCostEnabled(expansion.get())) {
        // The price row of the board's version and the number of blocks the player holds.
        const Ref<Dictionary>& costsMap = GameContextBase::instance().expansionCostsMap();
        Ref<Dictionary> costs = costsMap ? costsMap->dictionaryForKey(std::to_string(board->boardVersion())) : Ref<Dictionary>();
        Ref<ExpansionCost> row =
            costs ? costs->objectForKey(std::to_string(board->countOfEnabledUserExpansions())).as<ExpansionCost>()
                  : Ref<ExpansionCost>();
        maturity = row ? row->maturity() : 0;
    } else if (ConfigManager::instance().C_USE_BLOCK_EXPANSION()) {
        maturity = expansion ? expansion->maturity() : 0;
    }
    float result = 1.0f;
    if (userExpansion && !userExpansion->isComplete() && maturity > 0 && expansion && !expansion->isDisabled()) {
        const double m = maturity;
        result = static_cast<float>((m - userExpansion->secondsToMaturity()) / m);
    }
    refreshExpansionBillboards();
    return result;
}

ProgressBarBillboardPrimitive* OnBoardBlockExpansionDriveStar::progressBillboard() {
    if (progressBillboard_) return progressBillboard_.get();
    Ref<Expansion> expansion = getExpansion();
    const float length = static_cast<float>(expansion ? expansion->width() / 120 : 0) * 0.6f;
    Ref<ProgressBarBillboardPrimitive> bar = make<ProgressBarBillboardPrimitive>(this, length, length * 0.2f);
    bar->setWidthModifyRatio(16.0f);
    bar->setHeightModifyRatio(4.0f);
    bar->setLayer(1001);
    bar->setPriority(15);
    if (expansion)
        bar->setPosition({static_cast<float>(expansion->x() / 120), 0.01f, static_cast<float>(expansion->z() / 120)});
    bar->setOffset({0, 0.25f, 0});
    ProgressDriveStar::setupProgressBar(*bar, 0.115f, 0, 0.115f, 0);
    bar->setSelfUpdating(true);
    progressBillboard_ = bar;
    return bar.get();
}

void OnBoardBlockExpansionDriveStar::releaseProgressBar() {
    if (!progressBillboard_) return;
    // Off the layer at once, without the shrink.
    progressBillboard_->Primitive::setHidden(true);
    progressBillboard_->ownerRelease();
    progressBillboard_ = nullptr;
}

void OnBoardBlockExpansionDriveStar::updateProgressBar() {
    if (!board_objects::isCurrentBoardHome()) {
        if (progressBillboard_) progressBillboard_->setHidden(true);
        return;
    }
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<UserExpansion> underWay = board ? board->incompleteUserExpansion() : Ref<UserExpansion>();
    if (!underWay) return;
    Ref<Expansion> expansion = getExpansion();
    if (underWay->isComplete() || (expansion && expansion->isDisabled())) releaseProgressBar();
    else progressBillboard()->setHidden(false);
}

void OnBoardBlockExpansionDriveStar::refresh() {
    updateProgressBar();
    updateConstructionBorderBillboards();
    OnBoardBlockExpansionDriveStarBase::refresh();
}

int32_t OnBoardBlockExpansionDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t n = OnBoardBlockExpansionDriveStarBase::billboardList(list);
    auto add = [&](Primitive* p) {
        if (p && !p->hidden() && static_cast<size_t>(n) < list.size()) list[n++] = p;
    };
    add(constructionBorderBillboard_.get());
    add(progressBillboard_.get());
    return n;
}
