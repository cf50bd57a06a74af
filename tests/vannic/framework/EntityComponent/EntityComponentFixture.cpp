#include "tests/vannic/framework/EntityComponent/EntityComponentFixture.h"

DEFINE_CLASS(JournalComponent)
DEFINE_CLASS(RespondingComponent)
