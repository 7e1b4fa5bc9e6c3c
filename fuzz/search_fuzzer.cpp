// libFuzzer entry: every input is a picture, a start and an end and one or two searches, and
// the search's properties must hold after each (testing/search/FuzzInput.h).
#include "FuzzCheck.h"
#include "FuzzEntry.h"

#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
    // Text needs a QGuiApplication.
    StartFuzzApplication((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const TInputCheck Check = CheckInput(Data, Size);
    AbortIfBroken(Check.Broken, [&] {
        std::fprintf(stderr, "input: echo %s | basenc --base16 -d\n", Hex(Data, Size).c_str());
    });
    return 0;
}
