#pragma once
// Web pages shown inside a page. The platform has no browser engine: a web view keeps the
// address it was asked to load, and the page around it shows or hides it.

#include "base/platform/ui/UIView.h"

class WebView : public UIView {
    DECLARE_CLASS(WebView, UIView)
public:
    using UIView::UIView;
    // An empty address loads nothing.
    void loadRequest(const String& url) {
        if (!url.isEmpty()) url_ = url;
    }
    const String& url() const { return url_; }

private:
    String url_;
};

class WebUtil : public Object {
    DECLARE_CLASS(WebUtil, Object)
public:
    static void loadUrl(WebView* webView, const String& url) {
        if (webView) webView->loadRequest(url);
    }
};
