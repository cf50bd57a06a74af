#pragma once
// An image view filled asynchronously: the address and cache file name of its picture, an
// activity indicator centred on it while the picture is on its way, and a request number
// so that only the latest request fills it. Main thread only.

#include <cstdint>

#include "base/platform/ui/UIImageView.h"

class UIActivityIndicatorView;

class ViewHolder : public Object {
    DECLARE_CLASS(ViewHolder, Object)
public:
    ViewHolder();
    explicit ViewHolder(const Ref<UIImageView>& imageView);
    ~ViewHolder() override;

    const Ref<UIImageView>& imageView() const { return imageView_; }
    const String& fullURL() const { return fullURL_; }
    void setFullURL(const String& url) { fullURL_ = url; }
    const String& filename() const { return filename_; }
    void setFilename(const String& name) { filename_ = name; }

    // The indicator is made on first showing and centred on the image view.
    void setShowActivity(bool show);
    bool showsActivity() const;
    void clearImageNow();

    // Advances the request number and answers the new one.
    uint64_t sequence() { return ++sequence_; }
    uint64_t currentSequence() const { return sequence_; }
    // Takes the image only for the current number, then advances it, so an older
    // request that arrives later is refused. Whether the image was taken.
    bool setImage(const Ref<UIImage>& image, uint64_t sequence);

private:
    Ref<UIImageView> imageView_;
    Ref<UIActivityIndicatorView> activity_;
    String fullURL_;
    String filename_;
    uint64_t sequence_ = 0;
};
