// The quest view at the screen's edge: the quest manager button, up to four external quest
// buttons with their arrows, and what the quest manager's notifications do to them.

#include <algorithm>
#include <charconv>
#include <string_view>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/ui/UIImage.h"
#include "base/PAL/NotificationCenterPal.h"
#include "base/PAL/StringFormats.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/QuestScreens/QuestDialogs.h"
#include "vannic/framework/QuestScreens/QuestMenu.h"
#include "vannic/framework/QuestScreens/QuestPart.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/ButtonHolder.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

namespace {
constexpr std::string_view kAvatarIcon = "[avatar]";
constexpr size_t kAvatarPrefixLength = 9;  // "[avatar]:"
constexpr size_t kExternalQuestButtons = 4;

bool startsWith(const String& text, std::string_view prefix) { return text.view().substr(0, prefix.size()) == prefix; }

// The whole number at the start of the text; 0 for none or one too large.
int32_t leadingNumber(std::string_view text) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end != text.data() ? number : 0;
}

// The quests of a set, told apart by their class chain instead of a dynamic_cast, which took
// most of a refresh over a few hundred quests; the class found last is not walked again.
class QuestMembers {
public:
    QuestBase* operator()(const Value& member) {
        Object* object = member.object();
        if (!object) return nullptr;
        const ClassInfo& kind = object->classInfo();
        if (&kind != lastQuestClass_) {
            if (!kind.isSubclassOf(QuestBase::staticClassInfo())) return nullptr;
            lastQuestClass_ = &kind;
        }
        return static_cast<QuestBase*>(object);
    }

private:
    const ClassInfo* lastQuestClass_ = nullptr;
};

void hide(UIView* view) {
    if (view) view->setHidden(true);
}
}  // namespace

std::vector<Ref<UIButton>> GameViewControllerBase::questExternalButtons() const {
    return {questExternal1Button_, questExternal2Button_, questExternal3Button_, questExternal4Button_};
}

std::vector<Ref<UIImageView>> GameViewControllerBase::questExternalArrows() const {
    return {questExternal1ArrowImageView_, questExternal2ArrowImageView_, questExternal3ArrowImageView_, questExternal4ArrowImageView_};
}

void GameViewControllerBase::showQuestView(bool show) {
    forceQuestViewHidden_ = !show;
    if (!questView_) return;
    if (!show) questView_->setHidden(true);
    else if (questView_->isHidden()) refreshQuestButtons();
}

void GameViewControllerBase::refreshQuestButtons() {
    if (!questView_) return;
    const Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (!tutorial->questButtonAllowed() || forceQuestViewHidden_) {
        questView_->setHidden(true);
        return;
    }
    // Each quest's order read once: the set holds the quests for the whole refresh, and the
    // sort then compares plain numbers.
    std::vector<std::pair<QuestBase::ExternalOrder, QuestBase*>> external;
    if (tutorial->isUserInTutorial()) {
        questView_->setHidden(false);
    } else {
        bool anyShown = false;
        const Ref<Array> hiddenIds = QuestBase::hiddenQuestIds();
        const Ref<Set>& current = QuestManagerBase::instance().currentQuests();
        QuestMembers questOf;
        if (current) {
            external.reserve(current->count());
            for (const Set::Entry& member : *current) {
                QuestBase* quest = questOf(member.key);
                if (!quest) continue;
                const QuestBase::ExternalOrder order = quest->externalOrder();
                const bool onButton = order.externalPriority != -1 && !quest->isExpired();
                if (!onButton && (anyShown || !QuestMenuViewController::isShownQuest(*quest))) continue;
                if (hiddenIds && quest->isHiddenAmong(hiddenIds.get())) continue;
                if (onButton) external.emplace_back(order, quest);
                if (!anyShown && QuestMenuViewController::isShownQuest(*quest)) anyShown = true;
            }
        }
        const bool hidden = hideQuestInCurrentMode() || !anyShown;
        questView_->setHidden(hidden);
        if (hidden) return;
    }
    // Only the first few fill buttons. Quests are equal by id, so no two orders tie.
    const size_t shown = std::min(external.size(), kExternalQuestButtons);
    std::partial_sort(external.begin(), external.begin() + static_cast<std::ptrdiff_t>(shown), external.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    // Held from here on: a button's refresh may change the current quests.
    Ref<QuestBase> onButtons[kExternalQuestButtons];
    for (size_t i = 0; i < shown; ++i) onButtons[i] = Ref<QuestBase>(external[i].second);
    UIButton* const buttons[kExternalQuestButtons] = {questExternal1Button_.get(), questExternal2Button_.get(), questExternal3Button_.get(),
                                                      questExternal4Button_.get()};
    // Sent to the most derived screen class, so a game may restyle its buttons.
    const ClassInfo& screenClass = classInfo();
    for (size_t i = 0; i < kExternalQuestButtons; ++i)
        if (buttons[i]) screenClass.invokeClassMethod("refreshQuestButton:withQuest:", {Value(buttons[i]), Value(onButtons[i])});
}

String GameViewControllerBase::questIconImageUrl(const String& icon) {
    if (startsWith(icon, "thumb")) return ImageUtil::itemThumbnailImageUrlWithFileName(icon);
    if (startsWith(icon, kAvatarIcon)) {
        // "[avatar]" alone names position 0.
        const std::string_view rest = icon.view().size() > kAvatarPrefixLength ? icon.view().substr(kAvatarPrefixLength) : std::string_view();
        const Ref<UserInfoBase> user = GameContextBase::instance().userInfo();
        const String image = ImageUtil::avatarPopUpGuideImageWithAvatar(user ? user->avatar() : String(), leadingNumber(rest));
        return ImageUtil::characterImageUrlWithFileName(image);
    }
    return ImageUtil::questThumbnailImageUrlWithFileName(icon);
}

void GameViewControllerBase::refreshQuestButton(UIButton* button, const Ref<QuestBase>& quest) {
    if (!button) return;
    if (!quest) {
        button->setHidden(true);
        button->setTag(0);
        return;
    }
    button->setHidden(false);
    button->setTag(quest->questId());
    auto* urlButton = dynamic_cast<Q7Button*>(button);
    if (!urlButton) return;
    // The icon the button already asked for is not looked up on the device again.
    const String url = questIconImageUrl(quest->icon());
    if (urlButton->backgroundHolderForState(UIControl::StateNormal)->fullURL() != url)
        urlButton->setBackgroundImageUrl(url, UIControl::StateNormal);
}

void GameViewControllerBase::questManagerButtonTapped(Object*) {
    hide(tutorialQuestArrow_.get());
    hide(questManagerArrowImageView_.get());
    hide(questManagerArrowContainer_.get());
    TutorialHelper::service()->questManagerOpened();
    GameControllerServices::instance().jumpToPageNamed("QuestMenuViewController", 1, false);
}

void GameViewControllerBase::externalQuestButtonTapped(Object* sender) {
    auto* button = dynamic_cast<UIButton*>(sender);
    const Ref<QuestBase> quest = button ? QuestBase::loadById(button->tag()) : Ref<QuestBase>();
    if (!quest) return;
    const std::vector<Ref<UIButton>> buttons = questExternalButtons();
    const std::vector<Ref<UIImageView>> arrows = questExternalArrows();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].get() == button) hideQuestArrow(arrows[i].get());
    const Ref<Array>& illustrations = quest->illustrationViews();
    if (quest->isNew() && illustrations && illustrations->count() > 0) {
        performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "tryToShowQuestIllustrationDialogViewWithQuest:",
                        {Value(quest)});
    } else if (quest->isNew() && quest->introView()) {
        if (Ref<QuestAlertDialogView> alert = QuestAlertDialogView::viewWithQuest(quest)) alert->display();
    } else {
        Ref<QuestPartViewController> part = cast<QuestPartViewController>(CallCenter::getInstanceOfViewController("QuestPartViewController"));
        if (!part) return;
        part->setQuest(quest);
        GameControllerServices::instance().jumpToPageNamed("QuestPartViewController", 1, false);
    }
}

// ---------------------------------------------------------------- arrows

void GameViewControllerBase::animateQuestArrow(UIView* view, int32_t count) {
    if (view) TutorialHelper::service()->flashArrow(Ref<Object>(view), static_cast<float>(count), true);
}

void GameViewControllerBase::hideQuestArrow(UIView* view) { hide(view); }

void GameViewControllerBase::showNewQuestArrow(UIView* arrow, UIView* container, UILabel* label) {
    if (!container) container = arrow;
    if (!container) return;
    RunLoop::main().cancelPerforms(container);
    if (auto* image = dynamic_cast<UIImageView*>(arrow)) image->setImage(UIImage::nonCachedImageNamed("new_quest_arrow.png"));
    if (label) label->setText(StringFormats::localizedString("S_GAME_VIEW_CONTROLLER_NEW_QUEST"));
    if (arrow) arrow->setHidden(false);
    container->setHidden(false);
    if (GameControllerBase::instance().checkFeature("questArrowDismiss")) {
        animateQuestArrow(container, 20);
        RunLoop::main().perform(container, [container] { container->setHidden(true); }, 28);
    } else {
        animateQuestArrow(container, 100);
    }
}

void GameViewControllerBase::showProgressQuestArrow(UIView* arrow, UIView* container, UILabel* label) {
    if (!container) container = arrow;
    // An arrow already showing is left alone.
    if (!container || !container->isHidden()) return;
    RunLoop::main().cancelPerforms(container);
    if (auto* image = dynamic_cast<UIImageView*>(arrow)) image->setImage(UIImage::nonCachedImageNamed("progress_quest_arrow.png"));
    if (label) label->setText(StringFormats::localizedString("S_GAME_VIEW_CONTROLLER_PROGRESS_QUEST"));
    if (arrow) arrow->setHidden(false);
    container->setHidden(false);
    animateQuestArrow(container, 10);
    RunLoop::main().perform(container, [container] { container->setHidden(true); }, 7);
}

// ---------------------------------------------------------------- notifications

void GameViewControllerBase::scheduleQuestIllustrationDialogViewWithQuest(const Ref<QuestBase>& quest) {
    QuestIntroNotice::queueForQuest(quest);
}

void GameViewControllerBase::questManagerNotification(NotificationObject* note) {
    refreshQuestButtons();
    if (!note) return;
    const Notification& notification = note->notification();
    const String name = notification.name();
    const Array* records = notification.userInfo() ? notification.userInfo()->objectForKey(name).ptr<Array>() : nullptr;
    if (!records) return;
    const std::vector<Ref<UIButton>> buttons = questExternalButtons();
    const std::vector<Ref<UIImageView>> arrows = questExternalArrows();
    const auto arrowsOfQuest = [&](int32_t questId, auto&& each) {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] && buttons[i]->tag() == questId) each(arrows[i].get());
    };
    QuestManagerBase& manager = QuestManagerBase::instance();
    if (name == QuestManagerBase::keyForProgressedQuestTasks()) {
        bool managerArrow = false;
        for (const Value& element : *records) {
            const Ref<QuestTaskBase> task(element.ptr<QuestTaskBase>());
            const Ref<QuestBase> quest = task ? task->quest() : Ref<QuestBase>();
            if (!quest) continue;
            if (quest->isCustomType()) customQuestProgressUpdate(task);
            if (QuestMenuViewController::isShownQuest(*quest) && !manager.canCompleteQuest(*quest)) managerArrow = true;
            arrowsOfQuest(quest->questId(), [this](UIView* arrow) {
                hideQuestArrow(arrow);
                showProgressQuestArrow(arrow, arrow, nullptr);
            });
        }
        if (managerArrow)
            showProgressQuestArrow(questManagerArrowImageView_.get(), questManagerArrowContainer_.get(), questManagerArrowLabel_.get());
    } else if (name == QuestManagerBase::keyForUnstartedQuests()) {
        const auto* vannic = dynamic_cast<const VannicQuestManager*>(&manager);
        bool anyNew = false;
        for (const Value& element : *records) {
            const Ref<QuestBase> quest(element.ptr<QuestBase>());
            if (!quest || !QuestMenuViewController::isShownQuest(*quest)) continue;
            const Dictionary* intro = quest->introView().get();
            const bool mandatory = (intro && intro->boolForKey("mandatory")) || quest->hasMandatoryIllustrationView();
            if (mandatory && quest->isNew() && !quest->isHidden() &&
                !(quest->isExpired() && !(vannic && vannic->canBuyRewardsForExpiredQuest(*quest))))
                scheduleQuestIllustrationDialogViewWithQuest(quest);
            if (quest->isNew()) anyNew = true;
            arrowsOfQuest(quest->questId(), [this](UIView* arrow) { showNewQuestArrow(arrow, arrow, nullptr); });
        }
        if (anyNew) showNewQuestArrow(questManagerArrowImageView_.get(), questManagerArrowContainer_.get(), questManagerArrowLabel_.get());
    } else if (name == QuestManagerBase::keyForCompletedQuests()) {
        for (const Value& element : *records) {
            const Ref<QuestBase> quest(element.ptr<QuestBase>());
            if (!quest) continue;
            if (quest->isCustomType()) customQuestCompleteUpdate(quest);
            if (!quest->rewardAction().isEmpty()) DialogManagerBase::instance().handleAction(quest->rewardAction());
            if (QuestMenuViewController::isShownQuest(*quest)) QuestCompletionNotice::queueForQuest(quest);
        }
    } else if (name == QuestManagerBase::keyForStartedQuests()) {
        for (const Value& element : *records) {
            const Ref<QuestBase> quest(element.ptr<QuestBase>());
            if (quest && quest->isCustomType()) customQuestStartedUpdate(quest);
        }
    }
}
