#pragma once
// The "Earn Free Gems!!" page: the offers the server sends as an HTML page, shown in a web
// view with the application's own pictures at hand. Reached by its registered name.

#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIWebView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/Q7Label.h"

#define OFFER_VIEW_CONTROLLER_FIELDS(F)          \
    F(Ref<Q7Label>, headerLabel, setHeaderLabel) \
    F(Ref<UILabel>, versionLabel, setVersionLabel) \
    F(Ref<UIWebView>, webView, setWebView)

class OfferViewController : public VannicViewController {
    DECLARE_MODEL(OfferViewController, VannicViewController, OFFER_VIEW_CONTROLLER_FIELDS)
public:
    OfferViewController();
    void viewDidLoad() override;
    // Drops the outlets; the next view loads them anew.
    void viewDidUnload();
    // The game context's offers page, with the bundle's folder as its base.
    void refresh() override;
    void playTapSound();
    void goBack();
    void dismissed() { goBack(); }
};
