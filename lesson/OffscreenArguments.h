#pragma once

#include <vector>

// The program's arguments with Qt's offscreen platform named last, for an application object
// that must need no display: Qt takes the last -platform it is given, over the environment's and
// any the arguments named before.
class TOffscreenArguments {
public:
    TOffscreenArguments(int argc, char* argv[])
        : Arguments(argv, argv + argc)
        , ArgumentCount(argc + 2) {
        Arguments.push_back(PlatformOption);
        Arguments.push_back(Offscreen);
        Arguments.push_back(nullptr);
    }
    TOffscreenArguments(const TOffscreenArguments&) = delete;
    TOffscreenArguments& operator=(const TOffscreenArguments&) = delete;

    // What an application object takes, which must not outlive this object.
    int& Count() { return ArgumentCount; }
    char** Values() { return Arguments.data(); }

private:
    char PlatformOption[10] = "-platform";
    char Offscreen[10] = "offscreen";
    std::vector<char*> Arguments;
    int ArgumentCount = 0;
};
