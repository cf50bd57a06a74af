#include "vannic/framework/Images/ImageUtil.h"

#include <iterator>
#include <optional>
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

String contentVersion() { return orEmpty(context().contentCdnVersion()); }

// An empty text names no manifest.
bool contentServedByManifest() { return !constantText("manifestUrl").isEmpty(); }

enum class Version { Content, Cdn, None };
// What an address is without its folder: the name itself, or the name with its version.
enum class WithoutFolder { Name, NameWithVersion };

// One row per folder address. manifestRule: a manifest leaves names as they are.
// prefixRule: a name already below the folder stays as it is. The format takes the
// folder, the name and the version, in that order (the version only where it has one).
struct FolderRow {
    std::string_view folderKey;
    bool manifestRule;
    bool prefixRule;
    const char* addressFormat;
    Version version;
    WithoutFolder withoutFolder;
};

enum Folder : size_t {
    kDefault, kDefaultNoVersion, kHud, kUiKit, kItemThumbnail, kItemPreview, kItemCategory, kColorButton,
    kQuestThumbnail, kAchievement, kButton, kCraftThumbnail, kCharacter, kPromo, kItemImage, kAnimation,
    kFrameAnimation, kServerImageRoot, kHabitat, kTutorial,
};

constexpr FolderRow kFolders[] = {
    {"defaultImagePath", true, false, "%@%@?v=%@", Version::Cdn, WithoutFolder::Name},
    {"defaultImagePath", true, false, "%@%@", Version::None, WithoutFolder::Name},
    // HUD images live at the content root when the server names no HUD folder.
    {"hudImagePath", true, false, "%@%@?v=%@", Version::Content, WithoutFolder::NameWithVersion},
    {"uiKitImagePath", true, true, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"itemThumbnailImagePath", false, true, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"itemPreviewImagePath", false, true, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"itemCategoryImagePath", false, true, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"colorButtonImagePath", false, true, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"questThumbnailImagePath", false, true, "%@%@?v=%@&x=1", Version::Content, WithoutFolder::Name},
    {"achievementImagePath", false, true, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"buttonsImagePath", false, true, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"craftThumbnailImagePath", false, true, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"characterImagePath", false, false, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"promoImagePath", false, false, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"itemImagePath", true, true, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"animationsImagePath", true, true, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"frameAnimationsImagePath", true, true, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"serverImagePathRoot", false, false, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"habitatImagePath", false, false, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
    {"tutorialImagePath", false, false, "%@%@?v=%@", Version::Content, WithoutFolder::Name},
};
static_assert(std::size(kFolders) == kTutorial + 1);

String versionOf(Version version) {
    return version == Version::Cdn ? orEmpty(context().cdnVersion()) : contentVersion();
}

// The row's address of the name. A missing folder gives the name (or the name with its
// version where the row says so), never an address with an empty folder in it.
String folderAddress(Folder which, const String& fileName) {
    const FolderRow& row = kFolders[which];
    if (fileName.isNil()) return fileName;
    if (row.manifestRule && contentServedByManifest()) return fileName;
    const String folder = constantText(row.folderKey);
    if (row.prefixRule && !folder.isEmpty() && fileName.hasPrefix(folder)) return fileName;
    if (folder.isEmpty() && row.withoutFolder == WithoutFolder::Name) return fileName;
    if (row.version == Version::None) return format(row.addressFormat, folder, fileName);
    return format(row.addressFormat, folder, fileName, versionOf(row.version));
}

// One row per package address: the package's subfolder of the kind, the folder used
// without a package (none: the name itself), and whether a manifest leaves names as they are.
struct PackageRow {
    const char* kind;
    std::optional<Folder> withoutPackage;
    bool manifestRule;
};

enum Package : size_t { kPackageTextures, kPackageModels, kPackageAnimations, kPackageFrameAnimations, kPackageParticles };

const PackageRow kPackages[] = {
    {"textures", kItemImage, true},
    {"models", std::nullopt, true},
    {"animations", kAnimation, true},
    {"frameAnimations", kFrameAnimation, true},
    {"particles", std::nullopt, false},
};
static_assert(std::size(kPackages) == kPackageParticles + 1);

// "<packagePath><package>/<kind>/<name>?v=<version>" with a package, the row's folder
// address without one. Without a package root, or for a name already below it, the name.
String packageAddress(Package which, const String& fileName, const String& package) {
    const PackageRow& row = kPackages[which];
    if (fileName.isNil() || (row.manifestRule && contentServedByManifest())) return fileName;
    if (package.isEmpty()) return row.withoutPackage ? folderAddress(*row.withoutPackage, fileName) : fileName;
    const String root = constantText("packagePath");
    if (root.isEmpty() || fileName.hasPrefix(root)) return fileName;
    return format("%@%@/%@/%@?v=%@", root, package, row.kind, fileName, contentVersion());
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

String ImageUtil::defaultImageUrlWithFileName(const String& fileName) { return folderAddress(kDefault, fileName); }

String ImageUtil::defaultImageUrlWithFileNameNoVersion(const String& fileName) { return folderAddress(kDefaultNoVersion, fileName); }

String ImageUtil::hudImageUrlWithFileName(const String& fileName) { return folderAddress(kHud, fileName); }

String ImageUtil::uiKitImageUrlWithFileName(const String& fileName) { return folderAddress(kUiKit, fileName); }

String ImageUtil::uiKitImageUrlWithFolderName(const String& folderName, const String& fileName) {
    if (fileName.isNil() || contentServedByManifest()) return fileName;
    // The folder is looked for in the file name, so a name already below it stays whole.
    const String folder = constantText(kFolders[kUiKit].folderKey);
    if (!folder.isEmpty() && fileName.hasPrefix(folder)) return fileName;
    const String inFolder = folderName.isEmpty() ? fileName : format("%@/%@", folderName, fileName);
    return folderAddress(kUiKit, inFolder);
}

String ImageUtil::itemThumbnailImageUrlWithFileName(const String& fileName) { return folderAddress(kItemThumbnail, fileName); }

String ImageUtil::itemPreviewImageUrlWithFileName(const String& fileName) { return folderAddress(kItemPreview, fileName); }

String ImageUtil::itemCategoryImageUrlWithFileName(const String& fileName) { return folderAddress(kItemCategory, fileName); }

String ImageUtil::colorButtonImageUrlWithFileName(const String& fileName) { return folderAddress(kColorButton, fileName); }

String ImageUtil::questThumbnailImageUrlWithFileName(const String& fileName) { return folderAddress(kQuestThumbnail, fileName); }

String ImageUtil::achievementImageUrlWithFileName(const String& fileName) { return folderAddress(kAchievement, fileName); }

String ImageUtil::buttonImageUrlWithFileName(const String& fileName) { return folderAddress(kButton, fileName); }

String ImageUtil::craftThumbnailImageUrlWithFileName(const String& fileName) { return folderAddress(kCraftThumbnail, fileName); }

String ImageUtil::characterImageUrlWithFileName(const String& fileName) { return folderAddress(kCharacter, fileName); }

namespace {
// A guide picture: the name with its ending, in the character folder.
String guideAddress(const String& name, const char* ending) { return name.isNil() ? name : folderAddress(kCharacter, name.stringByAppendingString(ending)); }
}  // namespace

String ImageUtil::guideCtaImageUrl(const String& name) { return guideAddress(name, "_cta.png"); }
String ImageUtil::guideFullScreenImageUrl(const String& name) { return guideAddress(name, "_fullscreen.png"); }
String ImageUtil::guidePopupImageUrl(const String& name) { return guideAddress(name, "_popup.png"); }
String ImageUtil::guidePopUPImageUrlWithFullName(const String& name) { return guideAddress(name, ""); }
String ImageUtil::guideThumbnailImageUrl(const String& name) { return guideAddress(name, "_thumb.png"); }
String ImageUtil::guideTutorialImageUrl(const String& name) { return guideAddress(name, "_tutorial.png"); }
String ImageUtil::guideBubbleImageUrl(const String& name) { return guideAddress(name, "_bubble.png"); }
String ImageUtil::tutorialImageUrl(const String& name) { return folderAddress(kTutorial, name); }

String ImageUtil::promoImageUrlWithFileName(const String& fileName) { return folderAddress(kPromo, fileName); }

String ImageUtil::uiImagePathWithName(const String& name) {
    Ref<Dictionary> paths = context().appConstantForKey("uiImagePaths").as<Dictionary>();
    const String path = paths && !name.isNil() ? paths->stringForKey(name) : String();
    if (path.isEmpty()) return String();
    return folderAddress(kServerImageRoot, path);
}

String ImageUtil::habitatImageUrlWithHabitatType(int32_t habitatType, int32_t habitatLevel) {
    return folderAddress(kHabitat, format("thumb_habitat%d-%d.png", habitatType, habitatLevel));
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
    return packageAddress(kPackageTextures, fileName, package);
}

String ImageUtil::itemModelUrlWithFileName(const String& fileName, const String& package) {
    return packageAddress(kPackageModels, fileName, package);
}

String ImageUtil::animationUrlWithFileName(const String& fileName, const String& package) {
    return packageAddress(kPackageAnimations, fileName, package);
}

String ImageUtil::frameAnimationUrlWithFileName(const String& fileName, const String& package) {
    return packageAddress(kPackageFrameAnimations, fileName, package);
}

String ImageUtil::itemParticlelUrlWithFileName(const String& fileName, const String& package) {
    return packageAddress(kPackageParticles, fileName, package);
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

// Worked out at each call, as the download layer does, so both always name the same folder.
String ImageUtil::savedImageDirectory() { return Files::join(Files::cachesDirectory(), "saved_images"); }
