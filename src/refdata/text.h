#pragma once

#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

// Small text and file helpers shared by the reference data (and by whoever reads the
// callsign pool). Texts are 8-bit; case folding touches only the ASCII letters.

char UpperChar(char c);
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
std::string UpperCase(std::string_view text);

// Removes blanks and control characters (anything up to and including ' ') at both ends.
std::string_view Trim(std::string_view text);

// A decimal integer at the start of the text: leading blanks, an optional sign, digits up to
// the first non-digit; no digits gives 0. Saturates instead of overflowing.
int LeadingInt(std::string_view text);

// printf-style formatting into a std::string.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Splits at CR LF, LF or CR; a final line without a line break counts, a final line break
// does not start another line.
std::vector<std::string> SplitLines(std::string_view text);
// The words of a text between blanks (' '), without empty ones.
std::vector<std::string> SplitWords(std::string_view text);

// Whole-file reads: false when the file cannot be opened or read (nothing is thrown). The
// bytes stop at `most`, so that a file of any size can be looked at.
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes,
                   size_t most = std::numeric_limits<size_t>::max());
bool ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines);

// Writes the bytes to a temporary file beside the target and renames it into place, so the
// target is either complete or untouched. False on any failure (the temporary is removed).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace kestrix
