#pragma once
// Stands between a view that shows a picture and the image cache and downloader: the
// owner fills in the picture's address (and optionally its cache file name) and hands the
// holder to the image cache, which later puts the picture in, possibly after the owner
// has asked for another. Every picture that reaches the view advances the request counter,
// so a result carrying an older ticket is dropped. The view is not owned: its owner clears
// it before going away. Main thread only.

#include <cstdint>

#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIView.h"

class Array;
class UIActivityIndicatorView;

class ViewHolder : public Object {
    DECLARE_CLASS(ViewHolder, Object)
public:
    // The activity indicator, (0, 0, 20, 20) with all four margins flexible.
    ViewHolder();
    ~ViewHolder() override;

    Ref<UIView> view() const { return view_.lock(); }
    void setView(UIView* view) { view_ = WeakRef<UIView>(view); }
    const String& fullURL() const { return fullURL_; }
    void setFullURL(const String& url) { fullURL_ = url; }
    const String& filename() const { return filename_; }
    void setFilename(const String& name) { filename_ = name; }
    const Ref<UIActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }

    // Without a view nothing. YES: the indicator spins, centred in the view. NO: it stops
    // and every activity indicator among the view's subviews is removed, whoever put it
    // there.
    void setShowActivity(bool show);
    // Whether the indicator spins inside the view.
    bool showsActivity() const;

    // Sets an image view's picture (other views take none); the counter advances in any
    // case.
    virtual void setImage(const Ref<UIImage>& image);
    void clearImageNow() { setImage(nullptr); }
    // A ticket: the counter advanced by one.
    uint32_t sequence() { return ++sequence_; }
    uint32_t currentSequence() const { return sequence_; }
    // Only with the current ticket: setImage, and the counter advances once more. A stale
    // ticket changes nothing. Whether the picture was taken.
    bool setImage(const Ref<UIImage>& image, uint32_t sequence);
    // The memory cache's picture for the address (possibly nil) with the ticket.
    void setImageFromCacheWithUrl(const String& url, uint32_t sequence);
    // (address, ticket) as one object, for a result handed to the main thread.
    void setImageFromCacheWithParams(const Array* params);

    // Where the holder finds pictures already in memory; the image cache installs it
    // at start-up. Without one nothing is in memory.
    using MemoryCacheLookup = Ref<UIImage> (*)(const String& url);
    static void setMemoryCacheLookup(MemoryCacheLookup lookup);
    // The picture in memory for the address, nil when none is.
    static Ref<UIImage> imageInMemory(const String& url);

    // With C_SHOW_FPS on, borders the view by where its text came from: purple from both
    // the bundle's strings and the server's, blue from the bundle only, red from the
    // server only, none from neither or while the marker switch is off.
    static void displayClientStringMarkers(UIView* view, const String& text);

protected:
    void advanceSequence() { ++sequence_; }

private:
    WeakRef<UIView> view_;
    String fullURL_;
    String filename_;
    Ref<UIActivityIndicatorView> activityIndicator_;
    uint32_t sequence_ = 0;
};
