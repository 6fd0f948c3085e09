// Must not compile: a routine awaiting something that is not an engine wait.
#include <coroutine>

#include "engine/time/routine.h"

engine::Routine Parked() {
#ifdef SIZESHIFT_STRAY_AWAIT
    co_await std::suspend_always{};
#else
    co_await engine::NextFrame{};
#endif
}
