#include "PngMutator.h"

#include "FormLayout.h"
#include "SceneState.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <zlib.h>

namespace {

constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The format's own bound on a chunk's length.
constexpr std::uint32_t MaxChunkLength = 0x7FFFFFFFu;
// No more than this is inflated from a text chunk or the image data: the inputs are small, and
// a bomb is the decoder's to meet, not the mutator's.
constexpr std::size_t MaxInflated = std::size_t{1} << 20;
// One input in this many that is put together from its chunks is then spoilt on purpose.
constexpr unsigned BrokenShare = 8;
// One PNG input in this many is mutated as plain bytes, so that its signature changes too.
constexpr unsigned PlainShare = 16;

// Chunk types a new chunk takes, critical and ancillary, as the format names them.
constexpr std::array<const char*, 21> ChunkTypes{
    "IHDR", "PLTE", "IDAT", "IEND", "tRNS", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT", "bKGD",
    "hIST", "pHYs", "sPLT", "tIME", "tEXt", "zTXt", "iTXt", "cICP", "eXIf", "acTL"};

// Numbers the state's fields are tried with: the edges of int32 and beyond, the limits of a
// picture, and forms that only look like numbers.
constexpr std::array<const char*, 27> OddNumbers{"0",
                                                 "1",
                                                 "-1",
                                                 "2",
                                                 "3",
                                                 "30",
                                                 "-2",
                                                 "2147483647",
                                                 "2147483648",
                                                 "-2147483648",
                                                 "-2147483649",
                                                 "4294967296",
                                                 "99999999999999999999",
                                                 "7680",
                                                 "4320",
                                                 "7681",
                                                 "4321",
                                                 "+1",
                                                 " 1",
                                                 "1 ",
                                                 "0x10",
                                                 "1e3",
                                                 "",
                                                 "-0",
                                                 "00",
                                                 "1.5",
                                                 "--1"};
constexpr std::array<const char*, 8> Separators{",", "x", "=", " ", ";", "", ",,", "X"};

using TRandom = std::mt19937;

unsigned Below(TRandom& Random, std::size_t Count) {
    return static_cast<unsigned>(std::uniform_int_distribution<std::size_t>(0, Count - 1)(Random));
}

bool OneIn(TRandom& Random, unsigned Count) {
    return Below(Random, Count) == 0;
}

std::uint32_t BigEndian32(const std::uint8_t* P) {
    return std::uint32_t{P[0]} << 24 | std::uint32_t{P[1]} << 16 | std::uint32_t{P[2]} << 8 |
           std::uint32_t{P[3]};
}

void PutBigEndian32(TBytes& Bytes, std::uint32_t Value) {
    for (int Shift = 24; Shift >= 0; Shift -= 8) {
        Bytes.push_back(static_cast<std::uint8_t>(Value >> Shift));
    }
}

bool IsHeader(const TPngChunk& Chunk) {
    return Chunk.Type == "IHDR";
}

bool IsEnd(const TPngChunk& Chunk) {
    return Chunk.Type == "IEND";
}

// Png with an end chunk added where it has none, so that its walk has an end to reach; the tail
// follows it.
void WithEnd(TPngChunks& Png) {
    if (std::none_of(Png.Chunks.begin(), Png.Chunks.end(), IsEnd)) {
        Png.Chunks.push_back({"IEND", {}});
    }
}

TBytes BytesOf(const std::string& Text) {
    return TBytes(Text.begin(), Text.end());
}

// Data inflated, or nothing when it is no whole zlib stream within MaxInflated.
std::optional<TBytes> Inflated(std::span<const std::uint8_t> Data) {
    z_stream Stream{};
    if (inflateInit(&Stream) != Z_OK) {
        return std::nullopt;
    }
    TBytes Out;
    std::array<std::uint8_t, 4096> Piece{};
    Stream.next_in = const_cast<Bytef*>(Data.data());
    Stream.avail_in = static_cast<uInt>(Data.size());
    int Result = Z_OK;
    while (Result == Z_OK && Out.size() <= MaxInflated) {
        Stream.next_out = Piece.data();
        Stream.avail_out = static_cast<uInt>(Piece.size());
        Result = inflate(&Stream, Z_NO_FLUSH);
        Out.insert(Out.end(), Piece.data(), Piece.data() + (Piece.size() - Stream.avail_out));
        if (Result == Z_BUF_ERROR && Stream.avail_in == 0) {
            break;
        }
    }
    inflateEnd(&Stream);
    if (Result != Z_STREAM_END || Out.size() > MaxInflated) {
        return std::nullopt;
    }
    return Out;
}

TBytes Deflated(std::span<const std::uint8_t> Data) {
    uLongf Size = compressBound(static_cast<uLong>(Data.size()));
    TBytes Out(Size);
    compress(Out.data(), &Size, Data.data(), static_cast<uLong>(Data.size()));
    Out.resize(Size);
    return Out;
}

// Bytes changed by Mutate, with room for them to grow to Room.
TBytes Mutated(TBytes Bytes, std::size_t Room, const TByteMutator& Mutate) {
    const std::size_t Size = Bytes.size();
    Bytes.resize(std::max({Room, Size, std::size_t{1}}));
    Bytes.resize(Mutate(Bytes.data(), Size, Bytes.size()));
    return Bytes;
}

// The parts of a text chunk: the keyword, what stands between it and the text (the compression
// method of a zTXt; the flags, language and translated keyword of an iTXt) and the text as
// stored, compressed or not.
struct TTextParts {
    std::string Keyword;
    TBytes Between;
    bool bCompressed = false;
    TBytes Stored;
};

std::optional<TTextParts> TextParts(const TPngChunk& Chunk) {
    const bool bText = Chunk.Type == "tEXt";
    const bool bZText = Chunk.Type == "zTXt";
    const bool bIText = Chunk.Type == "iTXt";
    if (!bText && !bZText && !bIText) {
        return std::nullopt;
    }
    const TBytes& Data = Chunk.Data;
    const auto KeyEnd = std::find(Data.begin(), Data.end(), 0);
    if (KeyEnd == Data.end()) {
        return std::nullopt;
    }
    TTextParts Parts;
    Parts.Keyword.assign(Data.begin(), KeyEnd);
    auto At = KeyEnd + 1;
    if (bZText) {
        if (At == Data.end()) {
            return std::nullopt;
        }
        Parts.bCompressed = true;
        Parts.Between.assign(At, At + 1);
        ++At;
    } else if (bIText) {
        // The compression flag and method, then the language and the translated keyword, each
        // ended by a zero.
        if (Data.end() - At < 2) {
            return std::nullopt;
        }
        Parts.bCompressed = *At != 0;
        auto End = At + 2;
        for (int Field = 0; Field < 2; ++Field) {
            End = std::find(End, Data.end(), 0);
            if (End == Data.end()) {
                return std::nullopt;
            }
            ++End;
        }
        Parts.Between.assign(At, End);
        At = End;
    }
    Parts.Stored.assign(At, Data.end());
    return Parts;
}

// The width and height of Png's header, or a small picture's where it has none.
std::array<int, 2> PictureSize(const TPngChunks& Png) {
    for (const TPngChunk& Chunk : Png.Chunks) {
        if (IsHeader(Chunk) && Chunk.Data.size() >= 8) {
            const auto Clamped = [](std::uint32_t Value, int Limit) {
                return static_cast<int>(
                    std::clamp<std::uint32_t>(Value, 1, static_cast<std::uint32_t>(Limit)));
            };
            return {Clamped(BigEndian32(Chunk.Data.data()), MaxSceneWidth),
                    Clamped(BigEndian32(Chunk.Data.data() + 4), MaxSceneHeight)};
        }
    }
    return {64, 48};
}

// A state text that fits a picture of Size, with fields drawn at random: it parses, and mostly
// fits, so that what is checked after parsing is reached too.
std::string FittingStateText(TRandom& Random, std::array<int, 2> Size) {
    const auto Between = [&](int Low, int High) {
        return std::uniform_int_distribution<int>(Low, std::max(Low, High))(Random);
    };
    TSceneState State;
    State.ptStart = {Between(-40, Size[0] + 40), Between(-40, Size[1] + 40)};
    State.ptEnd = {Between(-40, Size[0] + 40), Between(-40, Size[1] + 40)};
    State.Brush = static_cast<TColor>(Random());
    State.ModeIndex =
        Between(FormLayout::NoMode - 1, static_cast<int>(FormLayout::ComboBox1Items.size()));
    State.ClientSize = {Between(0, Size[0]), Between(0, Size[1])};
    State.ScrollOffset = {Between(-1, Size[0] - State.ClientSize.width() + 1),
                          Between(-1, Size[1] - State.ClientSize.height() + 1)};
    return SceneStateText(State).toStdString();
}

std::vector<std::string> Split(const std::string& Text, char Separator) {
    std::vector<std::string> Parts(1);
    for (const char C : Text) {
        if (C == Separator) {
            Parts.emplace_back();
        } else {
            Parts.back() += C;
        }
    }
    return Parts;
}

std::string Joined(const std::vector<std::string>& Parts, const std::string& Separator) {
    std::string Text;
    for (std::size_t i = 0; i < Parts.size(); ++i) {
        Text += (i == 0 ? "" : Separator) + Parts[i];
    }
    return Text;
}

// The field names the state text holds, read from the text the program writes, so that there is
// one list of them.
const std::vector<std::string>& FieldNames() {
    static const std::vector<std::string> Names = [] {
        std::vector<std::string> Found;
        for (const std::string& Field : Split(SceneStateText({}).toStdString(), ' ')) {
            Found.push_back(Field.substr(0, Field.find('=')));
        }
        return Found;
    }();
    return Names;
}

// Text with one number in Field replaced by an odd one.
std::string WithOddNumber(TRandom& Random, std::string Field) {
    std::vector<std::pair<std::size_t, std::size_t>> Numbers; // where each begins, its length
    const std::size_t Equals = Field.find('=');
    for (std::size_t i = Equals == std::string::npos ? 0 : Equals + 1; i < Field.size();) {
        if (std::isdigit(static_cast<unsigned char>(Field[i])) || Field[i] == '-') {
            std::size_t End = i + 1;
            while (End < Field.size() && std::isdigit(static_cast<unsigned char>(Field[End]))) {
                ++End;
            }
            Numbers.emplace_back(i, End - i);
            i = End;
        } else {
            ++i;
        }
    }
    const std::string Odd = OddNumbers[Below(Random, OddNumbers.size())];
    if (Numbers.empty()) {
        return Field + Odd;
    }
    const auto [At, Length] = Numbers[Below(Random, Numbers.size())];
    return Field.replace(At, Length, Odd);
}

// Text, a state text, with its fields changed as fields once.
std::string MutatedStateText(TRandom& Random, const std::string& Text, std::array<int, 2> Size,
                             const TByteMutator& Mutate) {
    std::vector<std::string> Fields = Split(Text, ' ');
    const auto Any = [&] { return Below(Random, Fields.size()); };
    const auto AnyName = [&] { return FieldNames()[Below(Random, FieldNames().size())]; };
    switch (Below(Random, 11)) {
    case 0: // a number at or past the edges
    case 1: {
        const unsigned i = Any();
        Fields[i] = WithOddNumber(Random, Fields[i]);
        break;
    }
    case 2: // a field left out
        Fields.erase(Fields.begin() + Any());
        break;
    case 3: { // a field twice
        const std::string Copy = Fields[Any()];
        Fields.insert(Fields.begin() + Below(Random, Fields.size() + 1), Copy);
        break;
    }
    case 4: // two fields swapped
        std::swap(Fields[Any()], Fields[Any()]);
        break;
    case 5: // a field added, known or not
        Fields.insert(Fields.begin() + Below(Random, Fields.size() + 1),
                      (OneIn(Random, 2) ? AnyName() : std::string("Zoom")) + "=" +
                          OddNumbers[Below(Random, OddNumbers.size())]);
        break;
    case 6: { // a field under another name, or its '=' gone
        std::string& Field = Fields[Any()];
        const std::size_t Equals = Field.find('=');
        const std::string Value = Equals == std::string::npos ? Field : Field.substr(Equals + 1);
        Field = OneIn(Random, 4) ? AnyName() + Value : AnyName() + "=" + Value;
        break;
    }
    case 7: { // another separator within a value, or between the fields
        if (OneIn(Random, 2)) {
            std::string& Field = Fields[Any()];
            const std::size_t At = Field.find_first_of(",x", Field.find('=') + 1);
            if (At != std::string::npos) {
                Field.replace(At, 1, Separators[Below(Random, Separators.size())]);
            }
        } else if (Fields.size() > 1) {
            const unsigned i = Below(Random, Fields.size() - 1);
            const std::array<const char*, 4> Gaps{"", "  ", "\t", "\n"};
            Fields[i] += Gaps[Below(Random, Gaps.size())] + Fields[i + 1];
            Fields.erase(Fields.begin() + i + 1);
        }
        break;
    }
    case 8: { // another version
        const std::array<const char*, 10> Versions{"0",  "2",  "99",  "-1", "",
                                                   "01", "+1", "1.0", " 1", "2147483648"};
        Fields[0] = std::string("version=") + Versions[Below(Random, Versions.size())];
        break;
    }
    case 9: // a whole text that parses, with fields that mostly fit
        return FittingStateText(Random, Size);
    default: { // the bytes of the text, as bytes
        const TBytes Bytes = Mutated(BytesOf(Text), Text.size() + 16, Mutate);
        return std::string(Bytes.begin(), Bytes.end());
    }
    }
    return Joined(Fields, " ");
}

TPngChunk SceneChunk(const std::string& Text) {
    return {"tEXt", BytesOf(std::string(SceneTextKey) + '\0' + Text)};
}

std::optional<std::size_t> SceneChunkAt(const TPngChunks& Png) {
    for (std::size_t i = 0; i < Png.Chunks.size(); ++i) {
        if (ChunkText(Png.Chunks[i], SceneTextKey)) {
            return i;
        }
    }
    return std::nullopt;
}

// Png's image data inflated, changed as bytes and deflated again into one IDAT where the first
// was; false when it holds none that inflates.
bool MutateImageData(TRandom& Random, TPngChunks& Png, const TByteMutator& Mutate) {
    TBytes Joined;
    std::optional<std::size_t> First;
    for (std::size_t i = 0; i < Png.Chunks.size(); ++i) {
        if (Png.Chunks[i].Type == "IDAT") {
            First = First.value_or(i);
            Joined.insert(Joined.end(), Png.Chunks[i].Data.begin(), Png.Chunks[i].Data.end());
        }
    }
    std::optional<TBytes> Raw = First ? Inflated(Joined) : std::nullopt;
    if (!Raw || Raw->empty()) {
        return false;
    }
    // Mostly a few bytes, sometimes the first row's filter type (0 to 4, or one past), which
    // steers the decoder down another of its paths.
    TBytes Changed = OneIn(Random, 4) ? *Raw : Mutated(*Raw, Raw->size() + 64, Mutate);
    if (Changed == *Raw) {
        Changed[0] = static_cast<std::uint8_t>(Below(Random, 6));
    }
    std::erase_if(Png.Chunks, [](const TPngChunk& Chunk) { return Chunk.Type == "IDAT"; });
    Png.Chunks.insert(Png.Chunks.begin() + static_cast<std::ptrdiff_t>(*First),
                      {"IDAT", Deflated(Changed)});
    return true;
}

// Png's header with one field set to a value at or past its edges.
void MutateHeader(TRandom& Random, TPngChunk& Header) {
    Header.Data.resize(13);
    std::uint8_t* Data = Header.Data.data();
    switch (Below(Random, 4)) {
    case 0: { // a width or height
        const std::array<std::uint32_t, 9> Sides{0,
                                                 1,
                                                 2,
                                                 7,
                                                 31,
                                                 MaxSceneWidth,
                                                 MaxSceneWidth + 1,
                                                 MaxSceneHeight + 1,
                                                 MaxChunkLength + 1};
        const std::uint32_t Side = Sides[Below(Random, Sides.size())];
        TBytes Bytes;
        PutBigEndian32(Bytes, Side);
        std::copy(Bytes.begin(), Bytes.end(), Data + 4 * Below(Random, 2));
        break;
    }
    case 1: { // a bit depth and colour type, most of them ones the format allows
        const std::array<std::array<std::uint8_t, 2>, 17> Kinds{{{1, 0},
                                                                 {2, 0},
                                                                 {4, 0},
                                                                 {8, 0},
                                                                 {16, 0},
                                                                 {8, 2},
                                                                 {16, 2},
                                                                 {1, 3},
                                                                 {2, 3},
                                                                 {4, 3},
                                                                 {8, 3},
                                                                 {8, 4},
                                                                 {16, 4},
                                                                 {8, 6},
                                                                 {16, 6},
                                                                 {16, 3},
                                                                 {3, 2}}};
        const auto& Kind = Kinds[Below(Random, Kinds.size())];
        Data[8] = Kind[0];
        Data[9] = Kind[1];
        break;
    }
    case 2: // interlaced or not, or neither
        Data[12] = static_cast<std::uint8_t>(Below(Random, 3));
        break;
    default: // a compression or filter method the format does not know
        Data[10 + Below(Random, 2)] = static_cast<std::uint8_t>(Below(Random, 3));
        break;
    }
}

// A new chunk: a copy of one of Png's, or one of a known type with a few bytes.
TPngChunk NewChunk(TRandom& Random, const TPngChunks& Png) {
    if (!Png.Chunks.empty() && OneIn(Random, 2)) {
        return Png.Chunks[Below(Random, Png.Chunks.size())];
    }
    TPngChunk Chunk{ChunkTypes[Below(Random, ChunkTypes.size())], {}};
    Chunk.Data.resize(Below(Random, 16));
    for (std::uint8_t& Byte : Chunk.Data) {
        Byte = static_cast<std::uint8_t>(Random());
    }
    return Chunk;
}

// Png changed once as chunks; false when the change chosen does not apply to it.
bool MutateChunks(TRandom& Random, TPngChunks& Png, std::size_t MaxSize,
                  const TByteMutator& Mutate) {
    std::vector<TPngChunk>& Chunks = Png.Chunks;
    const auto Any = [&] { return static_cast<std::ptrdiff_t>(Below(Random, Chunks.size())); };
    const auto AnyPlace = [&] {
        return static_cast<std::ptrdiff_t>(Below(Random, Chunks.size() + 1));
    };
    switch (Below(Random, 14)) {
    case 0: // a chunk's data, as bytes
    case 1: {
        if (Chunks.empty()) {
            return false;
        }
        TPngChunk& Chunk = Chunks[static_cast<std::size_t>(Any())];
        Chunk.Data = Mutated(Chunk.Data, std::min(MaxSize, Chunk.Data.size() * 2 + 16), Mutate);
        return true;
    }
    case 2: // a chunk inserted
        Chunks.insert(Chunks.begin() + AnyPlace(), NewChunk(Random, Png));
        return true;
    case 3: // a chunk removed
        if (Chunks.empty()) {
            return false;
        }
        Chunks.erase(Chunks.begin() + Any());
        return true;
    case 4: { // a chunk repeated
        if (Chunks.empty()) {
            return false;
        }
        const std::ptrdiff_t i = Any();
        const TPngChunk Copy = Chunks[static_cast<std::size_t>(i)];
        Chunks.insert(Chunks.begin() + i, 1 + Below(Random, 3), Copy);
        return true;
    }
    case 5: // two chunks swapped
        if (Chunks.size() < 2) {
            return false;
        }
        std::swap(Chunks[static_cast<std::size_t>(Any())], Chunks[static_cast<std::size_t>(Any())]);
        return true;
    case 6: { // a chunk's type: another known one, or one letter's case, which marks a chunk
              // critical or ancillary, public or private
        if (Chunks.empty()) {
            return false;
        }
        std::string& Type = Chunks[static_cast<std::size_t>(Any())].Type;
        if (OneIn(Random, 2)) {
            Type = ChunkTypes[Below(Random, ChunkTypes.size())];
        } else {
            Type[Below(Random, 4)] ^= 0x20;
        }
        return true;
    }
    case 7: { // the header's fields
        const auto Header = std::find_if(Chunks.begin(), Chunks.end(), IsHeader);
        if (Header == Chunks.end()) {
            return false;
        }
        MutateHeader(Random, *Header);
        return true;
    }
    case 8: // the image data under its compression
    case 9:
        return MutateImageData(Random, Png, Mutate);
    case 10: // whatever follows the chunks
        Png.Tail = OneIn(Random, 2) ? TBytes{} : Mutated(Png.Tail, Png.Tail.size() + 16, Mutate);
        return true;
    default: { // the state chunk's fields, or a state chunk where there is none
        const std::optional<std::size_t> At = SceneChunkAt(Png);
        if (At) {
            Chunks[*At] = MutateSceneChunk(Chunks[*At], PictureSize(Png), Random(), Mutate);
        } else {
            const auto Header = std::find_if(Chunks.begin(), Chunks.end(), IsHeader);
            const auto Place = Header == Chunks.end() ? Chunks.begin() : Header + 1;
            Chunks.insert(Place, SceneChunk(FittingStateText(Random, PictureSize(Png))));
        }
        return true;
    }
    }
}

// Where the chunk walk stops in Bytes put together from Chunks: the first IEND's index, or the
// last chunk's.
std::size_t WalkEnd(const std::vector<TPngChunk>& Chunks) {
    const auto End = std::find_if(Chunks.begin(), Chunks.end(), IsEnd);
    return End == Chunks.end() ? Chunks.size() - 1 : static_cast<std::size_t>(End - Chunks.begin());
}

// Where each chunk of Chunks begins in the bytes JoinPngChunks makes of them.
std::vector<std::size_t> ChunkOffsets(const std::vector<TPngChunk>& Chunks) {
    std::vector<std::size_t> Offsets;
    std::size_t At = Signature.size();
    for (const TPngChunk& Chunk : Chunks) {
        Offsets.push_back(At);
        At += 12 + Chunk.Data.size();
    }
    return Offsets;
}

// Png put together, then spoilt before its walk reaches IEND: a checksum or a length wrong, the
// file cut short, or its end chunk gone. Png has an IEND.
TBytes Spoilt(TRandom& Random, TPngChunks Png) {
    const std::size_t Last = WalkEnd(Png.Chunks);
    const std::size_t Victim = Below(Random, Last + 1);
    switch (Below(Random, 4)) {
    case 0: { // a checksum
        TBytes Bytes = JoinPngChunks(Png);
        const std::size_t At =
            ChunkOffsets(Png.Chunks)[Victim] + 8 + Png.Chunks[Victim].Data.size();
        Bytes[At + Below(Random, 4)] ^= static_cast<std::uint8_t>(1 + Below(Random, 255));
        return Bytes;
    }
    case 1: { // a length: one off, or past the format's bound
        TBytes Bytes = JoinPngChunks(Png);
        const std::size_t At = ChunkOffsets(Png.Chunks)[Victim];
        const std::array<std::uint32_t, 4> Lengths{
            static_cast<std::uint32_t>(Png.Chunks[Victim].Data.size() + 1),
            static_cast<std::uint32_t>(Png.Chunks[Victim].Data.size()) - 1, MaxChunkLength + 1,
            0xFFFFFFFFu};
        TBytes Length;
        PutBigEndian32(Length, Lengths[Below(Random, Lengths.size())]);
        std::copy(Length.begin(), Length.end(), Bytes.begin() + static_cast<std::ptrdiff_t>(At));
        return Bytes;
    }
    case 2: { // cut short before the end chunk ends
        TBytes Bytes = JoinPngChunks(Png);
        const std::size_t End = ChunkOffsets(Png.Chunks)[Last] + 12 + Png.Chunks[Last].Data.size();
        Bytes.resize(Signature.size() + Below(Random, End - Signature.size()));
        return Bytes;
    }
    default: // no end chunk, and nothing after where it was
        std::erase_if(Png.Chunks, IsEnd);
        Png.Tail.clear();
        return JoinPngChunks(Png);
    }
}

TMutation Plain(std::span<const std::uint8_t> Input, std::size_t MaxSize,
                const TByteMutator& Mutate) {
    TBytes Bytes(Input.begin(),
                 Input.begin() + static_cast<std::ptrdiff_t>(std::min(Input.size(), MaxSize)));
    return {TMutation::TForm::Plain, Mutated(std::move(Bytes), MaxSize, Mutate)};
}

} // namespace

std::optional<TPngChunks> SplitPngChunks(std::span<const std::uint8_t> Bytes) {
    if (Bytes.size() < Signature.size() ||
        !std::equal(Signature.begin(), Signature.end(), Bytes.begin())) {
        return std::nullopt;
    }
    TPngChunks Png;
    std::size_t At = Signature.size();
    while (Bytes.size() - At >= 12) {
        const std::uint32_t Length = BigEndian32(Bytes.data() + At);
        if (Length > MaxChunkLength || Bytes.size() - At - 12 < Length) {
            break;
        }
        const auto Data = Bytes.begin() + static_cast<std::ptrdiff_t>(At + 8);
        Png.Chunks.push_back(
            {std::string(Bytes.begin() + static_cast<std::ptrdiff_t>(At + 4), Data),
             TBytes(Data, Data + Length)});
        At += 12 + Length;
    }
    Png.Tail.assign(Bytes.begin() + static_cast<std::ptrdiff_t>(At), Bytes.end());
    return Png;
}

TBytes JoinPngChunks(const TPngChunks& Png) {
    TBytes Bytes(Signature.begin(), Signature.end());
    for (const TPngChunk& Chunk : Png.Chunks) {
        PutBigEndian32(Bytes, static_cast<std::uint32_t>(Chunk.Data.size()));
        Bytes.insert(Bytes.end(), Chunk.Type.begin(), Chunk.Type.end());
        Bytes.insert(Bytes.end(), Chunk.Data.begin(), Chunk.Data.end());
        PutBigEndian32(Bytes, ChunkCrc(Chunk.Type, Chunk.Data));
    }
    Bytes.insert(Bytes.end(), Png.Tail.begin(), Png.Tail.end());
    return Bytes;
}

std::uint32_t ChunkCrc(const std::string& Type, std::span<const std::uint8_t> Data) {
    uLong Crc = crc32(0L, Z_NULL, 0);
    Crc = crc32(Crc, reinterpret_cast<const Bytef*>(Type.data()), static_cast<uInt>(Type.size()));
    // zlib takes a null buffer as a request for the starting value, so an empty chunk's data is
    // not handed over at all.
    if (!Data.empty()) {
        Crc = crc32(Crc, Data.data(), static_cast<uInt>(Data.size()));
    }
    return static_cast<std::uint32_t>(Crc);
}

std::optional<std::string> ChunkText(const TPngChunk& Chunk, const std::string& Keyword) {
    const std::optional<TTextParts> Parts = TextParts(Chunk);
    if (!Parts || Parts->Keyword != Keyword) {
        return std::nullopt;
    }
    if (!Parts->bCompressed) {
        return std::string(Parts->Stored.begin(), Parts->Stored.end());
    }
    const std::optional<TBytes> Text = Inflated(Parts->Stored);
    if (!Text) {
        return std::nullopt;
    }
    return std::string(Text->begin(), Text->end());
}

TPngChunk WithChunkText(const TPngChunk& Chunk, const std::string& Keyword,
                        const std::string& Text) {
    const std::optional<TTextParts> Parts = TextParts(Chunk);
    if (!Parts) {
        return SceneChunk(Text);
    }
    TPngChunk Written{Chunk.Type, BytesOf(Keyword)};
    Written.Data.push_back(0);
    Written.Data.insert(Written.Data.end(), Parts->Between.begin(), Parts->Between.end());
    const TBytes Bytes = BytesOf(Text);
    const TBytes Stored = Parts->bCompressed ? Deflated(Bytes) : Bytes;
    Written.Data.insert(Written.Data.end(), Stored.begin(), Stored.end());
    return Written;
}

TPngChunk MutateSceneChunk(const TPngChunk& Chunk, std::array<int, 2> PictureSize, unsigned Seed,
                           const TByteMutator& Mutate) {
    TRandom Random(Seed);
    const std::string Text = ChunkText(Chunk, SceneTextKey).value_or(std::string());
    std::string Changed = MutatedStateText(Random, Text, PictureSize, Mutate);
    // Now and then a second change on top of the first, as a user's edit might make.
    if (OneIn(Random, 3)) {
        Changed = MutatedStateText(Random, Changed, PictureSize, Mutate);
    }
    // Another kind of text chunk, compressed or not, now and then.
    if (OneIn(Random, 8)) {
        const std::array<TPngChunk, 3> Kinds{
            SceneChunk({}), TPngChunk{"zTXt", BytesOf(std::string(SceneTextKey) + '\0' + '\0')},
            TPngChunk{"iTXt", BytesOf(std::string(SceneTextKey) + '\0' +
                                      (OneIn(Random, 2) ? '\1' : '\0') + '\0' + '\0' + '\0')}};
        return WithChunkText(Kinds[Below(Random, Kinds.size())], SceneTextKey, Changed);
    }
    return WithChunkText(Chunk, SceneTextKey, Changed);
}

TMutation MutatePng(std::span<const std::uint8_t> Input, std::size_t MaxSize, unsigned Seed,
                    const TByteMutator& Mutate) {
    TRandom Random(Seed);
    std::optional<TPngChunks> Png = SplitPngChunks(Input);
    if (!Png || OneIn(Random, PlainShare)) {
        return Plain(Input, MaxSize, Mutate);
    }
    // A change that applies, and mostly one more on top of it.
    const unsigned Wanted = 1 + Below(Random, 3);
    unsigned Changes = 0;
    for (int Tries = 0; Tries < 8 && Changes < Wanted; ++Tries) {
        Changes += MutateChunks(Random, *Png, MaxSize, Mutate) ? 1 : 0;
    }
    WithEnd(*Png);
    TMutation Result;
    if (OneIn(Random, BrokenShare)) {
        Result = {TMutation::TForm::Broken, Spoilt(Random, *Png)};
    } else {
        Result = {TMutation::TForm::Mended, JoinPngChunks(*Png)};
    }
    if (Result.Bytes.size() > MaxSize) {
        return Plain(Input, MaxSize, Mutate);
    }
    return Result;
}

std::optional<TBytes> CrossPngChunks(std::span<const std::uint8_t> A,
                                     std::span<const std::uint8_t> B, std::size_t MaxSize,
                                     unsigned Seed) {
    const std::optional<TPngChunks> First = SplitPngChunks(A);
    const std::optional<TPngChunks> Second = SplitPngChunks(B);
    if (!First || !Second) {
        return std::nullopt;
    }
    TRandom Random(Seed);
    TPngChunks Crossed;
    const std::size_t Head = Below(Random, First->Chunks.size() + 1);
    const std::size_t From = Below(Random, Second->Chunks.size() + 1);
    Crossed.Chunks.assign(First->Chunks.begin(),
                          First->Chunks.begin() + static_cast<std::ptrdiff_t>(Head));
    Crossed.Chunks.insert(Crossed.Chunks.end(),
                          Second->Chunks.begin() + static_cast<std::ptrdiff_t>(From),
                          Second->Chunks.end());
    Crossed.Tail = Second->Tail;
    WithEnd(Crossed);
    TBytes Bytes = JoinPngChunks(Crossed);
    if (Bytes.size() > MaxSize) {
        return std::nullopt;
    }
    return Bytes;
}
