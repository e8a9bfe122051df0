/*
 * Keeps the program-wide country file and callsign pool in one function-local static, loading each
 * only when it is first needed and dropping both on reset. EnsureStationData loads the country
 * file before the pool. The rest of the file draws indexes into a pool and narrows a pool in
 * place, either to North American calls or to European ones.
 */
#include "sim/callsign_pool.h"

#include <algorithm>
#include <filesystem>

#include "refdata/contest_utilities.h"
#include "refdata/text.h"

namespace kestrix {

SharedStationData& StationData() {
    // Built on the first call and shared by every caller for the rest of the run.
    static SharedStationData data;
    return data;
}

void EnsureCountryFile() {
    SharedStationData& data = StationData();
    // A loaded file is never read again until ResetStationData clears it.
    if (data.Countries) return;
    data.Countries = std::make_unique<CTYCheck>();
    // Opened by a bare relative name, while the pool below is read from the data folder.
    data.Countries->LoadCountryFile("cty.dat");
}

void EnsureStationData() {
    EnsureCountryFile();
    SharedStationData& data = StationData();
    if (!data.Pool) {
        data.Pool = std::make_unique<CallsignPool>(
            LoadCallsignPool(std::filesystem::path(ContestUtilities().DataFolder) / "Test.txt"));
    }
}

CallsignPool LoadCallsignPool(const std::filesystem::path& file) {
    CallsignPool pool;
    std::vector<std::string> lines;
    // A missing pool is not reported: the stations then have nobody to be.
    if (ReadTextLines(file, lines)) {
        for (std::string& line : lines) {
            std::string_view call = Trim(line);
            // Lines that are empty or only blanks are skipped; repeated calls are kept as separate
            // entries.
            if (!call.empty()) pool.emplace_back(call);
        }
    }
    return pool;
}

void ResetStationData() {
    StationData().Countries.reset();
    StationData().Pool.reset();
}

namespace {

bool IsNorthAmerican(const std::string& call) {
    // A call shorter than two characters is never North American here, so the filter drops it.
    if (call.size() < 2) return false;
    const char first = call[0], second = call[1];
    if (first == 'K' || first == 'N' || first == 'W') return true;
    // For example, "AA1X" is kept and "AM1X" is dropped.
    if (first == 'A') return second >= 'A' && second <= 'L';
    if (first == 'V')
        return (second >= 'A' && second <= 'G') || second == 'O' || second == 'X' || second == 'Y';
    return false;
}

}  // namespace

int DrawPoolIndex(RandomNumber& random, int count) {
    int index;
    do {
        // The loop redraws any value at or above count, so the result always stays below count.
        if (count <= 32768) {
            index = random.Random(count);
        } else {
            // Example: with count 40000 the two draws combine as a*32768+b, and the value taken
            // modulo 40001 can come out as 40000, which the loop then redraws.
            const int wide = random.Random(32767) * 32768 + random.Random(32767);
            index = wide % (count + 1);
        }
    } while (index >= count);
    return index;
}

void ApplyNorthAmericanFilter(CallsignPool& pool, const std::string& dataFolder) {
    std::erase_if(pool, [](const std::string& call) { return !IsNorthAmerican(call); });
    std::string text;
    // One call to a line, each ending in CRLF, in pool order; the file is written again on every
    // call.
    for (const std::string& call : pool) text += call + "\r\n";
    WriteFileAtomically(std::filesystem::path(dataFolder) / "Short Test.Txt", text);
}

void ApplyEuropeanFilter(CallsignPool& pool, CTYCheck& countries) {
    std::erase_if(pool, [&countries](const std::string& call) {
        if (call.empty() || std::string_view("AKNVW").find(call[0]) != std::string_view::npos)
            return true;
        const CTYRecord* record = countries.FindCountry(call);
        // Calls the country file does not know are dropped, as are those outside Europe.
        return !record || record->Continent != "EU";
    });
}

}  // namespace kestrix
