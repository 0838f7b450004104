// The window tests open a display and a GL context through system libraries that keep a few buffers until
// the process ends (D-Bus, X11, Mesa). The leak check of the sanitizer build skips those libraries, and only
// those: a leak in the game's own code still fails the run.
#include <dlfcn.h>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n";
}

namespace {

// Mesa unloads its driver when the last context goes; the leak check at exit would then see the driver's
// buffers with no library to name. Held loaded, they are named and skipped as above.
[[maybe_unused]] void* const kHeldDriver =
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);

} // namespace
