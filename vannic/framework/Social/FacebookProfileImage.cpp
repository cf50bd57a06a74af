#include "vannic/framework/Social/FacebookProfileImage.h"

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/Social/FacebookHelper.h"
#include "vannic/framework/UIToolkit/ImageViews.h"

// Only a user id of digits names a user: anything else would reach another graph path.
bool FacebookProfileImage::isUserId(const String& fbuid) {
    if (fbuid.isEmpty() || fbuid == "0") return false;
    for (char c : fbuid.view())
        if (c < '0' || c > '9') return false;
    return true;
}

namespace {
bool namesUser(const String& fbuid) { return FacebookProfileImage::isUserId(fbuid) && FacebookHelper::isFacebookSupported(); }

String sizeWordOf(const String& word) {
    for (const char* known : {"square", "small", "normal", "large"})
        if (word == known) return word;
    return "";
}
}  // namespace

void FacebookProfileImage::show(Q7ImageView& view, const ProfilePictureRequest& request) {
    if (namesUser(request.fbuid)) {
        view.setImageUrl(request.width > 0
                             ? FacebookHelper::profilePictureUrlForFacebookUserId(request.fbuid, request.width, request.height)
                             : format("%@/%@/picture?type=%@", FacebookHelper::graphHost(), request.fbuid, sizeWordOf(request.sizeWord)));
        return;
    }
    const String name = request.avatarIndexImage ? ImageUtil::avatarIndexImageNameWithAvatar(request.avatar)
                                                 : ImageUtil::avatarThumbnailImageWithAvatar(request.avatar);
    view.setImage(request.useCached ? UIImage::imageNamed(name) : nonCachedPngImageNamed(name));
}

void FacebookProfileImage::install() { Q7ImageView::setProfilePictureLoader(&FacebookProfileImage::show); }
