#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "sim/contest_catalogue.h"
#include "sim/key_table.h"

namespace kestrix {

// The operator's key assignments of all ten contests, kept in the personal folder: the ten
// 1500-byte tables in class-number order, nothing else (no header, version or checksum).
inline constexpr const char* kKeyFileName = "ContestButtons.dat";
inline constexpr size_t kKeyFileSize = kContestCount * kKeyTableSize;  // 15 000

using KeyTables = std::array<KeyTable, kContestCount>;  // by class number

// The table a contest's rules come with, and all ten of them.
KeyTable DefaultKeyTableOf(int classNumber);
KeyTables DefaultKeyTables();

// The file's first 15 000 bytes. A table that cannot be read from them (cut short, a record
// that is not the key it stands for, an action code outside 0..11) would leave the contest
// without keys: its contest's built-in table takes its place, and its class number goes into
// *unreadable. Text fields without their ending zero are kept as read (KeyText never reads
// past its field).
KeyTables ParseKeyFile(std::span<const uint8_t> bytes, std::vector<int>* unreadable = nullptr);
std::string SerialiseKeyFile(const KeyTables& tables);

// The tables at start-up: read from the folder's key file when it exists; otherwise the
// default tables, which are then written there. Tables that cannot be read are the built-in
// ones again, and the user is told which contests' keys were reset. The file as it was is
// first copied beside it ("ContestButtons.dat.damaged", or "-2" .. "-99" after that when the
// name is taken) and then written again with the tables in force, so that the user is told
// once; without a copy it is left alone. A file that cannot be read at all is left alone and
// the built-in tables serve for this session; one that cannot be written is reported.
KeyTables LoadKeyFile(const std::filesystem::path& folder);

// Writes the whole file through a temporary file and a rename, so that a failed or broken-off
// save leaves the previous file whole. On failure the user is told, in a box with this
// caption, and false comes back; the tables in memory stay as they are.
bool SaveKeyFile(const std::filesystem::path& folder, const KeyTables& tables,
                 const std::string& caption);

}  // namespace kestrix
