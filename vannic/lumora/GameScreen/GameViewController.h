#pragma once
// The game screen: the full-screen page over the board. The board and its views draw in the
// GL frame beneath it. It carries the promotions' news icon and cross-promotion button.

#include "vannic/framework/Promotions/PromotionButton.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Shell/Screens/ViewControllerBase.h"

class GameViewController : public VannicViewController, public PromotionNewsIconViewDelegate {
    DECLARE_CLASS(GameViewController, VannicViewController)
public:
    GameViewController() = default;
    bool isFullScreen() const override { return true; }
    void viewDidLoad() override;
    void didJumpIntoPage() override;

    // The news icon shows only outside the tutorial and once its ad's pictures are cached.
    void updateNoticeButton();
    void promotionNewsIconViewIsReady() override { updateNoticeButton(); }
    void showYarrowbyButton(bool show);
    void showPromotionMenu(bool show);
    void immediatelyHidePromotionMenu();

    PromotionNewsIconView* newsIconView() const { return newsIconView_.get(); }
    PromotionButtonView* promotionButtonView() const { return promotionButtonView_.get(); }

private:
    Ref<PromotionNewsIconView> newsIconView_;
    Ref<PromotionButtonView> promotionButtonView_;
};
