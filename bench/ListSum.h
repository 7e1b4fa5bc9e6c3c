#pragma once

#include <cstddef>
#include <cstdint>

// The sum of Count 32-bit words in wrapping arithmetic, read once each in the widest form the
// processor runs: what reading a list costs at the least.
std::uint32_t SumOfWords(const std::int32_t* Words, std::size_t Count);
// The name of the form SumOfWords uses.
const char* SumOfWordsForm();

// The same one word at a time, and eight at a time where AVX2 is built (ListSumAvx2.cpp).
std::uint32_t PlainSumOfWords(const std::int32_t* Words, std::size_t Count);
std::uint32_t Avx2SumOfWords(const std::int32_t* Words, std::size_t Count);
