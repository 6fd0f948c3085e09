// Built into every fuzz target: undefined behaviour stops the run like any other crash, so that
// libFuzzer keeps the input, instead of being printed and passed over.

extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
