// The scene fuzzer's mutations that know a PNG's chunks, driven by seeds alone on the PNGs the
// tests write and a few of the fuzzer's seed files: what is mended walks whole, what is broken does
// not, the state chunk stays a text chunk and its mutations reach each answer of the parser.
#include "PngCases.h"
#include "PngMutator.h"
#include "SceneState.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <zlib.h>

namespace {

constexpr unsigned Seeds = 600;
constexpr std::size_t MaxSize = 4096; // the fuzz test's -max_len

TBytes FileBytes(const QString& Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << Path.toStdString();
        return {};
    }
    const QByteArray Bytes = File.readAll();
    return TBytes(Bytes.begin(), Bytes.end());
}

bool IsPng(const TBytes& Bytes) {
    const TBytes Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return Bytes.size() >= 8 && std::equal(Signature.begin(), Signature.end(), Bytes.begin());
}

// An input the mutations start from, named for its row.
struct TSeedRow {
    std::string Name;
    TBytes Bytes;
};

TBytes BytesOf(const QByteArray& Bytes) {
    return TBytes(Bytes.begin(), Bytes.end());
}

TBytes SeedFile(const char* Name) {
    return FileBytes(QDir(GRIDPATH_SCENE_CORPUS).filePath(QLatin1String(Name)));
}

std::string RowName(const QString& Name) {
    std::string Row = Name.toStdString();
    std::erase_if(Row, [](char C) { return !std::isalnum(static_cast<unsigned char>(C)); });
    return Row;
}

// The PNGs the tests write (every colour type and bit depth, plain and interlaced, with and
// without colour keys), a scene file with its fields, and fuzzer finds whose chunks fail their
// checks or end early.
std::vector<TSeedRow> PngRows() {
    std::vector<TSeedRow> Rows;
    for (const TPngCase& Case : PngCases()) {
        Rows.push_back({RowName(Case.Name), BytesOf(Case.Bytes)});
    }
    Rows.push_back({"SceneWithFields", SeedFile("scene-with-fields.png")});
    Rows.push_back({"DamagedChunks", SeedFile("afc8f92dceafeb74ec1a463f4a316b30cc0e7ff7")});
    Rows.push_back({"DamagedHeader", SeedFile("a1d964cd679f49a66224d17c5fe2399aaecbd442")});
    return Rows;
}

std::vector<TSeedRow> OtherRows() {
    return {{"Bmp", SeedFile("rgb.bmp")},
            {"Jpeg", SeedFile("rgb.jpg")},
            {"Ppm", SeedFile("rgb.ppm")},
            {"Gif", SeedFile("two-frames.gif")},
            {"Text", BytesOf("Walls along row 3, start at 30,30.\n")}};
}

// A byte mutator that changes one byte and now and then adds one, from a seed of its own, so
// that a mutation is the same for the same seeds.
TByteMutator FlipMutator(unsigned Seed) {
    auto Random = std::make_shared<std::mt19937>(Seed);
    return [Random](std::uint8_t* Data, std::size_t Size, std::size_t Room) {
        if (Size == 0) {
            Data[0] = static_cast<std::uint8_t>((*Random)());
            return std::size_t{1};
        }
        Data[(*Random)() % Size] ^= static_cast<std::uint8_t>(1 + (*Random)() % 255);
        if (Size < Room && (*Random)() % 4 == 0) {
            Data[Size] = static_cast<std::uint8_t>((*Random)());
            return Size + 1;
        }
        return Size;
    };
}

// How a chunk walk of this test's own, apart from the mutator's code, ends on Bytes: every chunk
// whole with its checksum up to IEND, or not.
bool WalksWhole(const TBytes& Bytes) {
    if (!IsPng(Bytes)) {
        return false;
    }
    std::size_t At = 8;
    for (;;) {
        if (Bytes.size() - At < 12) {
            return false;
        }
        const std::uint32_t Length = std::uint32_t{Bytes[At]} << 24 |
                                     std::uint32_t{Bytes[At + 1]} << 16 |
                                     std::uint32_t{Bytes[At + 2]} << 8 | Bytes[At + 3];
        if (Length > 0x7FFFFFFFu || Bytes.size() - At - 12 < Length) {
            return false;
        }
        const std::uint8_t* Type = Bytes.data() + At + 4;
        const uLong Crc = crc32(0L, Type, Length + 4);
        const std::uint8_t* Stored = Type + 4 + Length;
        const std::uint32_t Written = std::uint32_t{Stored[0]} << 24 |
                                      std::uint32_t{Stored[1]} << 16 |
                                      std::uint32_t{Stored[2]} << 8 | Stored[3];
        if (Crc != Written) {
            return false;
        }
        if (std::equal(Type, Type + 4, "IEND")) {
            return true;
        }
        At += 12 + Length;
    }
}

TMutation MutationOf(const TBytes& Input, unsigned Seed, std::size_t Room = MaxSize) {
    return MutatePng(Input, Room, Seed, FlipMutator(Seed));
}

class PngSeedTest : public testing::TestWithParam<TSeedRow> {
protected:
    const TBytes& Input = GetParam().Bytes;
};

using MendedPngTest = PngSeedTest;
using OtherSeedTest = PngSeedTest;

TEST_P(MendedPngTest, MendedMutationsWalkWholeAndBrokenOnesDoNot) {
    for (unsigned Seed = 0; Seed < Seeds; ++Seed) {
        const TMutation Mutation = MutationOf(Input, Seed);
        if (Mutation.Form == TMutation::TForm::Mended) {
            ASSERT_TRUE(WalksWhole(Mutation.Bytes)) << "seed " << Seed;
        } else if (Mutation.Form == TMutation::TForm::Broken) {
            ASSERT_FALSE(WalksWhole(Mutation.Bytes)) << "seed " << Seed;
        }
    }
}

TEST_P(MendedPngTest, MostAreMendedAndAboutOneInEightBroken) {
    std::map<TMutation::TForm, unsigned> Count;
    for (unsigned Seed = 0; Seed < Seeds; ++Seed) {
        ++Count[MutationOf(Input, Seed).Form];
    }
    EXPECT_GT(Count[TMutation::TForm::Mended], Seeds * 3 / 4);
    EXPECT_GT(Count[TMutation::TForm::Broken], Seeds / 16);
    EXPECT_LT(Count[TMutation::TForm::Broken], Seeds / 4);
    EXPECT_GT(Count[TMutation::TForm::Plain], 0u);
}

TEST_P(MendedPngTest, MutationsChangeTheFile) {
    unsigned Same = 0;
    for (unsigned Seed = 0; Seed < Seeds; ++Seed) {
        Same += MutationOf(Input, Seed).Bytes == Input ? 1 : 0;
    }
    EXPECT_LT(Same, Seeds / 20);
}

TEST_P(MendedPngTest, ASeedMakesTheSameMutationTwice) {
    for (unsigned Seed = 0; Seed < 50; ++Seed) {
        ASSERT_EQ(MutationOf(Input, Seed).Bytes, MutationOf(Input, Seed).Bytes) << "seed " << Seed;
    }
}

TEST_P(MendedPngTest, AMutationStaysWithinTheSizeGiven) {
    const std::size_t Room = Input.size() + 8;
    for (unsigned Seed = 0; Seed < Seeds; ++Seed) {
        ASSERT_LE(MutationOf(Input, Seed, Room).Bytes.size(), Room) << "seed " << Seed;
    }
}

// The same chunks in the same places, with only their checksums made right: a file that walks
// whole comes back as it was.
TEST_P(MendedPngTest, SplitAndJoinMendOnlyTheChecksums) {
    const std::optional<TPngChunks> Png = SplitPngChunks(Input);
    ASSERT_TRUE(Png);
    const TBytes Joined = JoinPngChunks(*Png);
    ASSERT_EQ(Joined.size(), Input.size());
    const std::optional<TPngChunks> Again = SplitPngChunks(Joined);
    ASSERT_TRUE(Again);
    ASSERT_EQ(Again->Chunks.size(), Png->Chunks.size());
    for (std::size_t i = 0; i < Png->Chunks.size(); ++i) {
        EXPECT_EQ(Again->Chunks[i].Type, Png->Chunks[i].Type);
        EXPECT_EQ(Again->Chunks[i].Data, Png->Chunks[i].Data);
    }
    EXPECT_EQ(Again->Tail, Png->Tail);
    if (WalksWhole(Input)) {
        EXPECT_EQ(Joined, Input);
    }
}

TEST_P(MendedPngTest, CrossingWithAnotherWalksWhole) {
    const TBytes Other = SeedFile("scene-with-fields.png");
    for (unsigned Seed = 0; Seed < 100; ++Seed) {
        const std::optional<TBytes> Crossed = CrossPngChunks(Input, Other, MaxSize, Seed);
        ASSERT_TRUE(Crossed) << "seed " << Seed;
        ASSERT_TRUE(WalksWhole(*Crossed)) << "seed " << Seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MendedPngTest, testing::ValuesIn(PngRows()),
                         [](const auto& Info) { return Info.param.Name; });

TEST_P(OtherSeedTest, IsMutatedAsPlainBytes) {
    for (unsigned Seed = 0; Seed < 100; ++Seed) {
        ASSERT_EQ(MutationOf(Input, Seed).Form, TMutation::TForm::Plain) << "seed " << Seed;
    }
}

TEST_P(OtherSeedTest, IsNoPngToCross) {
    EXPECT_FALSE(CrossPngChunks(Input, Input, MaxSize, 1));
}

INSTANTIATE_TEST_SUITE_P(Seeds, OtherSeedTest, testing::ValuesIn(OtherRows()),
                         [](const auto& Info) { return Info.param.Name; });

// A state chunk of one kind, holding the text the program writes.
struct TSceneChunkRow {
    std::string Name;
    TPngChunk Chunk;
};

TPngChunk TextChunk(const std::string& Type, const std::string& Between) {
    const std::string Data = std::string(SceneTextKey) + '\0' + Between;
    return {Type, TBytes(Data.begin(), Data.end())};
}

std::vector<TSceneChunkRow> SceneChunkRows() {
    const std::string Text = SceneStateText({}).toStdString();
    const auto With = [&](const std::string& Type, const std::string& Between) {
        return WithChunkText(TextChunk(Type, Between), SceneTextKey, Text);
    };
    return {{"tEXt", With("tEXt", "")},
            {"zTXt", With("zTXt", std::string(1, '\0'))},
            {"iTXtPlain", With("iTXt", std::string(4, '\0'))},
            {"iTXtCompressed", With("iTXt", std::string("\1\0\0\0", 4))}};
}

class SceneChunkTest : public testing::TestWithParam<TSceneChunkRow> {};

TEST_P(SceneChunkTest, HoldsTheTextItWasGiven) {
    EXPECT_EQ(ChunkText(GetParam().Chunk, SceneTextKey), SceneStateText({}).toStdString());
}

TEST_P(SceneChunkTest, StaysATextChunkUnderTheKey) {
    for (unsigned Seed = 0; Seed < Seeds; ++Seed) {
        const TPngChunk Mutated =
            MutateSceneChunk(GetParam().Chunk, {64, 48}, Seed, FlipMutator(Seed));
        ASSERT_TRUE(ChunkText(Mutated, SceneTextKey)) << "seed " << Seed;
    }
}

// Each answer the parser and the fit check give: a text that fits, and each of their reasons.
TEST_P(SceneChunkTest, ReachesEveryAnswerOfTheParser) {
    QStringList Answers;
    for (unsigned Seed = 0; Seed < Seeds; ++Seed) {
        const TPngChunk Mutated =
            MutateSceneChunk(GetParam().Chunk, {64, 48}, Seed, FlipMutator(Seed));
        const auto Parsed = ParseSceneState(QString::fromLatin1(*ChunkText(Mutated, SceneTextKey)));
        if (const auto* Fault = std::get_if<TStateFault>(&Parsed)) {
            Answers.append(Fault->Reason);
        } else if (const auto Misfit = StateMisfit(std::get<TSceneState>(Parsed), {64, 48})) {
            Answers.append(Misfit->Reason);
        } else {
            Answers.append(QStringLiteral("fits"));
        }
    }
    for (const char* Answer :
         {"fits", "not in a form", "in format version", "end in something", "field ptStart",
          "field ptEnd", "field Brush", "field ModeIndex", "field ClientSize", "field ScrollOffset",
          "names no mode", "is empty", "is negative", "reaches beyond"}) {
        EXPECT_FALSE(Answers.filter(QLatin1String(Answer)).isEmpty()) << Answer;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneChunkTest, testing::ValuesIn(SceneChunkRows()),
                         [](const auto& Info) { return Info.param.Name; });

TEST(SplitPngChunksTest, BytesWithoutTheSignatureAreNoPng) {
    const TBytes Jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'};
    EXPECT_FALSE(SplitPngChunks(Jpeg));
}

TEST(SplitPngChunksTest, AChunkCutShortIsLeftInTheTail) {
    const TBytes Png = SeedFile("rgb.png");
    const TBytes Cut(Png.begin(), Png.end() - 6);
    const std::optional<TPngChunks> Split = SplitPngChunks(Cut);
    ASSERT_TRUE(Split);
    EXPECT_EQ(Split->Chunks.back().Type, "IDAT");
    EXPECT_EQ(Split->Tail.size(), 6u);
    EXPECT_EQ(JoinPngChunks(*Split), Cut);
}

TEST(SceneDictionaryTest, HoldsTheKeyAndEveryFieldTheStateTextWrites) {
    QFile File(GRIDPATH_SCENE_DICT);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QString Dictionary = QString::fromLatin1(File.readAll());
    EXPECT_TRUE(Dictionary.contains(QStringLiteral("\"%1\"").arg(SceneTextKey)));
    for (const QString& Field : SceneStateText({}).split(u' ')) {
        const QString Word = QStringLiteral("\"%1=\"").arg(Field.section(u'=', 0, 0));
        EXPECT_TRUE(Dictionary.contains(Word)) << Word.toStdString();
    }
}

} // namespace
