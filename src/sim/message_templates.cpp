/*
 * Turns a key template into keyed text in two passes over the station record. The first pass
 * copies plain characters and replaces each % and letter pair with the matching value. The second
 * pass folds runs of blanks and trims the ends.
 */
#include "sim/message_templates.h"

#include "platform/notices.h"
#include "refdata/text.h"
#include "sim/trainer_contest.h"

namespace kestrix {

namespace {

// The serial number always carries the leading T of cut numbers below 100.
std::string SerialText(int n) {
    // 7 gives TT7, 42 gives T42 and 123 stays 123.
    if (n < 10) return Printf("TT%d", n);
    if (n < 100) return Printf("T%d", n);
    return Printf("%d", n);
}

}  // namespace

void ExpandMacro(const TTrainerContest& rules, const StationSettings& settings,
                 std::string keyTemplate, std::string& text) {
    const auto& p = settings.ExchangeParameters;
    std::string result;
    for (size_t i = 0; i < keyTemplate.size(); ++i) {
        if (keyTemplate[i] != '%') {
            result += keyTemplate[i];
            continue;
        }
        // A lone % at the very end has no letter: it is dropped.
        if (++i >= keyTemplate.size()) break;
        const char letter = keyTemplate[i];
        // UpperChar folds the letter, so %c and %C both give HisCall; # has no case to fold.
        switch (UpperChar(letter)) {
            case '#': result += p[7]; break;
            case 'C': result += settings.HisCall; break;
            case 'D': result += p[5]; break;
            case 'E': result += p[6]; break;
            // Two digits at least, so check 7 is keyed as 07.
            case 'H': result += Printf("%02d", settings.MyCheck); break;
            case 'I': result += p[0]; break;
            case 'M': result += settings.MyCallsign; break;
            // The next contact's number, so a QsoCounter of 5 keys TT5.
            case 'N': result += SerialText(settings.QsoCounter); break;
            case 'Q': result += p[8]; break;
            case 'R': result += p[10]; break;
            case 'S': result += p[1]; break;
            case 'T': result += rules.ReportText; break;
            case 'Z': result += Printf("%d", settings.MyZone); break;
            default:
                ShowMessage(Printf("Unknown Report character: %c - check your installation", letter),
                            "Kestrix", NoticeKind::Error);
                break;
        }
    }
    std::string folded;
    for (char c : result) {
        // Only blanks fold. An empty value between two blanks, as %c %d 5nn with no precedence
        // set, would leave two blanks, and this pass keeps one.
        if (c == ' ' && !folded.empty() && folded.back() == ' ') continue;
        folded += c;
    }
    text = std::string(Trim(folded));
}

}  // namespace kestrix
