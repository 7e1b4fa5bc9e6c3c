#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The scene fuzzer's mutations that know a PNG's chunks: a PNG input is taken apart into its
// chunks, changed as chunks (or the scene chunk's fields as fields), and put together again with
// its lengths and checksums mended, so that most inputs get past the chunk walk to the decoders
// and the state parser; a share is left broken on purpose, for the refusals. Any other input is
// mutated as plain bytes. No libFuzzer here: the byte mutator is handed in, so a test can drive
// the mutations with a seed alone.

using TBytes = std::vector<std::uint8_t>;

// One chunk: its four-letter type and its data, without length or checksum.
struct TPngChunk {
    std::string Type;
    TBytes Data;
};

// A PNG file's chunks in order, and whatever follows them that is no whole chunk (bytes after
// IEND, or a chunk cut short).
struct TPngChunks {
    std::vector<TPngChunk> Chunks;
    TBytes Tail;
};

// The chunks of Bytes, which must begin with the PNG signature; each chunk whose length fits the
// bytes is taken whatever its checksum. Nothing for bytes without the signature.
std::optional<TPngChunks> SplitPngChunks(std::span<const std::uint8_t> Bytes);
// The signature, each chunk with its length and a checksum that matches, then the tail.
TBytes JoinPngChunks(const TPngChunks& Png);

// The checksum a chunk of Type with Data carries.
std::uint32_t ChunkCrc(const std::string& Type, std::span<const std::uint8_t> Data);

// The state chunk's text in a text chunk (tEXt, zTXt or iTXt) whose keyword is Keyword, or
// nothing when the chunk is none such or its compressed text does not inflate.
std::optional<std::string> ChunkText(const TPngChunk& Chunk, const std::string& Keyword);
// Chunk, a text chunk under Keyword, holding Text instead, in the same kind of chunk (compressed
// again where it was).
TPngChunk WithChunkText(const TPngChunk& Chunk, const std::string& Keyword,
                        const std::string& Text);

// libFuzzer's LLVMFuzzerMutate in form: changes the Size bytes at Data in place, in a buffer of
// MaxSize, and returns the new size.
using TByteMutator =
    std::function<std::size_t(std::uint8_t* Data, std::size_t Size, std::size_t MaxSize)>;

// What one mutation made, and how: Plain for an input mutated as bytes, Mended for chunks put
// together with every length and checksum right, Broken for chunks put together and then one
// length, checksum or the end spoilt.
struct TMutation {
    enum class TForm { Plain, Mended, Broken } Form = TForm::Plain;
    TBytes Bytes;
};

// Chunk, the state chunk, with its fields changed as fields (a number at or past int32's edges, a
// field left out, repeated, moved, added or renamed, another separator or version, a text that
// parses and fits a picture of PictureSize, or its bytes changed by Mutate), in a text chunk under
// the same keyword still, now and then of another kind. The choices are made by Seed.
TPngChunk MutateSceneChunk(const TPngChunk& Chunk, std::array<int, 2> PictureSize, unsigned Seed,
                           const TByteMutator& Mutate);

// Input mutated once, at most MaxSize bytes long, the choices made by Seed alone (and by what
// Mutate does with the bytes it is given). The state chunk (a text chunk under SceneTextKey) has
// its fields mutated as fields, and a PNG without one may be given one.
TMutation MutatePng(std::span<const std::uint8_t> Input, std::size_t MaxSize, unsigned Seed,
                    const TByteMutator& Mutate);
// A PNG made of the first chunks of A and the last of B, mended, at most MaxSize bytes long;
// nothing when either is no PNG.
std::optional<TBytes> CrossPngChunks(std::span<const std::uint8_t> A,
                                     std::span<const std::uint8_t> B, std::size_t MaxSize,
                                     unsigned Seed);
