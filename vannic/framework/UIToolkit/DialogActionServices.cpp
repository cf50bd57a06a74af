#include "vannic/framework/UIToolkit/DialogActionServices.h"

DEFINE_CLASS(QuestServices)
DEFINE_CLASS(PromotionServices)
