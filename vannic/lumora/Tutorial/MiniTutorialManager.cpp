#include "vannic/lumora/Tutorial/MiniTutorialManager.h"

#include <mutex>

#include "vannic/framework/Shell/CallCenter.h"

namespace {
Value sharedMiniTutorials() { return Value(&MiniTutorialManager::instance()); }
}  // namespace

DEFINE_CLASS(MiniTutorialDialogView)
DEFINE_CLASS(BattleMiniTutorialDialogView)
BEGIN_METHODS(MiniTutorialManager)
CLASS_METHOD("instance", &sharedMiniTutorials)
END_METHODS

bool MiniTutorialDialogView::handleDismissedAction() {
    performSelector(CallCenter::getInstanceOfViewController("MiningViewController").get(), "showIntroView");
    return true;
}

MiniTutorialManager& MiniTutorialManager::instance() {
    static MiniTutorialManager* shared = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        Ref<MiniTutorialManager> made = make<MiniTutorialManager>();
        made->retain();
        shared = made.get();
    });
    return *shared;
}

Ref<MiniTutorialDialogViewBase> MiniTutorialManager::getMiniTutorialDialog(const Ref<Dictionary>& tutorial) {
    Ref<MiniTutorialDialogView> dialog = make<MiniTutorialDialogView>();
    return Ref<MiniTutorialDialogViewBase>(dialog->initWithDictionary(tutorial));
}

Ref<MiniTutorialDialogViewBase> MiniTutorialManager::getMiniTutorialDialogForCell(const Ref<CellBase>& cell) {
    Ref<MiniTutorialDialogView> dialog = make<MiniTutorialDialogView>();
    return Ref<MiniTutorialDialogViewBase>(dialog->initWithCell(cell));
}
