// Slice 2 of the catalogue's definitions; the slices compile in parallel.
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#define CHANGE_EVENT_SLICE(n) ((n) == 2)
#include "vannic/framework/ChangeEvents/ChangeEventDefinitions.h"
