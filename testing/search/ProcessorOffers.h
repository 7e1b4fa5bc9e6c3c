#pragma once

// What the processor a test runs on offers, found apart from the search's own check, so that a
// search that silently settles for a narrower scan form than the processor runs fails its tests.

#include "ScanForms.h"

#include <fstream>
#include <sstream>
#include <string>

// The widest scan form this processor offers: on amd64 at least SSE2, and AVX2 where the system
// lists it among the processor's flags; elsewhere the plain form.
inline TScanForm WidestFormOffered() {
#if defined(__x86_64__)
    std::ifstream CpuInfo("/proc/cpuinfo");
    for (std::string Line; std::getline(CpuInfo, Line);) {
        if (Line.rfind("flags", 0) == 0) {
            std::istringstream Flags(Line);
            for (std::string Flag; Flags >> Flag;) {
                if (Flag == "avx2") {
                    return TScanForm::Avx2;
                }
            }
            break;
        }
    }
    return TScanForm::Sse2;
#else
    return TScanForm::Plain;
#endif
}
