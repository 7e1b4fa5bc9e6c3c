/*
 * Tells which scan forms can run here and picks the widest. Answers that depend on the processor
 * sit in function-local statics, so it is asked at most once.
 */
#include "ScanForms.h"

#include "X86Forms.h"

bool ScanFormAvailable(TScanForm Form) {
    switch (Form) {
    case TScanForm::Plain:
        return true;
    case TScanForm::Sse2:
        return X86ScanFormsBuilt; // every amd64 processor runs SSE2
    case TScanForm::Avx2:
        // Without the x86 forms this branch is discarded, so ProcessorRunsAvx2 needs no definition
        // at link time.
        if constexpr (X86ScanFormsBuilt) {
            static const bool Runs = ProcessorRunsAvx2();
            return Runs;
        }
        return false;
    }
    return false;
}

TScanForm ChosenScanForm() {
    static const TScanForm Widest = [] {
        TScanForm Form = TScanForm::Plain;
        for (const TScanForm Wider : AllScanForms) {
            // AllScanForms runs narrowest first, so the last available form wins.
            if (ScanFormAvailable(Wider)) {
                Form = Wider;
            }
        }
        return Form;
    }();
    return Widest;
}

const char* ScanFormName(TScanForm Form) {
    switch (Form) {
    case TScanForm::Plain:
        return "Plain";
    case TScanForm::Sse2:
        return "Sse2";
    case TScanForm::Avx2:
        return "Avx2";
    }
    return "";
}
