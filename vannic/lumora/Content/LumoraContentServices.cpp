#include "vannic/lumora/Content/LumoraContentServices.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

DEFINE_CLASS(LumoraContentServices)

String LumoraGameConstantsServices::contentVersion() const {
    RootGameContext* context = SingletonSlot<RootGameContext>::existing();
    return context ? context->contentCdnVersion() : String();
}

// The cash store turns the guide off around the dialog that answers a purchase.
bool LumoraGameConstantsServices::disableGameGuideForImage() const {
    Ref<Object> game = CallCenter::getInstanceOfViewController("GameViewController");
    return game && valueForKey(*game, "disableGameGuideForImage").boolValue();
}

String LumoraGameConstantsServices::playerAvatar() const {
    auto* context = dynamic_cast<GameContextBase*>(SingletonSlot<RootGameContext>::existing());
    Ref<UserInfoBase> player = context ? context->userInfo() : nullptr;
    return player ? player->avatar() : String();
}

String LumoraGameConstantsServices::avatarProfileImageWithAvatar(const String& avatar) const {
    return ImageUtil::avatarProfileImageWithAvatar(avatar);
}

String LumoraContentServices::imageUrlWithFileName(const String& fileName, const String& package) const {
    return ImageUtil::imageUrlWithFileName(fileName, package);
}

void LumoraContentServices::setProcessing(bool processing) { ViewUtilOverlays::setProcessing(processing); }

bool LumoraContentServices::processing() const { return ViewUtilOverlays::processing(); }

void LumoraContentServices::showAlert(const Ref<Dictionary>& alert) { ViewUtilOverlays::showAlert(alert.get()); }
