#pragma once
// Texture keys and the textures behind them. A primitive holds only the key of its file (a
// 64-bit hash of the name); it draws nothing until a Texture is stored for the key. Asking for
// the key of a file not loaded yet reserves its render-core texture and requests the file
// through TextureServices; the file is loaded into that texture when it arrives. The
// manager also makes textures from in-memory images (text, screenshots), loads files from
// disk, parses atlas coordinate files, forgets textures on request and passes
// garbage-collection requests to the render core, which owns the pixels. Also the frame's
// clock as the scene reads it: the time the game loop stamped on the frame being drawn, so
// animations of one frame agree. Main thread only.

#include <cstdint>
#include <string_view>

#include "base/platform/foundation/ClassInfo.h"

class Array;
class Dictionary;
class Download;
class Q7i;
class TextureAtlas;
class Value;

// One loaded texture: the render-core texture holding its pixels, removed with it.
class Texture : public Object {
    DECLARE_CLASS(Texture, Object)
public:
    Texture() = default;
    // A new render-core texture when crTexKey is 0; with a path, loads it at once. A failed
    // load is recorded as a "tle" change event for the file; the texture is made either way.
    Texture(const String& path, uint32_t crTexKey, bool bundled = true);
    ~Texture() override;

    bool loadWithPath(const String& path);
    // Lets go of the render-core texture without removing it: another Texture took it over.
    void detachCrTexture() { crTexKey_ = 0; }

    uint32_t crTexKey() const { return crTexKey_; }
    const String& reloadPath() const { return reloadPath_; }
    void setReloadPath(const String& path) { reloadPath_ = path; }
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    bool bundled() const { return bundled_; }

private:
    uint32_t crTexKey_ = 0;
    String reloadPath_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    bool bundled_ = true;
};

class TextureManager {
public:
    TextureManager() = delete;

    static double timeForThisFrame();
    static void setTimeForThisFrame(double time);

    // ---- names ----
    // Not nil, not empty and not "empty".
    static bool isValidTextureFile(const String& name);
    static bool isDynamicTexAtlas(const String& name) { return name.hasPrefix("dynamicTex_"); }
    // The name with a "pvr" extension while compressed textures are supported, else itself.
    static String compressedTexFileName(const String& name);

    // ---- keys ----
    // The same key for the same file within a run; 0 for a name that is not valid. Until the
    // file is loaded, every call requests it again (the content layer merges the requests).
    static uint64_t texKeyForTexFile(const String& fileName, const String& packageName = String());
    // The render-core texture kept for a key whose file has not arrived; 0 when none.
    static uint32_t reservedCrTexKeyForTexKey(uint64_t texKey);
    static Texture* textureForTexKey(uint64_t texKey);
    // The render core's texture of a loaded key; 0 while it has not loaded.
    static uint32_t crTexKeyForTexKey(uint64_t texKey);
    // Asks for no file.
    static bool isTextureLoaded(const String& name);
    static size_t textureCount();
    // Stores the texture under the key. A texture it replaces is released; when both share
    // one render-core texture, the old one lets go of it first so the new one keeps it.
    static void assignTexture(const Ref<Texture>& texture, uint64_t texKey);
    // A texture already in the render core, made and removed by the caller, stored under the
    // key; 0 drops the entry without removing the render-core texture.
    static void setCrTexKeyForTexKey(uint64_t texKey, uint32_t crTexKey);

    // ---- requesting files ----
    // A dynamic atlas name gets an empty texture of its own; any other name is requested.
    static void load(const String& name);
    // Requests the file, from the item-image address when shouldAppendImageUrl allows it.
    static void load(const String& name, const String& packageName, const Ref<Dictionary>& delegateData = nullptr);
    // Requests the file out of the named resource bundle; it is loaded under its name when
    // the bundle has arrived.
    static void loadTexture(const String& fileName, const String& bundleName);
    // The switch C_APPEND_TEXTURE_DOWNLOAD_URL is on and the name does not contain "ads".
    static bool shouldAppendImageUrl(const String& name);
    // A requested file arrived: a coordinate file ("txt") is parsed, any other is loaded into
    // the texture of its name (or of the atlas it was requested for).
    static void downloadComplete(Download* download);
    // Loads the shipped copy of the file at once; 0 when there is none on disk.
    static uint64_t forceLoadFromBundle(const String& name);
    // The textures the game shows from the start, loaded from the shipped copies.
    static void preloadGame(const Array* names);
    // Requests every file of the list (an item's textures) ahead of use.
    static void preloadItem(const Array* names);

    // ---- loading ----
    // Loads the file into a texture stored under the name's key (into its reserved
    // render-core texture, when there is one); keeps it from garbage
    // collection when its base name is on the app constants' "textureGCExcludeList".
    // Answers the key.
    static uint64_t loadImageFromDisk(const String& name, const String& path, bool bundled = true);
    // Uploads the image into the name's texture, made when there is none.
    static void createTextureForQ7i(const Q7i& image, const String& name);
    // Forgets the name's texture and removes its render-core texture; a later request of the
    // name reserves a new one.
    static void removeTexture(const String& name);

    // ---- atlas coordinate files ----
    // The number of images, then per image a line with its file name and a line with x, y,
    // width and height separated by blanks (texture units, y from the top). Each image becomes
    // a rectangle value (x, 1 - (y + height), width, height) whose origin is the image's
    // lower-left corner. Lines end at a carriage return, a line feed or both; reading stops at
    // a coordinate line with fewer than four numbers or when the lines run out. Never nil.
    static Ref<Dictionary> parseTexCoords(std::string_view text);
    // Parses the file (an unreadable one gives an empty table) and keeps it under the name.
    static void processTexDownload(const String& fileName, const String& path);
    // The table parsed for the file, or nil.
    static Ref<Dictionary> texCoordsForFile(const String& fileName);
    // The table of the coordinate file once it has arrived; nil before. The first call
    // requests it from the animation address (delivered at once when it is on the device).
    static Ref<Dictionary> texCoordsFromFile(const String& file, const String& packageName);

    // ---- atlases ----
    // One atlas per name, made on first request and kept for the process.
    static TextureAtlas* texAtlas(const String& atlasName, const String& imageBase, const String& packageName);
    // The key of the atlas name; 0 when the image file is not one of the game's texture files.
    // The image file is requested and, when it arrives, stored under the atlas name's key.
    static uint64_t texKeyForTexAtlas(const String& atlasName, const String& imageFile, const String& packageName);
    // Images inside a loaded atlas texture cannot be replaced: always NO.
    static bool swapAtlasSubImages(const String& atlasName, const Value& images);

    // ---- render-core garbage collection; dropped in the background ----
    static void unloadUnusedTextures();
    static void unloadAll();
    // Textures do not count as idle for the time drawing was stopped.
    static void preventBulkUnload();

    // Forgets every texture and table; for tests.
    static void reset();
};
