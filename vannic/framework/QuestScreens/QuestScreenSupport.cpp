#include "vannic/framework/QuestScreens/QuestScreenSupport.h"

#include <cmath>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

namespace quest_screens {

namespace {
// Whole units, rounded up in single precision as the countdown always showed them.
int roundedUp(int32_t seconds, float unit) { return static_cast<int>(std::ceil(static_cast<float>(seconds) / unit)); }

bool askQuest(const QuestBase& quest, const char* selector) {
    return performSelector(const_cast<QuestBase*>(&quest), selector).boolValue();
}
}  // namespace

CountdownText countdownText(int32_t t) {
    if (t < 60) return {format("%d", t), localized(t == 1 ? "S_BASE_SEC" : "S_BASE_SECS")};
    if (t < 3600) return {format("%d", roundedUp(t, 60)), localized("S_BASE_MINS")};
    if (t < 86400) return {format("%d", roundedUp(t, 3600)), localized("S_BASE_HOURS")};
    return {format("%d", roundedUp(t, 86400)), localized("S_BASE_DAYS")};
}

int32_t timeLeft(const QuestBase& quest) {
    const int64_t now = GameContextBase::instance().now();
    if (quest.expirationTime() != 0) return static_cast<int32_t>(quest.expirationTime() - now);
    if (quest.timeLimit() == 0) return 0;
    const int64_t start = QuestManagerBase::instance().startTimeForQuest(quest);
    if (start < 1) return 0;
    return static_cast<int32_t>(start + quest.timeLimit() - now);
}

int32_t avatarPosition(const String& icon) {
    constexpr size_t kPrefix = 9;  // "[avatar]:"
    const std::string_view text = icon.view();
    if (text.size() <= kPrefix) return 0;
    return String(text.substr(kPrefix)).intValue();
}

String rewardImageUrl(const String& name) {
    if (name.hasPrefix("thumb")) return ImageUtil::itemThumbnailImageUrlWithFileName(name);
    return ImageUtil::questThumbnailImageUrlWithFileName(name);
}

String iconUrl(const String& icon) {
    if (icon.hasPrefix("[avatar]")) {
        Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
        const String image = ImageUtil::avatarThumbnailGuideImageWithAvatar(player ? player->avatar() : String(), avatarPosition(icon));
        return ImageUtil::characterImageUrlWithFileName(image);
    }
    return rewardImageUrl(icon);
}

bool isFeatured(const QuestBase& quest) { return askQuest(quest, "isFeatured"); }
bool isRecurring(const QuestBase& quest) { return askQuest(quest, "isRecurring"); }
bool isDetailsHidden(const QuestBase& quest) { return askQuest(quest, "isDetailsHidden"); }

bool isIntegerThenTextFormat(const String& text) {
    std::string kinds;
    const std::string_view f = text.view();
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') continue;
        if (++i >= f.size()) return false;
        if (f[i] == '%') continue;
        while (i < f.size() && (f[i] == '-' || f[i] == '+' || f[i] == ' ' || f[i] == '0' || f[i] == '#')) ++i;
        while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i;
        while (i < f.size() && (f[i] == 'l' || f[i] == 'h' || f[i] == 'q')) ++i;
        if (i >= f.size()) return false;
        const char c = f[i];
        if (c == 'd' || c == 'i') kinds += 'n';
        else if (c == '@') kinds += 't';
        else return false;
    }
    return kinds == "nt";
}

String localized(const char* key) { return StringFormats::localizedString(key); }
String amount(int64_t value) { return StringFormats::stringWithAmount(value); }
String boardPrefixed(const char* name) { return DialogServices::instance().stringWithBoardPrefix(name); }
int32_t currentBoardVersion() { return DialogServices::instance().boardVersion(); }

Ref<Object> screenNamed(const char* name) { return CallCenter::getInstanceOfViewController(name); }

void jumpToPage(const char* page, int animation) {
    performSelector(screenNamed("MasterViewController").get(), "jumpToPageNamed:withAnimation:", {Value(String(page)), Value(animation)});
}

void playRootTapSound() { performSelector(screenNamed("MasterViewController").get(), "playTapSound"); }

void setVisible(UIView* view, bool visible) {
    if (view) view->setHidden(!visible);
}

void setText(UILabel* label, const String& text) {
    if (label) label->setText(text);
}

void fillContainer(UIView* container, UIView* content) {
    if (!container) return;
    const std::vector<Ref<UIView>> old = container->subviews();
    for (const Ref<UIView>& view : old) view->removeFromSuperview();
    if (!content) return;
    content->setFrame({{0, 0}, container->bounds().size});
    container->addSubview(content);
}

void blink(UIView* view) {
    if (!view) return;
    Ref<CABasicAnimation> fade = CABasicAnimation::animationWithKeyPath("opacity");
    fade->setFromValue(Value(1.0));
    fade->setToValue(Value(0.0));
    fade->setDuration(1.0);
    fade->setRepeatCount(1);
    fade->setTimingFunction(CAMediaTimingFunction::functionWithName("easeIn"));
    view->layer()->addAnimation(fade.get(), "animateOpacity");
}

}  // namespace quest_screens
