#pragma once
// A web view stand-in: it shows and runs nothing. It keeps what it was asked to load,
// asks its delegate before every load, and answers every script with "" and a log line.

#include <vector>

#include "base/platform/ui/UIView.h"

class UIWebView;

// Mix-in for the delegate object.
class UIWebViewDelegate {
public:
    virtual bool webViewShouldStartLoadWithRequest(UIWebView& webView, const String& url, long navigationType) { return true; }

protected:
    ~UIWebViewDelegate() = default;
};

class UIWebView : public UIView {
    DECLARE_CLASS(UIWebView, UIView)
public:
    // Navigation types, as the platform numbers them.
    enum : long {
        NavigationTypeLinkClicked = 0,
        NavigationTypeFormSubmitted,
        NavigationTypeBackForward,
        NavigationTypeReload,
        NavigationTypeFormResubmitted,
        NavigationTypeOther,
    };
    struct Load {
        String url;   // the address asked for, or the base address of an HTML text
        String html;  // nil for an address
    };

    using UIView::UIView;

    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }
    Ref<Object> delegate() const { return delegate_.lock(); }

    // The delegate may refuse (navigation type "other"); YES when it was kept.
    bool loadRequest(const String& url);
    bool loadHTMLString(const String& html, const String& baseURL);
    // As the page following a link or submitting a form: the delegate decides.
    bool followLink(const String& url, long navigationType = NavigationTypeLinkClicked);
    // This platform runs no scripts: "" and one log line.
    String stringByEvaluatingJavaScriptFromString(const String& script);

    const std::vector<Load>& loads() const { return loads_; }

    void describeForDump(std::string& out) const override;

private:
    bool ask(const String& url, long navigationType);
    WeakRef<Object> delegate_;
    std::vector<Load> loads_;
};
