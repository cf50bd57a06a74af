#include "vannic/lumora/Tutorial/TutorialParse.h"

#include <algorithm>
#include <string>

#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Land.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Tutorial/CreatureGuideOverlayView.h"
#include "vannic/lumora/Tutorial/CreatureTutorialArrow.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"

namespace {
Value sharedTutorial() { return Value(&TutorialParse::instance()); }

Ref<Dictionary> entryAt(const Ref<Array>& entries, size_t index) {
    return entries && index < entries->count() ? entries->objectAtIndex(index).as<Dictionary>() : nullptr;
}

String textOf(const Dictionary& entry, const char* key) {
    const Value v = entry.objectForKey(key);
    return v.isString() ? v.string() : String();
}

long long numberOf(const Dictionary& entry, const char* key) {
    const Value v = entry.objectForKey(key);
    return v.isNumber() ? v.longLongValue() : 0;
}
}  // namespace

BEGIN_METHODS(TutorialParse)
CLASS_METHOD("instance", &sharedTutorial)
METHOD("tick", &TutorialParse::tick)
END_METHODS

TutorialParse& TutorialParse::instance() {
    if (!dynamic_cast<TutorialParse*>(SingletonSlot<TutorialParseBase>::existing()))
        SingletonSlot<TutorialParseBase>::install(make<TutorialParse>());
    return static_cast<TutorialParse&>(*SingletonSlot<TutorialParseBase>::existing());
}

String TutorialParse::firstAdvanceAction() const {
    Ref<Dictionary> first = entryAt(advance(), 0);
    return first ? textOf(*first, "action") : String();
}

void TutorialParse::questOpened(const Ref<Object>& object) {
    Ref<QuestBase> quest = cast<QuestBase>(object);
    Ref<QuestBase> tutorialQuest = cast<QuestBase>(GameContextBase::instance().tutorialQuest());
    if (quest && tutorialQuest && quest->questId() == tutorialQuest->questId()) actionPerformed("openQuest");
}

void TutorialParse::tappedOnNest() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (isUserInTutorial() && board && board->boardVersion() == 2) {
        CreatureBoardManager& manager = CreatureBoardManager::instance();
        if (Ref<CreatureCell> roost = manager.firstUnfullRoostCell()) manager.unstoreEgg(kTutorialEggItemId, roost.get());
    }
    actionPerformed("tapOnNest");
}

void TutorialParse::feedAnimal(const Ref<Object>& object) {
    if (!isUserInTutorial()) return;
    Ref<CellBase> cell = cast<CellBase>(object);
    actionPerformedWithData("feedAnimal", cell ? cell->itemId() : -1, cell);
}

bool TutorialParse::feedCitizen(int32_t experience) {
    Ref<Dictionary> first = entryAt(advance(), 0);
    if (first && first->containsKey("experience") && experience < numberOf(*first, "experience")) return false;
    actionPerformed("feedCitizen");
    return true;
}

void TutorialParse::craftClosedNoSelection() {
    actionPerformedThenAdvance("closeCraftAction");
}

void TutorialParse::hatchClosedNoSelection() {
    actionPerformedThenAdvance("closeHatchAction");
}

void TutorialParse::albumClosedNoSelection() {
    actionPerformedThenAdvance("closeAlbumAction");
}

void TutorialParse::displayedMenuItems() {
    GameControllerBase::instance().setAllowedTutorialContextMenuItems(nullptr);
    refreshViews();
}

bool TutorialParse::harvestAllowedForCell(const Ref<Object>& cell) {
    if (TutorialParseBase::harvestAllowedForCell(cell)) return true;
    const String first = firstAdvanceAction();
    return first == "tapOnPlaceCitizen" || first == "tapOnItemId";
}

Value TutorialParse::firstArrowPoint() {
    Ref<Dictionary> arrow = entryAt(arrows(), 0);
    Ref<Dictionary> coordinates = arrow ? arrow->objectForKey("coordinates").as<Dictionary>() : nullptr;
    if (!coordinates) return Value();
    return Value(Array::with({Value(static_cast<double>(numberOf(*coordinates, "x"))), Value(static_cast<double>(numberOf(*coordinates, "z")))}));
}

bool TutorialParse::advanceContainsAction(const String& action) {
    if (!advance()) return false;
    for (const Value& element : *advance())
        if (Ref<Dictionary> entry = element.as<Dictionary>(); entry && textOf(*entry, "action") == action) return true;
    return false;
}

int32_t TutorialParse::allowedItemId() {
    if (!advance()) return 0;
    for (const Value& element : *advance()) {
        Ref<Dictionary> entry = element.as<Dictionary>();
        if (!entry) continue;
        const String action = textOf(*entry, "action");
        if (action == "tapOnItemId" || action == "tapOnScreen") return static_cast<int32_t>(numberOf(*entry, "object"));
    }
    return 0;
}

// ---------------------------------------------------------------- the script of the board

namespace {
constexpr int32_t kGameUnitsPerCell = 120;
constexpr const char* kVuriraCounter = "stateOfVuriraTutorial";

Ref<Array> vuriraSteps() { return GameContext::instance().vuriraTutorialData(); }

bool sameText(const Value& v, const String& text) {
    if (v.isString()) return v.string() == text;
    return v.isNumber() && String(std::to_string(v.longLongValue())) == text;
}

bool namesHold(const Array* names, const Value& id) {
    if (!names) return false;
    for (const Value& name : *names)
        if (name.isString() && sameText(id, name.string())) return true;
    return false;
}
}  // namespace

int32_t TutorialParse::boardVersion() {
    // Before a board arrives the player is on the home board.
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->boardVersion() : 1;
}

int32_t TutorialParse::getCurrentVuriraTutorialState() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return 0;
    const Value counter = player->savedState()->objectForKey(kVuriraCounter);
    return counter.isNumber() ? static_cast<int32_t>(std::clamp(counter.longLongValue(), 0LL, 1000000LL)) : 0;
}

bool TutorialParse::didUserFinishVuriraTutorial() {
    Ref<Array> steps = vuriraSteps();
    return static_cast<size_t>(getCurrentVuriraTutorialState()) >= (steps ? steps->count() : 0);
}

void TutorialParse::loadVuriraData() {
    setTutorialFlow(nullptr);
    if (didUserFinishVuriraTutorial()) return;
    setTutorialFlow(vuriraSteps());
    setLastState(-1);
    setCurrentState(getCurrentVuriraTutorialState());
}

void TutorialParse::loadData() {
    switch (boardVersion()) {
    case 1:
        TutorialParseBase::loadData();
        break;
    case 2:
        loadVuriraData();
        break;
    default:
        break;
    }
}

bool TutorialParse::isUserInTutorial() {
    const int32_t version = boardVersion();
    if (version == 1) return TutorialParseBase::isUserInTutorial();
    if (version != 2) return false;
    if (GameContextBase::instance().appConstantForKey("isTutorialDisabled").boolValue()) {
        setInTutorialFlag(false);
        return false;
    }
    if (!tutorialFlow()) loadVuriraData();
    const bool finished = didUserFinishVuriraTutorial();
    setInTutorialFlag(!finished);
    return !finished && !suspended();
}

void TutorialParse::resumeTutorialIfNeeded() {
    TutorialParseBase::resumeTutorialIfNeeded();
    if (boardVersion() != 2 || didUserFinishVuriraTutorial()) return;
    loadVuriraData();
    if (tutorialFlow()) {
        setInTutorialFlag(true);
        GameControllerBase::instance().startTutorial();
    }
    updateTutorialUI();
}

void TutorialParse::advanceTutorial() {
    const int32_t version = boardVersion();
    if (version == 1) {
        TutorialParseBase::advanceTutorial();
        return;
    }
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (version != 2 || !player) return;
    const bool before = didUserFinishVuriraTutorial();
    const int32_t next = getCurrentVuriraTutorialState() + 1;
    player->savedState()->setObject(Value(next), Value(kVuriraCounter));
    setCurrentState(next);
    Ref<UserInfoChangeEvent> event = make<UserInfoChangeEvent>();
    event->time = GameContextBase::instance().now();
    event->setting = "vuriraTutorialState";
    event->value = String(std::to_string(next));
    GameContextBase::instance().addChangeEvent(*event);
    updateTutorialUI();
    const bool after = didUserFinishVuriraTutorial();
    if (!before && after) awardUserForFinishTutorial();
    else if (before && !after) GameControllerBase::instance().startTutorial();
    else if (suspended()) suspendTutorial();
}

void TutorialParse::setTutorialState(int32_t state) {
    // Ending or skipping in the second board's script must not move the main tutorial.
    if (boardVersion() == 2) return;
    TutorialParseBase::setTutorialState(state);
}

void TutorialParse::updateTutorialUI() {
    const int32_t version = boardVersion();
    if (version == 1 || version == 2) TutorialParseBase::updateTutorialUI();
}

void TutorialParse::parseCurrentState() {
    Ref<Dictionary> step = currentStep();
    const Value flag = step ? step->objectForKey("usingFullScreenImageExplanationView") : Value();
    usingFullScreenImageExplanationView_ = flag.isNumber() && flag.boolValue();
    TutorialParseBase::parseCurrentState();
}

void TutorialParse::endTutorial() {
    TutorialParseBase::endTutorial();
    if (auto* game = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance())) game->showMainContextMenu();
    if (Ref<Object> category = CallCenter::getInstanceOfViewController("CategoryViewController")) {
        performSelector(category.get(), "setHint:", {Value(String(""))});
        for (const char* arrow : {"hintArrowImageView1", "hintArrowImageView2"})
            if (Ref<UIView> view = valueForKey(*category, arrow).as<UIView>()) view->setHidden(true);
    }
    tellGameScreen("setDisplayState:", {Value(0)});
    if (Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::currentBoard()))
        if (Ref<ProceduralLand> land = board->proceduralLand()) land->refreshView();
}

// ---------------------------------------------------------------- what the step shows

void TutorialParse::refreshViews() {
    TutorialParseBase::refreshViews();
    GameControllerBase& controller = GameControllerBase::instance();
    if (!keepSelectionAllowed()) controller.setSelectedCell(nullptr);
    const bool inTutorial = isUserInTutorial();
    if (inTutorial) controller.setAllowedTutorialContextMenuItems(allowedContextMenuItems());
    setGameScreenViewHidden("topHeaderView", allowedFlag("noHeader"));
    if (!inTutorial) {
        tellGameScreen("hideActionModeMenu");
        tellGameScreen("showMainMenuButton");
        tellGameScreen("hideToolMenu");
        tellGameScreen("showNavigationView");
        tellGameScreen("setPopulationGlowHidden:", {Value(true)});
        tellGameScreen("setHappinessGlowHidden:", {Value(true)});
        setGameScreenViewHidden("utilityMenuView", false);
        return;
    }
    setGameScreenViewHidden("utilityMenuView", true);
    if (navigationAllowed()) {
        tellGameScreen("showMainMenuButton");
        tellGameScreen("showNavigationView");
    } else {
        tellGameScreen("hideNavigationView");
        tellGameScreen("hideMainMenuButton");
    }
    if (toolsAllowed()) {
        tellGameScreen("showNavigationView");
        tellGameScreen("hideMainMenuButton");
    } else {
        tellGameScreen("hideNavigationView");
    }
    refreshHomeButton();
    if (doneButtonAllowed()) {
        tellGameScreen("showNavigationView");
        tellGameScreen("hideMainMenuButton");
    } else {
        tellGameScreen("hideNavigationView");
    }
    if (questButtonAllowed()) {
        tellGameScreen("showTutorialQuestArrow");
        tellGameScreen("showQuestView:", {Value(true)});
    } else {
        tellGameScreen("hideTutorialQuestArrow");
    }
    if (nurseryButtonAllowed()) {
        tellGameScreen("showNavigationView");
        tellGameScreen("disableNavigationMenu");
    } else {
        tellGameScreen("enableNavigationMenu");
    }
    tellGameScreen("refreshQuestButtons");
    showDialogIfNeeded();
}

Ref<Object> TutorialParse::makeGuideOverlay() {
    Ref<CreatureGuideOverlayView> guide = CreatureGuideOverlayView::viewWithGuideImage(ImageUtil::guideTutorialImageUrl(tutorialGuide()));
    Ref<BoardBase> board = BoardBase::currentBoard();
    guide->setBubbleImageName(board ? board->stringWithBoardPrefix(tutorialGuide()) : tutorialGuide());
    if (usingFullScreenImageExplanationView_) {
        guide->setExplanationStyle(true);
        if (guide->guideView()) guide->guideView()->setHidden(true);
        if (guide->fullScreenImageExplanationView()) guide->fullScreenImageExplanationView()->setHidden(false);
    }
    return guide;
}

void TutorialParse::showArrows() {
    hideToolsArrow();
    std::vector<Ref<TutorialArrowModel>> made;
    if (Ref<Array> list = arrows()) {
        for (const Value& element : *list) {
            Ref<Dictionary> arrow = element.as<Dictionary>();
            if (!arrow || checkToolsArrow(*arrow)) continue;
            Ref<Dictionary> at = arrow->objectForKey("coordinates").as<Dictionary>();
            Ref<Dictionary> offset = arrow->objectForKey("offset").as<Dictionary>();
            const double x = static_cast<double>((at ? numberOf(*at, "x") : 0) + (offset ? numberOf(*offset, "x") : 0) + 100);
            const double z = static_cast<double>((at ? numberOf(*at, "z") : 0) + (offset ? numberOf(*offset, "z") : 0) + 120);
            Ref<CreatureTutorialArrowModel> model = make<CreatureTutorialArrowModel>();
            model->initWithAnimation(TutorialArrowModel::kBounce, static_cast<int32_t>(numberOf(*arrow, "direction")));
            model->setPosition(Vertex{static_cast<float>(x / kGameUnitsPerCell), 0, static_cast<float>(z / kGameUnitsPerCell)});
            model->setHidden(false);
            made.push_back(model);
        }
    }
    setArrowsInPlay(std::move(made));
}

void TutorialParse::setCamera() {
    Ref<Dictionary> step = currentStep();
    Ref<Dictionary> camera = step ? step->objectForKey("camera").as<Dictionary>() : nullptr;
    if (!camera) return;
    GameContextBase& context = GameContextBase::instance();
    const float multiplier = context.appConstantForKey("translateSpeedMultiplier").floatValue() +
                             context.appConstantForKey("tutorialTranslateSpeedMultiplierDifference").floatValue();
    const Vertex point{static_cast<float>(numberOf(*camera, "x")) / kGameUnitsPerCell, 0,
                       static_cast<float>(numberOf(*camera, "z")) / kGameUnitsPerCell};
    GameControllerServices& services = GameControllerServices::instance();
    services.focusCameraOnPoint(point, multiplier);
    const Value zoom = camera->objectForKey("zoom");
    if (zoom.isNumber() && zoom.floatValue() != 0 && !ViewUtil::isTablet()) services.setCameraZoom(zoom.floatValue());
}

// ---------------------------------------------------------------- selection and menus

Ref<Array> TutorialParse::allowedContextMenuItems() const {
    return allowed() ? allowed()->objectForKey("contextMenuItem").as<Array>() : nullptr;
}

bool TutorialParse::selectCellAllowed(const Ref<Object>& object) {
    if (!isUserInTutorial()) return true;
    if (watchOnlyStep()) return false;
    if ((!advance() || advance()->count() == 0) && !allowed() && duration() != 0 && duration() < 11) return false;
    Ref<CellBase> cell = cast<CellBase>(object);
    if (!cell) return false;
    const String first = firstAdvanceAction();
    BoardManagerBase& board = BoardManagerBase::instance();
    if (first == "harvestIt" && !board.canHarvestCell(cell.get())) return false;
    if (first == "harvestContract" && !board.canHarvestContractCell(cell.get())) return false;
    if (!arrows() || arrows()->count() == 0) {
        Ref<ItemBase> item = cell->item();
        if (!(item && item->isFactory() && first == "tapOnFarm")) {
            Ref<Array> names = allowedContextMenuItems();
            return !names || !alreadyHasOneOf(names.get());
        }
    }
    const Value point(Array::with({Value(static_cast<double>(cell->x() / kGameUnitsPerCell)), Value(0.0),
                                   Value(static_cast<double>(cell->z() / kGameUnitsPerCell))}));
    return clickAllowedForPoint(point);
}

bool TutorialParse::alreadyHasOneOf(const Array* names) {
    // An item view of the menu on screen answers its item's data; the others answer nil.
    ContextMenu& menu = ContextMenu::menu();
    for (const Value& name : *names)
        if (name.isString() && menu.objectForAttribute("itemData", name.string())) return true;
    return false;
}

bool TutorialParse::canShowContextMenu(const Ref<Object>& object) {
    if (!isUserInTutorial()) return true;
    Ref<Array> names = allowedContextMenuItems();
    if (!names) return false;
    Ref<Array> items = cast<Array>(object);
    if (!items) return false;
    for (const Value& element : *items)
        if (Ref<Dictionary> item = element.as<Dictionary>(); item && namesHold(names.get(), item->objectForKey("id"))) return true;
    return false;
}

bool TutorialParse::keepSelectionAllowedHelper(const Array* names, const String& value) { return namesHold(names, Value(value)); }

bool TutorialParse::keepSelectionAllowed() {
    if (!isUserInTutorial() || allowedFlag("keepSelection")) return true;
    Ref<Array> names = allowedContextMenuItems();
    if (!names) return false;
    const Value first = names->count() > 0 ? names->objectAtIndex(0) : Value();
    if (first.isString() && first.string() == "dragon1") return true;
    for (const char* kept : {"speedup", "one_tap_purchase", "show_firemill"})
        if (keepSelectionAllowedHelper(names.get(), kept)) return true;
    return false;
}

bool TutorialParse::canProduceItem(int32_t itemId) {
    Ref<Dictionary> step = currentStep();
    if (!allowed() || !step) return true;
    const Value market = step->objectForKey("market");
    // "full" names no item: nothing is restricted.
    if (market.isNilOrNull() || market.isString()) return true;
    Ref<Dictionary> entry = market.as<Dictionary>();
    if (!entry) return true;
    const Value item = entry->objectForKey("itemId");
    return item.isNumber() && item.longLongValue() == itemId;
}
