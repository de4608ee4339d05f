// One libFuzzer program per target: GUNRAIL_FUZZ_TARGET names the entry point it drives.
#include "tests/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::Entry entry = [] {
        fuzzing::Entry e = fuzzing::entryNamed(GUNRAIL_FUZZ_TARGET);
        if (!e) {
            std::fprintf(stderr, "no fuzz target named %s\n", GUNRAIL_FUZZ_TARGET);
            std::abort();
        }
        return e;
    }();
    entry(data, size);
    return 0;
}
