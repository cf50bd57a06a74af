#include "vannic/framework/Social/Social.h"

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/Social/ChangeAccountNameDialogView.h"
#include "vannic/framework/Social/ChangeAvatarDialogView.h"
#include "vannic/framework/Social/ChangeUserNameDialogView.h"
#include "vannic/framework/Social/FBLoginButton.h"
#include "vannic/framework/Social/FacebookHelperIOS.h"
#include "vannic/framework/Social/FacebookProfileImage.h"
#include "vannic/framework/Social/GameCenterManager.h"
#include "vannic/framework/Social/GiftRecipientViewController.h"
#include "vannic/framework/Social/GiftRecords.h"
#include "vannic/framework/Social/GiftViewControllerBase.h"
#include "vannic/framework/Social/KarmaBoardView.h"
#include "vannic/framework/Social/KarmaHelper.h"
#include "vannic/framework/Social/Invitations.h"
#include "vannic/framework/Social/LeaderList.h"
#include "vannic/framework/Social/NeighborLists.h"
#include "vannic/framework/Social/NeighborRows.h"
#include "vannic/framework/Social/NeighborVisitBonusView.h"
#include "vannic/framework/Social/PartRequestViewController.h"
#include "vannic/framework/Social/ProfileAvatar.h"
#include "vannic/framework/Social/ProfileDetailsViewBase.h"
#include "vannic/framework/Social/Q7AccountScreens.h"
#include "vannic/framework/Social/Q7CredentialViews.h"
#include "vannic/framework/Social/RatingViews.h"
#include "vannic/framework/Social/SocialManagerBase.h"

void registerSocialClasses() {
    registerClass<ChangeUserNameDialogView>();
    registerClass<ChangeAccountNameDialogView>();
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<GiftItem>();
    models.registerClass<ReceivedGiftItem>();
    registerClass<GiftSender>();
    registerClass<GiftReceiver>();
    registerClass<SocialManagerBase>();
    registerClass<DelegatePair>();
    registerClass<FacebookHelper>();
    registerClass<FacebookHelperIOS>();
    registerClass<FBLoginButton>();
    registerClass<FacebookConnectQuestActionDelegate>();
    registerClass<FacebookConnectGraphDataDelegate>();
    registerClass<GameCenterManager>();
    registerClass<GameCenterAchievementManager>();
    FacebookProfileImage::install();
    registerClass<RecipientsHeaderView>();
    registerClass<RecipientsRowView>();
    registerClass<GiftRecipientViewController>();
    registerClass<PartRequestRowView>();
    registerClass<PartRequestViewController>();
    registerClass<GiftItemView>();
    registerClass<GiftViewControllerBase>();
    registerClass<Q7AccountSharedView>();
    registerClass<Q7AccountGameItemView>();
    registerClass<Q7AccountSelectionItemView>();
    registerClass<Q7AccountSettingItemView>();
    registerClass<Q7AccountSettingDialogView>();
    registerClass<Q7AccountSelectionView>();
    registerClass<Q7AccountConfirmationView>();
    registerClass<Q7AccountGCConfirmationView>();
    registerClass<Q7AccountInfoChangeView>();
    registerClass<Q7CreateAccountView>();
    registerClass<Q7LoginView>();
    registerClass<Q7ResetPasswordView>();
    registerClass<KarmaHelper>();
    registerClass<RatingView>();
    registerClass<RatingKarmaView>();
    registerClass<RatingStarView>();
    registerClass<RatingMultiKarmaView>();
    registerClass<RatingBigKarmaView>();
    registerClass<RatingBigStarView>();
    registerClass<SocialRatingDialogView>();
    registerClass<ProfileAvatar>();
    registerClass<AvatarDisplayView>();
    registerClass<AvatarThumbDisplayView>();
    registerClass<ChangeAvatarDialogView>();
    registerClass<ProfileDetailsViewBase>();
    registerClass<KarmaBoardView>();
    registerClass<KarmaRowViewBase>();
    registerClass<NeighborVisitBonusView>();
    registerClass<NeighborRowViewBase>();
    registerClass<NeighborRequestRowViewBase>();
    registerClass<FriendRequestRowViewBase>();
    registerClass<NeighborListHeader>();
    registerClass<NeighborRequestHeader>();
    registerClass<NeighborListView>();
    registerClass<FriendRequestHeader>();
    registerClass<FriendRequestFacebookLoginView>();
    registerClass<FriendListView>();
    registerClass<SocialAccountLoginView>();
    registerClass<SocialInviteView>();
    registerClass<SocialInviteViewHeader>();
    registerClass<LeaderHeaderViewBase>();
    registerClass<LeaderRowViewBase>();
    registerClass<LeaderListViewBase>();
    CallCenter::registerViewControllerClass(GiftRecipientViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(PartRequestViewController::staticClassInfo());
}

void registerSocialWithDialogManager(DialogManagerBase& manager) { manager.registerClass(SocialRatingDialogView::staticClassInfo()); }
