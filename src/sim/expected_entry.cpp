#include "sim/expected_entry.h"

#include <vector>

#include "refdata/text.h"
#include "sim/contest_catalogue.h"

namespace kestrix {

namespace {

bool Is5nn(const std::string& word) {
    return UpperCase(word) == "5NN";
}

// How many words a contest's exchange has, and whether it opens with the report 5nn (then a
// callsign in front shows by the first word alone; IOTA's reference may be missing).
struct ExchangeShape {
    size_t words;
    bool opensWith5nn;
};

ExchangeShape ShapeOf(int classNumber) {
    switch (classNumber) {
        case kClassARRLFD:
        case kClassCWOps:
        case kClassNAQP:
            return {2, false};
        case kClassARRLSS:
            return {5, false};
        case kClassNAQCC:
            return {3, true};
        case kClassSKCC:
            return {4, false};
        case kClassVHF:
            return {3, false};
        default:
            return {2, true};  // CQWW, IOTA and WPX, as for any number that is no contest's
    }
}

// The digits of a number keyed with cut digits (T 0, A 1, N 9), without leading zeros.
std::string NumberOf(std::string_view keyed) {
    std::string digits;
    for (char c : keyed) {
        switch (UpperChar(c)) {
            case 'T':
                digits += '0';
                break;
            case 'A':
                digits += '1';
                break;
            case 'N':
                digits += '9';
                break;
            default:
                digits += c;
                break;
        }
    }
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return digits.empty() ? digits : "0";
    return digits.substr(first);
}

bool IsCutLetter(char c) {
    const char u = UpperChar(c);
    return u == 'T' || u == 'A' || u == 'N';
}

// An SKCC member number: cut digits, perhaps a suffix letter at the end.
std::string MemberNumberOf(std::string_view keyed, int cutNumbers) {
    if (keyed.empty()) return "";
    const char last = keyed.back();
    const bool suffix = !IsDigit(last) && (cutNumbers == 0 || !IsCutLetter(last));
    if (!suffix) return NumberOf(keyed);
    return NumberOf(keyed.substr(0, keyed.size() - 1)) + UpperChar(last);
}

}  // namespace

StationReply SplitReply(int classNumber, std::string_view message) {
    const std::vector<std::string> words = SplitWords(message);
    size_t first = 0;
    StationReply reply;
    if (words.size() >= 2 && UpperCase(words[0]) == "DE") {
        reply.callsign = words[1];
        first = 2;
    } else if (!words.empty()) {
        const ExchangeShape shape = ShapeOf(classNumber);
        const bool named = shape.opensWith5nn ? !Is5nn(words[0]) : words.size() == shape.words + 1;
        if (named) {
            reply.callsign = words[0];
            first = 1;
        }
    }
    for (size_t i = first; i < words.size(); ++i)
        reply.exchange += (i > first ? " " : "") + words[i];
    return reply;
}

EntryFields ExpectedEntry(int classNumber, std::string_view callsign, std::string_view exchange,
                          int cutNumbers) {
    const std::vector<std::string> words = SplitWords(exchange);
    auto word = [&words](size_t i) { return i < words.size() ? words[i] : std::string(); };
    // A name of several words (a runner's own name may have them) runs up to the last word.
    auto nameFrom = [&words](size_t first) {
        std::string name;
        for (size_t i = first; i + 1 < words.size(); ++i) name += (i > first ? " " : "") + words[i];
        return name;
    };
    const std::string last = words.empty() ? "" : words.back();
    EntryFields e;
    e.CallsignEdit = std::string(callsign);
    switch (classNumber) {
        case kClassCQWW:
            e.ReportEdit = word(1);
            break;
        case kClassIOTA:
            e.ReportEdit = NumberOf(word(1));
            e.IOTAEdit = word(2);
            break;
        case kClassARRLFD:
            e.ReportEdit = word(0);
            e.IOTAEdit = word(1);
            break;
        case kClassARRLSS:
            e.ReportEdit = NumberOf(word(0));
            e.IOTAEdit = word(1);
            e.NameEdit = word(3);
            e.MemberEdit = word(4);
            break;
        case kClassCWOps:
            e.ReportEdit = nameFrom(0);
            e.IOTAEdit = NumberOf(last);
            break;
        case kClassNAQCC:
            e.ReportEdit = word(1);
            e.IOTAEdit = NumberOf(word(2));
            break;
        case kClassSKCC:
            e.ReportEdit = word(0);
            e.IOTAEdit = word(1);
            e.NameEdit = nameFrom(2);
            e.MemberEdit = MemberNumberOf(last, cutNumbers);
            break;
        case kClassVHF:
            e.ReportEdit = word(0);
            e.IOTAEdit = word(1);
            e.NameEdit = word(2);
            break;
        case kClassNAQP:
            e.ReportEdit = nameFrom(0);
            e.IOTAEdit = last;
            break;
        default:
            e.ReportEdit = NumberOf(word(1));
            break;  // WPX
    }
    for (std::string* field :
         {&e.CallsignEdit, &e.ReportEdit, &e.IOTAEdit, &e.NameEdit, &e.MemberEdit})
        *field = UpperCase(*field);
    return e;
}

}  // namespace kestrix
