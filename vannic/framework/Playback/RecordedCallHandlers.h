#pragma once
// The handlers after the change events in the playback chain: recorded blocking calls
// (their answer re-applied, or the action redone and its call answered from the
// recording), what other players did to the player (gifts and parts received), and
// sync-error reports. Each is a shared instance.
//
// Records: [version, time, method, parameters, answer] for blocking calls,
// [version, time, "receiveGift" | "receiveConstructablePart", gift | {"partId"}], and
// [version, time, "SyncError...", value, value].

#include <functional>
#include <map>
#include <set>
#include <string>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Playback/PlayBackHandler.h"

class Dictionary;

class BlockingCallHanlder : public ModelObject, public PlayBackHandler {
    DECLARE_CLASS(BlockingCallHanlder, ModelObject)
public:
    explicit BlockingCallHanlder(std::set<std::string, std::less<>> blockingCalls = {});

    // A record of 5 elements or more whose method is one of the handler's: it becomes the
    // record being handled. Any other record of 5 elements or more clears the method.
    bool canHandleBlockingCall(const Array& record);
    bool playForward(const Array& record) override { return false; }

    const std::set<std::string, std::less<>>& blockingCalls() const { return blockingCalls_; }
    const Ref<Array>& eventArray() const { return eventArray_; }
    void setEventArray(const Ref<Array>& record) { eventArray_ = record; }
    const String& method() const { return method_; }
    void setMethod(const String& method) { method_ = method; }

protected:
    // The recorded answer (element 4) when it is an object.
    Ref<Dictionary> recordedAnswer() const;
    Ref<Dictionary> recordedParameters() const;

private:
    std::set<std::string, std::less<>> blockingCalls_;
    Ref<Array> eventArray_;
    String method_;
};

// Re-applies the recorded answer to the playback context as if it had just arrived.
class BlockingCallWithGameData : public BlockingCallHanlder {
    DECLARE_CLASS(BlockingCallWithGameData, BlockingCallHanlder)
    DECLARE_SINGLETON(BlockingCallWithGameData)
public:
    BlockingCallWithGameData();
    bool playForward(const Array& record) override;
    // NO when the recorded answer is not an object: nothing is applied.
    bool processBlockingCall();
    String buyItemMessage() const;
};

// Redoes the player's action; the action's server call is answered from the recording.
class BlockingCallWithCallResult : public BlockingCallHanlder, public PlayBackApiCallResponder {
    DECLARE_CLASS(BlockingCallWithCallResult, BlockingCallHanlder)
    DECLARE_SINGLETON(BlockingCallWithCallResult)
public:
    // Redoes the action of the record being handled, reading its recorded parameters.
    using Redo = std::function<bool(const Dictionary& parameters)>;

    BlockingCallWithCallResult();
    // The game adds one redo per method ("breedCitizen", "fightCitizen").
    void setRedo(const std::string& method, Redo redo) { redos_[method] = std::move(redo); }

    bool playForward(const Array& record) override;
    bool respondsToApiCall(ApiCall& call) override;
    void clearDataForNextBlockingCall();

private:
    std::map<std::string, Redo, std::less<>> redos_;
};

class SocailBehaviorHanlder : public ModelObject, public PlayBackHandler {
    DECLARE_CLASS(SocailBehaviorHanlder, ModelObject)
    DECLARE_SINGLETON(SocailBehaviorHanlder)
public:
    SocailBehaviorHanlder() = default;
    bool playForward(const Array& record) override;
    // The gift (element 3, in the model JSON form) joins the news data's "receivedGifts".
    bool receiveGift();
    // The part of element 3's "partId" goes to storage.
    bool receiveConstructablePart();

private:
    const Array* eventArray_ = nullptr;  // only during the step
};

class ErrorEventHandler : public ModelObject, public PlayBackHandler {
    DECLARE_CLASS(ErrorEventHandler, ModelObject)
    DECLARE_SINGLETON(ErrorEventHandler)
public:
    ErrorEventHandler() = default;
    // A report of fewer than 5 elements is not applied.
    bool playForward(const Array& record) override;
    bool syncError(const Array& record);
};
