#include "vannic/framework/ShellScreens/MultiXibViewController.h"

#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIDevice.h"
#include "base/platform/ui/UINib.h"

DEFINE_CLASS(MultiXibViewController)

void MultiXibViewController::loadView() { viewLoaded(); }

bool MultiXibViewController::viewLoaded() {
    const String name = ViewUtil::nibNameForClassName(className(), ScreenMetrics::currentOrientation());
    if (name == currentXibName_) return false;
    const Ref<Bundle> bundle = Bundle::mainBundle();
    if (!bundle || bundle->pathForResource(name.view(), "nib").isEmpty()) return false;
    cleanUpOutlets();
    const Ref<UINib> nib = UINib::nibWithNibName(name, bundle);
    const Ref<Array> objects = nib ? nib->instantiateWithOwner(this, nullptr) : Ref<Array>();
    UIView* root = objects && objects->count() > 0 ? objects->objectAtIndex(0).ptr<UIView>() : nullptr;
    if (!root) return false;
    setView(root);
    currentXibName_ = name;
    return true;
}

void MultiXibViewController::orientationChangingTo(long orientation) {
    ViewControllerBase::orientationChangingTo(orientation);
    const bool real = orientation == UIDevice::OrientationPortrait || orientation == UIDevice::OrientationPortraitUpsideDown ||
                      orientation == UIDevice::OrientationLandscapeLeft || orientation == UIDevice::OrientationLandscapeRight;
    if (real && viewLoaded()) viewDidLoad();
}
