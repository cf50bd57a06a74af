#pragma once
// The playback tool: replays a player's recorded history on the device. It asks the game
// server for a checkpoint (the player's game data at some point of the history, sent as a
// log-in with "playbackOn") and for the records that follow it ("playback"), and replays
// one record per step through the handler chain. While it runs, its own game context and
// API client are the shared ones: the game's are set aside untouched, nothing is cached,
// saved or uploaded, and only "login" and "playback" reach the server. Runs only where the
// debug tools are on (DebugTools::isEnabled). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Playback/PlayBackHandler.h"
#include "vannic/framework/Shell/GameContextBase.h"

class UIButton;
class UILabel;

// The playback context: a context of the game's own class on which the replay runs. It
// keeps the replay clock and takes every event a replayed action records, so nothing
// collects for upload; an unaffordable action becomes a sync-error retry.
class PlayBackGameContext : public Object, public ReplayRecorder {
    DECLARE_CLASS(PlayBackGameContext, Object)
public:
    PlayBackGameContext();
    ~PlayBackGameContext() override;

    // The context installed as the shared one while playback runs.
    const Ref<GameContextBase>& context() const { return context_; }

    double replayNow() const override;
    bool takeInsteadOfRecording(ChangeEvent& event) override;
    void eventRecorded(ChangeEvent& event, Array* list) override;

private:
    Ref<GameContextBase> context_;
};

// The API client while playback runs: adds the playback parameters, lets a responder
// answer calls from the recording, sends only "login" and "playback", and drops answers
// that arrive after playback stopped.
class PlayBackTavrelApi : public TavrelApi {
    DECLARE_CLASS(PlayBackTavrelApi, TavrelApi)
public:
    PlayBackTavrelApi() = default;

    void getCheckPointOn(int32_t eventIndex, int32_t startIndex, int64_t forwardTimes,
                         const Ref<TavrelApiRequestDelegate>& delegate);
    void getChangeEventsOn(int32_t eventIndex, int32_t startIndex, const Ref<TavrelApiRequestDelegate>& delegate);
    // "playbackOn" 1, then the game's log-in.
    void loginWithDelegate(const Ref<TavrelApiRequestDelegate>& delegate, const String& refId);

    PlayBackApiCallResponder* responder() const { return responder_; }
    void setResponder(PlayBackApiCallResponder* responder) { responder_ = responder; }

    void executeApiCall(const Ref<ApiCall>& call) override;
    void connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) override;
    // The game data of playback answers goes to the playback context only.
    void updateGameData(const Ref<Dictionary>& gameData) override;

private:
    PlayBackApiCallResponder* responder_ = nullptr;
};

// The control panel over the whole screen: the message line and five buttons. A touch that
// misses the buttons stops at the panel, so the game below cannot be touched.
class PlayBackPanel : public UIView {
    DECLARE_CLASS(PlayBackPanel, UIView)
public:
    explicit PlayBackPanel(const Rect& frame);

    void show();
    void hide();
    // Above a page that came in front of it, below the floating overlays.
    void bringToFront();
    void setMessage(const String& message);
    const String& message() const { return message_; }
    void fastForward(UIButton* sender);
    void fastBackward(UIButton* sender);
    void playNext(UIButton* sender);
    void stop(UIButton* sender);

private:
    Ref<UILabel> label_;
    String message_;
};

class PlayBackManager : public ModelObject {
    DECLARE_CLASS(PlayBackManager, ModelObject)
    DECLARE_SINGLETON(PlayBackManager)
public:
    static constexpr int32_t kMaxApplyMisses = 30;
    static constexpr int64_t kSyncErrorTopUp = 1000000;

    PlayBackManager();

    // The chain asked in order; the game sets it at start-up. Not owned: handlers are
    // shared instances.
    void setPlayBackHandlers(std::vector<PlayBackHandler*> handlers) { playBackHandlers_ = std::move(handlers); }
    const std::vector<PlayBackHandler*>& playBackHandlers() const { return playBackHandlers_; }

    // Sets the game's context and client aside, installs the playback ones and asks for a
    // checkpoint. Refused while playback already runs (it would set its own context aside
    // as the game's) and where the debug tools are off.
    bool startPlaybackSimulation();
    // Puts the game's context and client back; answers still under way are dropped.
    void stopPlaybackSimulation();

    void requestCheckPointFromServer();
    void requestCheckPointFromServer(int32_t eventIndex, int32_t startIndex, int64_t forwardTimes);
    void requestEventsFromServer();
    void receiveCheckpointWithEvents(const Ref<Dictionary>& result);
    void receiveEventsFromServer(const Ref<Dictionary>& result);
    void appendChangeEvents(const Dictionary* result);

    // One step: replays the record at `curIndex`; YES when a handler applied it.
    bool playForward();
    void fastForward(int64_t times);
    void fastBackward();

    void setPlayBackMessage(const String& message);
    const String& playBackMessage() const { return message_; }
    // Whether the applied event's upload text equals the record being replayed from the
    // abbreviation on; an event of another kind the step made as it went (the quest a harvest
    // completes) is compared with the first record of its kind the history holds at the same
    // moment after the step's. Changes nothing.
    bool compareAppliedEventWith(const String& apiCsv) const;
    // A record element as text: texts and numbers as the upload text writes them, other
    // values as JSON.
    static String elementText(const Value& element);
    // The replayed action could not be afforded: top up and replay the record again.
    bool handleSyncError(ChangeEvent& event);

    const Ref<PlayBackGameContext>& gameContext();
    const Ref<PlayBackTavrelApi>& tavrelApi();
    const Ref<PlayBackPanel>& panel();

    const std::vector<String>& playBackEvents() const { return playBackEvents_; }
    int32_t totalEvents() const { return totalEvents_; }
    int64_t curCount() const { return static_cast<int64_t>(playBackEvents_.size()); }
    int32_t curIndex() const { return curIndex_; }
    int32_t startIndex() const { return startIndex_; }
    // The replay's clock in seconds: the record's whole second, or finer where the record
    // holds its moment finer (a harvest's milliseconds).
    double time() const { return time_; }
    void setTime(double time) { time_ = time; }
    int32_t applyMiss() const { return applyMiss_; }
    bool contextLoaded() const { return contextLoaded_; }
    bool hasSyncError() const { return hasSyncError_; }
    bool turnedOn() const { return turnedOn_; }
    // Counts the starts; an answer carries the count of the run that asked for it.
    int64_t run() const { return run_; }
    // Every applied event of the run, with whether it matched its record.
    int64_t matchedEvents() const { return matchedEvents_; }
    int64_t appliedEvents() const { return appliedEvents_; }

private:
    // Sends through the playback client an answer that reaches the manager only while the
    // run that asked is still on.
    bool step();
    void logMessage();
    // The player record of the playback context, nil before a checkpoint brings one.
    UserInfoBase* replayPlayer();
    Ref<TavrelApiRequestDelegate> answerTo(void (PlayBackManager::*receiver)(const Ref<Dictionary>&));
    void noteApplied(bool matched);
    friend class PlayBackGameContext;

    // The record the step under way replays, its text and place; nil between steps.
    struct Replaying {
        const Array* record = nullptr;
        const String* text = nullptr;
        int32_t index = -1;
    };

    std::vector<PlayBackHandler*> playBackHandlers_;
    std::vector<String> playBackEvents_;
    Replaying replaying_;
    Ref<PlayBackGameContext> gameContext_;
    Ref<PlayBackTavrelApi> tavrelApi_;
    Ref<PlayBackPanel> panel_;
    Ref<RootGameContext> savedGameContext_;
    Ref<TavrelApi> savedTavrelApi_;
    String message_;
    std::string logLine_;
    int32_t totalEvents_ = 2147483647;
    int32_t curIndex_ = 0;
    int32_t startIndex_ = 0;
    double time_ = 0;
    int32_t applyMiss_ = 0;
    bool contextLoaded_ = false;
    bool hasSyncError_ = false;
    bool turnedOn_ = false;
    bool stepping_ = false;
    int64_t run_ = 0;
    int64_t matchedEvents_ = 0;
    int64_t appliedEvents_ = 0;
};
