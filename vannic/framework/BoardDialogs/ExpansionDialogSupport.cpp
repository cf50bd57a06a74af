#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/BoardDialogs/ExpansionRewardDialogView.h"
#include "vannic/framework/BoardDialogs/FertilizeBlockExpansionDialogView.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

namespace ExpansionDialogs {

namespace {
int32_t intMember(const Dictionary& price, const char* key) {
    const Value value = price.objectForKey(Value(key));
    return value.isNumber() || value.isString() ? value.intValue() : 0;
}
}  // namespace

Ref<Expansion> expansionWithId(int64_t expansionId) {
    auto expansions = board_detail::context().expansions();
    return expansions ? expansions->objectForKey(Value(board_detail::decimalKey(expansionId))).as<Expansion>() : Ref<Expansion>();
}

Price priceFromDictionary(const Dictionary* price) {
    if (!price) return {};
    return {intMember(*price, "numPermits"), intMember(*price, "favorCost"), intMember(*price, "cost"),
            intMember(*price, "groupSize"), intMember(*price, "maturity")};
}

Price priceOf(int64_t expansionId) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? priceFromDictionary(board->addBlockExpansionCost(expansionId).get()) : Price{};
}

UserInfoBase* player() { return board_detail::player(); }

int32_t playerGroupSize() {
    const UserInfoBase* user = player();
    return user ? user->groupSize() : 0;
}

int64_t permitsHeld(int32_t itemId) { return itemId == 0 ? 0 : BoardManagerBase::instance().numberOfItemsInStorage(itemId); }

bool hasGroupMembers() {
    auto members = board_detail::context().groupMembers();
    return members && members->count() > 0;
}

String neighborsNeededText(int64_t missing) {
    const String word = localized(missing == 1 ? "S_NEIGHBOR" : "S_NEIGHBORS").lowercaseString();
    return format(localized("S_BASE_OBJECTS_NEEDED").c_str(), missing, word);
}

void dressDialog(XibDialogView& dialog, const Array* seasonalOverlays) {
    if (dialog.dynamicBgImageView()) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        const String name = board ? board->stringWithBoardPrefix("dialog_backgr_small.png") : String("dialog_backgr_small.png");
        dialog.dynamicBgImageView()->setImage(DialogSupport::resourceImage(name));
    }
    if (!seasonalOverlays) return;
    Ref<BoardBase> board = BoardBase::currentBoard();
    const bool show = board && board->boardVersion() == 1;
    for (size_t i = 0; i < seasonalOverlays->count(); ++i)
        if (Ref<UIView> view = seasonalOverlays->objectAtIndex(i).as<UIView>()) view->setHidden(!show);
}

bool showTutorialArrowIfInTutorial(Object* arrow) {
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    const bool inTutorial = tutorial->isUserInTutorial();
    if (auto* view = dynamic_cast<UIView*>(arrow)) {
        view->setHidden(!inTutorial);
        if (inTutorial) tutorial->flashArrow(Ref<Object>(arrow), 11);
    }
    return inTutorial;
}

bool inSelectExpansionMode() { return GameScreenServices::instance().mode() == 24; }

void exitSelectExpansionMode() { sendToGameScreen("exitSelectExpansionMode"); }

void openPartRequestPage(int32_t itemId) {
    Ref<Object> request = CallCenter::getInstanceOfViewController("PartRequestViewController");
    performSelector(request.get(), "setUpWithItemId:onClosePageName:onCloseAnimation:disableBackButton:",
                    {Value(itemId), Value("GameViewController"), Value(4), Value(true)});
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value("PartRequestViewController"), Value(3)});
}

void openInviteFriends() {
    Ref<Dictionary> arguments = Dictionary::mutableDictionary();
    arguments->setObject(Value(1u), Value("socialManagerJumpToSocialVCAnimationArg"));
    arguments->setObject(Value("inviteFriend"), Value("socialManagerJumpToSocialVCSectionArg"));
    SocialServices::instance().jumpToSocialViewController(arguments);
}

void showFinishEarly(int64_t expansionId, bool forPendingExpansion) {
    Ref<FertilizeBlockExpansionDialogView> dialog = FertilizeBlockExpansionDialogView::viewWithId(expansionId, forPendingExpansion);
    if (!dialog->alreadyDismissed()) dialog->show();
}

void showWhatFollowsPurchase(int64_t expansionId, int32_t maturity) {
    Ref<Expansion> expansion = expansionWithId(expansionId);
    if (expansion && expansion->hasReward())
        ExpansionRewardDialogView::viewWithId(expansionId, maturity > 0)->show();
    else if (maturity > 0)
        showFinishEarly(expansionId, false);
}

// ---- ticker ----

void DialogTicker::start(XibDialogView& dialog, std::function<void(XibDialogView&)> tick) {
    if (timer_) return;
    WeakRef<XibDialogView> weak(&dialog);
    timer_ = RunLoop::main().scheduleTimer(1.0, 1.0, [weak, tick = std::move(tick)] {
        if (Ref<XibDialogView> alive = weak.lock()) tick(*alive);
    });
    // Any way off the screen ends the ticks; the registrations go with the ticker.
    auto end = [this](const Notification&) {
        if (timer_) timer_->invalidate();
        timer_ = nullptr;
    };
    NotificationCenter& centre = NotificationCenter::defaultCenter();
    dismissed_ = centre.observe(ViewUtilOverlays::kDismissedNotification, &dialog, end);
    removed_ = centre.observe(ViewUtilOverlays::kRemovedNotification, &dialog, end);
}

void DialogTicker::stop() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
    dismissed_.reset();
    removed_.reset();
}

}  // namespace ExpansionDialogs
