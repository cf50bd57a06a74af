#include "vannic/framework/UIToolkit/DialogServices.h"

DEFINE_CLASS(QuestServices)
DEFINE_CLASS(PromotionServices)
