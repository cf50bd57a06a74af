#pragma once
// Where the texture manager gets its files. The game installs ContentTextureServices at
// start-up (SingletonSlot<TextureServices>::useClass); until then nothing is fetched and no
// file is found, so scenes drawn without the content layer simply show no file textures.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class TextureServices : public Object {
    DECLARE_CLASS(TextureServices, Object)
    DECLARE_SINGLETON(TextureServices)
public:
    TextureServices() = default;

    // Asks for the file; the delegate (an Object that is a DownloadDelegate) hears of it,
    // at once when the file is already on the device.
    virtual void loadFile(const String& url, Object* delegate, const Value& delegateData, const String& package) {}
    // The same for a file out of a named resource bundle.
    virtual void loadFileFromBundle(const String& fileName, const String& bundleName, Object* delegate,
                                    const Value& delegateData) {}
    virtual bool isDownloadStarted(const String& url) { return false; }
    // The path of the copy shipped with the application, else nil.
    virtual String bundlePathForFile(const String& fileName) { return {}; }
    // A downloaded picture that does not load: the copy on the device is dropped, so that the
    // next request fetches it again.
    virtual void dropDamagedFile(const String& path) {}
};

// The content layer's download manager.
class ContentTextureServices : public TextureServices {
    DECLARE_CLASS(ContentTextureServices, TextureServices)
public:
    void loadFile(const String& url, Object* delegate, const Value& delegateData, const String& package) override;
    void loadFileFromBundle(const String& fileName, const String& bundleName, Object* delegate, const Value& delegateData) override;
    bool isDownloadStarted(const String& url) override;
    String bundlePathForFile(const String& fileName) override;
    void dropDamagedFile(const String& path) override;
};
