// The game screen's quest dialogs, camera moves asked by other screens, and placing an egg or a
// creature from a dialog.

#include "vannic/lumora/GameScreen/GameViewController.h"

#include <string>

#include "base/PAL/NotificationCenterPal.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/QuestScreens/QuestMenu.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/GameController/ContextMenu.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/CreatureItem.h"

namespace {
// Camera moves asked by other screens glide slowly.
constexpr float kScreenSlowCamera = 0.1f;
constexpr int32_t kScreenNestCategory = 3;
constexpr int32_t kScreenNestSubcategory = 6;

GameControllerBase& screenGameController() { return GameControllerBase::instance(); }
CreatureGameController* screenCreatureController() { return dynamic_cast<CreatureGameController*>(&screenGameController()); }

void screenSelectWithCameraFocus(const Ref<CellBase>& cell) {
    if (CreatureGameController* creatures = screenCreatureController()) creatures->setSelectedCellWithCameraFocus(cell);
}

void screenJumpToGameScreen(int animation) {
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value(String("GameViewController")), Value(animation)});
}

// The first finished roost of the player's board that passes the test.
template <class Test>
Ref<CreatureCell> screenFirstFinishedRoost(Test test) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return {};
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<CreatureCell> roost = cast<CreatureCell>(cell);
        if (roost && !roost->isBeingBuilt() && test(*roost)) return roost;
    }
    return {};
}
}  // namespace

GameViewController::~GameViewController() {
    // Straight to the centre: asking for the manager here could make a new one (and its
    // game controller) while the process winds down.
    if (observingQuests_) NotificationCenter::defaultCenter().removeObserver(this);
}

void GameViewController::startObservingQuests() {
    if (observingQuests_) return;
    QuestManagerBase& quests = QuestManagerBase::instance();
    quests.addObserver(this);
    observingQuests_ = true;
    // What the manager held back until a screen could queue its dialogs comes now.
    quests.setBlockNotifications(false);
}

// ---------------------------------------------------------------- quest notices

void GameViewController::questManagerNotification(NotificationObject* note) {
    if (!note) return;
    const Notification& notification = note->notification();
    const String name = notification.name();
    const bool completed = name == QuestManagerBase::keyForCompletedQuests();
    if (!completed && name != QuestManagerBase::keyForUnstartedQuests()) return;
    const Array* quests = notification.userInfo() ? notification.userInfo()->objectForKey(name).ptr<Array>() : nullptr;
    if (!quests) return;
    const auto* manager = dynamic_cast<const VannicQuestManager*>(&QuestManagerBase::instance());
    for (const Value& element : *quests) {
        Ref<QuestBase> quest(element.ptr<QuestBase>());
        if (!quest || !QuestMenuViewController::isShownQuest(*quest)) continue;
        if (completed) {
            QuestCompletionNotice::queueForQuest(quest);
            continue;
        }
        const Dictionary* intro = quest->introView().get();
        const bool mandatory = (intro && intro->boolForKey("mandatory")) || quest->hasMandatoryIllustrationView();
        if (!mandatory || !quest->isNew() || quest->isHidden()) continue;
        if (quest->isExpired() && !(manager && manager->canBuyRewardsForExpiredQuest(*quest))) continue;
        QuestIntroNotice::queueForQuest(quest);
    }
}

// ---------------------------------------------------------------- camera

Vertex GameViewController::getCameraTarget() const { return GameControllerServices::instance().cameraTarget(); }

Ref<VertexObj> GameViewController::cameraTargetBoxed() const { return VertexObj::vertexObjWithVertex(getCameraTarget()); }

void GameViewController::moveCameraToItem(int32_t itemId) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return;
    Ref<ItemBase> wanted = ItemBase::loadById(itemId);
    const bool crop = wanted && wanted->isCrop();
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<ItemBase> item = cell->item();
        if (!item) continue;
        const bool found = crop ? item->isFactory() && cell->secondaryItemId() == itemId : item->unrotatedItemId() == itemId;
        if (found) {
            screenGameController().focusCameraOnPoint(cell->point(), kScreenSlowCamera);
            return;
        }
    }
}

void GameViewController::moveCameraToExpansion(int32_t expansionId) {
    const Ref<Dictionary> expansions = GameContextBase::instance().expansions();
    if (!expansions) return;
    for (const Dictionary::Entry& entry : *expansions) {
        Ref<Expansion> expansion = entry.value.as<Expansion>();
        if (expansion && expansion->id() == expansionId) {
            screenGameController().focusCameraOnPoint(expansion->centerPoint(), kScreenSlowCamera);
            return;
        }
    }
}

void GameViewController::moveCameraToPosition(const Vertex& point) { screenGameController().focusCameraOnPoint(point, kScreenSlowCamera); }

void GameViewController::moveCameraToBoxedPosition(const Ref<VertexObj>& point) {
    moveCameraToPosition(point ? point->vertex() : Vertex{});
}

void GameViewController::tryToShowQuestIllustrationDialogViewWithQuest(const Ref<QuestBase>& quest) {
    GameScreenServices::instance().tryToShowQuestIllustrationDialogViewWithQuest(quest);
}

UIView* GameViewController::questIllustrationDialogUnderView() { return isViewLoaded() ? view() : nullptr; }

// ---------------------------------------------------------------- placing

void GameViewController::enterPlaceCitizenMode(int32_t mode, int32_t citizenId, int32_t citizenItemId,
                                               const Ref<CellBase>& fromCell, const Ref<CellBase>& targetCell) {
    placingCitizen_ = true;
    placeCitizenMode_ = mode;
    if (CreatureGameController* creatures = screenCreatureController()) {
        creatures->setSelectedCitizenId(citizenId);
        creatures->setSelectedCitizenItemId(citizenItemId);
        creatures->setPreviousSelectedCell(fromCell);
    }
    if (!TutorialHelper::service()->isUserInTutorial()) ContextMenu::instance().showMenu("cancel-menu", Ref<Object>(this), {});
    screenGameController().focusCameraOnPoint(targetCell ? targetCell->point() : Vertex{});
}

void GameViewController::exitPlaceCitizenMode() {
    placingCitizen_ = false;
    placeCitizenMode_ = 0;
    placingItemFromStorage_ = false;
    if (CreatureGameController* creatures = screenCreatureController()) {
        creatures->setSelectedCitizenItemId(0);
        creatures->setSelectedCitizenId(0);
        creatures->setPreviousSelectedCell({});
    }
}

void GameViewController::placeCitizenToCell(const Ref<CellBase>& target) {
    Ref<CreatureCell> roost = cast<CreatureCell>(target);
    Ref<ItemBase> item = roost ? roost->item() : Ref<ItemBase>();
    if (placeCitizenMode_ != 1 || !item || !item->isRoost()) {
        screenSelectWithCameraFocus(target);
        return;
    }
    if (!roost->canAddEgg()) {
        ViewUtilOverlays::showOverlay(MessageFailureDialogView::viewWithDescription(StringFormats::localizedString("S_NEED_TO_HATCH_EGG")).get());
        screenSelectWithCameraFocus(target);
        return;
    }
    CreatureBoardManager& boards = CreatureBoardManager::instance();
    CreatureGameController* creatures = screenCreatureController();
    const int32_t eggId = creatures ? creatures->selectedCitizenItemId() : 0;
    const Ref<CellBase> from = creatures ? creatures->previousSelectedCell() : Ref<CellBase>();
    if (from) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        Ref<CreatureCell> cave = board ? cast<CreatureCell>(board->exactCellAtPoint(from->point(), from->itemId())) : Ref<CreatureCell>();
        boards.moveEgg(eggId, cave.get(), roost.get());
    } else if (placingItemFromStorage_) {
        boards.unstoreEgg(eggId, roost.get());
    } else {
        boards.buyCitizen(eggId, roost.get());
    }
    exitPlaceCitizenMode();
    screenSelectWithCameraFocus(target);
}

// ---------------------------------------------------------------- roosts

void GameViewController::showNoRoostDialog() {
    const String hatch = StringFormats::localizedString("S_NEED_TO_HATCH_EGG");
    const String view = StringFormats::localizedString("S_VIEW_NEST");
    Ref<MessageFailureDialogView> dialog;
    const char* selector = "selectAndSpeedUpEgg:";
    Ref<CreatureCell> roost = screenFirstFinishedRoost([](const CreatureCell& cell) { return cell.isRoostNursing(); });
    if (!roost) {
        selector = "selectAndViewEgg:";
        roost = screenFirstFinishedRoost([](const CreatureCell& cell) { return cell.canHatchEgg(); });
    }
    if (roost) {
        Ref<ItemBase> nest = ItemBase::loadById(roost->item() ? roost->item()->unrotatedItemId() : 0);
        dialog = MessageFailureDialogView::viewWithItem(nest.get(), hatch, view, this, selector, roost.get());
    } else if (Ref<CreatureItem> nest = CreatureItem::itemByCategory(kScreenNestCategory, kScreenNestSubcategory)) {
        const String action("showMarket:" + std::to_string(kScreenNestCategory) + "," + std::to_string(kScreenNestSubcategory) + ",i," +
                            std::to_string(nest->id()));
        dialog = MessageFailureDialogView::viewWithItem(nest.get(), StringFormats::localizedString("S_NO_AVAILABLE_ROOST"),
                                                        StringFormats::localizedString("S_BUY_NEST"), action);
    }
    if (dialog) ViewUtilOverlays::showOverlay(dialog.get());
}

void GameViewController::selectAndSpeedUpEgg(const Ref<CellBase>& roost) {
    screenJumpToGameScreen(2);
    screenSelectWithCameraFocus(roost);
}

void GameViewController::selectAndViewEgg(const Ref<CellBase>& roost) { selectCellAndFocus(roost); }
