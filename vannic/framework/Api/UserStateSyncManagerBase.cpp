#include "vannic/framework/Api/UserStateSyncManagerBase.h"

#include "base/platform/foundation/Log.h"
#include "vannic/framework/Api/ApiServices.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(UserStateSyncManagerBase)

void UserStateSyncManagerBase::processUserStateCheckpoint(const Ref<Dictionary>& checkpoint) {
    if (!checkpoint || checkpoint->isEmpty()) return;
    GameContextBase& context = GameContextBase::instance();
    Ref<Array> queued = context.changeEvents();
    if (queued && !queued->isEmpty()) {
        Ref<UserStateCheckpointChangeEvent> event = make<UserStateCheckpointChangeEvent>();
        event->time = context.now();
        event->checkpointNumber = checkpoint->intForKey("checkpointNumber");
        context.addChangeEvent(*event);
    }
    applyCheckpoint(checkpoint->objectForKey("userStateChanges").as<Dictionary>());
    Ref<Array> messages = checkpoint->objectForKey("messages").as<Array>();
    if (!messages) return;
    for (const Value& message : *messages) {
        if (Ref<Dictionary> m = message.as<Dictionary>()) ApiServices::instance().showDialogIfNeededWithCallResult(m);
    }
}

void UserStateSyncManagerBase::applyCheckpoint(const Ref<Dictionary>& changes) {
    if (!changes) return;
    GameContextBase& context = GameContextBase::instance();
    Ref<UserInfoBase> player = context.userInfo();
    if (!player) {
        LOG_DIAG("UserStateSyncManager: a checkpoint arrived before the player record; not applied");
        return;
    }
    player->setFavorAmount(player->favorAmount() + changes->longLongForKey("favorPoint"));
    if (const long long cash = changes->longLongForKey("cash"); cash >= 0) player->setCash(player->cash() + cash);
    player->setGroupSize(player->groupSize() + changes->intForKey("groupSize"));
    player->setExperience(player->experience() + changes->longLongForKey("exp"));

    Ref<Dictionary> items = changes->objectForKey("userItem").as<Dictionary>();
    if (!items || items->isEmpty()) return;
    Ref<Dictionary> stored = context.storedItems();
    if (!stored) {
        stored = Dictionary::mutableDictionary();
        context.setStoredItems(stored);
    }
    for (const auto& entry : *items) {
        const String key = entry.key.stringValue();
        const int delta = items->intForKey(key.view());
        Ref<Object> held = stored->objectForKey(key.view()).as<Object>();
        const long long count = held ? valueForKey(*held, "count").longLongValue() : 0;
        if (count == 0 && delta < 0) continue;
        if (held) {
            setValueForKey(*held, Value(count + delta >= 1 ? count + delta : 0LL), "count");
            continue;
        }
        const ClassInfo* cls = ClassRegistry::classNamed("UserItem");
        Ref<Object> item = cls ? cls->createInstance() : Ref<Object>();
        if (!item) {
            LOG_DIAG("UserStateSyncManager: no stored-item class; item %@ is not added", key);
            continue;
        }
        setValueForKey(*item, Value(key.intValue()), "itemId");
        setValueForKey(*item, Value(static_cast<long long>(delta)), "count");
        stored->setObject(Value(item), Value(key));
    }
}
