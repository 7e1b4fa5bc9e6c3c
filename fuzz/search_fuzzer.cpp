// libFuzzer entry: every input is a picture, a start and an end and one or two searches, and
// the search's properties must hold after each (testing/search/FuzzInput.h).
#include "FuzzCheck.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
    // Text needs a QGuiApplication; it gets its own arguments, so that Qt takes none of
    // libFuzzer's.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int Argc = 1;
    static char* Argv[] = {(*argv)[0], nullptr};
    static QGuiApplication App(Argc, Argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const TInputCheck Check = CheckInput(Data, Size);
    if (!Check.Broken.empty()) {
        for (const std::string& Line : Check.Broken) {
            std::fprintf(stderr, "broken: %s\n", Line.c_str());
        }
        std::fprintf(stderr, "input: echo %s | basenc --base16 -d\n", Hex(Data, Size).c_str());
        std::abort(); // libFuzzer saves the input as a crash
    }
    return 0;
}
