#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The search fuzzer's inputs that the tests replay: seeded random ones and the checked-in corpus.
namespace FuzzInputs {

// Seeds FirstSeed onward, in slices that run as separate tests: enough inputs to reach every
// way a run ends many times over, in slices that take seconds under the sanitizers.
inline constexpr std::uint32_t FirstSeed = 20261218;
inline constexpr std::uint32_t SeedsPerSlice = 250;
inline constexpr std::uint32_t Slices = 8;

// The input for one seed: up to 300 random bytes, every byte string being a valid input.
inline std::vector<std::uint8_t> SeededInput(std::uint32_t Seed) {
    std::mt19937 Random(Seed);
    std::vector<std::uint8_t> Input(std::uniform_int_distribution<std::size_t>(1, 300)(Random));
    std::uniform_int_distribution<int> AnyByte(0, 255);
    std::generate(Input.begin(), Input.end(), [&] { return std::uint8_t(AnyByte(Random)); });
    return Input;
}

// Every file in Folder with its contents.
inline std::vector<std::pair<std::filesystem::path, std::vector<std::uint8_t>>>
CorpusInputs(const std::filesystem::path& Folder) {
    std::vector<std::pair<std::filesystem::path, std::vector<std::uint8_t>>> Inputs;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
        std::ifstream File(Entry.path(), std::ios::binary);
        Inputs.emplace_back(Entry.path(),
                            std::vector<std::uint8_t>(std::istreambuf_iterator<char>(File), {}));
    }
    return Inputs;
}

} // namespace FuzzInputs
