// A preload library for scripts/measure: it stands between the game and SDL's buffer swap and, at
// the first swap, writes the monotonic time (CLOCK_MONOTONIC, nanoseconds) to the file named by
// SIZESHIFT_FIRST_FRAME_FILE and ends the process, so a launcher that noted the same clock before
// the launch knows the time to the first presented frame without a change to the game.
// Built by scripts/measure with: g++ -shared -fPIC -O2 first_frame_probe.cpp -o probe.so -ldl

#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    next(window);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* path = std::getenv("SIZESHIFT_FIRST_FRAME_FILE")) {
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%lld\n",
                                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file >= 0) {
            (void)!write(file, line, static_cast<size_t>(length));
            close(file);
        }
    }
    // The time to the first frame is all this run is for; skipping the shutdown keeps runs short.
    _exit(0);
}
