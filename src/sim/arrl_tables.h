#pragma once

#include <array>
#include <string>
#include <string_view>

#include "sim/random_number.h"

namespace kestrix {

// Drawing tables of the ARRL contests (Field Day and Sweepstakes) and the draws made from them.

// ---- Tables.

// The fifteen common Field Day classes first, then the 34 rare ones.
inline constexpr int kCommonFDClassCount = 15;
extern const std::array<std::string_view, 49> kFDClasses;

// U and M appear twice, so they come up twice as often.
extern const std::array<std::string_view, 8> kPrecedences;

extern const std::array<std::string_view, 9> kCanadianSections;

// Row d: the sections of call area d; the places after the listed sections are empty.
inline constexpr int kSectionPlaces = 12;
extern const std::array<std::array<std::string_view, kSectionPlaces>, 10> kARRLSections;

// ---- Draws.

// A common class 9 times in 10, otherwise a rare one.
std::string RandomFDClass(RandomNumber& random);
std::string RandomPrecedence(RandomNumber& random);
std::string RandomCanadianSection(RandomNumber& random);
// A section of call area `digit` (0 to 9), drawing over all twelve places until one is not
// empty; an empty text for any other digit.
std::string RandomCallAreaSection(int digit, RandomNumber& random);
// The section of a station by its callsign: Canadian for a callsign beginning with V,
// otherwise of the call area of its first digit; an empty text for a callsign without a digit.
std::string RandomSectionForCall(std::string_view callsign, RandomNumber& random);

}  // namespace kestrix
