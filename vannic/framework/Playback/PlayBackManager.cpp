#include "vannic/framework/Playback/PlayBackManager.h"

#include "base/PAL/JsonParser.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Api/ApiCall.h"
#include "vannic/framework/Api/HTTP.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Playback/ChangeEventPlayBack.h"
#include "vannic/framework/Playback/RecordedCallHandlers.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/DebugTools.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

DEFINE_CLASS(PlayBackGameContext)
DEFINE_CLASS(PlayBackTavrelApi)

namespace {
Value sharedPlayBackManager() { return Value(&PlayBackManager::instance()); }

// An answer for the manager, dropped when the run that asked for it has stopped: a late
// checkpoint must not reach the game's restored context.
class PlayBackAnswer : public TavrelApiRequestDelegate {
public:
    using Receiver = void (PlayBackManager::*)(const Ref<Dictionary>&);
    PlayBackAnswer(Receiver receiver, int64_t run) : receiver_(receiver), run_(run) {}

    void apiCalledWithResult(const Ref<Dictionary>& result) override {
        PlayBackManager& manager = PlayBackManager::instance();
        if (!manager.turnedOn() || manager.run() != run_) {
            LOG_DIAG("Playback: an answer of a stopped run is dropped");
            return;
        }
        (manager.*receiver_)(result ? result : Dictionary::mutableDictionary());
    }

private:
    Receiver receiver_;
    int64_t run_;
};

Ref<Array> parseRecord(const String& text) {
    if (text.isNil()) return nullptr;
    return JsonParser::JSONValue(text.view()).as<Array>();
}

GameContextBase* sharedGameContext() { return dynamic_cast<GameContextBase*>(SingletonSlot<RootGameContext>::existing()); }
}  // namespace

BEGIN_METHODS(PlayBackManager)
CLASS_METHOD("instance", &sharedPlayBackManager)
METHOD("startPlaybackSimulation", &PlayBackManager::startPlaybackSimulation)
METHOD("stopPlaybackSimulation", &PlayBackManager::stopPlaybackSimulation)
METHOD("playForward", &PlayBackManager::playForward)
END_METHODS

BEGIN_METHODS(PlayBackPanel)
METHOD("playNext:", &PlayBackPanel::playNext)
METHOD("fastForward:", &PlayBackPanel::fastForward)
METHOD("fastBackward:", &PlayBackPanel::fastBackward)
METHOD("stop:", &PlayBackPanel::stop)
END_METHODS

// ---- the playback context ----

PlayBackGameContext::PlayBackGameContext() {
    // Of the class of the game's own context, so the game's code finds its fields here too.
    RootGameContext* game = SingletonSlot<RootGameContext>::existing();
    context_ = game ? cast<GameContextBase>(game->classInfo().createInstance()) : Ref<GameContextBase>();
    if (!context_) context_ = make<GameContextBase>();
    context_->setReplayRecorder(this);
}

PlayBackGameContext::~PlayBackGameContext() { context_->setReplayRecorder(nullptr); }

double PlayBackGameContext::replayNow() const {
    const double time = PlayBackManager::instance().time();
    if (time > 0) return time;
    const UserInfoBase* player = context_->userInfo().get();
    return player ? player->serverTime() : 0;
}

bool PlayBackGameContext::takeInsteadOfRecording(ChangeEvent& event) {
    if (&event.classInfo() != &CantAffordObjectChangeEvent::staticClassInfo()) return false;
    PlayBackManager::instance().handleSyncError(event);
    return true;
}

void PlayBackGameContext::eventRecorded(ChangeEvent& event, Array* list) {
    // Nothing of the replay collects for upload.
    if (list) list->removeAllObjects();
    const String apiCsv = event.apiCsv();
    const bool matched = PlayBackManager::instance().compareAppliedEventWith(apiCsv);
    PlayBackManager::instance().noteApplied(matched);
    LOG_DIAG("Playback: replayed %@ %@ its record", apiCsv, String(matched ? "matches" : "differs from"));
}

// ---- the playback client ----

void PlayBackTavrelApi::getCheckPointOn(int32_t eventIndex, int32_t startIndex, int64_t forwardTimes,
                                        const Ref<TavrelApiRequestDelegate>& delegate) {
    parameters()->setInt(eventIndex, "eventIndex");
    parameters()->setInt(startIndex, "startIndex");
    parameters()->setLongLong(forwardTimes, "forward");
    loginWithDelegate(delegate, String());
}

void PlayBackTavrelApi::getChangeEventsOn(int32_t eventIndex, int32_t startIndex, const Ref<TavrelApiRequestDelegate>& delegate) {
    parameters()->setInt(eventIndex, "eventIndex");
    parameters()->setInt(startIndex, "startIndex");
    asyncCallMethod("playback", delegate);
}

void PlayBackTavrelApi::loginWithDelegate(const Ref<TavrelApiRequestDelegate>& delegate, const String& refId) {
    parameters()->setBOOL(true, "playbackOn");
    TavrelApi::loginWithDelegate(delegate, refId);
}

void PlayBackTavrelApi::executeApiCall(const Ref<ApiCall>& call) {
    if (!call) return;
    if (responder_ && responder_->respondsToApiCall(*call)) return;
    const String& method = call->method();
    if (method == "login" || method == "playback") {
        setLastCalledMethod(method);
        // The game's own step before blocking calls (flushing its queued actions) is left
        // out: the replay must not save anything of the player's.
        TavrelApiBase::executeApiCall(call);
        return;
    }
    LOG_DIAG("Playback: the call %@ is not sent", method);
}

void PlayBackTavrelApi::connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) {
    if (!PlayBackManager::instance().turnedOn()) {
        LOG_DIAG("Playback: an answer after Stop is dropped");
        setIsBusy(false);
        releaseConnection(connection);
        return;
    }
    TavrelApi::connectionGetResponse(connection, response);
}

void PlayBackTavrelApi::updateGameData(const Ref<Dictionary>& gameData) {
    PlayBackManager& manager = PlayBackManager::instance();
    if (!manager.turnedOn() || sharedGameContext() != manager.gameContext()->context().get()) {
        LOG_DIAG("Playback: game data outside playback is not applied");
        return;
    }
    TavrelApi::updateGameData(gameData);
}

// ---- the panel ----

namespace {
struct PanelButton {
    const char* title;
    Rect frame;
    const char* action;
    long tag;
};

constexpr PanelButton kPanelButtons[] = {
    {"Play Next", {{20, 250}, {90, 30}}, "playNext:", 0},
    {"Fast Forward x1", {{120, 250}, {150, 30}}, "fastForward:", 1},
    {"Fast Forward x5", {{280, 250}, {150, 30}}, "fastForward:", 5},
    {"Fast Backward x1", {{120, 285}, {150, 30}}, "fastBackward:", 0},
    {"Stop", {{280, 285}, {50, 30}}, "stop:", 0},
};
}  // namespace

PlayBackPanel::PlayBackPanel(const Rect& frame) : UIView(frame) {
    setBackgroundColor(UIColor::clearColor());
    setAutoresizingMask(63);
    // A record quoted in a message runs long: it shrinks to the panel's width.
    label_ = make<UILabel>(makeRect(20, 220, frame.size.width - 40, 30));
    label_->setAdjustsFontSizeToFitWidth(true);
    label_->setMinimumFontSize(6);
    label_->setTextColor(UIColor::whiteColor());
    label_->setBackgroundColor(UIColor::clearColor());
    label_->setShadowColor(UIColor::colorWithWhite(0.333f, 1));
    label_->setText("");
    addSubview(label_.get());
    for (const PanelButton& spec : kPanelButtons) {
        Ref<UIButton> button = UIButton::buttonWithType(UIButton::TypeRoundedRect);
        button->setFrame(spec.frame);
        button->setTitle(spec.title, UIControl::StateNormal);
        // A face whose rims stand apart from whatever page, dialog or board it lies on, the
        // title dark on it.
        button->setBackgroundImage(UIImage::imageNamed("board_button_accept.png"), UIControl::StateNormal);
        button->setTitleColor(UIColor::colorWithWhite(0.1f, 1), UIControl::StateNormal);
        button->setTag(spec.tag);
        button->addTarget(this, spec.action, UIControl::TouchUpInside);
        addSubview(button.get());
    }
    setHidden(true);
}

void PlayBackPanel::show() {
    // Over the view that holds the pages and overlays: a page switched in later would
    // otherwise come in front of the panel and take its taps.
    UIView* top = ViewUtilOverlays::topLevelView();
    if (top && top->superview()) top = top->superview();
    if (top && superview() != top) top->addSubview(this);
    setHidden(false);
    setMessage("");
    bringToFront();
    AnimUtils::fadeIn(this);
    LOG_DIAG("Playback: the panel shows");
}

void PlayBackPanel::bringToFront() {
    UIView* top = superview();
    if (!top || isHidden()) return;
    top->bringSubviewToFront(this);
    for (const Ref<UIView>& overlay : ViewUtilOverlays::instance().floatingOverlays())
        if (overlay->superview() == top) top->bringSubviewToFront(overlay.get());
}

void PlayBackPanel::hide() { setHidden(true); }

void PlayBackPanel::setMessage(const String& message) {
    message_ = message;
    label_->setText(message);
}

void PlayBackPanel::playNext(UIButton*) { PlayBackManager::instance().playForward(); }
void PlayBackPanel::fastForward(UIButton* sender) { PlayBackManager::instance().fastForward(sender ? sender->tag() : 1); }
void PlayBackPanel::fastBackward(UIButton*) { PlayBackManager::instance().fastBackward(); }
void PlayBackPanel::stop(UIButton*) { PlayBackManager::instance().stopPlaybackSimulation(); }

// ---- the manager ----

PlayBackManager::PlayBackManager()
    : playBackHandlers_{&ChangeEventPlayBack::instance(), &BlockingCallWithGameData::instance(),
                        &BlockingCallWithCallResult::instance(), &SocailBehaviorHanlder::instance(), &ErrorEventHandler::instance()} {}

const Ref<PlayBackGameContext>& PlayBackManager::gameContext() {
    if (!gameContext_) gameContext_ = make<PlayBackGameContext>();
    return gameContext_;
}

const Ref<PlayBackTavrelApi>& PlayBackManager::tavrelApi() {
    if (!tavrelApi_) tavrelApi_ = make<PlayBackTavrelApi>();
    return tavrelApi_;
}

const Ref<PlayBackPanel>& PlayBackManager::panel() {
    if (!panel_) panel_ = make<PlayBackPanel>(ScreenMetrics::orientedRect());
    return panel_;
}

bool PlayBackManager::startPlaybackSimulation() {
    if (turnedOn_) {
        LOG_DIAG("Playback: already running; a second start is refused");
        return false;
    }
    if (!DebugTools::isEnabled()) {
        LOG_DIAG("Playback: the debug tools are off");
        return false;
    }
    ++run_;
    savedGameContext_ = Ref<RootGameContext>(SingletonSlot<RootGameContext>::existing());
    RootGameContext::setGameContext(gameContext()->context());
    savedTavrelApi_ = Ref<TavrelApi>(&TavrelApi::instance());
    tavrelApi()->setDelegate(savedTavrelApi_->delegate());
    TavrelApi::setTavrelApi(tavrelApi());
    gameContext()->context()->setBoardType(0);
    turnedOn_ = true;
    LOG_DIAG("Playback: started");
    requestCheckPointFromServer();
    panel()->show();
    return true;
}

void PlayBackManager::stopPlaybackSimulation() {
    if (!turnedOn_) return;
    if (savedGameContext_) RootGameContext::setGameContext(savedGameContext_);
    savedGameContext_ = nullptr;
    if (savedTavrelApi_) TavrelApi::setTavrelApi(savedTavrelApi_);
    savedTavrelApi_ = nullptr;
    tavrelApi()->setResponder(nullptr);
    turnedOn_ = false;
    curIndex_ = 0;
    panel()->hide();
    // A request under way keeps no indicator up behind it.
    if (ViewUtilOverlays::processing()) ViewUtilOverlays::setProcessing(false);
    AppServices::instance().startFrameLoop();
    if (GameContextBase* context = sharedGameContext()) {
        if (UserInfoBase* player = context->userInfo().get()) player->set_levelIsNotDirty(false);
        context->setBoardType(0);
        if (GameControllerBase* controller = SingletonSlot<GameControllerBase>::existing()) {
            controller->setLevel(0);
            controller->switchToNewBoard(BoardBase::currentBoard());
        }
    }
    LOG_DIAG("Playback: stopped");
}

Ref<TavrelApiRequestDelegate> PlayBackManager::answerTo(void (PlayBackManager::*receiver)(const Ref<Dictionary>&)) {
    return make<PlayBackAnswer>(receiver, run_);
}

void PlayBackManager::requestCheckPointFromServer() { requestCheckPointFromServer(curIndex_, startIndex_, 1); }

void PlayBackManager::requestCheckPointFromServer(int32_t eventIndex, int32_t startIndex, int64_t forwardTimes) {
    ViewUtilOverlays::setProcessing(true);
    // No frame runs on a half-replaced context; the answer restarts them.
    AppServices::instance().stopFrameLoop();
    tavrelApi()->getCheckPointOn(eventIndex, startIndex, forwardTimes, answerTo(&PlayBackManager::receiveCheckpointWithEvents));
}

void PlayBackManager::requestEventsFromServer() {
    if (!contextLoaded_) {
        requestCheckPointFromServer();
        return;
    }
    ViewUtilOverlays::setProcessing(true);
    tavrelApi()->getChangeEventsOn(curIndex_, startIndex_, answerTo(&PlayBackManager::receiveEventsFromServer));
}

void PlayBackManager::receiveCheckpointWithEvents(const Ref<Dictionary>& result) {
    ViewUtilOverlays::setProcessing(false);
    if (!result->boolForKey("success")) {
        setPlayBackMessage(result->stringForKey("message"));
        logMessage();
        // Before any checkpoint there is nothing to draw but a context the replay never loaded.
        if (contextLoaded_) AppServices::instance().startFrameLoop();
        return;
    }
    if (UserInfoBase* player = replayPlayer()) {
        player->set_levelIsNotDirty(false);
        time_ = player->serverTime();
    }
    if (GameControllerBase* controller = SingletonSlot<GameControllerBase>::existing()) controller->setLevel(0);
    curIndex_ = 0;
    setPlayBackMessage("");
    AppServices::instance().startFrameLoop();
    contextLoaded_ = true;
    appendChangeEvents(result.get());
    // The game's page came back in front when the settings page closed.
    panel()->bringToFront();
    LOG_DIAG("Playback: checkpoint loaded, %lld records", static_cast<long long>(curCount()));
}

void PlayBackManager::receiveEventsFromServer(const Ref<Dictionary>& result) {
    ViewUtilOverlays::setProcessing(false);
    if (!result->boolForKey("success")) {
        setPlayBackMessage(result->stringForKey("message"));
        logMessage();
        // Before any checkpoint there is nothing to draw but a context the replay never loaded.
        if (contextLoaded_) AppServices::instance().startFrameLoop();
        return;
    }
    appendChangeEvents(result.get());
    if (curIndex_ < curCount()) playForward();
}

void PlayBackManager::appendChangeEvents(const Dictionary* result) {
    Ref<Array> events = result ? result->arrayForKey("playBackEvents") : nullptr;
    if (!events || events->count() == 0) return;
    totalEvents_ = result->intForKey("total");
    startIndex_ = result->intForKey("startIndex");
    applyMiss_ = 0;
    if (curCount() > curIndex_) playBackEvents_.resize(static_cast<size_t>(std::max(curIndex_, 0)));
    // An element that is not a text stays in its place, as a record that does not parse.
    for (const Value& event : *events) playBackEvents_.push_back(event.isString() ? event.stringValue() : String());
}

bool PlayBackManager::playForward() {
    // The step's last message is what the panel shows; it goes to the log once. A nested
    // step (a sync-error retry) leaves the showing to the outer one.
    const bool outer = !stepping_;
    stepping_ = true;
    const bool stepped = step();
    if (outer) {
        stepping_ = false;
        logMessage();
    }
    return stepped;
}

bool PlayBackManager::step() {
    if (!turnedOn_) return false;
    if (applyMiss_ >= kMaxApplyMisses) {
        setPlayBackMessage("Apply miss too much times, try to skip to next checkpoint");
        applyMiss_ = 0;
        fastForward(1);
        return false;
    }
    if (curIndex_ >= curCount()) {
        if (curIndex_ < totalEvents_) requestEventsFromServer();
        else setPlayBackMessage("No more event to playback.");
        return false;
    }
    static const String master("MasterViewController");
    static const Value gamePage(String("GameViewController"));
    performOptionalSelector(CallCenter::getInstanceOfViewController(master).get(), "jumpToPageNamed:", {gamePage});
    panel()->bringToFront();
    const String text = playBackEvents_[static_cast<size_t>(curIndex_)];
    ++curIndex_;
    Ref<Array> record = parseRecord(text);
    if (!record || record->count() < 2) return false;
    if (UserInfoBase* player = replayPlayer()) player->setChangeEventVersion(record->intAtIndex(0) - 1);
    time_ = record->intAtIndex(1);
    // The events the handlers' actions record are compared with this record, parsed once;
    // a nested step (a sync-error retry) stands in for it until it returns.
    const Replaying outer = replaying_;
    replaying_ = {record.get(), &text, curIndex_ - 1};
    bool applied = false;
    for (PlayBackHandler* handler : playBackHandlers_) {
        applied = handler->playForward(*record);
        if (applied) break;
    }
    replaying_ = outer;
    if (applied) return true;
    if (hasSyncError_) {
        setPlayBackMessage(format("Replay Sync Error %@.", text));
        hasSyncError_ = false;
        return false;
    }
    ++applyMiss_;
    setPlayBackMessage(format("Cannot apply %@.", text));
    return false;
}

void PlayBackManager::fastForward(int64_t times) { requestCheckPointFromServer(curIndex_ + 1, startIndex_, times); }

void PlayBackManager::fastBackward() { requestCheckPointFromServer(curIndex_, startIndex_, -1); }

void PlayBackManager::setPlayBackMessage(const String& message) {
    message_ = message;
    if (!stepping_) panel()->setMessage(message);
}

UserInfoBase* PlayBackManager::replayPlayer() { return gameContext()->context()->userInfo().get(); }

void PlayBackManager::logMessage() {
    panel()->setMessage(message_);
    if (message_.isEmpty()) return;
    // Once per step: the line is put together in a kept buffer rather than formatted.
    logLine_.assign("Playback: ").append(message_.view());
    Log::write(logLine_);
}

String PlayBackManager::elementText(const Value& element) {
    if (element.isString() || element.isNumber()) return element.stringValue();
    const String json = JsonParser::JSONRepresentation(element);
    return json.isNil() ? String("(null)") : json;
}

bool PlayBackManager::compareAppliedEventWith(const String& apiCsv) const {
    if (curIndex_ - 1 < 0 || curIndex_ - 1 >= curCount()) return false;
    const String& text = playBackEvents_[static_cast<size_t>(curIndex_ - 1)];
    // The step's own record while it is still the one before the position: a checkpoint
    // that arrived meanwhile may have put another there.
    const bool stepsOwn = replaying_.record && replaying_.index == curIndex_ - 1 && *replaying_.text == text;
    Ref<Array> parsed = stepsOwn ? Ref<Array>() : parseRecord(text);
    const Array* record = stepsOwn ? replaying_.record : parsed.get();
    if (!record) return false;
    std::vector<std::string_view> parts;
    std::string_view rest = apiCsv.view();
    for (size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
        parts.push_back(rest.substr(0, comma));
    parts.push_back(rest);
    const auto matches = [&parts](const Array& candidate) {
        const size_t n = candidate.count();
        if (n > parts.size()) return false;
        for (size_t i = 2; i < n; ++i)
            if (elementText(candidate.objectAtIndex(i)).view() != parts[i]) return false;
        return true;
    };
    const auto kindOf = [](const Array& candidate) { return candidate.count() > 2 ? elementText(candidate.objectAtIndex(2)) : String(); };
    if (parts.size() < 3 || kindOf(*record).view() == parts[2]) return matches(*record);
    const int32_t moment = record->count() > 1 ? record->intAtIndex(1) : 0;
    for (int64_t later = curIndex_; later < curCount(); ++later) {
        Ref<Array> next = parseRecord(playBackEvents_[static_cast<size_t>(later)]);
        if (!next || next->count() < 2 || next->intAtIndex(1) != moment) break;
        if (kindOf(*next).view() == parts[2]) return matches(*next);
    }
    return false;
}

void PlayBackManager::noteApplied(bool matched) {
    ++appliedEvents_;
    if (matched) ++matchedEvents_;
}

bool PlayBackManager::handleSyncError(ChangeEvent&) {
    if (UserInfoBase* player = replayPlayer()) {
        player->setCash(player->cash() + kSyncErrorTopUp);
        player->setFavorAmount(player->favorAmount() + kSyncErrorTopUp);
        player->setFood(player->food() + kSyncErrorTopUp);
        player->addToEnergy(kSyncErrorTopUp);
    }
    ++applyMiss_;
    --curIndex_;
    if (playForward()) {
        hasSyncError_ = true;
        return true;
    }
    return false;
}
