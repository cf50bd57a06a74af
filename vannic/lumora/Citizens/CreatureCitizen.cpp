#include "vannic/lumora/Citizens/CreatureCitizen.h"

DEFINE_CLASS(CreatureCitizen)

CreatureCitizen::CreatureCitizen() {
    hitPoints_ = 100;
    boardVersion_ = 1;
}
