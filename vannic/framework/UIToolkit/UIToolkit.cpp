#include "vannic/framework/UIToolkit/UIToolkit.h"

#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/UIToolkit/AnimatedTextViews.h"
#include "vannic/framework/UIToolkit/ButtonHolder.h"
#include "vannic/framework/UIToolkit/CAEmitterLayerHelper.h"
#include "vannic/framework/UIToolkit/ButtonStyles.h"
#include "vannic/framework/UIToolkit/ButtonVariants.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/CustomFontHelper.h"
#include "vannic/framework/UIToolkit/DialogActionServices.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/FullScreenMovieViewController.h"
#include "vannic/framework/UIToolkit/HorizontalTable.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/OutlineLabels.h"
#include "vannic/framework/UIToolkit/ProcessingView.h"
#include "vannic/framework/UIToolkit/ProgressBars.h"
#include "vannic/framework/UIToolkit/ProgressViews.h"
#include "vannic/framework/UIToolkit/Q7Notification.h"
#include "vannic/framework/UIToolkit/Q7StackMenu.h"
#include "vannic/framework/UIToolkit/ScrollableTabs.h"
#include "vannic/framework/UIToolkit/Q7DialogBgView.h"
#include "vannic/framework/UIToolkit/Q7ScalingView.h"
#include "vannic/framework/UIToolkit/SliderDialogs.h"
#include "vannic/framework/UIToolkit/SmallControls.h"
#include "vannic/framework/UIToolkit/SwitchView.h"
#include "vannic/framework/UIToolkit/TabScrollViews.h"
#include "vannic/framework/UIToolkit/TableDelegate.h"
#include "vannic/framework/UIToolkit/TapAndHold.h"
#include "vannic/framework/UIToolkit/ScreenTransitions.h"
#include "vannic/framework/UIToolkit/TextInputs.h"
#include "vannic/framework/UIToolkit/TimerView.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

void registerUIToolkitClasses() {
    registerClass<ViewHolder>();
    registerClass<ButtonHolder>();
    registerClass<Q7Label>();
    registerClass<Q7TitleLabel>();
    registerClass<Q7MenuLabel>();
    registerClass<Q7TabLabel>();
    registerClass<Q7OutlineLabel>();
    registerClass<Q7OutlineLabel2>();
    registerClass<Q7OutlineLabel3>();
    registerClass<Q7OutlineLabel4>();
    registerClass<Q7TextLabel>();
    registerClass<Q7HeaderLabel>();
    registerClass<Q7Button>();
    registerClass<Q7TextButton>();
    registerClass<Q7TabButton>();
    registerClass<Q7MenuButton>();
    registerClass<Q7HeaderButton>();
    registerClass<Q7SlicedButton>();
    registerClass<Q7Sliced3Button>();
    registerClass<Q7TextSlicedButton>();
    registerClass<Q7TextSliced3Button>();
    registerClass<Q7PixelPerfectButton>();
    registerClass<Q7ScalingView>();
    registerClass<Q7ImageView>();
    registerClass<Q7NoClearImageView>();
    registerClass<Q7SlicedImageView>();
    registerClass<Q7Sliced3ImageView>();
    registerClass<Q7RepeatableImageView>();
    registerClass<Q7FBProfilePictureView>();
    registerClass<Q7RadiallyCroppedImageView>();
    registerClass<Q7DialogBgView>();
    registerClass<TouchEatingView>();
    registerClass<ViewUtilOverlays>();
    registerClass<Q7TextField>();
    registerClass<Q7TextView>();
    registerClass<DialogManagerBase>();
    registerClass<QuestServices>();
    registerClass<PromotionServices>();
    registerClass<XibDialogDeck>();
    registerClass<DialogDeckTracker>();
    // Views and dialogs loaded from interface files, and what they ask of the game.
    registerClass<DialogServices>();
    registerClass<XibView>();
    registerClass<XibDialogView>();
    registerClass<XibPurchaseDialogView>();
    registerClass<XibSliderDialogView>();
    registerClass<Q7Window>();
    registerClass<ConfirmDialogView>();
    registerClass<BlockConfirmDialogView>();
    registerClass<CreatureConfirmDialogView>();
    registerClass<MessageDialogView>();
    registerClass<MessageAlertDialogView>();
    registerClass<MessageFailureDialogView>();
    registerClass<MessageInfoDialogView>();
    registerClass<MessageInfo2DialogView>();
    registerClass<MessageInfo3DialogView>();
    registerClass<MessageSuccessDialogView>();
    // Label and button styles, and the font helpers C_CUSTOM_FONT_HELPER may name.
    registerClass<GlazeLabel>();
    registerClass<Q7BlueBorderLabel>();
    registerClass<Q7WhiteBorderLabel>();
    registerClass<Q7DarkGrayBorderLabel>();
    registerClass<Q7GrayBorderLabel>();
    registerClass<Q7CombatFontLabel>();
    registerClass<Q7CombatDefeatLabel>();
    registerClass<Q7BrownThickBorderLabel>();
    registerClass<Q7BrownBorderLabel>();
    registerClass<Q7BrownBorderNumberLabel>();
    registerClass<Q7BrownBorderShadowLabel>();
    registerClass<Q7ThickShadowLabel>();
    registerClass<Q7RedBorderLabel>();
    registerClass<Q7GreenBorderLabel>();
    registerClass<Q7AquaBorderLabel>();
    registerClass<Q7PurpleBorderLabel>();
    registerClass<Q7OrangeBorderLabel>();
    registerClass<Q7LightBrownBorderLabel>();
    registerClass<Q7HeaderLabelSmallStroke>();
    registerClass<Q7HeaderLabelPurpleStroke>();
    registerClass<Q7WhiteStrokeHeaderLabel>();
    registerClass<Q7RotatedSaleLabel>();
    registerClass<Q7RotatedNewLabel>();
    registerClass<Q7ForcedCustomFontLabel>();
    registerClass<Q7DragonMultilineLabel>();
    registerClass<Q7AlignedLabel>();
    registerClass<Q7TopAlignedNoShrinkLabel>();
    registerClass<CustomFontHelperBase>();
    registerClass<CustomFontHelper>();
    registerClass<Q7CustomButton>();
    registerClass<Q7CustomSlicedButton>();
    registerClass<Q7LightBrownBorderButton>();
    registerClass<Q7PurpleBorderButton>();
    registerClass<Q7BlueBorderButton>();
    registerClass<Q7ForcedCustomFontButton>();
    registerClass<Q7CombatFontButton>();

    // The small views and controls: the waiting view, countdowns, rows and columns.
    registerClass<ProcessingView>();
    registerClass<TimerView>();
    registerClass<AnimatedTextLabelView>();
    registerClass<AnimatedTextLargeLabelView>();
    registerClass<AnimatedRewardItemView>();
    registerClass<MySlider>();
    registerClass<HorizontalCenterView>();
    registerClass<HorizontalStackView>();
    registerClass<HorizontalRightAlignStackView>();
    registerClass<VerticalStackView>();
    registerClass<VerticalCenterView>();
    registerClass<RoundButton>();
    registerClass<NumericKeyboard>();
    registerClass<Q7StackMenu>();
    registerClass<NonRenderLayer>();
    registerClass<RadialProgressBarView>();
    registerClass<MiniProgressBar>();
    registerClass<XibViewTableCell>();
    registerClass<EmptyRowView>();
    registerClass<ScrollableTab>();
    registerClass<ScrollableTabView>();
    registerClass<FullScreenMovieViewController>();
    registerClass<FullScreenTransitionView>();
    registerClass<TransitionalAnimationView>();
    registerClass<CAEmitterLayerHelper>();
    registerClass<Q7Notification>();
    // Lists, switches, tab strips and bars the screens are made of.
    registerClass<Q7UITableViewCellHorizontal>();
    registerClass<Q7UITableViewHorizontal>();
    registerClass<Q7TableViewDelegate>();
    registerClass<Q7SwitchView>();
    registerClass<CategoryTabScrollView>();
    registerClass<Q7UIScrollViewFlexible>();
    registerClass<ProgressBarComponentView>();
    registerClass<AnimatedVerticalProgressBar>();
    registerClass<Q7TapAndHoldGestureRecognizer>();
    UIScrollView::setTouchesShouldCancelPolicy(&ViewArrangement::touchesShouldCancelInContentView);
}
