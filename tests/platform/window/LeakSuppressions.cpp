// The window tests open a display and a GL context through system libraries that keep a few buffers until
// the process ends (D-Bus, X11, Mesa). The leak check of the sanitizer build skips those libraries, and only
// those: a leak in the game's own code still fails the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n";
}
