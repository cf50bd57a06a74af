/* Duktape's configuration as Debian ships it, with the execution time-out switched on:
 * the interpreter asks the host every few hundred thousand instructions whether the
 * running script has used up its work or its time, and throws "RangeError: execution
 * timeout" if so. */
#if !defined(LUMORA_DUK_CONFIG_H_INCLUDED)
#define LUMORA_DUK_CONFIG_H_INCLUDED

#include "duk_config_debian.h"

#define DUK_USE_INTERRUPT_COUNTER
/* The host's answer: non-zero when the script of the heap must stop now. */
int lumora_duk_exec_timeout_check(void *heap_udata);
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) lumora_duk_exec_timeout_check((udata))

#endif
