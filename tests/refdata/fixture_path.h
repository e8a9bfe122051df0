#pragma once

#include <filesystem>
#include <string_view>

namespace kestrix {

// A file of the reference-data tests' own fixtures.
inline std::filesystem::path FixturePath(std::string_view name) {
    return std::filesystem::path(KESTRIX_REFDATA_FIXTURES) / name;
}

}  // namespace kestrix
