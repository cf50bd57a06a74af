#include "vannic/framework/UIToolkit/DialogServices.h"

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ReflectionUtilPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

DEFINE_CLASS(DialogServices)

Ref<UIImage> DialogServices::cachedImage(const String&) { return nullptr; }

namespace DialogSupport {

namespace {
const AppGameConstants* appGameConstants() {
    auto* context = dynamic_cast<GameContextBase*>(SingletonSlot<RootGameContext>::existing());
    return context ? dynamic_cast<const AppGameConstants*>(context->appConstants().get()) : nullptr;
}
}  // namespace

void handleAction(const String& action) {
    if (!action.isEmpty()) DialogManagerBase::instance().handleAction(action);
}

Ref<Object> tutorialWhileInTutorial() {
    Ref<Object> tutorial = ClassFactory::instance().objectWithName("TutorialHelper");
    return tutorial && performSelector(tutorial.get(), "isUserInTutorial").boolValue() ? tutorial : nullptr;
}

double now() {
    if (auto* context = dynamic_cast<GameContextBase*>(SingletonSlot<RootGameContext>::existing())) return context->nowAsDouble();
    return AppDelegateBase::absoluteTimeGetCurrent();
}

String localizedText(const String& key) {
    Ref<Bundle> bundle = RootGameContext::currentBundle();
    return bundle ? bundle->localizedStringForKey(key, "", String()) : String("");
}

String mainBundleText(const String& key) {
    Ref<Bundle> bundle = Bundle::mainBundle();
    return bundle ? bundle->localizedStringForKey(key, "", String()) : String("");
}

String gameGuide() {
    const AppGameConstants* constants = appGameConstants();
    return constants ? constants->gameGuide() : String();
}

String guideImagePath() {
    const AppGameConstants* constants = appGameConstants();
    return constants ? constants->guideImagePath() : String();
}

String guidePopupImageUrl(const String& guideName) {
    const AppGameConstants* constants = appGameConstants();
    const String folder = constants ? constants->characterImagePath() : String("");
    return format("%@%@_popup.png?v=%@", folder, guideName, AppGameConstants::contentVersionForAddress());
}

Ref<UIImage> resourceImage(const String& name) {
    if (name.isEmpty()) return nullptr;
    return UIImage::nonCachedImageNamed(name);
}

}  // namespace DialogSupport
