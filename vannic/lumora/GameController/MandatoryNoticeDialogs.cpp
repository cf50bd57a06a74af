// The dialogs the game draws itself for mandatory notices. Notice and dialog classes are
// found by their registered names, so a notice or dialog class that is not part of this
// build matches nothing and the root controller keeps the notice.

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

// A new dialog of the class, made by its init operation; nil when either is unknown.
Ref<Object> newDialog(std::string_view className, std::string_view init, std::initializer_list<Value> args) {
    const ClassInfo* cls = ClassRegistry::classNamed(className);
    Ref<Object> dialog = cls ? cls->createInstance() : Ref<Object>();
    if (!dialog) return {};
    return performSelector(dialog.get(), init, args).object();
}

Ref<Object> classDialog(std::string_view className, std::string_view maker, std::initializer_list<Value> args) {
    const ClassInfo* cls = ClassRegistry::classNamed(className);
    return cls ? cls->invokeClassMethod(maker, args).object() : Ref<Object>();
}

Ref<Object> noticeQuest(const Object& notice) { return valueForKey(notice, "quest").object(); }

}  // namespace

Ref<Object> CreatureGameController::viewForMandatoryNotice(const Ref<Object>& notice) {
    if (!notice) return {};
    Ref<Object> stageEvents = ClassFactory::instance().objectWithName("StageEventProtocol");
    const String stageNoticeClass = performSelector(stageEvents.get(), "getStageEventCompletionNoticeClass").string();
    if (!stageNoticeClass.isEmpty() && notice->isKindOfClassNamed(stageNoticeClass)) {
        performSelector(stageEvents.get(), "displayRewardDialogWithParams:", {valueForKey(*notice, "params")});
        return {};
    }
    if (notice->isKindOfClassNamed("QuestCompletionNotice")) {
        Ref<Object> quest = noticeQuest(*notice);
        if (quest && valueForKey(*quest, "customType").intValue() == 1)
            return classDialog("CreatureCollectionSummonDialogView", "dialogWithQuest:", {quest});
    }
    const AppConstants* constants = GameContext::gameConstants();
    if (notice->isKindOfClassNamed("CollectionReminderNotice") && constants) {
        Ref<Array> ids = constants->collectionQuests();
        if (ids && ids->count() > 0) {
            GameControllerServices& game = GameControllerServices::instance();
            Ref<Object> first = game.questWithId(ids->objectAtIndex(0).intValue());
            Ref<Object> last = game.questWithId(ids->lastObject().intValue());
            return classDialog("CreatureCollectionReminderDialogView", "dialogWithQuest1:Quest2:", {first, last});
        }
    }
    if (notice->isKindOfClassNamed("SaleNotice") && constants && constants->useNewSaleDialog())
        return newDialog("DragonIAPSaleDialogView", "initWithSaleNotice:", {notice});
    return {};
}

Ref<Object> GameController::viewForMandatoryNotice(const Ref<Object>& notice) {
    if (notice && notice->isKindOfClassNamed("QuestCompletionNotice")) {
        Ref<Object> quest = noticeQuest(*notice);
        if (quest && !performSelector(quest.get(), "isCrossPromoQuest").boolValue())
            return newDialog("CreatureQuestCompleteDialogView", "initWithQuest:", {quest});
    }
    return CreatureGameController::viewForMandatoryNotice(notice);
}
