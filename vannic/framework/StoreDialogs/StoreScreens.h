#pragma once
// The store pages: the store screen, whose three tabs host the premium-currency dialog and
// the coin and food panels, and the express store, which frames the express panel with
// three tabs that show the player's gems, coins and food. Both are reached by page name
// and told which tab to show; their back and close pages are set by whoever opens them.
// Main thread only.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/StoreDialogs/AppleStoreView.h"
#include "vannic/framework/StoreDialogs/CurrencyStore.h"
#include "vannic/framework/StoreDialogs/ExpressStore.h"

#define STORE_PAGE_FIELDS(F)                                                     \
    F(Ref<UIButton>, appleStoreButton, setAppleStoreButton)                      \
    F(Ref<UIButton>, appleCashStoreButton, setAppleCashStoreButton)              \
    F(Ref<UIButton>, appleFoodStoreButton, setAppleFoodStoreButton)              \
    F(Ref<UIButton>, backButton, setBackButton)                                  \
    F(Ref<UIButton>, closeButton, setCloseButton)                                \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView)

// What both pages share: the gem, coin and food tabs, and back and close buttons that
// lead to the pages their opener named.
class StorePage : public VannicViewController {
    DECLARE_MODEL(StorePage, VannicViewController, STORE_PAGE_FIELDS)
public:
    using VannicViewController::VannicViewController;

    void viewWillAppear(bool animated) override;
    void didJumpIntoPage() override;
    void goBack();
    virtual void dismissed();
    void backPressed() override { dismissed(); }

protected:
    // The chosen tab selected, the others not.
    void selectTab(UIButton* chosen);
};

#define STORE_VIEW_CONTROLLER_FIELDS(F)                                                    \
    F(Ref<UIView>, xibContainer, setXibContainer)                                          \
    F(Ref<UIImageView>, dialogBackgroundTopImageView, setDialogBackgroundTopImageView)     \
    F(Ref<UIImageView>, dialogBackgroundBorderImageView, setDialogBackgroundBorderImageView) \
    F(Ref<UIImageView>, dialogBackgroundBevelImageView, setDialogBackgroundBevelImageView) \
    F(Ref<XibDialogView>, currentView, setCurrentView)                                     \
    F(Ref<AppleStoreView>, appleStoreView, setAppleStoreView)                              \
    F(Ref<AppleCashStoreView>, appleCashStoreView, setAppleCashStoreView)                  \
    F(Ref<AppleFoodStoreView>, appleFoodStoreView, setAppleFoodStoreView)

class StoreViewController : public StorePage {
    DECLARE_MODEL(StoreViewController, StorePage, STORE_VIEW_CONTROLLER_FIELDS)
public:
    StoreViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // New tab views, the premium-currency tab chosen; only once the view is loaded.
    void reset();
    void loadView(const Ref<XibDialogView>& view, UIButton* button);
    void loadAppleStoreView();
    void loadAppleCashStoreView();
    void loadAppleFoodStoreView();
    void refresh() override;
    bool viewWasLoaded() const { return viewWasLoaded_; }

private:
    bool viewWasLoaded_ = false;
};

#define EXPRESS_STORE_VIEW_CONTROLLER_FIELDS(F) F(Ref<ExpressAppleStoreView>, expressStoreView, setExpressStoreView)

class ExpressStoreViewController : public StorePage {
    DECLARE_MODEL(ExpressStoreViewController, StorePage, EXPRESS_STORE_VIEW_CONTROLLER_FIELDS)
public:
    ExpressStoreViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didJumpIntoPage() override;
    void loadAppleStoreView();
    void loadAppleCashStoreView();
    void loadAppleFoodStoreView();
    // The player's gems, coins and food on the three tabs, in both states.
    void refreshCurrencyHeader();
    void dismissed() override;
};
