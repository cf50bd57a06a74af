#include "vannic/framework/Promotions/PromotionAds.h"

#include <cctype>

#include "base/PAL/AppConstantsBase.h"
#include "base/PAL/StoreLinks.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Api/HTTP.h"
#include "vannic/framework/Api/ServerAddress.h"
#include "vannic/framework/UIToolkit/DialogActionServices.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

DEFINE_CLASS(ExecutablePromotionAd)
DEFINE_CLASS(PromotionAdDialog)
DEFINE_CLASS(PromotionAdBarItem)
DEFINE_CLASS(PromotionAdMenuItem)
DEFINE_CLASS(PromotionAdNewsIcon)
DEFINE_CLASS(PromotionAdSocialRow)
// The game controller asks the first avatar ad by name before a promoter may come.
BEGIN_METHODS(PromotionAdAvatar)
METHOD("isReady", &PromotionAdAvatar::isReady)
END_METHODS
DEFINE_CLASS(PromotionAdBillboard)
DEFINE_CLASS(CrossPromotionItem)
BEGIN_METHODS(OfferItem)
METHOD("getOffer", &OfferItem::getOffer)
END_METHODS

namespace {

// A URL with a scheme ("name:" with the usual scheme characters) and something after it.
bool wellFormedUrl(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= url.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace

bool ExecutablePromotionAd::isWebUrl(const std::string& url) {
    // A host must follow the scheme.
    return wellFormedUrl(url) && ServerAddress::hasHttpScheme(url) && url.size() > url.find("://") + 3;
}

namespace {

// Both files cached; the missing ones are requested for the delegate.
bool filesCached(std::initializer_list<String> urls, Object* delegate) {
    DownloadManager& downloads = DownloadManager::instance();
    bool ready = true;
    for (const String& url : urls) {
        if (url.isEmpty() || downloads.isFileCached(url)) continue;
        downloads.loadFile(url, delegate);
        ready = false;
    }
    return ready;
}

}  // namespace

// ---- ExecutablePromotionAd ----

bool ExecutablePromotionAd::canOpenHandler(const String& handler) {
    return !handler.isEmpty() && wellFormedUrl(handler.str()) && Application::sharedApplication().canOpenURL(handler);
}

bool ExecutablePromotionAd::launchable() const { return canOpenHandler(appHandler_); }

String ExecutablePromotionAd::engagementUrlWithLocation(const String& url, const String& location) {
    if (location.isEmpty()) return url;
    const bool hasQuery = url.str().find('?') != std::string::npos;
    return format(hasQuery ? "%@&location=%@" : "%@?location=%@", url, location);
}

double ExecutablePromotionAd::engagementTimeout() {
    const Ref<AppConstantsBase> constants = cast<AppConstantsBase>(GameContextBase::instance().appConstants());
    const double seconds = constants ? constants->adEngagementCallTimeoutInSeconds() : 0;
    return seconds > 0 ? seconds : 1.0;
}

void ExecutablePromotionAd::pingEngagementUrl(const String& url) {
    // The server names the URL: nothing but a web address is requested.
    if (!isWebUrl(url.str())) return;
    Ref<HTTPRequest> request = HTTPRequest::requestForGetWithURL(url);
    request->setTimeoutInterval(engagementTimeout());
    Ref<HTTPConnection> connection = HTTPConnection::connectionWithRequest(request.get(), nullptr);
    connection->sendSynchronously();
}

void ExecutablePromotionAd::executeTouchActionFromLocation(const String& location) {
    ViewUtilOverlays::instance().resetDelay();
    if (!launchable()) {
        PromotionServices::instance().goToAppleAppId(appleAppId_, installUrl_, fallbackInstallUrl_);
        return;
    }
    if (!engagementUrl_.isEmpty()) pingEngagementUrl(engagementUrlWithLocation(engagementUrl_, location));
    Application::sharedApplication().openURL(appHandler_);
}

// ---- PromotionAdDialog ----

bool PromotionAdDialog::isReady() { return filesCached({backgroundImageUrl_, closeButtonImageUrl_}, this); }

void PromotionAdDialog::downloadComplete(Download*) {
    if (delegate_) delegate_->promotionAdIsReady();
}

// ---- PromotionAdNewsIcon ----

PromotionAdNewsIcon::~PromotionAdNewsIcon() {
    if (dialogAd_ && dialogAd_->delegate() == this) dialogAd_->setDelegate(nullptr);
}

bool PromotionAdNewsIcon::isReady() {
    if (!dialogAd_) return false;
    dialogAd_->setDelegate(this);
    return dialogAd_->isReady();
}

void PromotionAdNewsIcon::promotionAdIsReady() {
    if (delegate_) delegate_->promotionAdNewsIconIsReady();
}

// ---- PromotionAdBillboard ----

bool PromotionAdBillboard::isReady() {
    const bool textures = filesCached({billboardFrameTexture_, billboardAdTexture_}, nullptr);
    // Asked even when a texture is missing, so the dialog's pictures load alongside.
    const bool dialog = adDialog_ && adDialog_->isReady();
    return textures && dialog;
}

// ---- CrossPromotionItem ----

void CrossPromotionItem::executeTouchAction() {
    if (ExecutablePromotionAd::canOpenHandler(appHandler_)) {
        if (!engagementUrl_.isNil()) ExecutablePromotionAd::pingEngagementUrl(engagementUrl_);
        Application::sharedApplication().openURL(appHandler_);
        return;
    }
    DialogSupport::handleAction(action_);
}

// ---- OfferItem ----

String OfferItem::offerUrlForAppId(int64_t appId) { return StoreLinks::productPageUrl(appId); }

void OfferItem::getOffer() {
    const String url = offerUrlForAppId(appId_);
    if (!url.isNil()) Application::sharedApplication().openURL(url);
}
