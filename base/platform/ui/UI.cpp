#include "base/platform/ui/UI.h"

#include "base/platform/ui/CAEmitterLayer.h"
#include "base/platform/ui/UIActivityIndicatorView.h"
#include "base/platform/ui/UIAlertView.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UIPickerView.h"
#include "base/platform/ui/UISlider.h"
#include "base/platform/ui/UISwitch.h"
#include "base/platform/ui/UITableView.h"
#include "base/platform/ui/UITextField.h"
#include "base/platform/ui/UITextView.h"
#include "base/platform/ui/UIViewController.h"
#include "base/platform/ui/FBProfilePictureView.h"
#include "base/platform/ui/UIWebView.h"
#include "base/platform/ui/UIWindow.h"

void registerUIClasses() {
    registerClass<GeometryValue>();
    registerClass<UIColor>();
    registerClass<UIFont>();
    registerClass<UIImage>();
    registerClass<UIResponder>();
    registerClass<UIView>();
    registerClass<UIWindow>();
    registerClass<UIControl>();
    registerClass<UIButton>();
    registerClass<UILabel>();
    registerClass<UIImageView>();
    registerClass<FBProfilePictureView>();
    registerClass<UIScrollView>();
    registerClass<UITableView>();
    registerClass<UITableViewCell>();
    registerClass<UISlider>();
    registerClass<UISwitch>();
    registerClass<UIPickerView>();
    registerClass<UITextField>();
    registerClass<UITextView>();
    registerClass<UIActivityIndicatorView>();
    registerClass<UIAlertView>();
    registerClass<UIWebView>();
    registerClass<UIViewController>();
    registerClass<UIGestureRecognizer>();
    registerClass<UITapGestureRecognizer>();
    registerClass<UILongPressGestureRecognizer>();
    registerClass<UISwipeGestureRecognizer>();
    registerClass<UINib>();
    registerClass<CALayer>();
    registerClass<CAEmitterLayer>();
    registerClass<CAEmitterCell>();
    registerClass<CAMediaTimingFunction>();
    registerClass<CAAnimation>();
    registerClass<CAPropertyAnimation>();
    registerClass<CABasicAnimation>();
    registerClass<CAKeyframeAnimation>();
    registerClass<CAAnimationGroup>();
    registerClass<CATransition>();
}
