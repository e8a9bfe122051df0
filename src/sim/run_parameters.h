#pragma once

#include <cstdint>
#include <string>

namespace kestrix {

class TCWSender;

// Option bits of RunParameters::Options.
inline constexpr int kOptionMorseEffects = 1;
inline constexpr int kOptionVariableStrength = 2;
inline constexpr int kOptionEuropeanOnly = 4;

// What a pile-up and every rules object are built from.
struct RunParameters {
    TCWSender* Voice = nullptr;        // the station's voice
    TCWSender* SecondVoice = nullptr;  // given to the interference generator; none: no generator
    int InitialSpeed = 30;             // WPM, centre of the speed draw
    int SpeedSpread = 4;               // WPM either side
    int Bandwidth = 250;               // Hz, receiver passband
    int Pitch = 650;                   // Hz, centre of the passband
    int Options = 0;                   // kOption… bits
    int CutNumbers = 0;                // 0 plain, 1 cut, 2 and above: chosen per number
};

// The operator's five entry fields of the run window, as typed.
struct EntryFields {
    std::string CallsignEdit;  // field 1
    std::string ReportEdit;    // field 2: the first exchange field
    std::string IOTAEdit;      // field 3
    std::string NameEdit;      // field 4
    std::string MemberEdit;    // field 5
};

// The three parameter edits of the "My station" page.
struct ParameterEdits {
    std::string MyFirstParamEdit;
    std::string MySecondParamEdit;
    std::string MyThirdParamEdit;
};

}  // namespace kestrix
