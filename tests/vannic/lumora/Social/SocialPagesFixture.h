#pragma once
// What the social pages' tests share: a root controller that notes the page switches, and the
// message dialogs' texts.

#include <filesystem>
#include <string>
#include <vector>

#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

// The root controller: notes every page switch as "page animation".
class SocialPagesRoot : public MasterViewControllerBase {
    DECLARE_CLASS(SocialPagesRoot, MasterViewControllerBase)
public:
    std::vector<std::string> jumps;
    using MasterViewControllerBase::jumpToPageNamed;
    void jumpToPageNamed(const String& name, uint32_t animation, const Ref<Dictionary>&) override {
        jumps.push_back(name.str() + " " + std::to_string(animation));
    }
};

// The interface files of the toolkit and of both social folders, into the test's resources.
inline void copySocialInterfaceFiles(const std::filesystem::path& resources) {
    for (const char* folder : {UI_TOOLKIT_RESOURCES, SOCIAL_RESOURCES, GAME_SOCIAL_RESOURCES})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::copy_file(entry.path(), resources / entry.path().filename(), std::filesystem::copy_options::overwrite_existing);
}

// The texts of the message dialogs shown, in order, closing each.
inline std::vector<std::string> messageTextsShown() {
    std::vector<std::string> texts;
    for (int i = 0; i < 10; ++i) {
        auto* dialog = dynamic_cast<MessageDialogView*>(ViewUtilOverlays::overlayOfClass("MessageDialogView"));
        if (!dialog) break;
        texts.push_back(dialog->descriptionLabel() ? dialog->descriptionLabel()->text().str() : "?");
        ViewUtilOverlays::dismissOverlay(dialog);
        ViewUtilOverlays::removeOverlay(dialog);
    }
    return texts;
}
