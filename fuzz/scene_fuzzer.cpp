// libFuzzer entry: every input is a file's contents handed to Open, which must either give a
// picture within the size limits or refuse it with a message naming the file
// (testing/scene/SceneFuzzCheck.h). The mutations know a PNG's chunks (PngMutator.h), so that
// most of them get past the checksums to the decoders and the state chunk's parser.
#include "FuzzEntry.h"
#include "PngMutator.h"
#include "SceneFuzzCheck.h"

#include <algorithm>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* Data, std::size_t Size, std::size_t MaxSize);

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

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* Data, std::size_t Size,
                                               std::size_t MaxSize, unsigned int Seed) {
    const TMutation Mutation = MutatePng({Data, Size}, MaxSize, Seed, LLVMFuzzerMutate);
    std::copy(Mutation.Bytes.begin(), Mutation.Bytes.end(), Data);
    return Mutation.Bytes.size();
}

// A custom mutator takes the place of libFuzzer's own crossover too: this one crosses PNGs as
// chunks, the head of one with the rest of another (a scene chunk onto another picture), and
// leaves other inputs to the mutator (0: no crossover made).
extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* Data1, std::size_t Size1,
                                                 const std::uint8_t* Data2, std::size_t Size2,
                                                 std::uint8_t* Out, std::size_t MaxOutSize,
                                                 unsigned int Seed) {
    const std::optional<TBytes> Crossed =
        CrossPngChunks({Data1, Size1}, {Data2, Size2}, MaxOutSize, Seed);
    if (!Crossed) {
        return 0;
    }
    std::copy(Crossed->begin(), Crossed->end(), Out);
    return Crossed->size();
}
