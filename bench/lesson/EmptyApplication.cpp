// The floor of a search without a window: a Qt application started as `gridpath --search` starts
// its own, on the offscreen platform, that ends as soon as it exists.
#include "OffscreenArguments.h"

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    TOffscreenArguments Arguments(argc, argv);
    const QGuiApplication Application(Arguments.Count(), Arguments.Values());
    return 0;
}
