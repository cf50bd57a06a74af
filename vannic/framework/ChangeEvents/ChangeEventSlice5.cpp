// Slice 5 of the catalogue's definitions; the slices compile in parallel.
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#define CHANGE_EVENT_SLICE(n) ((n) == 5)
#include "vannic/framework/ChangeEvents/ChangeEventDefinitions.h"
