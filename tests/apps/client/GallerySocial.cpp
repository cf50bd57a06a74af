#include "tests/apps/client/Gallery.h"

namespace journeys {

// Friends, gifts, visits, names, tutorials and guides.
GalleryPart socialGallery() {
    GalleryPart part;
    part.name = "social";
    // clang-format off
    part.notYet = {
        "SaveScreenShotDialogView",
        "ConnectionErrorViewController",
        "FullScreenMovieViewController",
        "FullScreenTransitionView",
        "ChangeUserNameDialogView",
        "ChangeAccountNameDialogView",
        "GiftRecipientViewController",
        "PartRequestViewController",
        "GiftViewControllerBase",
        "SocialRatingDialogView",
        "ChangeAvatarDialogView",
        "NeighborVisitBonusView",
        "GiftViewController",
        "ChangeZooKeeperDialogView",
        "BlockedUserListDialogView",
        "VisitingViewController",
        "MiniTutorialDialogViewBase",
        "TutorialVisitDialogView",
        "GuideOverlayView",
        "FullScreenGuideOverlayView",
        "FullScreenIntroView",
        "FullScreenTutorialIntroView",
        "CreatureGuideOverlayView",
        "MiniTutorialDialogView",
        "BattleMiniTutorialDialogView",
    };
    // clang-format on
    return part;
}

}  // namespace journeys
