#include "vannic/framework/Playback/RecordedCallHandlers.h"

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Api/ApiCall.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Playback/PlayBackManager.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(BlockingCallHanlder)
DEFINE_CLASS(BlockingCallWithGameData)
DEFINE_CLASS(BlockingCallWithCallResult)
DEFINE_CLASS(SocailBehaviorHanlder)
DEFINE_CLASS(ErrorEventHandler)

namespace {
void show(const String& message) { PlayBackManager::instance().setPlayBackMessage(message); }
}  // namespace

// ---- blocking calls ----

BlockingCallHanlder::BlockingCallHanlder(std::set<std::string, std::less<>> blockingCalls) : blockingCalls_(std::move(blockingCalls)) {}

bool BlockingCallHanlder::canHandleBlockingCall(const Array& record) {
    if (record.count() <= 4) return false;
    const Value method = record.objectAtIndex(2);
    method_ = method.isString() ? method.stringValue() : String();
    if (!method_.isNil() && blockingCalls_.count(method_.view())) {
        eventArray_ = Ref<Array>(const_cast<Array*>(&record));
        return true;
    }
    method_ = String();
    return false;
}

Ref<Dictionary> BlockingCallHanlder::recordedAnswer() const {
    return eventArray_ ? eventArray_->objectAtIndex(4).as<Dictionary>() : Ref<Dictionary>();
}

Ref<Dictionary> BlockingCallHanlder::recordedParameters() const {
    Ref<Dictionary> parameters = eventArray_ ? eventArray_->objectAtIndex(3).as<Dictionary>() : Ref<Dictionary>();
    return parameters ? parameters : Dictionary::dictionary();
}

BlockingCallWithGameData::BlockingCallWithGameData() : BlockingCallHanlder({"buyItem", "setUserName", "setAccountName"}) {}

bool BlockingCallWithGameData::playForward(const Array& record) {
    if (!canHandleBlockingCall(record)) return false;
    const bool applied = processBlockingCall();
    setEventArray(nullptr);
    return applied;
}

bool BlockingCallWithGameData::processBlockingCall() {
    Ref<Dictionary> answer = recordedAnswer();
    if (!answer) {
        LOG_DIAG("Playback: the recorded answer of %@ is not an object", method());
        return false;
    }
    Ref<Dictionary> document = parseTree(Value(answer)).as<Dictionary>();
    if (!document) return false;
    PlayBackManager::instance().tavrelApi()->postProcess(document);
    if (method() == "buyItem") show(buyItemMessage());
    else show(format("Applied %@ %@", method(), PlayBackManager::elementText(eventArray()->objectAtIndex(3))));
    return true;
}

String BlockingCallWithGameData::buyItemMessage() const {
    Ref<Dictionary> parameters = recordedParameters();
    Ref<ItemBase> item = ItemBase::loadById(parameters->intForKey("itemId"));
    return format("Applied %@, item name: %@, count:%d", method(), item ? item->name() : String(), parameters->intForKey("count"));
}

BlockingCallWithCallResult::BlockingCallWithCallResult() : BlockingCallHanlder({"breedCitizen", "fightCitizen"}) {}

bool BlockingCallWithCallResult::playForward(const Array& record) {
    if (!canHandleBlockingCall(record)) return false;
    PlayBackManager::instance().tavrelApi()->setResponder(this);
    auto redo = redos_.find(method().view());
    if (redo != redos_.end() && redo->second(*recordedParameters())) return true;
    clearDataForNextBlockingCall();
    return false;
}

bool BlockingCallWithCallResult::respondsToApiCall(ApiCall& call) {
    if (method().isNil() || call.method() != method() || !call.delegate()) return false;
    Ref<Dictionary> answer = recordedAnswer();
    Ref<Dictionary> callResult = answer ? answer->dictionaryForKey("callResult") : Ref<Dictionary>();
    const String answered = method();
    clearDataForNextBlockingCall();
    call.delegate()->apiCalledWithResult(callResult ? callResult->mutableCopy() : Dictionary::mutableDictionary());
    show(format("Applied %@", answered));
    return true;
}

void BlockingCallWithCallResult::clearDataForNextBlockingCall() {
    setMethod(String());
    setEventArray(nullptr);
    PlayBackManager::instance().tavrelApi()->setResponder(nullptr);
}

// ---- gifts and parts ----

bool SocailBehaviorHanlder::playForward(const Array& record) {
    if (record.count() < 4) return false;
    const Value action = record.objectAtIndex(2);
    if (!action.isString()) return false;
    eventArray_ = &record;
    bool applied = false;
    if (action.stringValue() == "receiveGift") applied = receiveGift();
    else if (action.stringValue() == "receiveConstructablePart") applied = receiveConstructablePart();
    eventArray_ = nullptr;
    return applied;
}

bool SocailBehaviorHanlder::receiveGift() {
    const Value recorded = eventArray_->objectAtIndex(3);
    if (!recorded.as<Dictionary>()) return false;
    // Written and read again, so that its "type" chooses the gift's class.
    Ref<Data> json = JsonParser::writeObject(recorded);
    const Value gift = json ? JsonParser::parseWithContent(json.get()) : Value();
    Ref<Object> giftObject = gift.as<Object>();
    if (!giftObject) return false;
    GameContextBase& context = GameContextBase::instance();
    if (!context.news()) context.setNews(Dictionary::mutableDictionary());
    Ref<Array> received = context.news()->arrayForKey("receivedGifts");
    if (!received || !received->isMutable()) {
        received = received ? received->mutableCopy() : Array::mutableArray();
        context.news()->setObject(Value(received), "receivedGifts");
    }
    received->addObject(gift);
    show(format("Applied receiveGift from %@", PlayBackManager::elementText(valueForKey(*giftObject, "giftId"))));
    return true;
}

bool SocailBehaviorHanlder::receiveConstructablePart() {
    Ref<Dictionary> part = eventArray_->objectAtIndex(3).as<Dictionary>();
    const int32_t partId = part ? part->intForKey("partId") : 0;
    Ref<ItemBase> item = ItemBase::loadById(partId);
    if (!item || !BoardManagerBase::instance().storeItem(partId, 1)) return false;
    show(format("Applied receive %@", item->name()));
    return true;
}

// ---- sync-error reports ----

bool ErrorEventHandler::playForward(const Array& record) {
    if (record.count() < 3) return false;
    const Value kind = record.objectAtIndex(2);
    if (!kind.isString() || !kind.stringValue().view().starts_with("SyncError")) return false;
    return syncError(record);
}

bool ErrorEventHandler::syncError(const Array& record) {
    if (record.count() < 5) {
        LOG_DIAG("Playback: a sync-error report of %d elements is not applied", static_cast<int>(record.count()));
        return false;
    }
    show(format("%@ : %@ : %@", PlayBackManager::elementText(record.objectAtIndex(2)), PlayBackManager::elementText(record.objectAtIndex(3)),
                PlayBackManager::elementText(record.objectAtIndex(4))));
    return true;
}
