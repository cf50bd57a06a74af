#include "tests/vannic/framework/Debug/GraphicsDebugFixture.h"

DEFINE_CLASS(DebugTestRoot)
DEFINE_CLASS(DebugTestGamePage)
DEFINE_CLASS(DebugTestBillboard)
