#pragma once
// The game's answers to what the configuration and the content layer ask: the content
// version, the game screen's guide switch and avatar images for the server constants, and content addresses of unpacked
// files for the download manager. The processing indicator and alerts are the view
// service's.

#include "base/PAL/GameConstantsPort.h"
#include "vannic/framework/Content/ContentServices.h"

class LumoraGameConstantsServices : public GameConstantsPort {
public:
    String contentVersion() const override;
    bool disableGameGuideForImage() const override;
    String playerAvatar() const override;
    String avatarProfileImageWithAvatar(const String& avatar) const override;
};

class LumoraContentServices : public ContentServices {
    DECLARE_CLASS(LumoraContentServices, ContentServices)
public:
    LumoraContentServices() = default;

    String imageUrlWithFileName(const String& fileName, const String& package) const override;
    void setProcessing(bool processing) override;
    bool processing() const override;
    void showAlert(const Ref<Dictionary>& alert) override;
};
