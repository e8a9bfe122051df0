#pragma once

#include <gtest/gtest.h>

#include <filesystem>

// The default data folder the build makes from the system's country file and callsign list;
// KESTRIX_DATA_DIR is empty where they were not installed. Only for test programs that are
// given the folder.
namespace kestrix::testing {

inline bool HaveBuiltData() {
    const std::filesystem::path folder = KESTRIX_DATA_DIR;
    return !folder.empty() && std::filesystem::exists(folder / "cty.dat");
}

}  // namespace kestrix::testing

// Skips the test (from its body or SetUp) where the default data folder was not built.
#define KESTRIX_SKIP_WITHOUT_BUILT_DATA()      \
    if (::kestrix::testing::HaveBuiltData()) { \
    } else                                     \
        GTEST_SKIP() << "the default data folder was not built"
