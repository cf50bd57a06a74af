#pragma once
// A contest's notice and its dialog: the dynamic notice dialog's layout with the notice's
// side picture and subtitle shown. Main thread only.

#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Notices/DynamicDialogs.h"
#include "vannic/framework/Notices/DynamicNotice.h"

class ContestNotice : public DynamicNoticeBase {
    DECLARE_SHELL_MODEL(ContestNotice, DynamicNoticeBase, NO_NOTICE_FIELDS)
public:
    ContestNotice() = default;
};

class ContestDialogView : public DynamicDialogView {
    DECLARE_CLASS(ContestDialogView, DynamicDialogView)
public:
    String nibName() const override { return "DynamicDialogView"; }
    void refresh() override;
};

void registerContestClasses();
