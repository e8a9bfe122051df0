#pragma once

#include <string>
#include <vector>

#include "refdata/text.h"
#include "sim/expected_entry.h"
#include "trainer/bot_operator.h"
#include "trainer/contest_harness.h"
#include "trainer/sender_set.h"

// What the voices of a run were handed, as the operator hears it, from message `from` on.
namespace kestrix::testing {

// What one sender (by name) was handed.
inline std::vector<std::string> HeardOn(const std::vector<HeardMessage>& heard,
                                        const std::string& sender, size_t from = 0) {
    std::vector<std::string> texts;
    for (size_t i = from; i < heard.size(); ++i)
        if (heard[i].voice == sender) texts.push_back(heard[i].text);
    return texts;
}

// The callsigns the station voices sent: single words other than "nr?".
inline std::vector<std::string> CallsHeard(const std::vector<HeardMessage>& heard,
                                           size_t from = 0) {
    std::vector<std::string> calls;
    for (size_t i = from; i < heard.size(); ++i) {
        const std::string text(Trim(heard[i].text));
        if (heard[i].voice.starts_with("Voice") && !text.empty() &&
            text.find(' ') == std::string::npos && text != "nr?")
            calls.push_back(text);
    }
    return calls;
}

// A station's first reply (an exchange); empty when none came.
inline std::string ReplyHeard(const std::vector<HeardMessage>& heard, size_t from = 0) {
    for (size_t i = from; i < heard.size(); ++i)
        if (heard[i].voice.starts_with("Voice") && heard[i].text.find(' ') != std::string::npos)
            return heard[i].text;
    return "";
}

// The operator's last message; empty when none went out.
inline std::string LastSent(const std::vector<HeardMessage>& heard) {
    for (size_t i = heard.size(); i-- > 0;)
        if (heard[i].voice == "Helper1") return heard[i].text;
    return "";
}

// What a perfect operator copies of that reply from the station `call`.
inline EntryFields CopiedEntry(int classNumber, const std::string& call,
                               const std::vector<HeardMessage>& heard, size_t from = 0) {
    return ExpectedEntry(classNumber, call,
                         SplitReply(classNumber, ReplyHeard(heard, from)).exchange, 0);
}

// True when the first `stationVoices` station voices and the operator's transmitter have
// nothing left to key: the frequency has fallen silent.
inline bool VoicesQuiet(SenderSet& senders, int stationVoices) {
    for (int i = 0; i < stationVoices; ++i)
        if (IsKeying(senders.Voice(i))) return false;
    return !IsKeying(senders.Helper1());
}

}  // namespace kestrix::testing
