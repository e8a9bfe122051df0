#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "trainer/drill_session.h"

namespace kestrix {

// The callsign drill's own pool: the callsigns of "Test.txt", read the first time the drill is
// opened and kept, less every callsign copied right, for the rest of the program run. The
// contest stations draw from a pool of their own.
class DrillCallsignPool {
public:
    explicit DrillCallsignPool(std::filesystem::path file) : file_(std::move(file)) {}

    // Reads the file again, with every callsign it holds (blank lines left out).
    void Load();
    bool Empty() const { return calls_.empty(); }
    int Size() const { return static_cast<int>(calls_.size()); }
    const std::string& At(int i) const { return calls_[static_cast<size_t>(i)]; }
    void Remove(int i) { calls_.erase(calls_.begin() + i); }
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::vector<std::string> calls_;
};

// "Run Just Callsigns": one callsign of the pool at a time; a callsign copied right leaves the
// pool. A pool that is empty when the drill starts is read again, so a "Test.txt" put in place
// later is found; when it holds nothing the operator is told and nothing plays. Once every
// callsign has been copied the operator is told and the drill goes on with the whole file.
class CallsignDrillSession final : public DrillSession {
public:
    static constexpr const char* kCaption = "Run Just Callsigns";

    CallsignDrillSession(DrillCallsignPool& pool, DrillVoice& voice, DrillView& view,
                         RandomNumber& random, int& attempts);

protected:
    bool Begin(const SetupValues& setup) override;
    bool Draw(Item& item) override;
    void Copied() override;
    std::string ResultLine(int number, const std::string& entry, bool right,
                           int wpm) const override;

private:
    bool LoadPool();

    DrillCallsignPool& pool_;
    int index_ = -1;
};

}  // namespace kestrix
