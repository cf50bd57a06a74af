#include "vannic/lumora/BoardObjects/CreatureBuildingDriveStar.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/AppConstants.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/BoardObjects/ProgressDriveStar.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Scene/TextureModelGroup.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Items/Item.h"

DEFINE_CLASS(CreatureGroundTileDriveStar)
DEFINE_CLASS(CreatureDecorationDriveStar)

BEGIN_METHODS(CreatureBuildingDriveStar)
METHOD("selfRefreshForAnimation", &CreatureBuildingDriveStar::selfRefreshForAnimation)
END_METHODS

using namespace board_objects;

namespace {

constexpr double kFadeInterval = 0.1;
constexpr int32_t kArrowRefreshFrequency = 30;
constexpr float kArrowBounceStep = 0.25f;
constexpr int32_t kSelectingExpansionMode = 24;

GameContextBase& game() { return GameContextBase::instance(); }

// "_ice" on the second board version.
String iced(const String& key) { return currentBoardVersion() == 2 ? format("%@_ice", key) : key; }

int32_t buildingOverlayPriority() {
    const auto* constants = dynamic_cast<const AppConstants*>(game().appConstants().get());
    return constants ? constants->buildingOverlayPriority() : 0;
}

CreatureBoard* currentCreatureBoard() { return dynamic_cast<CreatureBoard*>(game().currentBoard().get()); }

CreatureGameController* creatureController() { return dynamic_cast<CreatureGameController*>(&GameControllerBase::instance()); }

Ref<Object> tutorialService() {
    static const String name("TutorialHelper");
    return ClassFactory::instance().objectWithName(name);
}

bool isUserInTutorial(const Ref<Object>& tutorial) {
    return tutorial && performSelector(tutorial.get(), "isUserInTutorial").boolValue();
}

// Tells the running tutorial what the player can see on the cell; whether it told it.
bool tellTutorial(Object& tutorial, const CellBase& cell) {
    const ItemBase* item = cell.itemPointer();
    if (!item) return false;
    const char* event = nullptr;
    if (item->isHabitat() && !cell.isBeingBuilt() && cell.startTime() != 0 && !cell.phantom()) event = "constructHabitat";
    else if (item->isFactory() && cell.canHarvestContract()) event = "farmReady";
    if (!event || !respondsToSelector(&tutorial, event)) return false;
    performSelector(&tutorial, event);
    return true;
}

int64_t visitorWater() {
    Ref<ModelObject> profile = game().foreignProfileInfo();
    return profile ? valueForKey(*profile, "water").longLongValue() : 0;
}

}  // namespace

// ---- ground tiles ----

void CreatureGroundTileDriveStar::initWithModel(DriveModel* model) {
    GroundTileDriveStar::initWithModel(model);
    setRefreshFrequency(3);
    lastAlphaMultiplier_ = -1;
}

void CreatureGroundTileDriveStar::selfRefresh() {
    const int32_t alpha = GameScreenServices::instance().isInDetailView() ? 0 : 1;
    if (alpha == lastAlphaMultiplier_) return;
    if (ModelPrimitive* model = modelPrimitive()) {
        model->setTextureFile(textureAt(listForKey(itemView(), "textures"), 0));
        if (TextureModelGroup* group = TextureModelGroupManager::instance().modelGroupForTexKey(model->texKey(), model->sceneLayerName()))
            group->setAlphaMultiplier(static_cast<float>(alpha));
    }
    lastAlphaMultiplier_ = alpha;
}

// ---- buildings ----

CreatureBuildingDriveStar::CreatureBuildingDriveStar() = default;

CreatureBuildingDriveStar::~CreatureBuildingDriveStar() {
    removeAnimationTimer();
    for (Ref<BillboardPrimitive>* part : {&arrowBillboard_, &topLayerBillboard_}) {
        if (!*part) continue;
        (*part)->setHidden(true);
        (*part)->ownerClear();
    }
}

void CreatureBuildingDriveStar::initWithModel(DriveModel* model) {
    BuildingDriveStar::initWithModel(model);
    // A watered genre cell shows the "watered" particle instead of the marker.
    waterBillboard()->setLayer(150);
    arrowBounceAnimation_ = 0;
    twoLayerHabitat_ = false;
    progressBarIsHidden_ = true;
    showingStatusParticles_.clear();
    hidden_ = true;
    isOnScreen_ = true;
}

CreatureCell* CreatureBuildingDriveStar::creatureCell() const { return dynamic_cast<CreatureCell*>(cell()); }

const CreatureItem* CreatureBuildingDriveStar::creatureItem() const { return dynamic_cast<const CreatureItem*>(item()); }

bool CreatureBuildingDriveStar::isSelectedCell() const {
    return cell() && BoardServices::instance().selectedCell().get() == cell();
}

void CreatureBuildingDriveStar::refresh() {
    if (!isOnScreen_) return;
    BuildingDriveStar::refresh();
    updateParticles();
}

void CreatureBuildingDriveStar::selfRefresh() {
    if (!isOnScreen_) return;
    CellBase* c = cell();
    if (!c) return;
    Ref<Object> tutorial = tutorialService();
    bool inTutorial = isUserInTutorial(tutorial);
    // What it was told may move the tutorial on or end it: it is asked again then.
    if (inTutorial && tellTutorial(*tutorial, *c)) inTutorial = isUserInTutorial(tutorialService());
    if (!totalListMade_) addTotalBillboardList();
    const GameScreenServices& screen = GameScreenServices::instance();
    // Outside the detail view (nearly always) its selected cell is not asked for.
    bool hide = screen.isInDetailView();
    if (hide) {
        const Vertex shown = screen.detailViewSelectedCellPoint();
        hide = shown.x != c->point().x || shown.z != c->point().z || screen.detailViewSelectedItemId() != c->itemId();
    }
    if (hide != hidden_) setHidden(hide);
    if (!hidden_) BuildingDriveStar::selfRefresh();
    refreshArrowBillboard(inTutorial);
    refreshTopLayerBillboard();
}

int32_t CreatureBuildingDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t n = BuildingDriveStar::billboardList(list);
    if (arrowBillboard_ && static_cast<size_t>(n) < list.size()) list[n++] = arrowBillboard_.get();
    if (topLayerBillboard_ && static_cast<size_t>(n) < list.size()) list[n++] = topLayerBillboard_.get();
    return n;
}

void CreatureBuildingDriveStar::clear() {
    removeAnimationTimer();
    totalBillboardList_.clear();
    BuildingDriveStar::clear();
}

void CreatureBuildingDriveStar::primitiveEntersScreen(Primitive* primitive) {
    if (primitive && primitive == existingBillboard()) isOnScreen_ = true;
}

void CreatureBuildingDriveStar::primitiveExitsScreen(Primitive* primitive) {
    if (primitive && primitive == existingBillboard()) isOnScreen_ = false;
}

int32_t CreatureBuildingDriveStar::billboardPriority() { return billboard()->priority(); }

// ---- picture and construction ----

String CreatureBuildingDriveStar::haloTexture() {
    const CellBase* c = cell();
    const Dictionary* view = itemView();
    if (!c || !view) return kEmpty;
    if (c->isUnderConstruction())
        if (Ref<Dictionary> stage = constructableStageView()) return haloFileFor(stage->stringForKey("texture"));
    if (isInAnimation()) return animationHaloTexture();
    const Array* list = c->currentPreparationStage() >= 0 ? listForKey(view, "preparationHaloTextures") : nullptr;
    if (!list) list = listForKey(view, "haloTextures");
    return textureAt(list, showingFrameId_);
}

bool CreatureBuildingDriveStar::shouldUpdateBillboard() {
    const CellBase* c = cell();
    if (!c) return false;
    if (c->isUnderConstruction()) return !constructableStageView();
    return !isInAnimation();
}

Ref<Dictionary> CreatureBuildingDriveStar::buildStageView() const {
    const ItemBase* i = item();
    return i ? i->itemView() : Ref<Dictionary>();
}

void CreatureBuildingDriveStar::updateConstructableState() {
    const CellBase* c = cell();
    const ItemBase* i = item();
    if (!c || !i || i->isFoliage()) return;
    const bool building = c->isBeingBuilt();
    if (building == underConstruction_) return;
    underConstruction_ = building;
    if (building) {
        if (Ref<Dictionary> overlay = constructableOverlayView()) {
            BillboardPrimitive* board = constructableOverlayBillboard();
            board->setupWithView(overlay.get());
            board->setLayer(100);
            board->setPriority(buildingOverlayPriority() + 1);
            board->setHidden(false);
            if (DriveScene* scene = DriveEngine::currentScene()) scene->dirtyBillboardSort();
        } else if (Ref<Dictionary> stage = constructableStageView()) {
            billboard()->setupWithView(stage.get());
            billboard()->setHidden(false);
        }
        return;
    }
    if (BillboardPrimitive* overlay = existingConstructableOverlay()) {
        std::erase(totalBillboardList_, overlay);
        releaseConstructableOverlay();
    }
    if (particleDecorator()) particleDecorator()->showParticle(String());
}

// ---- status particles ----

String CreatureBuildingDriveStar::statusParticleKey() const {
    const CreatureCell* c = creatureCell();
    const CreatureItem* i = creatureItem();
    if (!c || !i) return {};
    const int32_t version = currentBoardVersion();
    if (i->isAdventureBuilding()) {
        if (c->canHarvestCraft() || c->canCollectCraft()) return "adventureCollect";
        return c->craftId() >= 1 ? "adventureStatus" : "adventureIdle";
    }
    if (i->isCraftShop()) {
        if (c->canHarvestCraft() || c->canCollectCraft()) {
            const auto* board = dynamic_cast<const BoardBase*>(game().currentBoard().get());
            return board ? board->stringWithBoardPrefix("craftCollect") : String("craftCollect");
        }
        if (c->craftId() < 1) return {};
        return version == 2 ? "craftStatus_ice" : "craftStatus";
    }
    if (i->isTradeShop()) {
        if (c->canCollectTrade()) return "tradeCollect";
        return c->tradeId() < 1 ? String() : String("tradeStatus");
    }
    if (i->isGemTree()) return c->canHarvest() ? "gemTreeCollect" : "gemTreeStatus";
    if (i->isBreedingCave()) return c->isBoostedBreed() ? "boostedBreed" : String();
    if (i->isPoweredBuilding()) return c->isUnpowered() ? String() : format("powered_%d", i->unrotatedItemId());
    if (i->isArena()) return c->canShowArena() ? "arenaReady" : String();
    if (i->isHospital()) return c->secondaryItemId() > 0 ? "hospitalReady" : String();
    if (const auto* gameItem = dynamic_cast<const Item*>(i); gameItem && gameItem->isGMDHabitat()) return {};
    if (i->isRoost()) {
        if (c->secondaryItemId() <= 0) return {};
        if (version == 2) return "roostVurIraWarming";
        return c->canHatchEgg() ? "newEggReady" : String();
    }
    if (i->isMetamorphosisCave()) {
        Ref<CreatureItem> creature = cast<CreatureItem>(c->secondaryItemId() > 0 ? c->secondaryItem() : Ref<ItemBase>());
        if (!creature) return {};
        return format(c->canCollectMetamorphosis() ? "%d-%d_ready" : "%d-%d_evolving", c->itemId(), creature->getPrimaryType());
    }
    if (c->isWatered() && showWater()) return "watered";
    if (i->isStageEventDisplay()) return "stageEventBuilding";
    return {};
}

std::vector<String> CreatureBuildingDriveStar::statusParticles() const {
    const String key = statusParticleKey();
    Ref<Dictionary> schemes = key.isEmpty() ? Ref<Dictionary>() : driveStarEntry("statusParticles");
    const String scheme = schemes ? schemes->stringForKey(key) : String();
    if (scheme.isEmpty()) return {};
    return {scheme};
}

void CreatureBuildingDriveStar::updateParticles() {
    BoardParticles* particles = particleDecorator();
    if (!particles) return;
    particles->updateParticles();
    const GameScreenServices& screen = GameScreenServices::instance();
    if (!screen.shouldShowCellParticle()) {
        particles->killParticles();
        return;
    }
    particles->reviveParticles();
    if (screen.shouldShowCellStatusParticle()) {
        const std::vector<String> wanted = statusParticles();
        if (wanted.empty()) {
            if (!showingStatusParticles_.empty()) {
                showingStatusParticles_.clear();
                particles->removeStatusParticles();
            }
        } else if (wanted == showingStatusParticles_) {
            particles->resumeStatusParticles();
        } else {
            auto contains = [](const std::vector<String>& list, const String& s) {
                return std::find(list.begin(), list.end(), s) != list.end();
            };
            for (const String& shown : showingStatusParticles_)
                if (!contains(wanted, shown)) particles->removeStatusParticle(shown);
            Ref<Dictionary> schemes = driveStarEntry("statusParticles");
            const String watered = schemes ? schemes->stringForKey("watered") : String();
            const String stageEvent = schemes ? schemes->stringForKey("stageEventBuilding") : String();
            for (const String& scheme : wanted) {
                if (contains(showingStatusParticles_, scheme)) continue;
                particles->showStatusParticle(scheme, false);
                const char* offsetEntry = scheme == watered      ? "wateredParticle"
                                          : scheme == stageEvent ? "stageEventBuildingParticle"
                                                                 : nullptr;
                if (Ref<Dictionary> at = offsetEntry ? driveStarEntry(offsetEntry) : Ref<Dictionary>())
                    particles->setStatusParticleOffset(scheme, {at->floatForKey("offsetX"), at->floatForKey("offsetY"), at->floatForKey("offsetZ")});
            }
            showingStatusParticles_ = wanted;
            particles->resumeStatusParticles();
        }
    } else {
        particles->killStatusParticles();
    }
    particles->showParticle(String());
    particles->setLayer(billboard()->layer(), billboard()->priority() + 1);
}

// ---- status sign ----

void CreatureBuildingDriveStar::setUpGenreSign(const Dictionary* entry) {
    BillboardPrimitive* sign = statusBillboard();
    sign->setLayer(150);
    const Vertex offset = entry ? Vertex{entry->floatForKey("offsetX"), 0, entry->floatForKey("offsetZ")} : Vertex{};
    sign->setWidth(entry ? entry->floatForKey("width") : 0);
    sign->setHeight(entry ? entry->floatForKey("height") : 0);
    sign->setOffset(offset);
    if (entry) sign->setTextureFile(entry->stringForKey("texture"));
    setBaseStatusOffset(offset);
}

String CreatureBuildingDriveStar::collectSignKey() const {
    const CreatureItem* i = creatureItem();
    if (!i) return "statusReady";
    if (i->isGemTree()) return "statusCollectFavor";
    if (i->isGiftTree()) return format("statusCollect%d", i->harvestedItemId());
    if (i->isHabitat()) {
        if (i->getPartForHabitat() >= 1) return format("statusCollect%d", i->getPartForHabitat());
        return i->isFavorProducingItem() ? "statusCollectFavor" : "statusCollect";
    }
    if (i->isBreedingCave()) return "statusBreed";
    if (i->isRoost()) return "statusHatch";
    if (i->isMetamorphosisCave()) return "statusMorph";
    if (i->isFactory()) return "contractReady";
    if (i->isAdventureBuilding()) return "statusAdventureReady";
    if (i->isCraftShop()) return "statusCraft";
    if (i->isTradeShop()) return "statusTrade";
    if (i->isHospital()) return "statusHealReady";
    return "statusReady";
}

bool CreatureBuildingDriveStar::canCollect() {
    const CreatureCell* c = creatureCell();
    if (!c || !isCurrentBoardHome()) return false;
    if (c->canCollect()) {
        if (!canHarvest_) {
            canHarvest_ = true;
            Ref<Dictionary> entry = driveStarEntry(iced(collectSignKey()));
            setUpGenreSign(entry.get());
        }
        statusBillboard()->setHidden(false);
    } else {
        canHarvest_ = false;
    }
    return canHarvest_;
}

bool CreatureBuildingDriveStar::canStart() {
    const CreatureCell* c = creatureCell();
    const CreatureItem* i = creatureItem();
    if (!c || !i || !isCurrentBoardHome()) return false;
    const bool repowerable = c->canBeRepowered();
    if (!repowerable && !(i->isAdventureBuilding() && c->canStartCraft())) return false;
    Ref<Dictionary> entry = driveStarEntry(repowerable ? "statusEnchant" : "statusAdventureStart");
    setUpGenreSign(entry.get());
    return true;
}

bool CreatureBuildingDriveStar::canShowFull() {
    const CreatureCell* c = creatureCell();
    const CreatureItem* i = creatureItem();
    if (!c || !i || !CreatureBoardManager::instance().canShowFullCTA(c)) return false;
    String name;
    if (i->isHabitat() && i->getPartForHabitat() >= 1) {
        name = format("statusCollect%d", i->getPartForHabitat());
        CreatureBoardManager& manager = CreatureBoardManager::instance();
        Ref<ItemBase> part = ItemBase::loadById(i->getPartForHabitat());
        if (manager.quantityWithMaterialLimit(manager.incomeFromCell(c), part.get()) == 0) name = format("%@_full", name);
    }
    Ref<Dictionary> entry = name.isEmpty() ? Ref<Dictionary>() : driveStarEntry(iced(name));
    setUpGenreSign(entry.get());
    return true;
}

bool CreatureBuildingDriveStar::showStatus() {
    if (GameScreenServices::instance().isInDetailView()) return false;
    return BuildingDriveStar::showStatus();
}

void CreatureBuildingDriveStar::updateStatus() {
    CreatureCell* c = creatureCell();
    if (!c) return;
    if (isCurrentBoardHome() || visitorWater() < 1) {
        if (!showStatus()) {
            setVisible(existingStatusBillboard(), false);
        } else if (canCollect() || canStart()) {
            setVisible(statusBillboard(), true);
        } else {
            const bool full = canShowFull();
            setVisible(full ? statusBillboard() : existingStatusBillboard(), full);
        }
        return;
    }
    if (!c->canWater()) {
        setVisible(existingStatusBillboard(), false);
        return;
    }
    BillboardPrimitive* sign = existingStatusBillboard();
    if (sign && !sign->hidden()) return;
    CreatureGameController* controller = creatureController();
    const Array* waterable = controller ? controller->waterableCells().get() : nullptr;
    if (!waterable || waterable->indexOfObject(Value(c)) == static_cast<size_t>(-1)) return;
    Ref<Dictionary> entry = driveStarEntry("statusTapToPlay");
    sign = statusBillboard();
    sign->setLayer(150);
    if (entry) {
        sign->setWidth(entry->floatForKey("width"));
        sign->setHeight(entry->floatForKey("height"));
        sign->setOffset({entry->floatForKey("offsetX"), 0, entry->floatForKey("offsetZ")});
        sign->setTextureFile(entry->stringForKey("texture"));
    }
    sign->setHidden(false);
}

// ---- arrow ----

BillboardPrimitive* CreatureBuildingDriveStar::arrowBillboard() {
    if (arrowBillboard_) return arrowBillboard_.get();
    arrowBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
    Ref<Dictionary> entry = driveStarEntry("placeArrow");
    const ItemBase* i = item();
    if (entry) {
        arrowBillboard_->setWidth(entry->floatForKey("width"));
        arrowBillboard_->setHeight(entry->floatForKey("height"));
        arrowBillboard_->setTextureFile(entry->stringForKey("texture"));
        const char* x = "offsetX";
        const char* z = "offsetZ";
        const Array* diamonds = listForKey(entry.get(), "diamondId");
        if (i && i->isRoost()) {
            x = "roostOffsetX";
            z = "roostOffsetZ";
        } else if (i && diamonds && diamonds->containsInt(i->unrotatedItemId())) {
            x = "diamondOffsetX";
            z = "diamondOffsetZ";
        }
        arrowHintOffsetX_ = entry->floatForKey(x);
        arrowHintOffsetZ_ = entry->floatForKey(z);
        arrowBounceDistance_ = entry->floatForKey("bounceDistance");
    }
    arrowBillboard_->setOffset({arrowHintOffsetX_, 0, arrowHintOffsetZ_});
    arrowBillboard_->setHidden(true);
    arrowBillboard_->setLayer(150);
    arrowBillboard_->setPriority(10);
    return arrowBillboard_.get();
}

bool CreatureBuildingDriveStar::canShowArrow() const {
    const GameScreenServices& screen = GameScreenServices::instance();
    // Arrows show only while a citizen is placed: the cell and item are not looked at before.
    if (!screen.placingCitizen()) return false;
    const CreatureCell* c = creatureCell();
    const CreatureItem* i = creatureItem();
    if (!c || !i) return false;
    switch (screen.placeCitizenMode()) {
        case 1:
            return i->isRoost() && c->canAddEgg();
        case 2: {
            CreatureGameController* controller = creatureController();
            const int32_t citizenItemId = controller ? controller->selectedCitizenItemId() : 0;
            if (i->isHabitat()) return CreatureBoardManager::instance().canMoveCitizenToHabitat(citizenItemId, c);
            if (!c->canAddToStorageCave() || !controller) return false;
            const CellBase* previous = controller->previousSelectedCell().get();
            const ItemBase* previousItem = previous ? previous->itemPointer() : nullptr;
            if (!previousItem || !previousItem->isHabitat()) return false;
            const CreatureBoard* board = currentCreatureBoard();
            const Dictionary* stored = board ? board->storedCitizens().get() : nullptr;
            bool found = false;
            if (stored) stored->objectForKey(format("%d", citizenItemId), &found);
            return !found;
        }
        case 3:
            return c->canAddToMetamorphosisCave();
        default:
            return false;
    }
}

void CreatureBuildingDriveStar::refreshArrowBillboard(bool inTutorial) {
    if (!isCurrentBoardHome() || inTutorial) {
        setVisible(arrowBillboard_.get(), false);
        return;
    }
    const bool show = canShowArrow();
    const bool showing = arrowBillboard_ && !arrowBillboard_->hidden();
    if (show != showing) {
        arrowBillboard()->setHidden(!show);
        setRefreshFrequency(show ? kArrowRefreshFrequency : defaultSelfRefreshFrequency());
    }
    if (!show) return;
    arrowBounceAnimation_ += kArrowBounceStep;
    arrowBillboard_->setOffset({arrowHintOffsetX_, std::cos(arrowBounceAnimation_) * arrowBounceDistance_, arrowHintOffsetZ_});
}

// ---- top layer ----

BillboardPrimitive* CreatureBuildingDriveStar::topLayerBillboard() {
    if (topLayerBillboard_) return topLayerBillboard_.get();
    topLayerBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
    const ItemBase* i = item();
    Ref<Dictionary> entry;
    if (i && i->isRoost()) {
        const auto* board = dynamic_cast<const BoardBase*>(game().currentBoard().get());
        entry = driveStarEntry(board ? board->stringWithBoardPrefix("egg") : String("egg"));
    } else if (i && i->isHabitat()) {
        entry = driveStarEntry(format("item%d_over", i->id()));
        if (entry) {
            topLayerBillboard_->setTextureFile(entry->stringForKey("texture"));
            twoLayerHabitat_ = true;
        }
    }
    if (entry) {
        topLayerBillboard_->setCachedBaseWidth(static_cast<float>(i->width()) / 120.0f, static_cast<float>(i->height()) / 120.0f);
        topLayerBillboard_->setPriority(buildingOverlayPriority());
        topLayerBillboard_->setLayer(100);
        topLayerBillboard_->setWidth(entry->floatForKey("width"));
        topLayerBillboard_->setHeight(entry->floatForKey("height"));
        topLayerBillboard_->setOffset({entry->floatForKey("offsetX"), 0, entry->floatForKey("offsetZ")});
        topLayerBillboard_->setHidden(true);
        topLayerTextureItemId_ = "0";
    } else {
        // No top layer for this item: it never shows.
        topLayerBillboard_->setHidden(true);
    }
    return topLayerBillboard_.get();
}

String CreatureBuildingDriveStar::getTopLayerTexture() const {
    const CellBase* c = cell();
    return format("%d", c ? c->secondaryItemId() : 0);
}

void CreatureBuildingDriveStar::updateTopLayerTexture() {
    const String id = getTopLayerTexture();
    if (id == topLayerTextureItemId_) return;
    topLayerBillboard()->setTextureFile(format("item%@.q7i", id));
    topLayerTextureItemId_ = id;
}

bool CreatureBuildingDriveStar::canShowTopLayer() const {
    const CellBase* c = cell();
    const ItemBase* i = item();
    if (!c || !i) return false;
    return (i->isRoost() && c->secondaryItemId() > 0) || (i->isHabitat() && twoLayerHabitat_);
}

void CreatureBuildingDriveStar::refreshTopLayerBillboard() {
    const bool show = canShowTopLayer();
    const bool showing = topLayerBillboard_ && !topLayerBillboard_->hidden();
    if (show == showing) return;
    topLayerBillboard()->setHidden(!show);
    const ItemBase* i = item();
    if (show && i && i->isRoost()) updateTopLayerTexture();
}

// ---- fade ----

void CreatureBuildingDriveStar::removeAnimationTimer() {
    if (!animationTimer_) return;
    BoardServices::instance().removeGameLoopTimer(animationTimer_);
    animationTimer_ = nullptr;
}

void CreatureBuildingDriveStar::startFadeTimer() {
    removeAnimationTimer();
    animationTimer_ = GameLoopTimerSelector::timerSelectorWithTarget(this, "selfRefreshForAnimation", 0, nullptr, kFadeInterval);
    BoardServices::instance().addGameLoopTimer(animationTimer_, true);
}

void CreatureBuildingDriveStar::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    startFadeTimer();
    if (BoardParticles* particles = particleDecorator()) {
        particles->setEventParticlesHidden(hidden);
        particles->setStatusParticlesHidden(hidden);
    }
}

void CreatureBuildingDriveStar::addTotalBillboardList() {
    if (totalListMade_) return;
    totalListMade_ = true;
    totalBillboardList_ = {arrowBillboard(), topLayerBillboard(), statusBillboard(), billboard(), progressBillboard(),
                           constructableOverlayBillboard()};
}

void CreatureBuildingDriveStar::runFadeStep(float frequency) {
    if (hidden_) {
        selfRefreshHideAnimation(totalBillboardList(), frequency);
        if (alphaMultiplier() <= 0) removeAnimationTimer();
    } else {
        selfRefreshShowAnimation(totalBillboardList(), frequency);
        if (alphaMultiplier() >= 1) removeAnimationTimer();
    }
}

void CreatureBuildingDriveStar::selfRefreshForAnimation() { runFadeStep(static_cast<float>(1.0 / kFadeInterval)); }

// ---- progress bar ----

ProgressBarBillboardPrimitive* CreatureBuildingDriveStar::progressBillboard() {
    if (ProgressBarBillboardPrimitive* bar = existingProgressBillboard()) return bar;
    ProgressBarBillboardPrimitive* bar = BuildingDriveStar::progressBillboard();
    bar->setWidth(1.38f);
    bar->setHeight(0.345f);
    bar->setLayer(150);
    bar->setPriority(15);
    const ItemBase* i = item();
    const char* key = !i                          ? "progressDefault"
                      : i->isRoost()              ? "progressRoost"
                      : i->isBreedingCave()       ? "progressBreedingCave"
                      : i->isMetamorphosisCave()  ? "progressMetamorphosisCave"
                      : i->isAdventureBuilding()  ? "progressAdventure"
                                                  : "progressDefault";
    Ref<Dictionary> entry = driveStarEntry(key);
    bar->setOffset(entry ? Vertex{entry->floatForKey("offsetX"), entry->floatForKey("offsetY"), entry->floatForKey("offsetZ")}
                         : Vertex{});
    ProgressDriveStar::setupProgressBar(*bar);
    bar->setSelfUpdating(true);
    // Made by the fade list as well as for work: until updateProgressBar shows it, it stays
    // off its layer, or an idle building would carry an empty bar.
    if (progressBarIsHidden_) bar->Primitive::setHidden(true);
    return bar;
}

float CreatureBuildingDriveStar::progress() const {
    const CreatureCell* c = creatureCell();
    const ItemBase* i = item();
    if (!c || !i) return 0;
    if (c->isBeingBuilt()) return BuildingDriveStar::progress();
    const bool timedWithoutCreature =
        i->isGemTree() || i->isGiftTree() || i->isCraftShop() || i->isTradeShop() || i->isArena();
    if (c->secondaryItemId() <= 0 && !timedWithoutCreature) return 0;
    const int64_t maturity = c->getMaturityTime();
    if (maturity <= 0) return 0;
    return static_cast<float>((game().nowAsDouble() - c->startTime()) / static_cast<double>(maturity));
}

bool CreatureBuildingDriveStar::canShowContractProgressBar() const {
    const CreatureCell* c = creatureCell();
    const ItemBase* i = item();
    if (!c || !i || c->isDead()) return false;
    if (c->secondaryItemId() <= 0) {
        if ((i->isGemTree() || i->isGiftTree()) && !c->canHarvest()) return true;
        if (i->isAdventureBuilding() && c->craftId() >= 1 && !c->canHarvestCraft()) return !c->citizenInCustomAction();
        if (i->isCraftShop() && c->craftId() >= 1 && !c->canHarvestCraft()) return true;
        if (i->isTradeShop() && c->tradeId() >= 1 && !c->canCollectTrade()) return true;
        if (i->isArena() && !c->canShowArena()) return true;
        return false;
    }
    if (i->isRoost()) return c->isRoostNursing();
    if (i->isBreedingCave()) return !c->canCollectBreeding();
    if (i->isMetamorphosisCave()) return !c->canCollectMetamorphosis();
    if (i->isFactory()) return !c->canHarvestContract();
    if (i->isHospital()) return !c->canCollectHospital();
    return false;
}

void CreatureBuildingDriveStar::updateProgressBar() {
    const CreatureCell* c = creatureCell();
    if (!c) return;
    const bool selected = isSelectedCell();
    const bool suppressed = !isCurrentBoardHome() ||
                            GameScreenServices::instance().displayState() == kMoveAndPlaceDisplayState ||
                            (currentBoardVersion() != 1 && c->isRoostNursing() && selected);
    bool visible = false;
    if (suppressed) {
        if (ProgressBarBillboardPrimitive* bar = existingProgressBillboard()) bar->setHidden(true);
    } else {
        visible = c->isBeingBuilt() || canShowContractProgressBar();
        if (visible || existingProgressBillboard()) progressBillboard()->setHidden(!visible);
    }
    if (!visible != progressBarIsHidden_) {
        if (selected) halo()->setTextureFile(haloTexture());
        BoardServices::instance().refreshContextualMenu(c);
        progressBarIsHidden_ = !visible;
    }
    if (GameScreenServices::instance().isOneTapPurchaseEnabled()) {
        if (selected) updateProgressBarTime();
        else if (ProgressBarBillboardPrimitive* bar = existingProgressBillboard()) bar->setText("");
    }
}

int32_t CreatureBuildingDriveStar::buildTimeRemaining() const {
    const CellBase* c = cell();
    return c ? c->startTime() - game().now() : 0;
}

int32_t CreatureBuildingDriveStar::timeElapsed() const {
    const CellBase* c = cell();
    return c ? game().now() - c->startTime() : 0;
}

void CreatureBuildingDriveStar::setBarTime(int64_t remaining, bool replaceFullWidthColon) {
    ProgressBarBillboardPrimitive* bar = progressBillboard();
    String text = StringFormats::stringWithTimeFormatInHours(remaining);
    if (replaceFullWidthColon) text = text.stringByReplacingOccurrencesOfString("\uFF1A", ":");
    const CreatureCell* c = creatureCell();
    const ItemBase* i = item();
    if (c && i && i->isRoost() && currentBoardVersion() == 2) {
        Ref<CreatureItem> creature = cast<CreatureItem>(c->secondaryItem());
        text = format(" %d / %d", c->poweredCount(), creature ? creature->creatureValue("breedingFavorCost") : 0);
    }
    // Said once as the text shows, not at each second it counts: a scripted player reads it.
    if (bar->text().isEmpty() && !text.isEmpty()) LOG_DIAG("board: %@'s bar reads %@", i ? i->name() : String("a cell"), text);
    bar->setText(text);
    placeBarText(*bar);
}

void CreatureBuildingDriveStar::placeBarText(ProgressBarBillboardPrimitive& bar) {
    DriveScene* scene = DriveEngine::currentScene();
    VannicCameraBase* camera = scene ? scene->camera() : nullptr;
    const float size = std::max(camera ? camera->zoomFactor() * 100 : 0.0f, 12.0f);
    bar.setTextFontSize(size);
    bar.setTextOffset(0, size * 0.1f);
}

void CreatureBuildingDriveStar::updateProgressBarTime() {
    const CreatureCell* c = creatureCell();
    const ItemBase* i = item();
    if (progressBarIsHidden_ || !c || !i) return;
    int64_t remaining = 0;
    if (c->isBeingBuilt() && (i->isBuilding() || i->isHabitat() || i->isDecoration())) {
        remaining = buildTimeRemaining();
    } else {
        int64_t duration = 0;
        if (i->isFoliage()) {
            duration = i->maturity();
        } else if (i->isAdventureBuilding()) {
            Ref<Dictionary> crafts = game().crafts();
            Ref<CraftBase> craft = crafts ? crafts->objectForKey(format("%d", c->craftId())).as<CraftBase>() : Ref<CraftBase>();
            duration = craft ? craft->maturity() : 0;
        } else {
            duration = c->getMaturityTime();
        }
        remaining = std::max<int64_t>(duration - timeElapsed(), 0);
    }
    setBarTime(remaining, true);
}

// ---- decorations ----

void CreatureDecorationDriveStar::initWithModel(DriveModel* model) {
    CreatureBuildingDriveStar::initWithModel(model);
    setRefreshFrequency(1);
}
