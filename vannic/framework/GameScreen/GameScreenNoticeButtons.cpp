// The notice button in the header, which stands for one optional notice and opens its dialog,
// the three active notice buttons with their countdowns, and the value-pack offer.

#include <string_view>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Notices/DynamicDialogs.h"
#include "vannic/framework/Notices/DynamicNotice.h"
#include "vannic/framework/QuestScreens/QuestDialogs.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "base/PAL/ConfigManager.h"

namespace {
constexpr std::string_view kGiftAction = "receiveGift:";
constexpr size_t kActiveNoticeSlots = 3;

void noticeSetHidden(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

// A dialog of a class that may come with a later part of the game, made by name.
Ref<XibDialogView> namedDialog(const char* className, const char* init, const Value& argument) {
    const ClassInfo* cls = ClassRegistry::classNamed(className);
    Ref<Object> made = cls ? cls->createInstance() : Ref<Object>();
    return made ? cast<XibDialogView>(Ref<Object>(performSelector(made.get(), init, {argument}).object())) : Ref<XibDialogView>();
}

String orEmpty(const String& text) { return text.isEmpty() ? String("") : text; }
}  // namespace

void GameViewControllerBase::updateNoticeButton() {
    noticeSetHidden(noticeButton_.get(), true);
    noticeSetHidden(myGiftsView_.get(), true);
    noticeSetHidden(promotionNewsIconView_.get(), true);
    if (noticeButtonStaysHidden()) return;
    if (promotionNewsIconView_) {
        promotionNewsIconView_->refresh();
        // A ready advertisement takes the notice button's place.
        if (promotionNewsIconView_->isShown()) {
            promotionNewsIconView_->setHidden(false);
            return;
        }
    }
    chooseOptionalNotice(true);
}

bool GameViewControllerBase::noticeButtonStaysHidden() {
    if (displayState_ != 0) return true;
    // Asked before the tutorial, which takes look-ups, as nothing waits most of the time.
    if (!promotionNewsIconView_) {
        const Ref<Array> notices = GameContextBase::instance().optionalNotices();
        if (!notices || notices->count() == 0) {
            currentOptionalNoticeIndex_ = -1;
            currentOptionalNotice_ = {};
            return true;
        }
    }
    return isUserInTutorial();
}

void GameViewControllerBase::chooseOptionalNotice(bool showButton) {
    currentOptionalNoticeIndex_ = -1;
    currentOptionalNotice_ = {};
    const Ref<Array> notices = GameContextBase::instance().optionalNotices();
    if (!notices) return;
    for (size_t i = 0; i < notices->count(); ++i) {
        const Ref<DisplayNotice> notice(notices->objectAtIndex(i).ptr<DisplayNotice>());
        if (!notice || !notice->readyToShow()) continue;
        // A gift notice stands behind the gifts view, which hides every later notice.
        if (notice->action().view().substr(0, kGiftAction.size()) == kGiftAction) {
            updateMyGiftsButton();
            if (myGiftsView_ && !myGiftsView_->isHidden()) return;
            continue;
        }
        currentOptionalNoticeIndex_ = static_cast<int32_t>(i);
        currentOptionalNotice_ = notice;
        if (!showButton || !noticeButton_) return;
        const String icon = notice->icon();
        noticeButton_->setBackgroundImageUrl(icon.isEmpty() ? String("notice_news_button.png") : icon, UIControl::StateNormal);
        noticeButton_->setHidden(false);
        return;
    }
}

void GameViewControllerBase::showNoticeDialog() {
    if (!hasLoaded() || currentOptionalNoticeIndex_ < 0) return;
    const Ref<Array> notices = GameContextBase::instance().optionalNotices();
    const size_t index = static_cast<size_t>(currentOptionalNoticeIndex_);
    // The list may have changed since the button was drawn: a stale index opens nothing.
    const Ref<DisplayNotice> notice =
        notices && index < notices->count() ? Ref<DisplayNotice>(notices->objectAtIndex(index).ptr<DisplayNotice>()) : Ref<DisplayNotice>();
    if (!notice || Ref<Object>(notice) != currentOptionalNotice_) {
        updateNoticeButton();
        return;
    }
    if (const auto* optional = dynamic_cast<const OptionalNotice*>(notice.get())) {
        Ref<Dictionary> fields = Dictionary::mutableDictionary();
        fields->setObject(Value(optional->headerText().isEmpty() ? StringFormats::localizedString("S_HEADER_SUCCESS") : optional->headerText()),
                          Value("title"));
        fields->setObject(Value(optional->headerImage().isEmpty() ? String("header_success.png") : optional->headerImage()), Value("headerImage"));
        fields->setObject(Value(orEmpty(optional->text())), Value("description"));
        fields->setObject(Value(orEmpty(optional->buttonImage())), Value("buttonImage"));
        fields->setObject(Value(orEmpty(optional->backgroundImage())), Value("backgroundImage"));
        fields->setObject(Value(orEmpty(optional->action())), Value("action"));
        fields->setObject(Value(orEmpty(optional->buttonText())), Value("buttonText"));
        if (Ref<MessageDialogView> message = MessageDialogView::viewWithDictionary(fields.get())) message->display();
    } else if (const NoticeDialogClass* kind = noticeDialogClass(*notice)) {
        if (Ref<XibDialogView> dialog = namedDialog(kind->dialog, kind->init, Value(notice))) dialog->display();
    } else if (const auto* intro = dynamic_cast<const QuestIntroNotice*>(notice.get())) {
        const Ref<QuestBase> quest = intro->quest();
        if (quest && quest->isNew()) {
            if (quest->hasMandatoryIllustrationView()) tryToShowQuestIllustrationDialogViewWithQuest(quest);
            else if (Ref<QuestAlertDialogView> alert = QuestAlertDialogView::viewWithQuest(quest)) alert->display();
        }
    } else if (const auto* completion = dynamic_cast<const QuestCompletionNotice*>(notice.get())) {
        if (Ref<XibDialogView> dialog = namedDialog("QuestCompleteDialogView", "initWithQuest:", Value(completion->quest())))
            dialog->display();
    }
    // The notice is used up whether or not a dialog could be made for it; the list may have
    // been changed by the dialog, so it is removed where it is now.
    const Ref<Array> after = GameContextBase::instance().optionalNotices();
    if (after) {
        if (index < after->count() && after->objectAtIndex(index).ptr<DisplayNotice>() == notice.get()) after->removeObjectAtIndex(index);
        else after->removeObject(Value(notice));
    }
    updateNoticeButton();
}

void GameViewControllerBase::updateActiveNoticeButtons() {
    // Every view is given its state for this refresh once, as a reset of all slots followed by
    // filling them would leave it: hiding a shown button and showing it again five times a
    // second would draw the window's views anew each time.
    ActiveNoticeItemView* const items[kActiveNoticeSlots] = {activeNoticeItemView0_.get(), activeNoticeItemView1_.get(),
                                                              activeNoticeItemView2_.get()};
    String titles[kActiveNoticeSlots] = {String(""), String(""), String("")};
    bool anyShown = false;
    size_t slot = 0;
    auto settle = [&](size_t at, bool hidden) {
        ActiveNoticeItemView* item = items[at];
        if (!item) return;
        item->setHidden(hidden);
        if (item->actionButton()) item->actionButton()->setTitle(titles[at], UIControl::StateNormal);
    };
    auto settleRest = [&] {
        for (size_t at = slot; at < kActiveNoticeSlots; ++at) settle(at, true);
        noticeSetHidden(activeNoticeView_.get(), !anyShown);
    };
    if (displayState_ != 0) return settleRest();
    GameContextBase& context = GameContextBase::instance();
    const Ref<Array> notices = context.activeNotices();
    // None waiting: nothing to show in the tutorial or out of it.
    if (!notices || notices->count() == 0 || isUserInTutorial()) return settleRest();
    const Ref<UserInfoBase> user = context.userInfo();
    const int64_t level = user ? user->level() : 0;
    for (size_t i = 0; i < notices->count() && slot < kActiveNoticeSlots; ++i) {
        const Ref<DisplayNotice> notice(notices->objectAtIndex(i).ptr<DisplayNotice>());
        if (!notice) continue;
        ActiveNoticeItemView* item = items[slot];
        Q7Button* button = item ? item->actionButton().get() : nullptr;
        if (notice->minLevel() != 0 && level < notice->minLevel()) continue;
        if (notice->endTime() > 0) {
            const int64_t remaining = static_cast<int64_t>(notice->endTime()) - context.now();
            if (remaining < 1) continue;
            titles[slot] = StringFormats::stringWithTimeFormat(remaining);
        }
        const auto* active = dynamic_cast<const ActiveNotice*>(notice.get());
        bool shown = false;
        if (active && !active->iconImage().isEmpty()) {
            if (active->conditions() && active->conditions()->count() > 0 && !checkActiveNoticeCondition(active->conditions())) continue;
            if (button) {
                button->setBackgroundImageUrl(ImageUtil::hudImageUrlWithFileName(active->iconImage()), UIControl::StateNormal);
                button->setTag(static_cast<long>(i));
            }
            if (item) {
                settle(slot, false);
                item->displayWithNotice(notice);
                if (item->actionButton()) item->actionButton()->setTag(static_cast<long>(i));
            }
            shown = anyShown = true;
        }
        if (item) {
            if (!shown) settle(slot, true);
            // The event services draw the buttons of their own notices.
            for (const char* service : {"WorldEventProtocol", "StageEventProtocol"})
                performSelector(ClassFactory::instance().objectWithName(service).get(), "handleNotice:forActiveNoticeItemView:",
                                {Value(notice), Value(Ref<Object>(item))});
            if (!item->isHidden()) anyShown = true;
        }
        ++slot;
    }
    settleRest();
}

Ref<Object> GameViewControllerBase::getActiveNoticeAtIndex(int64_t index) const {
    const Ref<Array> notices = GameContextBase::instance().activeNotices();
    if (!notices || index < 0 || static_cast<size_t>(index) >= notices->count()) return {};
    return notices->objectAtIndex(static_cast<size_t>(index)).object();
}

void GameViewControllerBase::showActiveNotice(Object* sender) {
    const auto* button = dynamic_cast<const UIView*>(sender);
    const Ref<Object> notice = button ? getActiveNoticeAtIndex(button->tag()) : Ref<Object>();
    if (Ref<DynamicNoticeBase> dynamic = cast<DynamicNoticeBase>(notice)) {
        if (Ref<XibDialogView> dialog = namedDialog("DynamicDialogView", "initWithNotice:", Value(dynamic))) dialog->display();
    } else if (Ref<DisplayNotice> display = cast<DisplayNotice>(notice); display && !display->action().isEmpty()) {
        DialogManagerBase::instance().handleAction(display->action());
    } else {
        noticeSetHidden(activeNoticeView_.get(), true);
    }
}

void GameViewControllerBase::showValuePackView(int32_t itemId) {
    if (ViewUtilOverlays::showingOverlay("ValuePackDialogView")) return;
    if (!StoreServices::instance().readyForTransaction() && !ConfigManager::instance().C_USE_QA_IAP()) return;
    const Ref<ItemBase> item = ItemBase::loadById(itemId);
    const ClassInfo* offer = ClassRegistry::classNamed("ValuePackDialogView");
    if (!item || !offer) return;
    Ref<UIView> view = cast<UIView>(Ref<Object>(offer->invokeClassMethod("viewWithItem:", {Value(item)}).object()));
    // A toolkit dialog shows itself, so that it is followed as every other dialog is.
    if (auto* dialog = dynamic_cast<XibDialogView*>(view.get())) dialog->display();
    else if (view) ViewUtilOverlays::showOverlay(view.get());
}
