#pragma once
// A gem tree's dialog: its remaining life in days, its reward, the progress of the gems
// growing now (every second), and the collect button once they are ripe. It keeps only the
// cell's place and item and finds the cell again each time. Main thread only.

#include <cstdint>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define GEM_TREE_DIALOG_VIEW_FIELDS(F)                      \
    F(Ref<UILabel>, message, setMessage)                    \
    F(Ref<UILabel>, infoHeader, setInfoHeader)              \
    F(Ref<UILabel>, favorAmount, setFavorAmount)            \
    F(Ref<UILabel>, progressLabel, setProgressLabel)        \
    F(Ref<UIImageView>, progressBar, setProgressBar)        \
    F(Ref<UIButton>, collectButton, setCollectButton)       \
    F(Ref<UIButton>, closeButton, setCloseButton)           \
    F(int32_t, cellX, setCellX)                             \
    F(int32_t, cellZ, setCellZ)                             \
    F(int32_t, itemId, setItemId)

class GemTreeDialogView : public XibDialogView {
    DECLARE_MODEL(GemTreeDialogView, XibDialogView, GEM_TREE_DIALOG_VIEW_FIELDS)
public:
    GemTreeDialogView() = default;
    void initWithCell(const Ref<CellBase>& cell);
    void updateProgress();
    void collectGems(Object* sender);
    void dismissed(Object* sender) override;
    bool timerRunning() const { return timer_.running(); }

    // Ripeness of the gems: (now - start) / maturity; 1 for a maturity of 0.
    static double ripeness(int32_t startTime, int32_t maturity, int32_t now);

private:
    ExpansionDialogs::DialogTicker timer_;
    bool collected_ = false;
};
