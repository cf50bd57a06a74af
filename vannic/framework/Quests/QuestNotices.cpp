#include "vannic/framework/Quests/QuestNotices.h"

#include "base/PAL/AppGameConstants.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Shell/GameContextBase.h"

BEGIN_METHODS(QuestNotice)
METHOD("initWithQuest:", &QuestNotice::initWithQuest)
END_METHODS
DEFINE_CLASS(QuestIntroNotice)
DEFINE_CLASS(QuestCompletionNotice)

QuestNotice* QuestNotice::initWithQuest(const Ref<QuestBase>& quest) {
    quest_ = quest;
    timeCreated_ = GameContextBase::instance().now();
    setBoardVersion(quest ? quest->boardVersion() : 0);
    return this;
}

bool QuestNotice::isDuplicateQuestNotice(const QuestNotice& notice) {
    const Ref<Array> queue = GameContextBase::instance().mandatoryNotices();
    if (!queue || !notice.quest()) return false;
    for (const Value& entry : *queue) {
        const QuestNotice* queued = entry.ptr<QuestNotice>();
        if (queued && queued->isKindOfClass(notice.classInfo()) && queued->quest() &&
            queued->quest()->questId() == notice.quest()->questId())
            return true;
    }
    return false;
}

QuestNotice* QuestIntroNotice::initWithQuest(const Ref<QuestBase>& quest) {
    QuestNotice::initWithQuest(quest);
    const Dictionary* intro = quest ? quest->introView().get() : nullptr;
    introViewDelay_ = intro ? intro->intForKey("delay") : 0;
    if (introViewDelay_ == 0) {
        const auto* constants = dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
        introViewDelay_ = constants ? constants->questIntroDialogDelay() : 0;
    }
    return this;
}

bool QuestIntroNotice::readyToShow() {
    if (!baseReadyToShow()) return false;
    // Strictly before now: made at T with delay 5 it shows from T + 6.
    if (static_cast<int64_t>(timeCreated()) + introViewDelay_ >= GameContextBase::instance().now()) return false;
    if (!quest() || quest()->isHidden()) return false;
    return TavrelApi::instance().isOnline();
}

bool QuestCompletionNotice::readyToShow() { return GameScreenServices::instance().shouldShowQuestCompletionNotice(quest()); }

namespace {
// The quest's new notice at the index chosen from the queue as it is. The queue changes in
// place: storing a list merges it into the held one.
template <class Notice, class Index>
void insertNotice(const Ref<QuestBase>& quest, Index index) {
    if (!quest) return;
    GameContextBase& context = GameContextBase::instance();
    if (!context.mandatoryNotices()) context.setMandatoryNotices(Array::mutableArray());
    Ref<Array> queue = context.mandatoryNotices();
    Ref<Notice> notice = make<Notice>();
    notice->initWithQuest(quest);
    // A quest announced again while its dialog still waits gets no second dialog.
    if (QuestNotice::isDuplicateQuestNotice(*notice)) return;
    queue->insertObject(Value(notice), index(*queue));
}
}  // namespace

void QuestIntroNotice::queueForQuest(const Ref<QuestBase>& quest) {
    insertNotice<QuestIntroNotice>(quest, [](const Array& queue) { return queue.count(); });
}

void QuestCompletionNotice::queueForQuest(const Ref<QuestBase>& quest) {
    insertNotice<QuestCompletionNotice>(quest, [](const Array& queue) {
        size_t index = 0;
        while (index < queue.count() && !queue.objectAtIndex(index).ptr<QuestIntroNotice>()) ++index;
        return index;
    });
}
