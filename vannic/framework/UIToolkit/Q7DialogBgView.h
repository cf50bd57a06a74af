#pragma once
// The decorated frame behind a dialog: a bordered background in a regular, medium or small
// size and three corner decals, all downloaded content pictures named after a style word,
// so the server can skin one dialog layout. Takes no touches. Main thread only.

#include "base/platform/ui/UIView.h"

class Q7ImageView;

class Q7DialogBgView : public UIView {
    DECLARE_CLASS(Q7DialogBgView, UIView)
public:
    using UIView::UIView;
    ~Q7DialogBgView() override;

    // The background (as large as the view) and the three decals, back to front; only the
    // background shows until the decals are set up.
    void initialize();
    static void initClearHiddenView(UIView* view);
    // The six file names for the style.
    void setupImageUrls(const String& style);
    void setupBgSmall(bool small);
    void setupBgMedium();
    void setupTopDecals();
    void setupBottomDecals();

    bool initialized() const { return initialized_; }
    void setInitialized(bool initialized) { initialized_ = initialized; }
    Q7ImageView* dialogBgImage() const { return dialogBgImage_.get(); }
    Q7ImageView* topDecalImage() const { return topDecalImage_.get(); }
    Q7ImageView* bottomLeftDecalImage() const { return bottomLeftDecalImage_.get(); }
    Q7ImageView* bottomRightDecalImage() const { return bottomRightDecalImage_.get(); }
    const String& dialogBgUrl() const { return dialogBgUrl_; }
    const String& dialogBgMediumUrl() const { return dialogBgMediumUrl_; }
    const String& dialogBgSmallUrl() const { return dialogBgSmallUrl_; }
    const String& topDecalUrl() const { return topDecalUrl_; }
    const String& bottomLeftDecalUrl() const { return bottomLeftDecalUrl_; }
    const String& bottomRightDecalUrl() const { return bottomRightDecalUrl_; }

private:
    void initializeOnce();
    // A decal's size from the bundle picture of its unstyled name, scaled; (0, 0) without one.
    static Size decalBase(const char* bundleName);

    bool initialized_ = false;
    Ref<Q7ImageView> dialogBgImage_;
    Ref<Q7ImageView> topDecalImage_;
    Ref<Q7ImageView> bottomLeftDecalImage_;
    Ref<Q7ImageView> bottomRightDecalImage_;
    String dialogBgUrl_;
    String dialogBgMediumUrl_;
    String dialogBgSmallUrl_;
    String topDecalUrl_;
    String bottomLeftDecalUrl_;
    String bottomRightDecalUrl_;
};
