#pragma once
// Content addresses of pictures, textures, models and animations, the device-specific
// bundle names, and where a downloaded address is kept in the local image cache.
//
// Addresses are built at each call from the game context's content version and the
// folders the server sends in its constants; an address is the folder text followed
// directly by the file name and "?v=" with the version; each builder is one row of a table
// (manifest rule, prefix rule, folder, format). An address never carries "(null)": without
// its folder a builder answers the name itself (the HUD builder the name with "?v=" and
// the version), without a version an address ends in "?v=". A nil name gives nil.
// Main thread only, as the game context is.

#include <cstdint>

#include "base/platform/foundation/String.h"

class ImageUtil {
public:
    ImageUtil() = delete;

    // ---- folder addresses ----
    // While the server serves content through a manifest (`manifestUrl` set), the default,
    // HUD and interface-kit builders answer the name itself.
    static String defaultImageUrlWithFileName(const String& fileName);  // carries `cdnVersion`
    static String defaultImageUrlWithFileNameNoVersion(const String& fileName);
    static String hudImageUrlWithFileName(const String& fileName);
    static String uiKitImageUrlWithFileName(const String& fileName);
    static String uiKitImageUrlWithFolderName(const String& folderName, const String& fileName);
    // A name that already begins with its folder comes back unchanged.
    static String itemThumbnailImageUrlWithFileName(const String& fileName);
    static String itemPreviewImageUrlWithFileName(const String& fileName);
    static String itemCategoryImageUrlWithFileName(const String& fileName);
    static String colorButtonImageUrlWithFileName(const String& fileName);
    static String questThumbnailImageUrlWithFileName(const String& fileName);
    static String achievementImageUrlWithFileName(const String& fileName);
    static String buttonImageUrlWithFileName(const String& fileName);
    static String craftThumbnailImageUrlWithFileName(const String& fileName);
    static String characterImageUrlWithFileName(const String& fileName);
    static String promoImageUrlWithFileName(const String& fileName);
    // The path `uiImagePaths` gives the name, below `serverImagePathRoot`; nil for a name
    // the server did not list.
    static String uiImagePathWithName(const String& name);
    static String habitatImageUrlWithHabitatType(int32_t habitatType, int32_t habitatLevel);

    // ---- item preview variants: every ".png" of the name becomes "-<frame>.png",
    // "_<x>x<y>.png" or "-<frame>_<x>x<y>.png" before the preview address is built ----
    static String itemPreviewImageUrlWithFileName(const String& fileName, int32_t frame);
    static String itemPreviewImageUrlWithFileName(const String& fileName, int32_t croppedX, int32_t y);
    static String itemPreviewImageUrlWithFileName(const String& fileName, int32_t frame, int32_t croppedX, int32_t y);

    // ---- package addresses: "<packagePath><package>/<kind>/<name>?v=<version>" when a
    // package (non-empty) is given, else the kind's own folder. Without `packagePath`,
    // and for a name already below it, the name itself. ----
    static String itemImageUrlWithFileName(const String& fileName, const String& package = String());
    // Models live only in packages: without one the name itself.
    static String itemModelUrlWithFileName(const String& fileName, const String& package = String());
    static String animationUrlWithFileName(const String& fileName, const String& package = String());
    static String frameAnimationUrlWithFileName(const String& fileName, const String& package);
    static String itemParticlelUrlWithFileName(const String& fileName, const String& package);
    // By the name's suffix (case-sensitive): ".obj" a model, ".q7i" an item image, ".pbin"
    // and ".txt" an animation; any other name itself.
    static String imageUrlWithFileName(const String& fileName, const String& package);

    // ---- avatar and guide image file names, from the avatar's JSON text ----
    // No avatar, text that is not a JSON object, or no "gender" gives the male avatar 1;
    // an "index" of 0 counts as 1.
    static String avatarThumbnailImageWithAvatar(const String& avatar);
    static String avatarProfileImageWithAvatar(const String& avatar);
    static String avatarProfileImageWithAvatarSelected(const String& avatar);
    static String avatarIndexImageNameWithAvatar(const String& avatar);
    // The guide number comes from `avatarGuideMap`: by the avatar's "index", then its
    // "gender" (0 when either is not listed); "guide_<number><pos>_...".
    static String avatarPopUpGuideImageWithAvatar(const String& avatar, int32_t pos);
    static String avatarThumbnailGuideImageWithAvatar(const String& avatar, int32_t pos);

    // "<base>.<extension>", with "-568h@2x" added to the base on a tall phone screen when
    // the main bundle holds such a file.
    static String imageNameForDevice(const String& name);

    // ---- the image cache ----
    // The cached copy of an address: "?v=<version>" added unless it holds "v=", escaped,
    // inside savedImageDirectory.
    static String pathForFullUrl(const String& url);
    // "_" "/" "?" "=" "&" ":" become "_0" to "_5" ("_" first, so the result reads back
    // unambiguously).
    static String encodeStringForFileSystem(const String& text);
    // "saved_images" in the caches directory, fixed on first use.
    static String savedImageDirectory();
};
