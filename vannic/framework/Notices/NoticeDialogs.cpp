#include "vannic/framework/Notices/NoticeDialogs.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/StoreLinks.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Animation/Animator.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Notices/NoticeServices.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(MandatoryDialogView)
METHOD("initWithMandatoryNotice:", &MandatoryDialogView::initWithMandatoryNotice)
METHOD("buttonPressed:", &MandatoryDialogView::buttonPressed)
END_METHODS
BEGIN_METHODS(AnnouncementDialogView)
METHOD("initWithAnnouncementNotice:", &AnnouncementDialogView::initWithAnnouncementNotice)
METHOD("mainButtonClicked:", &AnnouncementDialogView::mainButtonClicked)
METHOD("closeButtonTapped:", &AnnouncementDialogView::closeButtonTapped)
METHOD("playTapSound:", &AnnouncementDialogView::playTapSound)
END_METHODS
BEGIN_METHODS(ActiveNoticeItemView)
METHOD("actionButtonHighlight:", &ActiveNoticeItemView::actionButtonHighlight)
METHOD("actionButtonUnhighlight:", &ActiveNoticeItemView::actionButtonUnhighlight)
METHOD("actionButtonTapped:", &ActiveNoticeItemView::actionButtonTapped)
END_METHODS
BEGIN_METHODS(DailyBonusView)
METHOD("initWithLoginInfo:", &DailyBonusView::initWithLoginInfo)
METHOD("closeButtonTapped:", &DailyBonusView::closeButtonTapped)
END_METHODS

namespace {

constexpr unsigned kNormalState = 0;

// The path and the query of an address; the query is nil without "?".
struct AddressParts {
    std::string_view path;
    std::string_view query;
    bool hasQuery = false;
};

AddressParts splitAddress(std::string_view url) {
    AddressParts parts;
    if (const size_t hash = url.find('#'); hash != std::string_view::npos) url = url.substr(0, hash);
    if (const size_t mark = url.find('?'); mark != std::string_view::npos) {
        parts.query = url.substr(mark + 1);
        parts.hasQuery = true;
        url = url.substr(0, mark);
    }
    if (const size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        url = url.substr(scheme + 3);
        const size_t slash = url.find('/');
        url = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
    }
    parts.path = url;
    return parts;
}

Rect frameOf(int32_t x, int32_t y, int32_t w, int32_t h) { return makeRect(x, y, w, h); }

}  // namespace

// ---- MandatoryDialogView ----

Ref<Object> MandatoryDialogView::initWithMandatoryNotice(const Ref<MandatoryNotice>& notice) {
    init();
    if (button_) button_->setHidden(!(notice && notice->hasButton()));
    if (webView_ && notice) {
        webView_->setDelegate(this);
        if (!notice->html().isEmpty()) webView_->loadHTMLString(notice->html(), notice->url());
        else webView_->loadRequest(notice->url());
    }
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
    return Ref<Object>(this);
}

void MandatoryDialogView::buttonPressed(Object* sender) { dismissed(sender); }

bool MandatoryDialogView::webViewShouldStartLoadWithRequest(UIWebView&, const String& url, long) {
    const AddressParts parts = splitAddress(url.view());
    if (parts.path != "/delegate") return true;
    Ref<Dictionary> query = parseQuery(String(parts.query));
    const String appId = query->objectForKey("goToAppId").string();
    if (appId.isEmpty()) return false;
    const String storeUrl = appStoreUrlForAppId(appId);
    if (storeUrl.isNil()) {
        LOG_DIAG("MandatoryDialogView: goToAppId \"%@\" is no app id; nothing opened", appId);
        return false;
    }
    Application::sharedApplication().openURL(storeUrl);
    return false;
}

Ref<Dictionary> MandatoryDialogView::parseQuery(const String& query) {
    Ref<Dictionary> result = Dictionary::mutableDictionary();
    std::string_view rest = query.view();
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view part = rest.substr(0, amp);
        const size_t eq = part.find('=');
        if (eq != std::string_view::npos) {
            const std::string_view value = part.substr(eq + 1, part.find('=', eq + 1) - eq - 1);
            const String raw{std::string(value)};
            const String decoded = StringUtilPal::urlDecode(raw);
            result->setObject(Value(decoded.isNil() ? raw : decoded), String(std::string(part.substr(0, eq))));
        }
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
    }
    return result;
}

String MandatoryDialogView::appStoreUrlForAppId(const String& appId) { return StoreLinks::productPageUrl(appId.view()); }

// ---- AnnouncementDialogView ----

Ref<Object> AnnouncementDialogView::initWithAnnouncementNotice(const Ref<AnnouncementNotice>& notice) {
    init();
    notice_ = notice;
    refresh();
    return Ref<Object>(this);
}

Ref<UIColor> AnnouncementDialogView::colorFromArray(const Value& components) {
    const Array* list = components.ptr<Array>();
    if (!list || list->count() != 4) return {};
    double c[4];
    for (size_t i = 0; i < 4; ++i) {
        const Value v = list->objectAtIndex(i);
        if (!v.isNumber()) return {};
        c[i] = v.doubleValue();
    }
    return UIColor::colorWithRed(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3]);
}

void AnnouncementDialogView::styleLabelFromInfo(const Dictionary& info) {
    GlazeLabel& label = *labelView_;
    if (const String fontName = info.objectForKey("textFontName").string(); !fontName.isEmpty()) {
        const double size = label.font() ? label.font()->pointSize() : 17;
        if (Ref<UIFont> font = UIFont::fontWithName(fontName, size)) label.setFont(font);
    }
    if (const Array* colours = info.objectForKey("textGradientColors").ptr<Array>()) {
        std::vector<Ref<UIColor>> gradient;
        for (const Value& entry : *colours)
            if (Ref<UIColor> colour = colorFromArray(entry)) gradient.push_back(colour);
        label.setGradientColors(gradient);
    }
    if (const Dictionary* stroke = info.objectForKey("textStroke").ptr<Dictionary>()) {
        label.setStrokeWidth(stroke->objectForKey("textStrokeWidth").doubleValue());
        if (Ref<UIColor> colour = colorFromArray(stroke->objectForKey("textStrokeColor"))) label.setStrokeColor(colour);
    }
    if (const Dictionary* shadow = info.objectForKey("textShadow").ptr<Dictionary>()) {
        label.setShadowBlur(shadow->objectForKey("textShadowBlur").doubleValue());
        label.setShadowOffset(Size{shadow->objectForKey("textShadowXOffset").doubleValue(),
                                   shadow->objectForKey("textShadowYOffset").doubleValue()});
        if (Ref<UIColor> colour = colorFromArray(shadow->objectForKey("textShadowColor"))) label.setShadowColor(colour);
    }
}

void AnnouncementDialogView::refresh() {
    if (!notice_) return;
    const AnnouncementNotice& n = *notice_;
    const Rect whole = frameOf(0, 0, n.width(), n.height());
    if (dynamicPositionView_) {
        dynamicPositionView_->setFrame(whole);
        ViewArrangement::centerInSuperview(*dynamicPositionView_);
    }
    if (n.backgroundImageUrl().isEmpty()) {
        // Nothing to show without the picture.
        dismissed(nullptr);
        return;
    }
    if (imageView_) {
        imageView_->setHidden(false);
        imageView_->setImageUrl(n.backgroundImageUrl());
        imageView_->setFrame(whole);
    }
    if (labelView_) {
        const String text = n.text();
        labelView_->setHidden(text.isEmpty());
        if (!text.isEmpty()) {
            labelView_->setText(text);
            labelView_->setFrame(frameOf(n.textX(), n.textY(), n.textW(), n.textH()));
            if (n.textFontSize() > 0 && labelView_->font()) labelView_->setFont(labelView_->font()->fontWithSize(n.textFontSize()));
            labelView_->setTextColor(
                UIColor::colorWithRed(n.textR() / 256.0f, n.textG() / 256.0f, n.textB() / 256.0f, n.textA() / 256.0f));
            if (n.info()) styleLabelFromInfo(*n.info());
        }
    }
    if (mainButton_) {
        mainButton_->setHidden(false);
        mainButton_->setFrame(frameOf(n.buttonX(), n.buttonY(), n.buttonW(), n.buttonH()));
    }
    if (closeButton_) {
        closeButton_->setHidden(!n.closeButtonVisible());
        if (n.closeButtonVisible()) {
            closeButton_->setFrame(frameOf(n.closeX(), n.closeY(), n.closeW(), n.closeH()));
            if (!n.closeButtonImageUrl().trim().isEmpty())
                closeButton_->setBackgroundImageUrl(n.closeButtonImageUrl(), kNormalState);
            if (n.closeDelay() > 0) {
                closeButton_->setAlpha(0);
                Animator::animator()->delay(n.closeDelay()).durate(0.5).fade(0, 1).animateOn(closeButton_.get());
            } else {
                closeButton_->setAlpha(1);
            }
        }
    }
    if (fullDialogButton_) {
        fullDialogButton_->setFrame(whole);
        fullDialogButton_->setHidden(!n.isScreenTappable());
    }
}

void AnnouncementDialogView::mainButtonClicked(Object* sender) {
    if (notice_) {
        notice_->wasAccepted();
        DialogSupport::handleAction(notice_->action());
    }
    dismissed(sender);
}

void AnnouncementDialogView::backPressed() {
    if (closeButton_ && !closeButton_->isHidden()) closeButtonTapped(nullptr);
}

void AnnouncementDialogView::dismissedWithInfo(const Value& info, Object* sender) {
    if (notice_) notice_->setShowingNotice(false);
    XibDialogView::dismissedWithInfo(info, sender);
}

void AnnouncementDialogView::viewDidAppear() {
    XibDialogView::viewDidAppear();
    if (notice_) notice_->wasViewed();
}

// ---- ActiveNoticeItemView ----

bool ActiveNoticeItemView::canDisplayWithNotice(const Ref<DisplayNotice>& notice) {
    if (!notice) return false;
    const GameContextBase& context = GameContextBase::instance();
    const UserInfoBase* player = context.userInfo().get();
    if (notice->minLevel() > 0 && (player ? player->level() : 0) < notice->minLevel()) return false;
    if (notice->endTime() > 0 && notice->endTime() < context.now()) return false;
    return notice->readyToShow();
}

bool ActiveNoticeItemView::displayWithNotice(const Ref<DisplayNotice>& notice) {
    if (!canDisplayWithNotice(notice)) return false;
    // Shown again, the notice keeps the header its service gave it: the refresh five times a
    // second changes nothing on screen.
    if (headerLabel_ && notice != activeNotice_) headerLabel_->setHidden(true);
    activeNotice_ = notice;
    const int32_t now = GameContextBase::instance().now();
    if (actionButton_ && notice->endTime() > 0 && notice->endTime() > now)
        actionButton_->setTitle(StringFormats::stringWithTimeFormat(static_cast<long long>(notice->endTime()) - now), kNormalState);
    const String icon = valueForKey(*notice, "iconImage").string();
    if (actionButton_ && !icon.isEmpty()) actionButton_->setBackgroundImageUrl(ImageUtil::hudImageUrlWithFileName(icon), kNormalState);
    return true;
}

void ActiveNoticeItemView::actionButtonHighlight(Object* sender) { NoticeServices::instance().activeNoticeButtonHighlight(sender); }

void ActiveNoticeItemView::actionButtonUnhighlight(Object* sender) {
    NoticeServices::instance().activeNoticeButtonUnhighlight(sender);
}

void ActiveNoticeItemView::actionButtonTapped(Object* sender) { NoticeServices::instance().showActiveNotice(sender); }

// ---- DailyBonusView ----

const char* DailyBonusView::dayPictureName(int day, int count) {
    if (day < count) return "bonus_prev_day_backgr.png";
    if (day == count) return "bonus_curr_day_backgr.png";
    return "bonus_next_day_backgr.png";
}

Ref<Object> DailyBonusView::initWithLoginInfo(const Ref<Object>& loginInfo) {
    init();
    if (!loginInfo) return Ref<Object>(this);
    const long long base = valueForKey(*loginInfo, "baseBonusCash").longLongValue();
    const long long bonus = valueForKey(*loginInfo, "bonusCash").longLongValue();
    const int count = valueForKey(*loginInfo, "dailyBonusCount").intValue();
    if (baseBonusLabel_) baseBonusLabel_->setText(StringFormats::stringWithAmount(base));
    if (bonusLabel_) bonusLabel_->setText(StringFormats::stringWithAmount(bonus));
    if (coinsView_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*coinsView_, 5);
    UIImageView* days[] = {day1ImageView_.get(), day2ImageView_.get(), day3ImageView_.get(), day4ImageView_.get()};
    for (int d = 1; d <= 4; ++d)
        if (UIImageView* view = days[d - 1]) view->setImage(DialogSupport::resourceImage(dayPictureName(d, count)));
    if (day5ImageView_) {
        if (count > 5) day5ImageView_->setHighlighted(false);
        else if (count == 5) day5ImageView_->setHighlighted(true);
    }
    if (ratingBackgrImageView_ && ratingBarImageView_) {
        Rect bar = ratingBackgrImageView_->frame();
        bar.size.width = BoardManagerBase::instance().ratingBarWidth(static_cast<int32_t>(bar.size.width));
        ratingBarImageView_->setFrame(bar);
    }
    return Ref<Object>(this);
}
