/* Preloaded into the sanitized tests: libraries stay mapped after dlclose, so that what
   the GL driver keeps in its own globals is still reachable at the leak check and a leak
   inside a library is reported under its name (LeakSanitizer of clang 14 cannot name an
   unloaded one, nor suppress it). */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
