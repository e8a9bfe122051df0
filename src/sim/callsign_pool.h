#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "refdata/country_file.h"
#include "sim/random_number.h"

namespace kestrix {

// The callsigns stations are drawn from ("Test.txt", one a line, in file order). Logged
// callsigns leave it; the Field Day and VHF rules narrow it for the rest of the program run.
using CallsignPool = std::vector<std::string>;

// What every station shares, loaded by the first station built with parameters and kept
// until the program ends: the country file and the callsign pool.
struct SharedStationData {
    std::unique_ptr<CTYCheck> Countries;
    std::unique_ptr<CallsignPool> Pool;
};
SharedStationData& StationData();
// Loads whatever is not loaded yet, from the shared data folder.
void EnsureStationData();
// Loads only the country file, if it is not loaded yet.
void EnsureCountryFile();
// Forgets both, so that a test can install its own.
void ResetStationData();
// The callsigns of a pool file ("Test.txt"), one a line, blanks around them dropped; empty
// when the file cannot be read.
CallsignPool LoadCallsignPool(const std::filesystem::path& file);

// A random index from 0 to count - 1 (count above 0). One draw gives at most 32 767, so a
// pool of more than 32 768 entries is drawn from two, and every entry can come up; smaller
// pools keep the single draw.
int DrawPoolIndex(RandomNumber& random, int count);

// Keeps the North American calls (K, N, W; AA to AL; VA to VG, VO, VX, VY) and writes what
// is left to "Short Test.Txt" in the data folder.
void ApplyNorthAmericanFilter(CallsignPool& pool, const std::string& dataFolder);
// Keeps the European calls the country file knows, leaving out A, K, N, V and W calls.
void ApplyEuropeanFilter(CallsignPool& pool, CTYCheck& countries);

}  // namespace kestrix
