/*
 * Picks between an AVX2 sum and a plain loop on each call; the plain loop also adds the words left
 * over from the AVX2 blocks of 32.
 */
#include "ListSum.h"

#include "ScanForms.h"

std::uint32_t PlainSumOfWords(const std::int32_t* Words, std::size_t Count) {
    std::uint32_t Sum = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        // Unsigned addition wraps where signed overflow would be undefined: 5 and then -1, added
        // as 4294967295, give 4.
        Sum += static_cast<std::uint32_t>(Words[i]);
    }
    return Sum;
}

std::uint32_t SumOfWords(const std::int32_t* Words, std::size_t Count) {
    if constexpr (X86ScanFormsBuilt) {
        if (ChosenScanForm() == TScanForm::Avx2) {
            return Avx2SumOfWords(Words, Count);
        }
    }
    return PlainSumOfWords(Words, Count);
}

const char* SumOfWordsForm() {
    // Must repeat the test in SumOfWords, or the name reported would not match the loop that ran.
    return X86ScanFormsBuilt && ChosenScanForm() == TScanForm::Avx2 ? "Avx2" : "Plain";
}
