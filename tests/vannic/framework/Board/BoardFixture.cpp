#include "tests/vannic/framework/Board/BoardFixture.h"

DEFINE_CLASS(TestItem)
DEFINE_CLASS(TestLeafCell)
DEFINE_CLASS(RatedBoard)

BEGIN_METHODS(TutorialAnswer)
METHOD("isUserInTutorial", &TutorialAnswer::isUserInTutorial)
END_METHODS
