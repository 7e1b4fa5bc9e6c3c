#pragma once

// The scans' x86 forms, each in a file of its own compiled for its instruction set, and the
// processor check that tells which of them may run. They are built only on x86 with GCC or Clang
// (ScanForms.h: X86ScanFormsBuilt) and called only where ScanFormAvailable allows.
//
// They take plain pointers and write through them: a file compiled for a wider instruction set
// calls no inline function it shares with other files (not even std::vector's or std::array's),
// since the linker may keep that file's copy of it, built with the wider instructions, for all.

#include "Points.h"

#include <cstddef>

// Whether the processor and the system run AVX2.
bool ProcessorRunsAvx2();

// The neighbour scan (NeighbourScan.h) of Count entries at Data: the index of the first entry at
// each neighbour of P, in the order of Steps, into First[0..7], -1 where there is none.
void Sse2NeighbourIndexes(const TPathNode* Data, std::size_t Count, TPoint P, int* First);
void Sse2NeighbourIndexes(const TPoint* Data, std::size_t Count, TPoint P, int* First);
void Avx2NeighbourIndexes(const TPathNode* Data, std::size_t Count, TPoint P, int* First);
void Avx2NeighbourIndexes(const TPoint* Data, std::size_t Count, TPoint P, int* First);

// The frontier's placement scan (FrontierSlot.h) of the Count entries at Data.
std::size_t Avx2SlotByDistance(const TPoint* Data, std::size_t Count, TPoint P, TPoint End);
