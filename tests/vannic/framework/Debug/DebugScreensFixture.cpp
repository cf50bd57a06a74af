#include "tests/vannic/framework/Debug/DebugScreensFixture.h"

DEFINE_CLASS(DebugTestRoot)
DEFINE_CLASS(DebugTestPage)
