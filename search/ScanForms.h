#pragma once

#include <array>

// How a scan compares the entries of a list: one at a time, or several per instruction.
enum class TScanForm { Plain, Sse2, Avx2 };
// Every form, narrowest first, whether or not this build and processor have it.
inline constexpr std::array<TScanForm, 3> AllScanForms{TScanForm::Plain, TScanForm::Sse2,
                                                       TScanForm::Avx2};
// The form's name, as reports and test names show it.
const char* ScanFormName(TScanForm Form);

// Whether the build holds the x86 forms (the files search/*Sse2.cpp and *Avx2.cpp, each compiled
// for its instruction set). Without them every scan is plain.
#ifdef GRIDPATH_X86_SCAN_FORMS
inline constexpr bool X86ScanFormsBuilt = true;
#else
inline constexpr bool X86ScanFormsBuilt = false;
#endif

// Whether this build has Form and this processor runs it.
bool ScanFormAvailable(TScanForm Form);
// The widest available form, found once by asking the processor: the form that both the
// neighbour scan and the frontier's placement scan are chosen by.
TScanForm ChosenScanForm();
