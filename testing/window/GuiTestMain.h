#pragma once

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <optional>

// Runs the GoogleTest cases of a program whose surfaces draw text, which needs a
// QGuiApplication; listing the tests (as ctest's discovery does) needs no platform, so none is
// made then. Header-only: its users link GoogleTest.
inline int RunWithGuiApplication(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::optional<QGuiApplication> App;
    if (!GTEST_FLAG_GET(list_tests)) {
        App.emplace(argc, argv);
    }
    return RUN_ALL_TESTS();
}
