#include "vannic/framework/GameController/InputWrapper.h"

DEFINE_CLASS(InputWrapper)
