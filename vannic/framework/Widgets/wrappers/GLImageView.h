#pragma once
// The wrapper of a widget image view: its picture, mask and content mode, and pictures from
// URLs through the download manager.

#include "vannic/framework/Content/Download.h"
#include "vannic/framework/Widgets/widgets/ImageView.h"
#include "vannic/framework/Widgets/wrappers/GLImage.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"

class GLImageView : public GLView, public DownloadDelegate {
    DECLARE_CLASS(GLImageView, GLView)
public:
    Views::View* createHandleView() override;
    Widgets::ImageView* imageView() const { return dynamic_cast<Widgets::ImageView*>(handle()); }

    // Nil shows the shared empty image.
    void setImage(const GLImage* image);
    // A new GLImage of what is shown (the shared empty image when nothing).
    Ref<GLImage> image() const;
    // Kept for callers; drawing ignores it.
    void setMaskImage(const GLImage* image);
    Ref<GLImage> maskImage() const;
    void setContentMode(int mode);
    int contentMode() const;
    // Nil does nothing; the file is shown when it arrives.
    void setImageUrl(const String& url);
    void downloadComplete(Download* download) override;

private:
    Drawing::ImageLayer* imageLayer() const;
};
