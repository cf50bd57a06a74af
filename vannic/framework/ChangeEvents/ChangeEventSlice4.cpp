// Slice 4 of the catalogue's definitions; the slices compile in parallel.
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#define CHANGE_EVENT_SLICE(n) ((n) == 4)
#include "vannic/framework/ChangeEvents/ChangeEventDefinitions.h"
