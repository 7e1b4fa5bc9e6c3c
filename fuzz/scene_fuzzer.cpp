// libFuzzer entry: every input is a file's contents handed to Open, which must either give a
// picture within the size limits or refuse it with a message naming the file
// (testing/scene/SceneFuzzCheck.h).
#include "FuzzEntry.h"
#include "SceneFuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
    // The image plug-ins (JPEG, GIF) load through the application.
    StartFuzzApplication((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    AbortIfBroken(BrokenOpeningRules(Bytes), [] {});
    return 0;
}
