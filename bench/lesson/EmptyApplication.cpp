// The floor of a search without a window: a Qt application started as `gridpath --search` starts
// its own, on the offscreen platform, that ends as soon as it exists.
#include <QGuiApplication>
#include <vector>

int main(int argc, char* argv[]) {
    std::vector<char*> Arguments(argv, argv + argc);
    char PlatformOption[] = "-platform";
    char Offscreen[] = "offscreen";
    Arguments.push_back(PlatformOption);
    Arguments.push_back(Offscreen);
    Arguments.push_back(nullptr);
    int Count = argc + 2;
    const QGuiApplication Application(Count, Arguments.data());
    return 0;
}
