#include "tests/vannic/framework/UIToolkit/DialogRecorders.h"

BEGIN_METHODS(DialogRecordingDelegate)
    METHOD("dialogDidClose:", &DialogRecordingDelegate::dialogDidClose)
    METHOD("dialogWasAccepted:", &DialogRecordingDelegate::dialogWasAccepted)
    METHOD("dialogDidCloseWithInfo:", &DialogRecordingDelegate::dialogDidCloseWithInfo)
END_METHODS

BEGIN_METHODS(DialogCloseOnlyDelegate)
    METHOD("dialogDidClose:", &DialogCloseOnlyDelegate::dialogDidClose)
END_METHODS

DEFINE_CLASS(DialogSilentDelegate)
DEFINE_CLASS(DialogRecordingServices)
