#include "vannic/framework/Images/ImageUtil.h"

#include <string_view>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Content/PathText.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

GameContextBase& context() { return GameContextBase::instance(); }

String orEmpty(const String& text) { return text.isNil() ? String("") : text; }

String constantText(std::string_view name) { return orEmpty(context().appConstantForKey(name).string()); }

bool constantsLoaded() { return context().appConstants() != nullptr; }

String contentVersion() { return orEmpty(context().contentCdnVersion()); }

// An empty text names no manifest.
bool contentServedByManifest() { return !constantText("manifestUrl").isEmpty(); }

bool beginsWithFolder(const String& name, const String& folder) { return !folder.isEmpty() && name.hasPrefix(folder); }

// "<folder><name>?v=<version>" (or the format given), unless the name is already below
// the folder.
String folderAddress(std::string_view folderName, const String& fileName, const char* addressFormat = "%@%@?v=%@") {
    if (fileName.isNil()) return fileName;
    const String folder = constantText(folderName);
    if (beginsWithFolder(fileName, folder)) return fileName;
    return format(addressFormat, folder, fileName, contentVersion());
}

bool isGiven(const String& package) { return !package.isEmpty(); }

String packageAddress(const String& fileName, const String& package, const char* kind) {
    const String root = constantText("packagePath");
    if (fileName.isNil() || root.isEmpty() || fileName.hasPrefix(root)) return fileName;
    return format("%@%@/%@/%@?v=%@", root, package, kind, fileName, contentVersion());
}

// The avatar description; nil for none and for text that is not a JSON object.
Ref<Dictionary> parseAvatar(const String& avatar) {
    if (avatar.isEmpty()) return nullptr;
    return JsonParser::JSONValue(avatar.view()).as<Dictionary>();
}

// The avatar's "gender" as text (a number reads as its digits); "" when there is none.
String genderOf(const Dictionary& avatar) { return orEmpty(avatar.objectForKey("gender").stringValue()); }

String avatarImage(const String& avatar, const char* nameFormat, const char* defaultName) {
    Ref<Dictionary> description = parseAvatar(avatar);
    const String gender = description ? genderOf(*description) : String("");
    if (gender.isEmpty()) return defaultName;
    const int32_t index = description->intForKey("index");
    return format(nameFormat, gender, index == 0 ? 1 : index);
}

int32_t guideNumber(const Dictionary& avatar) {
    Ref<Dictionary> guideMap = context().appConstantForKey("avatarGuideMap").as<Dictionary>();
    const String gender = genderOf(avatar);
    if (!guideMap || gender.isEmpty()) return 0;
    Ref<Dictionary> byGender = guideMap->dictionaryForKey(format("%d", avatar.intForKey("index")));
    return byGender ? byGender->intForKey(gender) : 0;
}

String guideImage(const String& avatar, int32_t pos, const char* nameFormat, const char* defaultName) {
    Ref<Dictionary> description = parseAvatar(avatar);
    return description ? format(nameFormat, guideNumber(*description), pos) : String(defaultName);
}

String previewVariant(const String& fileName, const String& pngReplacement) {
    if (fileName.isNil()) return fileName;
    return ImageUtil::itemPreviewImageUrlWithFileName(fileName.stringByReplacingOccurrencesOfString(".png", pngReplacement.view()));
}

}  // namespace

// ---- folder addresses ----

String ImageUtil::defaultImageUrlWithFileName(const String& fileName) {
    if (fileName.isNil() || contentServedByManifest()) return fileName;
    return format("%@%@?v=%@", constantText("defaultImagePath"), fileName, orEmpty(context().cdnVersion()));
}

String ImageUtil::defaultImageUrlWithFileNameNoVersion(const String& fileName) {
    if (fileName.isNil() || contentServedByManifest()) return fileName;
    return format("%@%@", constantText("defaultImagePath"), fileName);
}

String ImageUtil::hudImageUrlWithFileName(const String& fileName) {
    if (fileName.isNil() || contentServedByManifest()) return fileName;
    // Without a HUD folder the empty folder text leaves "<name>?v=<version>".
    return format("%@%@?v=%@", constantText("hudImagePath"), fileName, contentVersion());
}

String ImageUtil::uiKitImageUrlWithFileName(const String& fileName) {
    return contentServedByManifest() ? fileName : folderAddress("uiKitImagePath", fileName);
}

String ImageUtil::uiKitImageUrlWithFolderName(const String& folderName, const String& fileName) {
    if (fileName.isNil() || contentServedByManifest()) return fileName;
    const String folder = constantText("uiKitImagePath");
    if (beginsWithFolder(fileName, folder)) return fileName;
    return format("%@%@/%@?v=%@", folder, orEmpty(folderName), fileName, contentVersion());
}

String ImageUtil::itemThumbnailImageUrlWithFileName(const String& fileName) { return folderAddress("itemThumbnailImagePath", fileName); }

String ImageUtil::itemPreviewImageUrlWithFileName(const String& fileName) { return folderAddress("itemPreviewImagePath", fileName); }

String ImageUtil::itemCategoryImageUrlWithFileName(const String& fileName) { return folderAddress("itemCategoryImagePath", fileName); }

String ImageUtil::colorButtonImageUrlWithFileName(const String& fileName) { return folderAddress("colorButtonImagePath", fileName); }

String ImageUtil::questThumbnailImageUrlWithFileName(const String& fileName) {
    return folderAddress("questThumbnailImagePath", fileName, "%@%@?v=%@&x=1");
}

String ImageUtil::achievementImageUrlWithFileName(const String& fileName) { return folderAddress("achievementImagePath", fileName); }

String ImageUtil::buttonImageUrlWithFileName(const String& fileName) { return folderAddress("buttonsImagePath", fileName); }

String ImageUtil::craftThumbnailImageUrlWithFileName(const String& fileName) { return folderAddress("craftThumbnailImagePath", fileName); }

String ImageUtil::characterImageUrlWithFileName(const String& fileName) {
    if (fileName.isNil()) return fileName;
    return format("%@%@?v=%@", constantText("characterImagePath"), fileName, contentVersion());
}

String ImageUtil::promoImageUrlWithFileName(const String& fileName) {
    if (fileName.isNil()) return fileName;
    return format("%@%@?v=%@", constantText("promoImagePath"), fileName, contentVersion());
}

String ImageUtil::uiImagePathWithName(const String& name) {
    Ref<Dictionary> paths = context().appConstantForKey("uiImagePaths").as<Dictionary>();
    const String path = paths && !name.isNil() ? paths->stringForKey(name) : String();
    if (path.isEmpty()) return String();
    return format("%@%@?v=%@", constantText("serverImagePathRoot"), path, contentVersion());
}

String ImageUtil::habitatImageUrlWithHabitatType(int32_t habitatType, int32_t habitatLevel) {
    return format("%@thumb_habitat%d-%d.png?v=%@", constantText("habitatImagePath"), habitatType, habitatLevel, contentVersion());
}

// ---- item preview variants ----

String ImageUtil::itemPreviewImageUrlWithFileName(const String& fileName, int32_t frame) {
    return previewVariant(fileName, format("-%d.png", frame));
}

String ImageUtil::itemPreviewImageUrlWithFileName(const String& fileName, int32_t croppedX, int32_t y) {
    return previewVariant(fileName, format("_%dx%d.png", croppedX, y));
}

String ImageUtil::itemPreviewImageUrlWithFileName(const String& fileName, int32_t frame, int32_t croppedX, int32_t y) {
    return previewVariant(fileName, format("-%d_%dx%d.png", frame, croppedX, y));
}

// ---- package addresses ----

String ImageUtil::itemImageUrlWithFileName(const String& fileName, const String& package) {
    if (!constantsLoaded() || contentServedByManifest()) return fileName;
    return isGiven(package) ? packageAddress(fileName, package, "textures") : folderAddress("itemImagePath", fileName);
}

String ImageUtil::itemModelUrlWithFileName(const String& fileName, const String& package) {
    if (!constantsLoaded() || contentServedByManifest() || !isGiven(package)) return fileName;
    return packageAddress(fileName, package, "models");
}

String ImageUtil::animationUrlWithFileName(const String& fileName, const String& package) {
    if (contentServedByManifest()) return fileName;
    if (isGiven(package)) return packageAddress(fileName, package, "animations");
    return constantsLoaded() ? folderAddress("animationsImagePath", fileName) : fileName;
}

String ImageUtil::frameAnimationUrlWithFileName(const String& fileName, const String& package) {
    if (contentServedByManifest()) return fileName;
    if (isGiven(package)) return packageAddress(fileName, package, "frameAnimations");
    return constantsLoaded() ? folderAddress("frameAnimationsImagePath", fileName) : fileName;
}

String ImageUtil::itemParticlelUrlWithFileName(const String& fileName, const String& package) {
    return isGiven(package) ? packageAddress(fileName, package, "particles") : fileName;
}

String ImageUtil::imageUrlWithFileName(const String& fileName, const String& package) {
    if (fileName.hasSuffix(".obj")) return itemModelUrlWithFileName(fileName, package);
    if (fileName.hasSuffix(".q7i")) return itemImageUrlWithFileName(fileName, package);
    if (fileName.hasSuffix(".pbin") || fileName.hasSuffix(".txt")) return animationUrlWithFileName(fileName, package);
    return fileName;
}

// ---- avatar and guide image names ----

String ImageUtil::avatarThumbnailImageWithAvatar(const String& avatar) {
    return avatarImage(avatar, "avatar_%@_%d_thumb.png", "avatar_male_1_thumb.png");
}

String ImageUtil::avatarProfileImageWithAvatar(const String& avatar) {
    return avatarImage(avatar, "avatar_%@_%d.png", "avatar_male_1.png");
}

String ImageUtil::avatarProfileImageWithAvatarSelected(const String& avatar) {
    return avatarImage(avatar, "avatar_%@_%d_selected.png", "avatar_male_1_selected.png");
}

String ImageUtil::avatarIndexImageNameWithAvatar(const String& avatar) {
    Ref<Dictionary> description = parseAvatar(avatar);
    return description ? format("avatar_%d_thumb.png", description->intForKey("socialIndex")) : String("avatar_1_thumb.png");
}

String ImageUtil::avatarPopUpGuideImageWithAvatar(const String& avatar, int32_t pos) {
    return guideImage(avatar, pos, "guide_%d%d_popup.png", "guide_01_popup.png");
}

String ImageUtil::avatarThumbnailGuideImageWithAvatar(const String& avatar, int32_t pos) {
    return guideImage(avatar, pos, "guide_%d%d_thumb.png", "guide_01_thumb.png");
}

// ---- bundle names ----

String ImageUtil::imageNameForDevice(const String& name) {
    if (name.isNil()) return name;
    const std::string_view text = name.view();
    const size_t slash = text.rfind('/');
    const size_t dot = text.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    String base(hasExtension ? text.substr(0, dot) : text);
    const String extension(hasExtension ? text.substr(dot + 1) : std::string_view());
    if (ScreenMetrics::isRetina4Display()) {
        const String tallBase = base.stringByAppendingString("-568h@2x");
        Ref<Bundle> bundle = Bundle::mainBundle();
        if (bundle && !bundle->pathForResource(tallBase.view(), extension.view()).isNil()) base = tallBase;
    }
    return format("%@.%@", base, extension);
}

// ---- the image cache ----

String ImageUtil::pathForFullUrl(const String& url) {
    if (url.isNil()) return url;
    const String versioned = url.contains("v=") ? url : format("%@?v=%@", url, contentVersion());
    return format("%@/%@", savedImageDirectory(), encodeStringForFileSystem(versioned));
}

String ImageUtil::encodeStringForFileSystem(const String& text) { return PathText::encodeForFileSystem(text); }

String ImageUtil::savedImageDirectory() {
    static const String directory = Files::join(Files::cachesDirectory(), "saved_images");
    return directory;
}
