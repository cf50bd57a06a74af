#include "vannic/lumora/Board/LumoraBoardServices.h"

#include "vannic/framework/GameScreen/OnBoardExpansionDialogView.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/lumora/Items/CreatureConfirmStashDialogView.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/BoardDialogs/BlockExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "vannic/framework/BoardDialogs/LandExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/PermitExpansionConfirmDialogViewBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/BackgroundSceneDriveStar.h"
#include "vannic/framework/BoardObjects/FarmDriveStar.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/BoardObjects/LegacyWallDriveStar.h"
#include "vannic/framework/BoardObjects/MicroTappableDriveStar.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/RewardLabel/AnimatedLabelView.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

DEFINE_CLASS(LumoraBoardServices)

Ref<CellBase> LumoraBoardServices::selectedCell() const { return GameControllerBase::instance().selectedCell(); }

void LumoraBoardServices::setSelectedCell(const Ref<CellBase>& cell) { GameControllerBase::instance().setSelectedCell(cell); }

void LumoraBoardServices::setUpdateCraftQueueNeeded(bool needed) { GameControllerBase::instance().setUpdateCraftQueueNeeded(needed); }

void LumoraBoardServices::expansionUpdated() { GameControllerBase::instance().expansionUpdated(); }

void LumoraBoardServices::showConstructableActionsIfNeeded(const CellBase& cell) {
    Ref<Object> game = CallCenter::currentInstanceOfViewController("GameViewController");
    if (game && respondsToSelector(game.get(), "showConstructableActionsIfNeeded:"))
        performSelector(game.get(), "showConstructableActionsIfNeeded:", {Value(Ref<Object>(const_cast<CellBase*>(&cell)))});
}

void LumoraBoardServices::updateKarmaBar() {
    performSelector(CallCenter::currentInstanceOfViewController("GameViewController").get(), "updateKarmaBar");
}

bool LumoraBoardServices::marketTabMode() const {
    Ref<GameViewController> screen = cast<GameViewController>(CallCenter::currentInstanceOfViewController("GameViewController"));
    return screen && screen->marketTabMode();
}

Vertex LumoraBoardServices::lastWallStamped() const {
    Ref<GameViewController> screen = cast<GameViewController>(CallCenter::currentInstanceOfViewController("GameViewController"));
    return screen ? screen->lastWallStamped() : Vertex{};
}

void LumoraBoardServices::showStashFull(const ItemBase* product, const Ref<CellBase>& storageCell, std::function<void()> collectAnyway) {
    if (!product) return;
    CreatureConfirmStashDialogView::dialogWithAcquiredItem(Ref<ItemBase>(const_cast<ItemBase*>(product)), storageCell,
                                                           std::move(collectAnyway))
        ->show();
}

namespace {
// The game screen's answer by name; the framework's own while no screen answers.
Value askGameScreenAboutExpansion(const char* selector, std::initializer_list<Value> args, Value otherwise = {}) {
    Ref<Object> screen = CallCenter::getInstanceOfViewController("GameViewController");
    return respondsToSelector(screen.get(), selector) ? performSelector(screen.get(), selector, args) : otherwise;
}
}  // namespace

void LumoraBoardServices::addExpansion(int64_t expansionId) { askGameScreenAboutExpansion("addExpansion:", {Value(expansionId)}); }

void LumoraBoardServices::showBlockExpansionQuestView(const Object& quest) {
    askGameScreenAboutExpansion("showBlockExpansionQuestView:", {Value(Ref<Object>(const_cast<Object*>(&quest)))});
}

bool LumoraBoardServices::shouldShowExpansionDialogView(int64_t expansionId) const {
    return askGameScreenAboutExpansion("shouldShowExpansionDialogView:", {Value(expansionId)}, Value(true)).boolValue();
}

bool LumoraBoardServices::shouldAddLandBlockExpansionWithNoDialog(int64_t expansionId) const {
    return askGameScreenAboutExpansion("shouldAddLandBlockExpansionWithNoDialog:", {Value(expansionId)}, Value(false)).boolValue();
}

void LumoraBoardServices::playSound(const String& name) { SoundEffect::play(name); }

void LumoraBoardServices::playSoundForAction(const String& action) { SoundEffect::playForAction(action); }

void LumoraBoardServices::refreshContextualMenu(const CellBase* cell) {
    auto* creatures = dynamic_cast<CreatureGameController*>(SingletonSlot<GameControllerBase>::existing());
    if (creatures && cell && cell == creatures->selectedCell().get()) creatures->refreshContextualMenu();
}

bool LumoraBoardServices::showExpansionArrows() const { return !GameScreenServices::instance().isInMovingOrEditingMode(); }

void LumoraBoardServices::noteDialogRequest(DialogRequest request) {
    if (dialogRequests_.size() >= kDialogRequestsKept) dialogRequests_.erase(dialogRequests_.begin());
    dialogRequests_.push_back(std::move(request));
}

void LumoraBoardServices::showItemExpansionDialog(int32_t coinsItemId, int32_t premiumItemId) {
    noteDialogRequest({"OnBoardExpansionDialogView", coinsItemId, premiumItemId});
    OnBoardExpansionDialogView::viewWithExpansion(coinsItemId, premiumItemId)->show();
}

void LumoraBoardServices::showBlockExpansionDialog(int64_t expansionId) {
    noteDialogRequest({"BlockExpansionDialogView", expansionId});
    BlockExpansionDialogView::viewWithBlockExpansion(expansionId)->show();
}

void LumoraBoardServices::showPermitExpansionDialog(int64_t expansionId) {
    noteDialogRequest({"PermitExpansionConfirmDialogView", expansionId});
    if (Ref<PermitExpansionConfirmDialogViewBase> dialog = PermitExpansionConfirmDialogViewBase::viewWithBlockExpansion(expansionId))
        dialog->show();
}

void LumoraBoardServices::showLandExpansionDialog(int64_t expansionId) {
    noteDialogRequest({"LandExpansionDialogView", expansionId});
    LandExpansionDialogView::dialogWithExpansionId(expansionId)->show();
}

void LumoraBoardServices::showExpansionFinishDialog(int64_t expansionId) {
    noteDialogRequest({"FertilizeBlockExpansionDialogView", expansionId});
    ExpansionDialogs::showFinishEarly(expansionId, true);
}

void LumoraBoardServices::showOnBoardBlockExpansionCompleteDialog(const Ref<UserExpansion>& expansion) {
    if (!expansion) return;
    noteDialogRequest({"FertilizeBlockExpansionDialogView", expansion->expansionId()});
    askGameScreenAboutExpansion("showOnBoardBlockExpansionCompleteDialog:", {Value(expansion)});
}

Ref<Array> LumoraBoardServices::microTappablePoint() { return GameControllerBase::instance().microTappablePoint(); }

namespace {
// The micro-tappable's drive star, made on first use; nil while nothing renders.
Ref<MicroTappableDriveStarBase> microTappableStar(DriveModel& tappable) {
    Ref<DriveStar> view = tappable.associatedView();
    return Ref<MicroTappableDriveStarBase>(dynamic_cast<MicroTappableDriveStarBase*>(view.get()));
}
}  // namespace

void LumoraBoardServices::addMicroTappableBillboard(DriveModel& tappable, int32_t rewardIndex, float x, float z) {
    if (Ref<MicroTappableDriveStarBase> star = microTappableStar(tappable)) star->addMicroTappableBillboard(rewardIndex, x, z);
}

bool LumoraBoardServices::microTappableTappedAtScreenPoint(DriveModel& tappable, const Point& screenPoint) {
    Ref<MicroTappableDriveStarBase> star = microTappableStar(tappable);
    return star && star->tappedAtScreenPoint(screenPoint);
}

bool LumoraBoardServices::microTappableBillboardAt(DriveModel& tappable, int32_t x, int32_t z) {
    Ref<MicroTappableDriveStarBase> star = microTappableStar(tappable);
    return star && star->billboardAt(x, z);
}

Vertex LumoraBoardServices::microTappableDisplayPoint(DriveModel& tappable) {
    Ref<MicroTappableDriveStarBase> star = microTappableStar(tappable);
    return star ? star->displayPoint() : Vertex{};
}

int32_t LumoraBoardServices::wallIntersectionAtPoint(DriveModel& wall, const Point& screenPoint) {
    Ref<DriveStar> view = wall.associatedView();
    auto* star = dynamic_cast<LegacyWallDriveStar*>(view.get());
    return star ? star->wallIntersectionAtPoint(screenPoint) : -1;
}

Ref<CellBase> LumoraBoardServices::cursorAttachedCell() const { return CursorBase::instance().attachedCell(); }

void LumoraBoardServices::setCursorAttachedCell(const Ref<CellBase>& cell) { CursorBase::instance().setAttachedCell(cell); }

Ref<CellBase> LumoraBoardServices::confirmAttachedCell() const { return ConfirmModel::instance().attachedCell(); }

void LumoraBoardServices::setConfirmAttachedCell(const Ref<CellBase>& cell) { ConfirmModel::instance().setAttachedCell(cell); }

Line LumoraBoardServices::rayThroughScreenPoint(const Point& pixels) const {
    DriveScene* scene = DriveEngine::currentScene();
    VannicCameraBase* camera = scene ? scene->camera() : nullptr;
    return camera ? camera->getRay(pixels) : Line{};
}

Vertex LumoraBoardServices::worldPointFromScreenPoint(const Point& points) const {
    DriveScene* scene = DriveEngine::currentScene();
    return scene ? scene->worldPointFromScreenPoint(points, 0, 0, 0) : Vertex{};
}

int32_t LumoraBoardServices::cameraType() const {
    DriveScene* scene = DriveEngine::currentScene();
    VannicCameraBase* camera = scene ? scene->camera() : nullptr;
    return camera ? camera->cameraType() : kNoCamera;
}

Ref<DriveStar> LumoraBoardServices::cursorDriveStar() const { return CursorBase::instance().associatedView(); }

Point LumoraBoardServices::screenCoordinatesForVertex(const Vertex& point) {
    DriveScene* scene = DriveEngine::currentScene();
    return scene ? scene->screenCoordinatesForVertex(point) : Point{};
}

void LumoraBoardServices::addGameLoopTimer(const Ref<GameLoopTimerSelector>& timer, bool uniqueInstance) {
    GameControllerBase::instance().addGameLoopWithTimedSelector(timer, uniqueInstance);
}

void LumoraBoardServices::removeGameLoopTimer(const Ref<GameLoopTimerSelector>& timer) {
    GameControllerBase::instance().removeGameLoopTimedSelector(timer);
}

namespace {
BoardParticles* particlesOf(DriveStar& star) {
    if (auto* farm = dynamic_cast<FarmDriveStar*>(&star)) return farm->particleDecorator();
    if (auto* land = dynamic_cast<BackgroundSceneDriveStar*>(&star)) return land->particleDecorator();
    return nullptr;
}
}  // namespace

Ref<Object> LumoraBoardServices::showEventParticle(DriveStar& star, const ParticleRequest& request) {
    BoardParticles* particles = particlesOf(star);
    return particles ? particles->showEventParticle(request) : Ref<Object>();
}

Ref<Object> LumoraBoardServices::showStatusParticle(DriveStar& star, const String& scheme) {
    if (BoardParticles* particles = particlesOf(star)) particles->showStatusParticle(scheme, false);
    return {};
}

void LumoraBoardServices::removeStatusParticles(DriveStar& star) {
    if (BoardParticles* particles = particlesOf(star)) particles->removeStatusParticles();
}

bool LumoraBoardServices::isPlayingParticle(DriveStar& star, const String& scheme, float size) {
    BoardParticles* particles = particlesOf(star);
    return particles && particles->isPlayingParticle(scheme, size);
}

// ---------------------------------------------------------------- quests

bool LumoraBoardServices::isQuest(const Object& quest) const { return dynamic_cast<const QuestBase*>(&quest) != nullptr; }

// The board walks the server's quest dictionary: whatever is not a quest answers 0 or NO.
int32_t LumoraBoardServices::questId(const Object& quest) const {
    const auto* q = dynamic_cast<const QuestBase*>(&quest);
    return q ? q->questId() : 0;
}

int32_t LumoraBoardServices::rewardUnlockExpansionId(const Object& quest) const {
    const auto* q = dynamic_cast<const QuestBase*>(&quest);
    return q ? q->rewardUnlockExpansionId() : 0;
}

int32_t LumoraBoardServices::singleParentId(const Object& quest) const {
    const auto* q = dynamic_cast<const QuestBase*>(&quest);
    return q ? q->getSingleParentId() : 0;
}

bool LumoraBoardServices::isQuestCompleted(const Object& quest) const {
    const auto* q = dynamic_cast<const QuestBase*>(&quest);
    return q && QuestManagerBase::instance().isCompletedQuest(*q);
}

bool LumoraBoardServices::isCurrentQuest(int32_t questId) const {
    Ref<QuestBase> quest = QuestBase::loadById(questId);
    return quest && QuestManagerBase::instance().isCurrentQuest(*quest);
}

void LumoraBoardServices::showAnimatedLabel(const Ref<Array>& valuesAndIconPaths, const Vertex& boardPoint) {
    // An odd list shows nothing.
    if (!valuesAndIconPaths || valuesAndIconPaths->count() % 2 != 0) return;
    std::vector<std::pair<int64_t, String>> pairs;
    for (size_t i = 0; i + 1 < valuesAndIconPaths->count(); i += 2) {
        const Value icon = valuesAndIconPaths->objectAtIndex(i + 1);
        pairs.emplace_back(valuesAndIconPaths->objectAtIndex(i).longLongValue(), icon.isString() ? icon.stringValue() : String());
    }
    GameScreenServices::instance().showAnimatedLabelWithValuesAndIconPaths(
        pairs, AnimatedLabelView::screenPointForVertex(boardPoint, true));
}

bool LumoraBoardServices::isInScreenShotMode() const { return GameViewController::isInScreenShotMode(); }

// ---------------------------------------------------------------- tutorial

namespace {
// The tutorial takes cells as objects; the board hands them over as they are.
Ref<Object> cellObject(const CellBase& cell) { return Ref<Object>(const_cast<CellBase*>(&cell)); }
}  // namespace

bool LumoraBoardServices::prepareAllowedForCell(const CellBase& cell) const { return TutorialHelper::service()->prepareAllowedForCell(cellObject(cell)); }

bool LumoraBoardServices::harvestAllowedForCell(const CellBase& cell) const { return TutorialHelper::service()->harvestAllowedForCell(cellObject(cell)); }

void LumoraBoardServices::cellHarvested(const CellBase& cell) { TutorialHelper::service()->harvestCell(cellObject(cell)); }

void LumoraBoardServices::preparationAdvanced(const CellBase& cell) { TutorialHelper::service()->advancePreparationOnCell(cellObject(cell)); }

void LumoraBoardServices::contractHarvested(int32_t contractId) { TutorialHelper::service()->harvestContract(contractId); }

bool LumoraBoardServices::expandAllowed() const { return TutorialHelper::service()->expandAllowed(); }
