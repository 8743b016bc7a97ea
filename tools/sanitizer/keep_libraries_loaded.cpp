// Linked into every program of the sanitizer build only: libraries loaded at run time stay
// mapped until exit. SDL unloads the GL driver when its video subsystem quits; its leaks
// would then show as "<unknown module>", which no suppression can name, and the leak check
// would fail on driver memory. Kept loaded, those frames name the driver's file.

extern "C" int dlclose(void*) {
  return 0;  // success, as the real one reports; the library is simply never unmapped
}
