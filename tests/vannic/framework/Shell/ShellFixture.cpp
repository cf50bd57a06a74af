#include "tests/vannic/framework/Shell/ShellFixture.h"

DEFINE_CLASS(TestConstants)
DEFINE_CLASS(TestStoredItem)
DEFINE_CLASS(TestItem)
