// The game screen's word on notices: whether they may pop up now, and the dialog of a
// dynamic notice.

#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

#include <string_view>

#include "vannic/framework/Notices/DynamicDialogs.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {
// Pages over which notices never pop up, whatever page they ask for.
constexpr std::string_view kPagesWithoutNotices[] = {"CombatViewController", "MiningViewController", "MiningSetupViewController"};
}  // namespace

namespace {
std::string_view currentPageName() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    UIViewController* current = root ? root->currentViewController() : nullptr;
    return current ? std::string_view(current->className()) : std::string_view();
}

bool overPageWithoutNotices(std::string_view currentName) {
    for (std::string_view page : kPagesWithoutNotices)
        if (currentName == page) return true;
    return false;
}
}  // namespace

bool CreatureGameViewController::shouldShowQuestCompletionNotice(const Ref<Object>&) const {
    return !overPageWithoutNotices(currentPageName());
}

bool CreatureGameViewController::inModeThatSupportsNotices(const String& pageName) const {
    if (placeCitizenMode_ != 0) return false;
    const std::string_view currentName = currentPageName();
    if (overPageWithoutNotices(currentName)) return false;
    if (!pageName.isEmpty() && pageName.view() != currentName) return false;
    if (inMovingEditingMode()) return false;
    return !ViewUtilOverlays::processing();
}

Ref<Object> CreatureGameViewController::getDynamicDialogView(const Ref<Object>& notice) const {
    return DynamicDialogViewBase::dialogForNotice(cast<DisplayNotice>(notice));
}
