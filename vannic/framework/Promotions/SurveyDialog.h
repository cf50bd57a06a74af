#pragma once
// A survey page of the game server in a web view. The page turns the submit button on and
// off through links beginning "fake"; the form is submitted through a script call carrying
// the player's session token. One layout per orientation in the interface file.

#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIWebView.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define SURVEY_DIALOG_VIEW_FIELDS(F)                                  \
    F(Ref<UIView>, horizontalView, setHorizontalView)                 \
    F(Ref<UIView>, verticalView, setVerticalView)                     \
    F(Ref<UIWebView>, webViewHorizontal, setWebViewHorizontal)        \
    F(Ref<UIWebView>, webViewVertical, setWebViewVertical)            \
    F(Ref<Q7Button>, submitButtonHorizontal, setSubmitButtonHorizontal) \
    F(Ref<Q7Button>, submitButtonVertical, setSubmitButtonVertical)   \
    F(Ref<Q7Button>, closeButtonHorizontal, setCloseButtonHorizontal) \
    F(Ref<Q7Button>, closeButtonVertical, setCloseButtonVertical)     \
    F(Ref<Q7ImageView>, backgroundImageHorizontal, setBackgroundImageHorizontal) \
    F(Ref<Q7ImageView>, backgroundImageVertical, setBackgroundImageVertical) \
    F(Ref<Q7ImageView>, headerImageHorizontal, setHeaderImageHorizontal) \
    F(Ref<Q7ImageView>, headerImageVertical, setHeaderImageVertical)   \
    F(Ref<Q7SlicedImageView>, containerImageHorizontal, setContainerImageHorizontal) \
    F(Ref<Q7SlicedImageView>, containerImageVertical, setContainerImageVertical) \
    F(Ref<Q7ImageView>, topFaderHorizontal, setTopFaderHorizontal)     \
    F(Ref<Q7ImageView>, topFaderVertical, setTopFaderVertical)         \
    F(Ref<Q7ImageView>, bottomFaderHorizontal, setBottomFaderHorizontal) \
    F(Ref<Q7ImageView>, bottomFaderVertical, setBottomFaderVertical)   \
    F(Ref<UIWebView>, webView, setWebView)                            \
    F(Ref<Q7Button>, submitButton, setSubmitButton)                   \
    F(Ref<Q7Button>, closeButton, setCloseButton)                     \
    F(Ref<Q7ImageView>, backgroundImage, setBackgroundImage)          \
    F(Ref<Q7ImageView>, headerImage, setHeaderImage)                  \
    F(Ref<Q7SlicedImageView>, containerImage, setContainerImage)      \
    F(Ref<Q7ImageView>, topFader, setTopFader)                        \
    F(Ref<Q7ImageView>, bottomFader, setBottomFader)                  \
    F(bool, canSubmit, setCanSubmit)                                  \
    F(int32_t, surveyId, setSurveyId)                                 \
    F(int64_t, navigationType, setNavigationType)

class SurveyDialogView : public XibDialogView, public UIWebViewDelegate {
    DECLARE_MODEL(SurveyDialogView, XibDialogView, SURVEY_DIALOG_VIEW_FIELDS)
public:
    SurveyDialogView() = default;
    void setup(const Value& surveyId);
    void refresh() override;
    String urlString() const;
    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const String& url, long navigationType) override;
    void submitPressed(Object* sender);
    void cancelPressed(Object* sender);
    void submitSurvey();
    void dismissed(Object* sender) override;
    void dialogDidClose(Object*) {}

    // The page address on the game host with the id and the token as query values.
    static String surveyUrl(const String& host, int32_t surveyId, const String& token);
    // The page's submit call: the token as a JSON string, the time with six decimals.
    static String submissionScript(const String& token, double secondsSince1970);
    // Every image view below the view, at any depth, hidden.
    static void hideGradientBackground(UIView& view);

private:
    static String sessionToken();
    // The server's pictures for the dialog; a missing one leaves the interface file's.
    void applySurveyImages();
};
