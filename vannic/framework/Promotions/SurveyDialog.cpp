#include "vannic/framework/Promotions/SurveyDialog.h"

#include <algorithm>
#include <cctype>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(SurveyDialogView)
METHOD("setup:", &SurveyDialogView::setup)
METHOD("submitPressed:", &SurveyDialogView::submitPressed)
METHOD("cancelPressed:", &SurveyDialogView::cancelPressed)
METHOD("dialogDidClose:", &SurveyDialogView::dialogDidClose)
END_METHODS

namespace {
std::string upper(const String& text) {
    std::string out = text.str();
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}
}  // namespace

String SurveyDialogView::sessionToken() {
    const Ref<Dictionary> session = GameContextBase::instance().session();
    const String token = session ? session->stringForKey("token") : String();
    return token.isNil() ? String("") : token;
}

String SurveyDialogView::surveyUrl(const String& host, int32_t surveyId, const String& token) {
    return format("http://%@/survey_api.php?surveyId=%@&st=%@", host, StringUtilPal::urlEncode(format("%d", surveyId)),
                  StringUtilPal::urlEncode(token));
}

String SurveyDialogView::submissionScript(const String& token, double secondsSince1970) {
    // The token stands in the page's script, so it goes in as a JSON string, quotes and all.
    return format("setParametersAndSubmitForm(%@,%f)", JsonParser::JSONRepresentation(Value(token)), secondsSince1970);
}

void SurveyDialogView::hideGradientBackground(UIView& view) {
    for (const Ref<UIView>& child : view.subviews()) {
        if (dynamic_cast<UIImageView*>(child.get())) child->setHidden(true);
        hideGradientBackground(*child);
    }
}

String SurveyDialogView::urlString() const { return surveyUrl(ConfigManager::instance().C_BASE_HOST(), surveyId_, sessionToken()); }

void SurveyDialogView::setup(const Value& surveyId) {
    if (!loadedView()) init();
    surveyId_ = static_cast<int32_t>(surveyId.intValue());
    if (webView_) hideGradientBackground(*webView_);
    const long long orientation = ScreenMetrics::orientation();
    const bool portrait = orientation == ScreenMetrics::kOrientationPortrait || orientation == ScreenMetrics::kOrientationPortraitUpsideDown;
    if (portrait && verticalView_) {
        const double scale = ConfigManager::instance().C_SCALING_FACTOR();
        setFrame(makeRect(0, 0, 320 * scale, 480 * scale));
        addSubview(verticalView_.get());
        verticalView_->setHidden(false);
        if (horizontalView_) horizontalView_->setHidden(true);
        ViewArrangement::setScaledSize(*verticalView_, verticalView_->frame().size);
        webView_ = webViewVertical_, submitButton_ = submitButtonVertical_, closeButton_ = closeButtonVertical_;
        backgroundImage_ = backgroundImageVertical_, headerImage_ = headerImageVertical_, containerImage_ = containerImageVertical_;
        topFader_ = topFaderVertical_, bottomFader_ = bottomFaderVertical_;
    } else {
        webView_ = webViewHorizontal_, submitButton_ = submitButtonHorizontal_, closeButton_ = closeButtonHorizontal_;
        backgroundImage_ = backgroundImageHorizontal_, headerImage_ = headerImageHorizontal_, containerImage_ = containerImageHorizontal_;
        topFader_ = topFaderHorizontal_, bottomFader_ = bottomFaderHorizontal_;
    }
    applySurveyImages();
    refresh();
}

void SurveyDialogView::applySurveyImages() {
    const Ref<Dictionary> data = GameContextBase::instance().appConstants()
                                     ? valueForKey(*GameContextBase::instance().appConstants(), "surveyData").as<Dictionary>()
                                     : nullptr;
    const Ref<Dictionary> images = data ? data->objectForKey("surveyDialogImages").as<Dictionary>() : nullptr;
    if (images) {
        if (const String url = images->stringForKey("closeButton"); closeButton_ && !url.isEmpty())
            closeButton_->setBackgroundImageUrl(url, UIControl::StateNormal);
        if (const String url = images->stringForKey("submitButton"); submitButton_ && !url.isEmpty())
            submitButton_->setBackgroundImageUrl(url, UIControl::StateNormal);
        const std::pair<const char*, Q7ImageView*> pictures[] = {{"background", backgroundImage_.get()},
                                                                 {"header", headerImage_.get()},
                                                                 {"dialogContainer", containerImage_.get()},
                                                                 {"dialogFadeTop", topFader_.get()},
                                                                 {"dialogFadeBottom", bottomFader_.get()}};
        for (const auto& [key, view] : pictures)
            if (const String url = images->stringForKey(key); view && !url.isEmpty()) view->setImageUrl(url);
    }
}

void SurveyDialogView::refresh() {
    if (!webView_) return;
    webView_->setBackgroundColor(UIColor::clearColor());
    webView_->setDelegate(this);
    webView_->loadRequest(urlString());
}

bool SurveyDialogView::webViewShouldStartLoadWithRequest(UIWebView&, const String& url, long navigationType) {
    const std::string address = upper(url);
    if (address.rfind("FAKE", 0) != 0) {
        navigationType_ = navigationType;
        return true;
    }
    if (address.find("ENABLE_SUBMIT_BUTTON") != std::string::npos)
        canSubmit_ = true;
    else if (address.find("DISABLE_SUBMIT_BUTTON") != std::string::npos)
        canSubmit_ = false;
    return false;
}

void SurveyDialogView::submitSurvey() {
    if (webView_) webView_->stringByEvaluatingJavaScriptFromString(submissionScript(sessionToken(), Clock::current()->serverNow()));
}

void SurveyDialogView::dismissed(Object* sender) {
    SoundEffect::play("close_dialog");
    XibDialogView::dismissed(sender);
}

void SurveyDialogView::submitPressed(Object* sender) {
    Ref<SurveyDialogView> keep(this);
    if (canSubmit_) {
        if (Ref<MessageDialogView> message = MessageDialogView::viewWithSuccessMessage(DialogSupport::localizedText("S_BASE_MESSAGE_SURVEY_SUCCESS_SUBMIT")))
            message->show();
        submitSurvey();
        dismissed(sender);
        return;
    }
    if (Ref<MessageDialogView> message = MessageDialogView::viewWithFailureMessage(DialogSupport::localizedText("S_BASE_MESSAGE_SURVEY_CANNOT_SUBMIT"))) {
        message->setDelegate(this);
        message->show();
    }
}

void SurveyDialogView::cancelPressed(Object* sender) {
    Ref<SurveyDialogView> keep(this);
    submitSurvey();
    dismissed(sender);
}
