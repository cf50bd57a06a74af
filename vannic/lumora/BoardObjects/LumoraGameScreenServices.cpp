#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/QuestScreens/QuestIllustrationDialog.h"
#include "vannic/framework/RewardLabel/AnimatedLabelView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Shell/GameContext.h"

DEFINE_CLASS(LumoraGameScreenServices)

bool LumoraGameScreenServices::isOneTapPurchaseEnabled() const {
    const auto* constants = GameContext::gameConstants();
    return constants && constants->isOneTapPurchaseEnabled();
}

void LumoraGameScreenServices::showAnimatedLabelWithValuesAndIconPaths(
    const std::vector<std::pair<int64_t, String>>& valuesAndIcons, const Point& screenPoint) {
    UIView* parent = ViewUtilOverlays::topLevelView();
    if (!parent) return;
    Ref<Array> data = Array::mutableArray(valuesAndIcons.size() * 2);
    for (const auto& [value, icon] : valuesAndIcons) {
        data->addObject(Value(static_cast<long long>(value)));
        data->addObject(Value(icon));
    }
    Ref<AnimatedLabelView> label = make<AnimatedLabelView>();
    label->init();
    label->setupWithDataAtScreenPoint(data.get(), screenPoint);
    parent->addSubview(label.get());
    constexpr float kDuration = 1.25f;
    label->animate(kDuration);
    // Once risen and back at its own size (the reset takes the default 0.2 s).
    RunLoop::main().perform(label.get(), [label] { label->removeFromSuperview(); }, kDuration + 0.25);
}

void LumoraGameScreenServices::tryToShowQuestIllustrationDialogViewWithQuest(const Ref<Object>& quest) {
    Ref<QuestBase> story = cast<QuestBase>(quest);
    if (!story) return;
    if (Ref<QuestIllustrationDialogView> dialog = QuestIllustrationDialogView::viewWithQuest(story)) dialog->display();
}
