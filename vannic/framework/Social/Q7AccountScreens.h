#pragma once
// The account screens over the authentication manager and Game Center: the settings
// screen (the state of the maker account and of the Game Center link), the list of
// accounts linked to the signed-in Game Center player, the confirmation of a switch to
// one of them, the confirmation of linking Game Center to this account, and the e-mail
// update. A switch ("Q7AccountInfoChangedNotification") closes the settings and the list.
// Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIAlertView.h"
#include "base/platform/ui/UITableView.h"
#include "base/platform/ui/UITextField.h"
#include "vannic/framework/Social/Q7AccountViews.h"

#define Q7_ACCOUNT_SETTING_DIALOG_VIEW_FIELDS(F)                 \
    F(Ref<UILabel>, accountNameLabel, setAccountNameLabel)       \
    F(Ref<UILabel>, welcomeLabel, setWelcomeLabel)               \
    F(Ref<UIButton>, createAccountButton, setCreateAccountButton) \
    F(Ref<UIButton>, setPasswordButton, setSetPasswordButton)    \
    F(Ref<UIButton>, loginAccountButton, setLoginAccountButton)  \
    F(Ref<UILabel>, gcAlertLabel, setGcAlertLabel)               \
    F(Ref<UIButton>, gcConnectButton, setGcConnectButton)        \
    F(Ref<UIView>, accountLinkedView, setAccountLinkedView)      \
    F(Ref<UIView>, extraLoginView, setExtraLoginView)            \
    F(Ref<UILabel>, gcIdLabel, setGcIdLabel)                     \
    F(Ref<UILabel>, gameCenterIDLabel, setGameCenterIDLabel)     \
    F(Ref<UIView>, orImageView, setOrImageView)                  \
    F(Ref<UIView>, gcImageView, setGcImageView)                  \
    F(Ref<UIView>, bottomWhiteView, setBottomWhiteView)

class Q7AccountSettingDialogView : public Q7AccountSharedView {
    DECLARE_MODEL(Q7AccountSettingDialogView, Q7AccountSharedView, Q7_ACCOUNT_SETTING_DIALOG_VIEW_FIELDS)
public:
    Q7AccountSettingDialogView() = default;
    // Only while multi-device log-in is on and the server enabled it for the player.
    static bool isAvailable();
    // Made and popped in; nil (nothing shown) while not available.
    static Ref<Q7AccountSettingDialogView> showQ7AccountSettingView();

    void init() override;
    void refreshAccountInfo();
    void createAccountPressed();
    void loginAccountPressed();
    void changeInfoPressed();
    void loginToGameCenter();
    // The game centre's own application; this system has none to open.
    void launchGameCenter(Object* sender);
    void authenticationChanged();
    void authenticationFailed() { refreshAccountInfo(); }
    void authenticationCompleted();
    void accountChanged() { hideView(); }
    void hideView() override { dismissAsOverlay(); }
};

#define Q7_ACCOUNT_SELECTION_VIEW_FIELDS(F)                      \
    F(Ref<Array>, accounts, setAccounts)                         \
    F(Ref<UITableView>, accountListTableView, setAccountListTableView) \
    F(Ref<UILabel>, headerText, setHeaderText)

class Q7AccountSelectionView : public Q7AccountSharedView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(Q7AccountSelectionView, Q7AccountSharedView, Q7_ACCOUNT_SELECTION_VIEW_FIELDS)
public:
    static constexpr const char* kRowIdentifier = "Q7AccountSelectionItemView";

    Q7AccountSelectionView() = default;
    static Ref<Q7AccountSelectionView> showAccountSelectionView(const Ref<Array>& accounts);
    void initWithAccounts(const Ref<Array>& accounts);
    void accountChanged() { hideView(); }
    void hideView() override { dismissAsOverlay(); }

    long tableViewNumberOfRowsInSection(UITableView& table, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    // One row's size, measured once at creation.
    Size cellSize() const { return cellSize_; }

private:
    Size cellSize_;
};

#define Q7_ACCOUNT_CONFIRMATION_VIEW_FIELDS(F)                             \
    F(Ref<Dictionary>, accountInfo, setAccountInfo)                        \
    F(Ref<Dictionary>, originalInfo, setOriginalInfo)                      \
    F(Ref<Q7AccountSelectionItemView>, originalAcctView, setOriginalAcctView) \
    F(Ref<Q7AccountSelectionItemView>, toAcctView, setToAcctView)          \
    F(Ref<UILabel>, confirmTextLabel, setConfirmTextLabel)                 \
    F(Ref<UILabel>, gamesOverwrittenLabel, setGamesOverwrittenLabel)       \
    F(Ref<UILabel>, gamesTransferredLabel, setGamesTransferredLabel)       \
    F(Ref<UIView>, landscapeButtonView, setLandscapeButtonView)            \
    F(Ref<UIView>, portraitButtonView, setPortraitButtonView)              \
    F(Ref<UIButton>, landscapeOkButton, setLandscapeOkButton)              \
    F(Ref<UIButton>, landscapeCancelButton, setLandscapeCancelButton)      \
    F(Ref<UIButton>, portraitOkButton, setPortraitOkButton)                \
    F(Ref<UIButton>, portraitCancelButton, setPortraitCancelButton)        \
    F(long, alertViewYesButtonIndex, setAlertViewYesButtonIndex)

class Q7AccountConfirmationView : public Q7AccountSharedView, public UIAlertViewDelegate {
    DECLARE_MODEL(Q7AccountConfirmationView, Q7AccountSharedView, Q7_ACCOUNT_CONFIRMATION_VIEW_FIELDS)
public:
    Q7AccountConfirmationView() = default;
    static Ref<Q7AccountConfirmationView> showAccountConfirmationView(const Ref<Dictionary>& account);
    void init() override;
    void setupAccountInfo(const Ref<Dictionary>& account);
    // Switches at once when the player can come back (name and password); else warns first.
    void acceptPressed();
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, long buttonIndex) override;
    void handleAlertViewPressedWithButtonIndex(long index);
    void hideView() override { dismissAsOverlay(); }

private:
    void switchAccount();
};

#define Q7_ACCOUNT_GC_CONFIRMATION_VIEW_FIELDS(F)                     \
    F(Ref<Dictionary>, accountInfo, setAccountInfo)                   \
    F(Ref<Q7AccountSelectionItemView>, toAcctView, setToAcctView)     \
    F(Ref<UILabel>, confirmTextLabel, setConfirmTextLabel)            \
    F(Ref<UILabel>, confirmLinkLabel, setConfirmLinkLabel)            \
    F(Ref<UIView>, landscapeButtonView, setLandscapeButtonView)       \
    F(Ref<UIView>, portraitButtonView, setPortraitButtonView)         \
    F(Ref<UIButton>, landscapeOkButton, setLandscapeOkButton)         \
    F(Ref<UIButton>, landscapeCancelButton, setLandscapeCancelButton) \
    F(Ref<UIButton>, portraitOkButton, setPortraitOkButton)           \
    F(Ref<UIButton>, portraitCancelButton, setPortraitCancelButton)

class Q7AccountGCConfirmationView : public Q7AccountSharedView {
    DECLARE_MODEL(Q7AccountGCConfirmationView, Q7AccountSharedView, Q7_ACCOUNT_GC_CONFIRMATION_VIEW_FIELDS)
public:
    Q7AccountGCConfirmationView() = default;
    static Ref<Q7AccountGCConfirmationView> showAccountGCConfirmationView(const Ref<Dictionary>& account);
    void init() override;
    void setupAccountInfo(const Ref<Dictionary>& account);
    void acceptPressed();
    void hideView() override { dismissAsOverlay(); }
};

#define Q7_ACCOUNT_INFO_CHANGE_VIEW_FIELDS(F)             \
    F(Ref<UITextField>, q7EmailField, setQ7EmailField)    \
    F(Ref<UILabel>, q7AccountName, setQ7AccountName)      \
    F(Ref<UILabel>, emailAlertLabel, setEmailAlertLabel)  \
    F(Ref<UILabel>, oldEmailText, setOldEmailText)        \
    F(Ref<UILabel>, oldEmailLabel, setOldEmailLabel)

class Q7AccountInfoChangeView : public Q7AccountSharedView, public UITextFieldDelegate {
    DECLARE_MODEL(Q7AccountInfoChangeView, Q7AccountSharedView, Q7_ACCOUNT_INFO_CHANGE_VIEW_FIELDS)
public:
    Q7AccountInfoChangeView() = default;
    static Ref<Q7AccountInfoChangeView> showAccountInfoChangeView();
    void init() override;
    void setUpInfo();
    void updateEmailPressed();
    void updateResponse(const Ref<Dictionary>& result);
    void changePasswordPressed();
    bool textFieldShouldReturn(UITextField& textField) override;
    // The typed address goes with the screen.
    void hideView() override;
};
