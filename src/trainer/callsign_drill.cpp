/*
 * Implements the callsign drill on top of DrillSession. Begin makes sure the drill's own pool has
 * callsigns, Draw picks one at random and remembers its index, and Copied removes that same entry,
 * so Copied must follow the Draw it answers. An exhausted pool is read from its file again.
 */
#include "trainer/callsign_drill.h"

#include "platform/notices.h"
#include "refdata/text.h"
#include "sim/callsign_pool.h"

namespace kestrix {

void DrillCallsignPool::Load() {
    calls_ = LoadCallsignPool(file_);
}

CallsignDrillSession::CallsignDrillSession(DrillCallsignPool& pool, DrillVoice& voice,
                                           DrillView& view, RandomNumber& random, int& attempts)
    : DrillSession(voice, view, random, attempts), pool_(pool) {}

bool CallsignDrillSession::Begin(const SetupValues&) {
    return !pool_.Empty() || LoadPool();
}

bool CallsignDrillSession::LoadPool() {
    pool_.Load();
    if (!pool_.Empty()) return true;
    ShowMessage("There are no callsigns to copy: \"" + pool_.File().string() +
                    "\" is missing or holds none.",
                kCaption, NoticeKind::Warning);
    return false;
}

bool CallsignDrillSession::Draw(Item& item) {
    if (pool_.Empty()) {
        ShowMessage("You have copied every callsign of \"" + pool_.File().filename().string() +
                        "\". The drill goes on with all of them again.",
                    kCaption);
        if (!LoadPool()) return false;
    }
    // One draw reaches only the first 32 768 entries; a larger pool takes two.
    const int size = pool_.Size();
    // Draw reloads an empty pool first, so size is at least 1 here; index_ is kept for Copied.
    index_ = size <= 32768 ? random_.Random(size - 1) : DrawPoolIndex(random_, size);
    item.expected = item.played = pool_.At(index_);
    return true;
}

void CallsignDrillSession::Copied() {
    pool_.Remove(index_);
}

std::string CallsignDrillSession::ResultLine(int number, const std::string& entry, bool right,
                                             int wpm) const {
    // A wrong answer gets a '*' after its number and the expected callsign in parentheses in the
    // second column.
    if (right) return Printf("%3d\t%-16s \t%-16s \t%d WPM", number, entry.c_str(), "", wpm);
    return Printf("%3d*\t%-16s \t%-16s \t%d WPM", number, entry.c_str(),
                  ("(" + Expected() + ")").c_str(), wpm);
}

}  // namespace kestrix
