#include "vannic/framework/Tutorial/MiniTutorial.h"

#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(MiniTutorialDialogViewBase)
METHOD("repairButtonPressed:", &MiniTutorialDialogViewBase::repairButtonPressed)
END_METHODS
BEGIN_METHODS(MiniTutorialManagerBase)
METHOD("showMiniTutorialForCellFirstTap:", &MiniTutorialManagerBase::firstTap)
END_METHODS

// ---------------------------------------------------------------- dialog

MiniTutorialDialogViewBase* MiniTutorialDialogViewBase::initWithDictionary(const Ref<Dictionary>& tutorial) {
    init();
    return setupTutorial(tutorial.get()) ? this : nullptr;
}

MiniTutorialDialogViewBase* MiniTutorialDialogViewBase::initWithCell(const Ref<CellBase>& cell) {
    init();
    if (!cell) return nullptr;
    point_ = cell->point();
    itemId_ = cell->itemId();
    Ref<ItemBase> item = cell->item();
    return item && setupTutorial(item->info().get()) ? this : nullptr;
}

void MiniTutorialDialogViewBase::setConfirmation(const Ref<Object>& target, const String& action, const Value& object) {
    target_ = target;
    action_ = action;
    object_ = object;
}

bool MiniTutorialDialogViewBase::setupTutorial(const Dictionary* tutorial) {
    const Ref<Array> pictures = tutorial ? tutorial->arrayForKey("tutorial") : Ref<Array>();
    const Ref<Array> pages = tutorial ? tutorial->arrayForKey("tutorialInfo") : Ref<Array>();
    if (!pictures || !pages) return false;
    // A page needs both its picture and a description; the longer list's rest is dropped.
    tutorialImages_ = Array::mutableArray();
    tutorialInfo_ = Array::mutableArray();
    const size_t count = std::min(pictures->count(), pages->count());
    for (size_t i = 0; i < count; ++i) {
        if (!pages->objectAtIndex(i).as<Dictionary>()) continue;
        tutorialImages_->addObject(pictures->objectAtIndex(i));
        tutorialInfo_->addObject(pages->objectAtIndex(i));
    }
    if (tutorialInfo_->isEmpty()) return false;
    currentTutorialImageIndex_ = 0;
    advanceMiniTutorial();
    return true;
}

int32_t MiniTutorialDialogViewBase::pageCount() const { return tutorialImages_ ? static_cast<int32_t>(tutorialImages_->count()) : 0; }

void MiniTutorialDialogViewBase::advanceMiniTutorial() {
    const int32_t i = currentTutorialImageIndex_;
    if (i >= pageCount()) return;
    const Ref<Dictionary> page = tutorialInfo_->objectAtIndex(i).as<Dictionary>();
    if (q7HeaderLabel()) q7HeaderLabel()->setText(page->stringForKey("tutorialTitle"));
    const Ref<Array> steps = page->arrayForKey("tutorialSteps");
    const size_t stepCount = steps ? steps->count() : 0;
    size_t k = 0;
    for (UILabel* label : getLabelArray()) {
        if (k < stepCount) {
            label->setHidden(false);
            label->setText(steps->objectAtIndex(k).string());
        } else {
            label->setHidden(true);
        }
        ++k;
    }
    if (tutorialImageView_) tutorialImageView_->setImageUrl(ImageUtil::buttonImageUrlWithFileName(tutorialImages_->objectAtIndex(i).string()));
    setTextLocationsAndColors(page.get());
    currentTutorialImageIndex_ = i + 1;
    if (!repairButtonView_) return;
    String title;
    if (currentTutorialImageIndex_ < pageCount()) {
        title = StringFormats::localizedString("S_MINITUTORIAL_NEXT");
        repairButtonView_->setTag(0);
    } else {
        Ref<ItemBase> upgradable = upgradeCell_ ? upgradeCell_->item() : Ref<ItemBase>();
        title = StringFormats::localizedString(upgradable && upgradable->isUpgradable() ? "S_MINITUTORIAL_REPAIR" : "S_MINITUTORIAL_CONFIRM");
        repairButtonView_->setTag(1);
    }
    const String custom = page->stringForKey("tutorialButtonTitle");
    repairButtonView_->setTitle(custom.isEmpty() ? title : custom, UIControl::StateNormal);
}

void MiniTutorialDialogViewBase::repairButtonPressed(Object*) {
    if (!repairButtonView_ || repairButtonView_->tag() == 0) {
        advanceMiniTutorial();
        return;
    }
    handleDismissedAction();
    dismissed(nullptr);
}

bool MiniTutorialDialogViewBase::handleDismissedAction() {
    if (!closePageName_.isEmpty()) {
        performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:", {Value(closePageName_)});
        return true;
    }
    if (target_ && !action_.isEmpty()) {
        performSelector(target_.get(), action_, {object_});
        return true;
    }
    return false;
}

void MiniTutorialDialogViewBase::setTextLocationsAndColors(const Dictionary* page) {
    if (!page) return;
    const Ref<Dictionary> labels = getLabelDictionary();
    for (const Dictionary::Entry& entry : *page) {
        const Ref<Dictionary> settings = entry.value.as<Dictionary>();
        UIView* label = labels->objectForKey(entry.key).ptr<UIView>();
        if (label && settings) ViewUtil::setupView(label, settings.get());
    }
}

Ref<Dictionary> MiniTutorialDialogViewBase::getLabelDictionary() const {
    Ref<Dictionary> labels = Dictionary::mutableDictionary();
    for (const char* name : labelNames()) {
        Value label = valueForKey(*this, name);
        if (label.object()) labels->setObject(label, Value(String(name)));
    }
    return labels;
}

std::vector<UILabel*> MiniTutorialDialogViewBase::getLabelArray() const {
    std::vector<UILabel*> labels;
    for (const char* name : labelNames())
        if (UILabel* label = valueForKey(*this, name).ptr<UILabel>()) labels.push_back(label);
    return labels;
}

Ref<CellBase> MiniTutorialDialogViewBase::cell() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->exactCellAtPoint(point_, itemId_) : Ref<CellBase>();
}

// ---------------------------------------------------------------- service

namespace {
void present(const Ref<MiniTutorialDialogViewBase>& dialog, bool shouldShowIntro) {
    if (!dialog) return;
    dialog->setShouldShowIntroView(shouldShowIntro);
    ViewUtilOverlays::showOverlay(dialog.get());
}
}  // namespace

void MiniTutorialManagerBase::showMiniTutorialWithDictionary(const Ref<Dictionary>& tutorial, bool shouldShowIntro) {
    present(getMiniTutorialDialog(tutorial), shouldShowIntro);
}

void MiniTutorialManagerBase::showMiniTutorialForCell(const Ref<CellBase>& cell, bool shouldShowIntro) {
    present(getMiniTutorialDialogForCell(cell), shouldShowIntro);
}

void MiniTutorialManagerBase::showMiniTutorialForItem(const ItemBase& item, const String& key, const String& closePageName,
                                                      const Ref<Object>& target, const String& action, const Value& object,
                                                      bool shouldShowIntro) {
    const Ref<Dictionary> info = item.info();
    Ref<Dictionary> entry = info ? info->dictionaryForKey(key) : Ref<Dictionary>();
    if (!entry) return;
    if (entry->objectForKey("tutorialItemId").isNilOrNull() == false) {
        // The other item's first-tap tutorial; its id in the entry, else at the top level.
        bool found = false;
        int64_t otherId = entry->integerForKey("tutorialItemId", &found);
        if (!found) otherId = info->integerForKey("tutorialItemId");
        Ref<ItemBase> other = ItemBase::loadById(otherId);
        entry = other && other->info() ? other->info()->dictionaryForKey("firstTapTutorial") : Ref<Dictionary>();
        if (!entry) return;
    }
    if (entry->objectForKey("tutorialInfo").isNilOrNull()) return;
    Ref<MiniTutorialDialogViewBase> dialog = getMiniTutorialDialog(entry);
    if (!dialog) return;
    dialog->setClosePageName(closePageName);
    dialog->setConfirmation(target, action, object);
    present(dialog, shouldShowIntro);
}

void MiniTutorialManagerBase::showMiniTutorialForCellFirstTap(const Ref<CellBase>& cell, const String& closePageName,
                                                              const Ref<Object>& target, const String& action,
                                                              const Value& object, bool dontHide) {
    if (!cell || !cell->showMiniTutorial()) return;
    if (Ref<ItemBase> item = cell->item())
        showMiniTutorialForItem(*item, "firstTapTutorial", closePageName, target, action, object, false);
    if (dontHide) return;
    cell->setShowMiniTutorial(false);
    Ref<SetCustomCellIntPropertyChangeEvent> event = make<SetCustomCellIntPropertyChangeEvent>();
    event->x = cell->x();
    event->z = cell->z();
    event->itemId = cell->itemId();
    event->propertyName = "showMiniTutorial";
    event->propertyValue = 0;
    GameContextBase::instance().addChangeEvent(*event);
}
