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
//
// The one instance also keeps decoded pictures in a memory cache bounded by bytes and
// fills holder views from it or from the download manager; its file writes and deletions
// run in order on its own serial queue. Captures and screenshots are further below.
// Main thread only, as the game context is.

#include <cstdint>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/String.h"
#include "vannic/framework/Content/Download.h"

class Array;
class LRUCache;
class OperationQueue;
class Q7i;
class UIImage;
class UIView;
class ViewHolder;

class ImageUtil : public Object, public DownloadDelegate {
    DECLARE_CLASS(ImageUtil, Object)
    DECLARE_SINGLETON(ImageUtil)
public:
    // The memory cache with a budget of C_IMAGE_UTIL_LRU_CAPACITY bytes, and the cache
    // folder made when missing.
    ImageUtil();
    ~ImageUtil() override;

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
    // The guide character's pictures in the character folder: the name followed by
    // "_cta.png", "_fullscreen.png", "_popup.png", "_thumb.png", "_tutorial.png" or
    // "_bubble.png" (a full name keeps its own ending); tutorial pictures in
    // `tutorialImagePath`.
    static String guideCtaImageUrl(const String& name);
    static String guideFullScreenImageUrl(const String& name);
    static String guidePopupImageUrl(const String& name);
    static String guidePopUPImageUrlWithFullName(const String& name);
    static String guideThumbnailImageUrl(const String& name);
    static String guideTutorialImageUrl(const String& name);
    static String guideBubbleImageUrl(const String& name);
    static String tutorialImageUrl(const String& name);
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
    // "saved_images" in the caches directory.
    static String savedImageDirectory();

    // ---- the memory cache and holder views ----
    static Ref<UIImage> savedImageAtUrl(const String& url);
    // (image, address): the image goes into the memory cache under the address.
    static void saveImageToMemoryCacheWithArray(const Array* imageAndUrl);
    // From memory, else decoded from the downloaded file (not put in memory), else nil.
    static Ref<UIImage> getCachedImageForKey(const String& url);
    static void drainImageCache();
    // Withdraws the holder's earlier request, then fills it from memory at once or asks
    // the download manager for its fullURL, showing its activity indicator meanwhile.
    static void placeImageInHolder(ViewHolder* holder, bool clearNow = true);
    // Only while the server's content version is the shipped one: the holder's filename
    // as a PNG, else a JPEG picture of the bundle. Whether the holder was filled.
    static bool placeImageInHolderFromBundle(ViewHolder* holder, const String& bundlePath);
    // Downloads the address unless its picture is at hand; with a key, remembers the
    // address under it in the user defaults (nothing at all when it is the same address
    // and the picture is at hand).
    static void downloadImageToCache(const String& url, const String& key);
    // Forgets the key and deletes the cached file (the memory cache keeps its copy).
    static void removeImageFromCache(const String& url, const String& key);
    // Fills every holder that waited for the download; an undecodable file is deleted.
    void downloadComplete(Download* download) override;
    // A picture the content server does not have is reported once by its name.
    void downloadErrorNotification(Download* download, const String& reason) override;
    // The serial queue of the cache's file writes and deletions.
    OperationQueue& operationQueue();
    LRUCache& savedImages() { return *savedImages_; }

    // ---- captures and screenshots (GL context current, main thread) ----
    // The image at the device's scale: its pixels resized to scale x half its size x
    // C_SCALING_FACTOR, marked with the screen's scale.
    static Ref<UIImage> resizeRetinaImage(const UIImage* image);
    // The view's layer on black at scale 1.
    static Ref<UIImage> captureView(UIView* view);
    // The game world with the interface view drawn over it, at the oriented screen size
    // (half resolution when lowRes).
    static Ref<UIImage> takeFullApplicationScreenshotLowRes(bool lowRes);
    // The game world without interface layers, read back from the GL frame buffer, each
    // rate x rate block averaged (a rate below 1 counts as 1) and turned to the interface
    // orientation (1 to 4). Opaque.
    static Ref<UIImage> takeScreenShotGivenOrientation(long long orientation, int32_t downSampleRate = 1);
    // The screenshot written as a PNG into the data folder's "screenshots"; the path, or nil.
    static String saveScreenShotToPhotoAlbumGivenOrientation(long long orientation);
    // The image written the same way.
    static String saveImageToPhotoAlbum(const UIImage& image);
    static void createTextureWithScreenShotGivenOrientation(long long orientation, const String& texturePath,
                                                            int32_t downSampleRate = 1);
    static void createTextureWithView(UIView* view, const String& texturePath);
    static void createTextureWithCGImage(const UIImage* image, const String& texturePath);

    // ---- the GL frame as an image, for the client and the screenshots ----
    struct FramePixels {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // bottom row first, as GL reads back
    };
    // The current GL frame buffer's width x height pixels as RGBA bytes.
    static FramePixels readGLFrame(int width, int height);
    // Block means and orientation of a read-back frame; nil for an empty frame.
    static Ref<UIImage> imageFromGLFrame(const FramePixels& frame, long long orientation, int32_t downSampleRate);
    // The current GL frame (width x height pixels), upright, as a PNG file. False when it
    // cannot be read or written.
    static bool writeGLFrameToPng(const String& path, int width, int height);

private:
    Ref<LRUCache> savedImages_;
    Ref<OperationQueue> operationQueue_;
};
