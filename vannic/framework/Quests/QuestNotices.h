#pragma once
// Entries of the mandatory-notice queue that stand for a quest dialog still to be shown:
// the introduction of a new quest, or the completion dialog of a finished one. They decide
// when their dialog may appear; the root controller picks the dialog.

#include <cstdint>

#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Quests/QuestBase.h"

#define QUEST_NOTICE_FIELDS(F, G, S, A)    \
    F(Ref<QuestBase>, quest, setQuest)     \
    F(int32_t, timeCreated, setTimeCreated)

class QuestNotice : public DisplayNotice {
    DECLARE_SHELL_MODEL(QuestNotice, DisplayNotice, QUEST_NOTICE_FIELDS)
public:
    QuestNotice() = default;
    virtual QuestNotice* initWithQuest(const Ref<QuestBase>& quest);
    // YES when the mandatory-notice queue already holds a notice of the notice's class (or
    // a subclass) for the same quest.
    static bool isDuplicateQuestNotice(const QuestNotice& notice);
};

#define QUEST_INTRO_NOTICE_FIELDS(F, G, S, A) F(int32_t, introViewDelay, setIntroViewDelay)

class QuestIntroNotice : public QuestNotice {
    DECLARE_SHELL_MODEL(QuestIntroNotice, QuestNotice, QUEST_INTRO_NOTICE_FIELDS)
public:
    QuestIntroNotice() = default;
    QuestNotice* initWithQuest(const Ref<QuestBase>& quest) override;
    bool readyToShow() override;
    // A new notice for the quest at the end of the mandatory-notice queue.
    static void queueForQuest(const Ref<QuestBase>& quest);
};

#define NO_QUEST_NOTICE_FIELDS(F, G, S, A)

class QuestCompletionNotice : public QuestNotice {
    DECLARE_SHELL_MODEL(QuestCompletionNotice, QuestNotice, NO_QUEST_NOTICE_FIELDS)
public:
    QuestCompletionNotice() = default;
    bool readyToShow() override;
    // A new notice for the quest ahead of every introduction waiting in the queue.
    static void queueForQuest(const Ref<QuestBase>& quest);
};
