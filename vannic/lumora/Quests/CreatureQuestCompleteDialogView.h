#pragma once
// The creature games' quest complete dialog: slides up from the bottom edge as a floating
// overlay with two counter-rotating star bursts and a pulsing prize, pays the quest when
// the player collects, and then puts a rewarded creature into a roost or lets the player
// place it. Main thread only.

#include <cstdint>

#include "vannic/framework/QuestScreens/QuestDialogs.h"

#define CREATURE_QUEST_COMPLETE_DIALOG_VIEW_FIELDS(F)                            \
    F(Ref<UIImageView>, starburst, setStarburst)                                 \
    F(Ref<UIImageView>, starburst2, setStarburst2)                               \
    F(Ref<UIButton>, completionButton, setCompletionButton)                      \
    F(Ref<UIView>, rewardContainerView, setRewardContainerView)                  \
    F(Ref<UIView>, rewardCurrencyView, setRewardCurrencyView)                    \
    F(Ref<UILabel>, questItemHeaderLabel, setQuestItemHeaderLabel)               \
    F(Ref<UIView>, questItemCurrencyContainer, setQuestItemCurrencyContainer)

class CreatureQuestCompleteDialogView : public QuestCompleteDialogView {
    DECLARE_MODEL(CreatureQuestCompleteDialogView, QuestCompleteDialogView, CREATURE_QUEST_COMPLETE_DIALOG_VIEW_FIELDS)
public:
    CreatureQuestCompleteDialogView() = default;
    static Ref<CreatureQuestCompleteDialogView> viewWithQuest(const Ref<QuestBase>& quest);
    // The dialog itself, for callers that make it by name.
    Ref<Object> initWithQuest(const Ref<QuestBase>& quest) override;
    int32_t itemId() const { return itemId_; }
    int32_t questId() const { return questId_; }

    void show();
    // However it is asked to show (a deck shows it with a delegate), it slides in.
    void displayWithUnderView(UIView*) override { show(); }
    // Pays, places a rewarded creature and slides out; a second call while sliding does
    // nothing.
    void dismissed(Object* sender) override;
    // The slide-out stopped: the overlay goes whether or not it ran to its end.
    void dismissedSlideDownAnimationDidStop(const String& animationId, bool finished, const Value& context);

    static void spin(UIView* view);
    static void spinReverse(UIView* view);
    static void lightPulse(UIView* view);

private:
    void placeRewardCreature();
    int32_t itemId_ = 0;
    int32_t questId_ = 0;
    bool collected_ = false;
};
