#pragma once
// Mini tutorials: short paged dialogs that explain one feature, each page a picture, a
// title and numbered steps, taken from an item's information or a feature's tutorial data.
// The service opens them for whoever asks, and shows a cell's tutorial once on its first
// tap. The game derives the dialogs it draws. Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class ItemBase;

#define MINI_TUTORIAL_DIALOG_FIELDS(F)                               \
    F(Ref<UILabel>, step1Label, setStep1Label)                       \
    F(Ref<UILabel>, step2Label, setStep2Label)                       \
    F(Ref<UILabel>, step3Label, setStep3Label)                       \
    F(Ref<Q7ImageView>, tutorialImageView, setTutorialImageView)     \
    F(Ref<UIButton>, repairButtonView, setRepairButtonView)          \
    F(Ref<CellBase>, upgradeCell, setUpgradeCell)                    \
    F(bool, shouldShowIntroView, setShouldShowIntroView)             \
    F(String, closePageName, setClosePageName)

class MiniTutorialDialogViewBase : public XibDialogView {
    DECLARE_MODEL(MiniTutorialDialogViewBase, XibDialogView, MINI_TUTORIAL_DIALOG_FIELDS)
public:
    MiniTutorialDialogViewBase() = default;
    // Nil when the tutorial can't be set up.
    MiniTutorialDialogViewBase* initWithDictionary(const Ref<Dictionary>& tutorial);
    MiniTutorialDialogViewBase* initWithCell(const Ref<CellBase>& cell);

    // The call made when the last page is confirmed; set by the opening code only.
    void setConfirmation(const Ref<Object>& target, const String& action, const Value& object);
    bool setupTutorial(const Dictionary* tutorial);
    void advanceMiniTutorial();
    void repairButtonPressed(Object* sender);
    virtual bool handleDismissedAction();
    void setTextLocationsAndColors(const Dictionary* page);
    // Label name to label, only for the labels present.
    Ref<Dictionary> getLabelDictionary() const;
    // The labels in step order.
    virtual std::vector<UILabel*> getLabelArray() const;
    // The cell the dialog was made for, on the current board.
    Ref<CellBase> cell() const;

    int32_t pageCount() const;
    int32_t currentTutorialImageIndex() const { return currentTutorialImageIndex_; }

protected:
    virtual std::vector<const char*> labelNames() const { return {"step1Label", "step2Label", "step3Label"}; }

private:
    Ref<Array> tutorialImages_;
    Ref<Array> tutorialInfo_;
    int32_t currentTutorialImageIndex_ = 0;
    Ref<Object> target_;
    String action_;
    Value object_;
    Vertex point_{};
    int32_t itemId_ = 0;
};

// The service the game registers as "MiniTutorialProtocol". Its dialogs come from the two
// factory operations, which make none here.
class MiniTutorialManagerBase : public Object {
    DECLARE_CLASS(MiniTutorialManagerBase, Object)
public:
    MiniTutorialManagerBase() = default;
    void showMiniTutorialWithDictionary(const Ref<Dictionary>& tutorial, bool shouldShowIntro = false);
    void showMiniTutorialForCell(const Ref<CellBase>& cell, bool shouldShowIntro = false);
    void showMiniTutorialForItem(const ItemBase& item, const String& key, const String& closePageName = String(),
                                 const Ref<Object>& target = {}, const String& action = String(), const Value& object = Value(),
                                 bool shouldShowIntro = false);
    // Shows the cell item's "firstTapTutorial" while the cell's flag is set, then clears
    // the flag here and on the server unless dontHide.
    void showMiniTutorialForCellFirstTap(const Ref<CellBase>& cell, const String& closePageName = String(),
                                         const Ref<Object>& target = {}, const String& action = String(),
                                         const Value& object = Value(), bool dontHide = false);

    virtual Ref<MiniTutorialDialogViewBase> getMiniTutorialDialog(const Ref<Dictionary>& tutorial) { return {}; }
    virtual Ref<MiniTutorialDialogViewBase> getMiniTutorialDialogForCell(const Ref<CellBase>& cell) { return {}; }

    // The message form of the first tap, for callers that hold the service by name.
    void firstTap(const Ref<CellBase>& cell) { showMiniTutorialForCellFirstTap(cell); }
};
