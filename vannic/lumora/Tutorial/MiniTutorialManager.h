#pragma once
// The game's mini tutorial service ("MiniTutorialProtocol"), its general dialog, which has
// a fourth step label and on its last page opens the mining intro, and the campaign map's
// battle dialog, which keeps three labels and confirms as the opener asked.

#include "vannic/framework/Tutorial/MiniTutorial.h"

#define MINI_TUTORIAL_DIALOG_VIEW_FIELDS(F) F(Ref<UILabel>, step4Label, setStep4Label)

class MiniTutorialDialogView : public MiniTutorialDialogViewBase {
    DECLARE_MODEL(MiniTutorialDialogView, MiniTutorialDialogViewBase, MINI_TUTORIAL_DIALOG_VIEW_FIELDS)
public:
    MiniTutorialDialogView() = default;
    bool handleDismissedAction() override;

protected:
    std::vector<const char*> labelNames() const override { return {"step1Label", "step2Label", "step3Label", "step4Label"}; }
};

class BattleMiniTutorialDialogView : public MiniTutorialDialogViewBase {
    DECLARE_CLASS(BattleMiniTutorialDialogView, MiniTutorialDialogViewBase)
public:
    BattleMiniTutorialDialogView() = default;
};

class MiniTutorialManager : public MiniTutorialManagerBase {
    DECLARE_CLASS(MiniTutorialManager, MiniTutorialManagerBase)
public:
    MiniTutorialManager() = default;
    static MiniTutorialManager& instance();
    Ref<MiniTutorialDialogViewBase> getMiniTutorialDialog(const Ref<Dictionary>& tutorial) override;
    Ref<MiniTutorialDialogViewBase> getMiniTutorialDialogForCell(const Ref<CellBase>& cell) override;
};
