#include "base/platform/ui/UIWebView.h"

#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"

BEGIN_METHODS(UIWebView)
    METHOD("loadRequest:", &UIWebView::loadRequest)
    METHOD("stringByEvaluatingJavaScriptFromString:", &UIWebView::stringByEvaluatingJavaScriptFromString)
END_METHODS

bool UIWebView::ask(const String& url, long navigationType) {
    Ref<UIWebView> keep(this);
    Ref<Object> holder = delegate_.lock();
    auto* d = dynamic_cast<UIWebViewDelegate*>(holder.get());
    return !d || d->webViewShouldStartLoadWithRequest(*this, url, navigationType);
}

bool UIWebView::loadRequest(const String& url) {
    if (!ask(url, NavigationTypeOther)) return false;
    loads_.push_back({url, String()});
    return true;
}

bool UIWebView::loadHTMLString(const String& html, const String& baseURL) {
    if (!ask(baseURL, NavigationTypeOther)) return false;
    loads_.push_back({baseURL, html.isNil() ? String("") : html});
    return true;
}

bool UIWebView::followLink(const String& url, long navigationType) {
    if (!ask(url, navigationType)) return false;
    loads_.push_back({url, String()});
    return true;
}

String UIWebView::stringByEvaluatingJavaScriptFromString(const String& script) {
    LOG_DIAG("UIWebView: no scripts run here; \"%@\" answers \"\"", script);
    return String("");
}

void UIWebView::describeForDump(std::string& out) const {
    if (!loads_.empty()) out += format(" url=\"%@\"", loads_.back().url).str();
}
