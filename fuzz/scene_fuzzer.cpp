// libFuzzer entry: every input is a file's contents handed to Open, which must either give a
// picture within the size limits or refuse it with a message naming the file
// (testing/scene/SceneFuzzCheck.h).
#include "SceneFuzzCheck.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
    // The image plug-ins (JPEG, GIF) load through the application; it gets its own arguments,
    // so that Qt takes none of libFuzzer's.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int Argc = 1;
    static char* Argv[] = {(*argv)[0], nullptr};
    static QGuiApplication App(Argc, Argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    const std::vector<std::string> Broken = BrokenOpeningRules(Bytes);
    if (!Broken.empty()) {
        for (const std::string& Line : Broken) {
            std::fprintf(stderr, "broken: %s\n", Line.c_str());
        }
        std::abort(); // libFuzzer saves the input as a crash
    }
    return 0;
}
