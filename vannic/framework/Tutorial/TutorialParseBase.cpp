#include "vannic/framework/Tutorial/TutorialParseBase.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/ActionWrapper.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Tutorial/TutorialDialogView.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/TutorialArrows.h"

BEGIN_METHODS(TutorialParseBase)
METHOD("tick", &TutorialParseBase::tick)
METHOD("setTutorialState:", &TutorialParseBase::setTutorialState)
METHOD("action:performedWithData:onCell:", &TutorialParseBase::actionPerformedWithData)
METHOD("action:allowedForCell:", &TutorialParseBase::actionAllowedForCell)
METHOD("dialogWasAccepted:", &TutorialParseBase::dialogWasAccepted)
METHOD("dialogDidClose:", &TutorialParseBase::dialogDidClose)
END_METHODS

namespace {
constexpr int32_t kServerUnitsPerCell = 120;
constexpr int32_t kStepBits = 0xFF;

GameContextBase& context() { return GameContextBase::instance(); }

// Step members of another type than expected read as absent.
Ref<Dictionary> dictionaryIn(const Value& v) { return v.as<Dictionary>(); }
Ref<Array> arrayIn(const Value& v) { return v.as<Array>(); }
long long numberIn(const Value& v) { return v.isNumber() ? v.longLongValue() : 0; }
bool flagIn(const Value& v) { return v.isNumber() && v.boolValue(); }
// Table numbers, bounded so that sums cannot overflow.
long long rangeNumber(const Value& v) { return std::clamp(numberIn(v), -(1LL << 40), 1LL << 40); }
String textIn(const Value& v) { return v.isString() ? v.string() : String(); }
String actionOf(const Value& entry) {
    Ref<Dictionary> d = dictionaryIn(entry);
    return d ? textIn(d->objectForKey("action")) : String();
}

// An arrow's or highlight's "coordinates" equal the server point.
bool coordinatesAt(const Dictionary& pointer, long long x, long long z) {
    Ref<Dictionary> coordinates = dictionaryIn(pointer.objectForKey("coordinates"));
    if (!coordinates) return false;
    const Value px = coordinates->objectForKey("x");
    const Value pz = coordinates->objectForKey("z");
    return px.isNumber() && pz.isNumber() && px.longLongValue() == x && pz.longLongValue() == z;
}

Ref<CellBase> asCell(const Ref<Object>& object) { return cast<CellBase>(object); }

// A board point boxed as [x, y, z]; false unless it is one.
bool unboxedVertex(const Value& boxed, double& x, double& z) {
    Ref<Array> coordinates = boxed.as<Array>();
    if (!coordinates || coordinates->count() < 3) return false;
    x = coordinates->objectAtIndex(0).doubleValue();
    z = coordinates->objectAtIndex(2).doubleValue();
    return std::isfinite(x) && std::isfinite(z);
}

// In the market questions, ids below this one are categories, from it on items.
constexpr long kFirstItemId = 501;
}  // namespace

TutorialParseBase::TutorialParseBase() = default;

TutorialParseBase::~TutorialParseBase() = default;

// ---------------------------------------------------------------- data

int32_t TutorialParseBase::savedState() {
    Ref<UserInfoBase> player = context().userInfo();
    return player ? player->tutorialState() : 0;
}

int32_t TutorialParseBase::tutorialFinishState() { return context().appConstantForKey("tutorialFinishState").intValue(); }

Ref<Dictionary> TutorialParseBase::currentStep() const {
    if (!tutorialFlow_ || currentState_ < 0 || static_cast<size_t>(currentState_) >= tutorialFlow_->count()) return nullptr;
    return dictionaryIn(tutorialFlow_->objectAtIndex(static_cast<size_t>(currentState_)));
}

size_t TutorialParseBase::flowLength() const { return tutorialFlow_ ? tutorialFlow_->count() : 0; }

bool TutorialParseBase::allowedFlag(const char* key) const { return allowed_ && flagIn(allowed_->objectForKey(key)); }

Ref<Dictionary> TutorialParseBase::marketDictionary() const {
    Ref<Dictionary> step = currentStep();
    const Value market = step ? step->objectForKey("market") : Value();
    if (market.isString() && market.string() == "full") return Dictionary::dictionary();
    return dictionaryIn(market);
}

Ref<CellBase> TutorialParseBase::selectedCell() { return GameControllerBase::instance().selectedCell(); }

Value TutorialParseBase::tellGameScreen(std::string_view selector, std::initializer_list<Value> args) {
    // Before the game screen is made there is no HUD to set: the tutorial never makes it.
    return performSelector(CallCenter::currentInstanceOfViewController("GameViewController").get(), selector, args);
}

void TutorialParseBase::setGameScreenViewHidden(std::string_view outlet, bool hidden) {
    Ref<Object> screen = CallCenter::currentInstanceOfViewController("GameViewController");
    if (!screen) return;
    if (auto* view = valueForKey(*screen, outlet).ptr<UIView>()) view->setHidden(hidden);
}

std::vector<TutorialParseBase::TocEntry> TutorialParseBase::tocEntries() const {
    std::vector<TocEntry> entries;
    Ref<Dictionary> toc = context().tutorialTOC();
    if (!toc) return entries;
    for (const auto& entry : *toc) {
        if (entry.key.string() == "extraInfo") continue;
        if (entries.size() == static_cast<size_t>(kMaxTutorials)) {
            LOG_DIAG("Tutorial: the table names more than %d tutorials; the rest are ignored", kMaxTutorials);
            break;
        }
        entries.push_back(TocEntry{entry.key.string(), dictionaryIn(entry.value)});
    }
    return entries;
}

// ---------------------------------------------------------------- life cycle

void TutorialParseBase::resumeTutorialIfNeeded() {
    readyToStart_ = true;
    Ref<Array> data = context().tutorialData();
    if (savedState() < tutorialFinishState() && data && data->count() > 0) {
        cleanupTutorialUI();
        loadData();
        if (tutorialFlow_) {
            isInTutorial_ = true;
            GameControllerBase::instance().startTutorial();
        }
        updateTutorialUI();
        return;
    }
    if (isUserInTutorial()) {
        isInTutorial_ = false;
        currentState_ = tutorialFinishState();
        cleanupTutorialUI();
    }
}

void TutorialParseBase::loadData() {
    if (!readyToStart_) return;
    const int32_t saved = savedState();
    if (saved >= tutorialFinishState()) return;
    lastState_ = -1;
    currentState_ = saved & kStepBits;
    tutorialFlow_ = nullptr;
    currentlyActiveTutorial_ = -1;
    offsetFromTOC_ = 0;
    const std::vector<TocEntry> entries = tocEntries();
    if (entries.empty()) {
        Ref<Array> data = context().tutorialData();
        if (data && data->count() > static_cast<size_t>(kMaxFlowSteps)) {
            LOG_DIAG("Tutorial: a script of %d steps is longer than %d; not played", static_cast<int>(data->count()), kMaxFlowSteps);
        } else {
            tutorialFlow_ = data;
        }
    } else {
        const uint32_t finished = static_cast<uint32_t>(saved) >> 8;
        auto open = [&](size_t number) { return (finished & (1u << number)) == 0; };
        if (currentState_ > 0) {
            for (size_t number = 0; number < entries.size() && !tutorialFlow_; ++number) {
                const TocEntry& entry = entries[number];
                if (!open(number) || !entry.range) continue;
                const long long start = rangeNumber(entry.range->objectForKey("start"));
                const long long length = rangeNumber(entry.range->objectForKey("length"));
                if (start <= currentState_ && start + length > currentState_)
                    tutorialFlow_ = tutorialFlowForRange(entry.range, static_cast<int32_t>(number));
            }
        }
        for (size_t number = 0; number < entries.size() && !tutorialFlow_; ++number) {
            const TocEntry& entry = entries[number];
            if (!open(number) || !entry.range || !triggerMatches(entry.trigger)) continue;
            tutorialFlow_ = tutorialFlowForRange(entry.range, static_cast<int32_t>(number));
        }
    }
    const int32_t zoom = context().appConstantForKey("tutorialInitZoom").intValue();
    if (tutorialFlow_ && static_cast<size_t>(currentState_) < tutorialFlow_->count() && zoom >= 1) {
        DriveScene* scene = DriveEngine::currentScene();
        if (VannicCameraBase* camera = scene ? scene->camera() : nullptr) {
            camera->setZoom(static_cast<float>(zoom));
            camera->setAnimateToZoom(static_cast<float>(zoom));
        }
    }
}

Ref<Array> TutorialParseBase::tutorialFlowForRange(const Ref<Dictionary>& range, int32_t tutorialNumber) {
    Ref<Array> data = context().tutorialData();
    if (!range || !data) return nullptr;
    const long long count = static_cast<long long>(data->count());
    const long long start = rangeNumber(range->objectForKey("start"));
    const long long length = rangeNumber(range->objectForKey("length"));
    const long long from = std::clamp(start, 0LL, count);
    const long long to = std::clamp(start + std::max(length, 0LL), from, count);
    if (from != start || to - from != length)
        LOG_DIAG("Tutorial: tutorial %d's range %lld+%lld is clipped to the script's %lld steps", tutorialNumber, start, length, count);
    if (to - from > kMaxFlowSteps) {
        LOG_DIAG("Tutorial: tutorial %d has %lld steps, more than %d; not played", tutorialNumber, to - from, kMaxFlowSteps);
        return nullptr;
    }
    offsetFromTOC_ = static_cast<int32_t>(from);
    currentlyActiveTutorial_ = tutorialNumber;
    return data->subarrayWithRange(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

bool TutorialParseBase::triggerMatches(const String& trigger) {
    if (trigger == "homeBoard") return context().isCurrentBoardHome();
    if (trigger == "foreignBoard") return context().isCurrentBoardForeign();
    return false;
}

bool TutorialParseBase::isInTutorial(const String& trigger) {
    const std::vector<TocEntry> entries = tocEntries();
    for (size_t number = 0; number < entries.size(); ++number)
        if (entries[number].trigger == trigger) return static_cast<int32_t>(number) == currentlyActiveTutorial_;
    return false;
}

bool TutorialParseBase::isUserInTutorial() {
    if (!isInTutorial_) return false;
    if (context().appConstantForKey("isTutorialDisabled").boolValue()) {
        isInTutorial_ = false;
        return false;
    }
    if (!tutorialFlow_) loadData();
    isInTutorial_ = currentState_ >= 0 && static_cast<size_t>(currentState_) < flowLength();
    return isInTutorial_ && !suspended_;
}

void TutorialParseBase::updateTutorialUI() {
    // Before the first resume nothing is loaded: ending now would close a tutorial that
    // has not begun.
    if (!readyToStart_) return;
    if (!tutorialFlow_) loadData();
    if (!isUserInTutorial() && !suspended_) {
        endTutorial();
        return;
    }
    if (lastState_ != currentState_) {
        lastState_ = currentState_;
        parseCurrentState();
    }
    refreshViews();
    ticks_ = 0;
}

void TutorialParseBase::parseCurrentState() {
    if (currentState_ < 0 || static_cast<size_t>(currentState_) >= flowLength()) {
        endTutorial();
        return;
    }
    if (adjustStateOnLogin_) {
        adjustStateOnLogin_ = false;
        if (adjustTutorialSteps()) return;
    }
    messages_.clear();
    Ref<Dictionary> step = currentStep();
    if (!step) step = Dictionary::dictionary();
    buildMessages(step->objectForKey("message"));
    fertilizeIfRequired();
    duration_ = static_cast<int32_t>(std::clamp(numberIn(step->objectForKey("duration")), -1000000LL, 1000000LL));
    arrows_ = arrayIn(step->objectForKey("arrows"));
    highlights_ = arrayIn(step->objectForKey("highlights"));
    Ref<Array> entries = arrayIn(step->objectForKey("advance"));
    advance_ = entries ? entries->mutableCopy() : Array::mutableArray();
    allowed_ = dictionaryIn(step->objectForKey("allowed"));
    overlay_ = textIn(step->objectForKey("overlay"));
    dialog_ = textIn(step->objectForKey("dialog"));
    dialogDict_ = dictionaryIn(step->objectForKey("dialogDict"));
    suspended_ = flagIn(step->objectForKey("suspend"));
    showArrows();
    setCamera();
    processGameSpecificState();
    const String success = textIn(step->objectForKey("messageDialogView"));
    if (!success.isEmpty()) showSuccessMessage(success);
    if (advance_->count() > 0 && actionOf(advance_->objectAtIndex(0)) == "setUserNameAction" && !changeUserNameDialogViewOpened_) {
        changeUserNameDialogViewOpened_ = true;
        openSetUserNameDialog();
    }
}

void TutorialParseBase::showSuccessMessage(const String& text) {
    if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithSuccessMessage(text)) dialog->show();
}

// The name dialog lives in a later library; it is reached by its class name.
void TutorialParseBase::openSetUserNameDialog() {
    if (const ClassInfo* dialog = ClassRegistry::classNamed("ChangeUserNameDialogView"))
        dialog->invokeClassMethod("setUserNameWithDelegate:", {Value()});
}

void TutorialParseBase::buildMessages(const Value& message) {
    if (message.isString()) {
        messages_[0] = message.string();
        return;
    }
    Ref<Array> timeline = arrayIn(message);
    if (!timeline) return;
    long long mark = 0;
    for (const Value& element : *timeline) {
        if (element.isString()) {
            messages_[static_cast<int32_t>(mark)] = element.string();
            continue;
        }
        Ref<Array> timed = arrayIn(element);
        if (!timed || timed->count() == 0 || !timed->objectAtIndex(0).isString()) continue;
        messages_[static_cast<int32_t>(mark)] = timed->objectAtIndex(0).string();
        // Marks stay where ticks can reach them.
        mark = std::clamp(mark + (timed->count() > 1 ? numberIn(timed->objectAtIndex(1)) : 0), 0LL, 1000000LL);
    }
}

void TutorialParseBase::fertilizeIfRequired() {
    Ref<Dictionary> step = currentStep();
    Ref<Array> targets = step ? arrayIn(step->objectForKey("fertilize")) : nullptr;
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!targets || !board) return;
    for (const Value& target : *targets) {
        Ref<Dictionary> entry = dictionaryIn(target);
        Ref<Dictionary> coordinates = entry ? dictionaryIn(entry->objectForKey("coordinates")) : nullptr;
        if (!coordinates) continue;
        const Vertex point{static_cast<float>(numberIn(coordinates->objectForKey("x"))) / kServerUnitsPerCell, 0,
                           static_cast<float>(numberIn(coordinates->objectForKey("z"))) / kServerUnitsPerCell};
        if (Ref<CellBase> cell = board->exactCellAtPoint(point)) BoardManagerBase::instance().fertilizeCell(cell.get());
    }
}

int32_t TutorialParseBase::nextStepState(int32_t saved) {
    // The step never carries into the finished tutorials' bits.
    return (saved & kStepBits) >= kMaxFlowSteps ? saved : saved + 1;
}

bool TutorialParseBase::adjustTutorialSteps() {
    Ref<Dictionary> step = currentStep();
    const long long delta = step ? numberIn(step->objectForKey("adjustSteps")) : 0;
    if (delta == 0) return false;
    // The skip lands on a step of the flow; one that cannot move shows the step as it is.
    const int64_t last = static_cast<int64_t>(flowLength()) - 1;
    const int64_t target = std::clamp<int64_t>(static_cast<int64_t>(currentState_) + std::clamp(delta, -1000LL, 1000LL), 0, last);
    if (target != currentState_ + delta) LOG_DIAG("Tutorial: \"adjustSteps\" %lld from step %d is kept inside the flow", delta, currentState_);
    if (target == currentState_) return false;
    const int32_t saved = savedState();
    setTutorialState(static_cast<int32_t>((static_cast<uint32_t>(saved) & ~static_cast<uint32_t>(kStepBits)) | static_cast<uint32_t>(target)));
    // A state that was not written (a script that keeps its own) shows the step as it is.
    return currentState_ == target;
}

void TutorialParseBase::setTutorialState(int32_t state) {
    recordScreenshotWithState(currentState_, state & kStepBits);
    // A new finished tutorial is saved even when the step stays the same (an end at step 0).
    const bool finishedChanged = (static_cast<uint32_t>(state) >> 8) != (static_cast<uint32_t>(savedState()) >> 8);
    if (state >= tutorialFinishState() || (state & kStepBits) != currentState_ || finishedChanged) {
        currentState_ = state & kStepBits;
        ClientApi::instance().setTutorialState(state);
    }
}

void TutorialParseBase::advanceTutorial() {
    const int32_t saved = savedState();
    if (saved >= tutorialFinishState()) return;
    const bool before = isUserInTutorial();
    setTutorialState(nextStepState(saved));
    const bool after = isUserInTutorial();
    if (before && !after) {
        awardUserForFinishTutorial();
        return;
    }
    if (!before && after) {
        GameControllerBase::instance().startTutorial();
        return;
    }
    if (suspended_) suspendTutorial();
}

void TutorialParseBase::suspendTutorial() {
    GameControllerBase::instance().endTutorial();
    tellGameScreen("hideTutorial");
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->refreshOnBoardExpansionsView();
    QuestManagerBase::instance().tutorialEnded();
    if (Ref<Object> overlay = std::move(guideOverlayView_)) performSelector(overlay.get(), "hide");
    refreshViews();
}

void TutorialParseBase::endTutorial() {
    // Saving comes back here through updateTutorialUI; the outer call finishes the end.
    if (ending_) return;
    ending_ = true;
    suspended_ = false;
    suspendTutorial();
    if (!tocEntries().empty()) {
        if (currentlyActiveTutorial_ >= 0) {
            const uint32_t finished = (static_cast<uint32_t>(savedState()) >> 8) | (1u << currentlyActiveTutorial_);
            setTutorialState(hasCompletedAllTutorials(finished) ? tutorialFinishState() : static_cast<int32_t>(finished << 8));
        }
        currentlyActiveTutorial_ = -1;
        tutorialFlow_ = nullptr;
    } else {
        setTutorialState(tutorialFinishState());
        releaseTutorial();
    }
    ending_ = false;
    Ref<Dictionary> surfacing = context().appConstantForKey("flexiblePNSurfacingTimes").as<Dictionary>();
    if (surfacing && surfacing->boolForKey("tutorialCompletion")) GameControllerBase::instance().checkPushNotificationSettings();
}

bool TutorialParseBase::hasCompletedAllTutorials(uint32_t finishedTutorials) const {
    size_t tutorials = 0;
    for (const TocEntry& entry : tocEntries())
        if (entry.range) ++tutorials;
    return static_cast<size_t>(std::popcount(finishedTutorials)) >= tutorials;
}

void TutorialParseBase::releaseTutorial() {
    advance_ = nullptr;
    allowed_ = nullptr;
    arrows_ = nullptr;
    highlights_ = nullptr;
    lastCellSelected_ = nullptr;
    messages_.clear();
    overlay_ = String();
    dialog_ = String();
    dialogDict_ = nullptr;
    tutorialFlow_ = nullptr;
    cachedCellForMarket_ = nullptr;
    tutorialDialogView_ = nullptr;
    questIllustrationDialogView_ = nullptr;
}

void TutorialParseBase::tick() {
    if (allowed_ && allowed_->containsKey("visitNeighbor") && ticks_ >= numberIn(allowed_->objectForKey("delayBefore")))
        showVisitNeighborDialog();
    ++ticks_;
    if (Ref<TutorialDialogView> dialog = tutorialDialogView_) dialog->tick();
    if (duration_ < 1 || ticks_ < duration_) {
        refreshMessages();
        return;
    }
    if (static_cast<size_t>(currentState_) >= flowLength()) tellGameScreen("hideTutorial");
    advanceTutorial();
}

void TutorialParseBase::refreshMessages() {
    auto due = messages_.upper_bound(ticks_);
    if (due == messages_.begin()) return;
    showMessage(std::prev(due)->second);
}

// ---------------------------------------------------------------- reported actions

int32_t TutorialParseBase::chooseAdvanceEntry(const Array& entries, const String& action, int32_t data) const {
    int32_t multiKey = -1;
    for (size_t i = 0; i < entries.count(); ++i) {
        Ref<Dictionary> entry = dictionaryIn(entries.objectAtIndex(i));
        if (entry && entry->count() >= 2 && actionOf(Value(entry)) == action) {
            multiKey = static_cast<int32_t>(i);
            break;
        }
    }
    int32_t fallback = -1;
    const Ref<CellBase> selected = selectedCell();
    for (size_t i = 0; i < entries.count(); ++i) {
        Ref<Dictionary> entry = dictionaryIn(entries.objectAtIndex(i));
        if (!entry) continue;
        const String entryAction = actionOf(Value(entry));
        if (entryAction == "tapOnSameItem" && action == "tapOnItemId" && selected && selected == lastCellSelected_) return static_cast<int32_t>(i);
        if (entryAction == "tapOnItemId" && action == "tapOnItemId")
            return numberIn(entry->objectForKey("object")) == data ? static_cast<int32_t>(i) : fallback;
        if (static_cast<int32_t>(i) == multiKey) return multiKey;
        if (entry->count() == 1 && entryAction == action && fallback == -1) fallback = static_cast<int32_t>(i);
    }
    return fallback;
}

void TutorialParseBase::actionPerformedWithData(const String& action, int32_t data, const Ref<CellBase>& cell) {
    if (!isUserInTutorial() && !suspended_) return;
    Ref<Array> entries = advance_;
    if (entries && entries->count() > 0) {
        if (arrows_ && arrows_->count() > 0 && cell) {
            bool passes = false;
            for (const Value& element : *arrows_) {
                Ref<Dictionary> arrow = dictionaryIn(element);
                if (arrow && (flagIn(arrow->objectForKey("optional")) || flagIn(arrow->objectForKey("tools")) ||
                              coordinatesAt(*arrow, cell->x(), cell->z()))) {
                    passes = true;
                    break;
                }
            }
            if (!passes) return;
        }
        const int32_t chosen = chooseAdvanceEntry(*entries, action, data);
        if (chosen >= 0) {
            entries->removeObjectAtIndex(static_cast<size_t>(chosen));
            if (entries->count() > 0) {
                updateTutorialUI();
            } else {
                advanceTutorial();
                if (static_cast<size_t>(currentState_) >= flowLength()) endTutorial();
                lastCellSelected_ = selectedCell();
                if (isUserInTutorial()) tick();
                return;
            }
        }
    }
    lastCellSelected_ = selectedCell();
}

void TutorialParseBase::actionPerformedThenAdvance(const String& action) {
    if (!isUserInTutorial() && !suspended_) return;
    actionPerformed(action);
    advanceTutorial();
}

bool TutorialParseBase::actionAllowedForCell(const String& action, const CellBase* cell) {
    if (!isUserInTutorial()) return true;
    if (!cell || !advance_ || !arrows_) return false;
    for (const Value& element : *advance_) {
        Ref<Dictionary> entry = dictionaryIn(element);
        if (!entry || actionOf(element) != action) continue;
        const long long object = numberIn(entry->objectForKey("object"));
        if (object >= 1 && object != cell->itemId() && object != cell->secondaryItemId()) continue;
        for (const Value& pointer : *arrows_) {
            Ref<Dictionary> arrow = dictionaryIn(pointer);
            if (arrow && (flagIn(arrow->objectForKey("optional")) || coordinatesAt(*arrow, cell->x(), cell->z()))) return true;
        }
    }
    return false;
}

void TutorialParseBase::tappedOnCell(const Ref<Object>& object) {
    Ref<CellBase> cell = asCell(object);
    actionPerformedWithData("tapOnItemId", cell ? cell->itemId() : -1, cell);
}

void TutorialParseBase::tapThatDidNotConfirm(const Value& gridPoint) {
    if (selectedCell()) return;
    double x = 0, z = 0;
    if (!unboxedVertex(gridPoint, x, z)) return;
    actionPerformedWithData("tapThatDidNotConfirm", 0, CellBase::cellWithPoint(Vertex{static_cast<float>(x), 0, static_cast<float>(z)}, 2));
}

void TutorialParseBase::marketOpenedFromPlow() {
    actionPerformed("openMarket");
    hideToolsArrow();
    if (Ref<Object> overlay = std::move(guideOverlayView_)) performSelector(overlay.get(), "hide");
}

void TutorialParseBase::marketClosedNoSelection() {
    actionPerformed("closeMarket");
    refreshViews();
}

void TutorialParseBase::marketSelectedItem(int32_t itemId, const Ref<Object>& cachedCell) {
    cachedCellForMarket_ = asCell(cachedCell);
    actionPerformedWithData("selectFromMarketItemId", itemId, nullptr);
}

void TutorialParseBase::farmVisited() {
    if (context().isCurrentBoardForeign()) actionPerformed("visitNeighbor");
    else if (context().isCurrentBoardHome()) actionPerformed("goHome");
}

void TutorialParseBase::avatarDoneConsumming() {
    if (isUserInTutorial()) actionPerformed("avatarDone");
}

void TutorialParseBase::harvestCell(const Ref<Object>& object) {
    Ref<CellBase> cell = asCell(object);
    actionPerformedWithData("harvestIt", cell ? cell->itemId() : -1, cell);
}

void TutorialParseBase::prepareCell(const Ref<Object>& cell) { actionPerformed("prepare", asCell(cell)); }

void TutorialParseBase::advancePreparationOnCell(const Ref<Object>& cell) { actionPerformed("prepareContract", asCell(cell)); }

void TutorialParseBase::performedPlowOnCell(const Ref<Object>& cell) { actionPerformed("plowIt", asCell(cell)); }

void TutorialParseBase::performedOpenMarketOnCell(const Ref<Object>& cell) { actionPerformed("openMarket", asCell(cell)); }

void TutorialParseBase::placedItem(int32_t, const Ref<Object>& cell) {
    cachedCellForMarket_ = nullptr;
    actionPerformed("placeItem", asCell(cell));
}

void TutorialParseBase::wrapperEnqueued(const Ref<Object>& object) {
    Ref<ActionWrapper> wrapper = cast<ActionWrapper>(object);
    if (!wrapper) return;
    switch (wrapper->action()) {
    case 7:
    case 8:  // placing an item
        placedItem(wrapper->itemId(), wrapper->cell());
        break;
    case 9:  // plowing
        performedPlowOnCell(wrapper->cell());
        break;
    case 12:  // watering
        actionPerformed("watered", wrapper->cell());
        break;
    default:
        break;
    }
}

void TutorialParseBase::messageDialogViewButtonClicked() {
    // Outside the tutorial a button moves nothing, as every report.
    if (!isUserInTutorial() && !suspended_) return;
    advanceTutorial();
    if (static_cast<size_t>(currentState_) >= flowLength()) endTutorial();
}

void TutorialParseBase::dialogWasAccepted(const Ref<Object>& dialog) {
    if (dialog && dialog == Ref<Object>(tutorialDialogView_)) {
        tutorialDialogView_ = nullptr;
        dialogShowing_ = false;
    } else if (dialog && dialog == questIllustrationDialogView_) {
        questIllustrationDialogView_ = nullptr;
        dialogShowing_ = false;
    }
    advanceTutorial();
}

void TutorialParseBase::dialogDidClose(const Ref<Object>&) { dialogShowing_ = false; }

void TutorialParseBase::heldDialogDismissed() {
    // A step with advance entries does not make the tutorial its dialog's delegate; its
    // close still frees the way for later step dialogs.
    if (tutorialDialogView_ && tutorialDialogView_->alreadyDismissed()) {
        tutorialDialogView_ = nullptr;
        dialogShowing_ = false;
    }
    Ref<XibDialogView> illustration = cast<XibDialogView>(questIllustrationDialogView_);
    if (illustration && illustration->alreadyDismissed()) {
        questIllustrationDialogView_ = nullptr;
        dialogShowing_ = false;
    }
}

void TutorialParseBase::setTutorialDialogView(const Ref<TutorialDialogView>& dialog) {
    tutorialDialogView_ = dialog;
    dialogShowing_ = static_cast<bool>(dialog);
}

void TutorialParseBase::setQuestIllustrationDialogView(const Ref<Object>& dialog) {
    questIllustrationDialogView_ = dialog;
    dialogShowing_ = static_cast<bool>(dialog);
}

// ---------------------------------------------------------------- permissions

bool TutorialParseBase::doneButtonAllowed() {
    if (!isUserInTutorial()) return true;
    Ref<Dictionary> market = marketDictionary();
    return market && numberIn(market->objectForKey("categoryId")) == 9;
}

bool TutorialParseBase::itemModifyViewAllowed() {
    Ref<Dictionary> step = currentStep();
    return step && flagIn(step->objectForKey("itemModifyViewAllowed"));
}

bool TutorialParseBase::marketAllowed() {
    if (!isUserInTutorial()) return true;
    Ref<Dictionary> step = currentStep();
    return step && !step->objectForKey("market").isNilOrNull();
}

bool TutorialParseBase::isMarketInSingleItemMode() {
    if (!isUserInTutorial()) return false;
    Ref<Dictionary> step = currentStep();
    const Value market = step ? step->objectForKey("market") : Value();
    return !market.isNilOrNull() && !(market.isString() && market.string() == "full");
}

bool TutorialParseBase::onlyCategory() {
    Ref<Dictionary> market = marketDictionary();
    return !market || !market->containsKey("itemId");
}

bool TutorialParseBase::categoryAllowed(int32_t id) {
    if (!isUserInTutorial()) return true;
    if (!marketAllowed()) return false;
    if (!isMarketInSingleItemMode()) return true;
    Ref<Dictionary> market = marketDictionary();
    if (!market) return false;
    if (id < kFirstItemId) return numberIn(market->objectForKey("categoryId")) == id;
    const long long itemId = numberIn(market->objectForKey("itemId"));
    return itemId == 0 || itemId == id;
}

bool TutorialParseBase::harvestAllowedForCell(const Ref<Object>& object) {
    if (!isUserInTutorial()) return true;
    Ref<CellBase> cell = asCell(object);
    return actionAllowedForCell("harvestIt", cell.get()) || actionAllowedForCell("harvestContract", cell.get());
}

bool TutorialParseBase::patchAllowed(const Ref<Object>& cell) { return actionAllowedForCell("plowIt", asCell(cell).get()); }

bool TutorialParseBase::prepareAllowedForCell(const Ref<Object>& object) {
    Ref<CellBase> cell = asCell(object);
    return actionAllowedForCell("prepareContract", cell.get()) || actionAllowedForCell("prepare", cell.get());
}

bool TutorialParseBase::waterAllowedForCell(const Ref<Object>& cell) { return actionAllowedForCell("watered", asCell(cell).get()); }

bool TutorialParseBase::clickAllowedForPoint(const Value& gridPoint) {
    if (!isUserInTutorial()) return true;
    if (watchOnlyStep()) return false;
    if (!arrows_ || arrows_->count() == 0) return true;
    double x = 0, z = 0;
    const bool hasPoint = unboxedVertex(gridPoint, x, z);
    const double serverX = std::floor(x) * kServerUnitsPerCell;
    const double serverZ = std::floor(z) * kServerUnitsPerCell;
    for (const Value& element : *arrows_) {
        Ref<Dictionary> arrow = dictionaryIn(element);
        if (!arrow) continue;
        if (flagIn(arrow->objectForKey("optional"))) return true;
        Ref<Dictionary> coordinates = dictionaryIn(arrow->objectForKey("coordinates"));
        if (!hasPoint || !coordinates) continue;
        const Value ax = coordinates->objectForKey("x");
        const Value az = coordinates->objectForKey("z");
        if (ax.isNumber() && az.isNumber() && static_cast<double>(ax.longLongValue()) == serverX &&
            static_cast<double>(az.longLongValue()) == serverZ)
            return true;
    }
    return false;
}

bool TutorialParseBase::shouldBeHighlighted(const Ref<Object>& object) {
    if (!isUserInTutorial() || !highlights_) return false;
    Ref<CellBase> cell = asCell(object);
    if (!cell) return false;
    for (const Value& element : *highlights_) {
        Ref<Dictionary> highlight = dictionaryIn(element);
        if (highlight && coordinatesAt(*highlight, cell->x(), cell->z())) return true;
    }
    return false;
}

bool TutorialParseBase::watchOnlyStep() { return duration_ > 0 || allowedFlag("noTapsAllowed"); }

// ---------------------------------------------------------------- services

void TutorialParseBase::flashArrow(const Ref<Object>& view, float repeatCount, bool hiddenAtEnd) {
    if (Ref<UIView> arrow = cast<UIView>(view)) TutorialArrows::flashArrow(arrow.get(), repeatCount, hiddenAtEnd);
}

void TutorialParseBase::hideGuideOverlay() {
    if (isUserInTutorial()) performSelector(guideOverlayView_.get(), "hideOnly");
}

void TutorialParseBase::showGuideOverlay() {
    if (isUserInTutorial()) performSelector(guideOverlayView_.get(), "showAgain");
}

void TutorialParseBase::gameViewControllerDidLoad() {
    if (!advance_) return;
    for (const Value& element : *advance_) {
        if (actionOf(element) != "placeItem") continue;
        const long long object = numberIn(dictionaryIn(element)->objectForKey("object"));
        if (object >= 1) {
            SelectionHelper::instance().setCachedCellForMarket(cachedCellForMarket_);
            performSelector(CallCenter::getInstanceOfViewController("MarketViewController").get(), "itemSelected:", {Value(object)});
        }
        return;
    }
}

bool TutorialParseBase::hasItemCoordinates() {
    Ref<Dictionary> step = currentStep();
    return step && dictionaryIn(step->objectForKey("itemCoordinates"));
}

Value TutorialParseBase::itemCoordinates() {
    Ref<Dictionary> step = currentStep();
    Ref<Dictionary> coordinates = step ? dictionaryIn(step->objectForKey("itemCoordinates")) : nullptr;
    const float x = coordinates ? static_cast<float>(numberIn(coordinates->objectForKey("x"))) / kServerUnitsPerCell : 0;
    const float z = coordinates ? static_cast<float>(numberIn(coordinates->objectForKey("z"))) / kServerUnitsPerCell : 0;
    return Value(Array::with({Value(x), Value(0.0f), Value(z)}));
}

String TutorialParseBase::convertTap() {
    switch (tellGameScreen("mode").intValue()) {
    case 8:
        return "plowIt";
    case 3:
        return "harvestIt";
    case 2:
        return "openMarket";
    default:
        return "tapOnItemId";
    }
}

void TutorialParseBase::showTutorialIntro() { ConfigManager::instance().setC_INTRO_CINEMATICS(false); }

Ref<Object> TutorialParseBase::cachedCellForMarket() const { return cachedCellForMarket_; }

void TutorialParseBase::setCachedCellForMarket(const Ref<Object>& cell) { cachedCellForMarket_ = asCell(cell); }
