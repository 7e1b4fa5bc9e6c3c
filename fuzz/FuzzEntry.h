#pragma once

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// What both libFuzzer entries share: the application Qt needs, and how a broken rule ends the run.

// Starts the offscreen application once for the fuzzer whose program path is Program; it gets
// its own arguments, so that Qt takes none of libFuzzer's.
inline void StartFuzzApplication(char* Program) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int Argc = 1;
    static char* Argv[] = {Program, nullptr};
    static QGuiApplication App(Argc, Argv);
}

// When any rule is Broken: prints each, then whatever Explain prints about the input, and aborts,
// so that libFuzzer saves the input as a crash. Explain runs only then, off the fuzzing's path.
template <class ExplainFn>
void AbortIfBroken(const std::vector<std::string>& Broken, ExplainFn Explain) {
    if (Broken.empty()) {
        return;
    }
    for (const std::string& Line : Broken) {
        std::fprintf(stderr, "broken: %s\n", Line.c_str());
    }
    Explain();
    std::abort();
}
