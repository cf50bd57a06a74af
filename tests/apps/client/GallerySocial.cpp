#include "tests/apps/client/Gallery.h"

namespace journeys {

// Friends, gifts, visits, names, the camera's offer and the doors to the campaign.
GalleryPart socialGallery() {
    GalleryPart part;
    part.name = "social";
    part.stops = {
        // The camera's snap offers to save the picture.
        {{"Photo", "Snap in ScreenShotViewController"}, "dialog: SaveScreenShotDialogView shown", "X in SaveScreenShotDialogView",
         "dialog: SaveScreenShotDialogView closed"},
        // The profile's details: the keeper's picture and the karma ratings.
        {{"Menu", "Profile", "Profile in ProfileViewController"}, "profile: tab ProfileDetailsView", "", ""},
        {{"Avatar"}, "dialog: ChangeZooKeeperDialogView shown", "X", "dialog: ChangeZooKeeperDialogView closed"},
        {{"Ratings"}, "dialog: SocialRatingDialogView shown", "OK", "dialog: SocialRatingDialogView closed"},
        {{"X"}, kBoard, "", ""},
        // A neighbour's gift: the gifts, then who receives the chosen one.
        {{"Friends", "Neighbours"}, "social: section NeighborListView", "", ""},
        {{"Gift"}, "page: GiftViewController", "", ""},
        {{"itemButton#2"}, "page: GiftRecipientViewController", "Send", kBoard},
        // Inviting a suggested player asks for an account name first.
        {{"Friends", "Invite", "Invite in FriendRequestRowView"}, "dialog: ChangeAccountNameDialogView shown",
         "dynamicCloseButton in ChangeAccountNameDialogView", "dialog: ChangeAccountNameDialogView closed"},
        {{"X"}, kBoard, "", ""},
        // The blocked players, at the foot of the settings.
        {{"Menu", "Settings", "drag scrollView in SettingsViewController 0 -150 0.5", "Blocked players"},
         "dialog: BlockedUserListDialogView shown", "X in BlockedUserListDialogView", "dialog: BlockedUserListDialogView closed"},
        {{"closeButton in SettingsViewController"}, kBoard, "", ""},
        // A neighbour's valley, and her wall from the visit's menu.
        {{"Friends", "Neighbours"}, "social: section NeighborListView", "", ""},
        {{"Visit"}, "context menu: visit-menu", "", ""},
        {{"Wall"}, "page: VisitingViewController", "X", kBoard},
        {{"visitorHomeButton"}, "context menu: main-menu", "", ""},
        // The doors that close over the board on the way to the campaign's map.
        {{"cell Battle Grounds"}, "dialog: FullScreenTransitionView shown", "", "", 0.3},
        {{}, "page: RegionMapViewController", "Close", kBoard},
    };
    // clang-format off
    part.unreached = {
        {"FullScreenMovieViewController", "its Part names no opener: no screen of this game plays a movie"},
        {"ConnectionErrorViewController", "shown when the server refuses or does not answer the log-in, before the board: the base world's "
                                          "server answers (ARefusedLogInShowsTheWholeConnectionErrorMessageAndTryAgainLogsIn shows it)"},
        {"ChangeAvatarDialogView", "the framework's profile details open it; this game's details tab opens the keeper choice "
                                   "(ChangeZooKeeperDialogView) instead"},
        {"TutorialVisitDialogView", "a tutorial step offering a visit to a helping neighbour opens it; the base world's tutorial has "
                                    "none (AVisitBonusGreetsThePlayerWithTheExperienceGainedCentred shows it, additions/visitBonus.json)"},
        {"NeighborVisitBonusView", "a visited valley that pays a visit bonus opens it; no valley of the base world pays one "
                                   "(AVisitBonusGreetsThePlayerWithTheExperienceGainedCentred shows it, additions/visitBonus.json)"},
    };
    // clang-format on
    return part;
}

// The second player of the world, whose tutorial has not begun: its welcome, the guide that
// speaks its steps, and the name it asks for.
GalleryPart tutorialGallery() {
    GalleryPart part;
    part.name = "tutorial";
    part.arguments = {"--profile-id", "1002"};
    part.stops = {
        {{"OK"}, "view messageLabel in CreatureGuideOverlayView", "", ""},
        {{"cell Garden Plot#3"}, "dialog: ChangeUserNameDialogView shown", "", ""},
    };
    // clang-format off
    const std::string noStep = " the base world's tutorial has no such step";
    part.unreached = {
        {"FullScreenGuideOverlayView", "a tutorial step whose message stays until closed (a negative duration) opens it;" + noStep},
        {"FullScreenIntroView", "a tutorial step's intro with a dialog after it opens it;" + noStep},
        {"FullScreenTutorialIntroView", "a tutorial step naming this cinematic intro as its dialog opens it;" + noStep},
        {"MiniTutorialDialogView", "a mine whose item carries tutorial pages opens it, on the first visit and from the help button; the "
                                   "base world's mine carries none (TheMineSetUpPagesHelpGoalAndGemsButtonsOpenTheTutorialTheGoals"
                                   "InformationAndTheStore shows it, additions/mineTutorial.json)"},
        {"BattleMiniTutorialDialogView", "a campaign arena whose item carries tutorial pages opens it, on the map's first level and from "
                                         "its help button; the base world's Battle Grounds carry none (TheRegionMapShowsTheBattle"
                                         "TutorialWithAReadableButtonAndItsHelpShowsItAgain shows it, additions/battleTutorial.json)"},
        {"MiniTutorialDialogViewBase", "the base of the mine's and the campaign's tutorials, which the base world's items do not carry"},
    };
    // clang-format on
    return part;
}

}  // namespace journeys
