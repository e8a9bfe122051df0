/*
 * Low-level text and file helpers: ASCII-only case folding, trimming, a saturating integer reader,
 * printf into a string, line and word splitting, bounded whole-file reads and write-then-rename
 * replacement. ReadTextLines chains ReadFileBytes into SplitLines, and the roster caches are
 * written through WriteFileAtomically.
 */
#include "refdata/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <limits>
#include <system_error>

namespace kestrix {

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperChar(c);
    return out;
}

std::string_view Trim(std::string_view text) {
    // The unsigned cast keeps bytes of 0x80 and above from reading as negative and being trimmed
    // as blanks.
    auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

int LeadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // The sign is consumed whether it is '+' or '-'; only '-' sets negative.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    constexpr long long kLimit = std::numeric_limits<int>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) value = kLimit + 1;  // keeps -2^31 reachable, nothing beyond
    }
    // Examples: "-99999999999" gives -2147483648 and "99999999999" gives 2147483647 once clamped
    // below.
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(value > kLimit ? kLimit : value);
}

std::string Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // A second copy is needed because the sizing call consumes args.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    // Room is made for the terminating zero, then trimmed off; an empty result or a format error
    // (n <= 0) gives an empty string.
    if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // A CR followed by LF counts as one break: "A\r\n\r\nB" gives "A", "", "B".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find(' ', at);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        // Runs of blanks and blanks at either end produce no empty words.
        if (stop > at) words.emplace_back(text.substr(at, stop - at));
        at = stop + 1;
    }
    return words;
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes, size_t most) {
    bytes.clear();
    std::error_code ec;
    // Missing paths and folders fail here without opening anything.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char buffer[65536];
    while (bytes.size() < most) {
        const size_t want = std::min(sizeof buffer, most - bytes.size());
        in.read(buffer, static_cast<std::streamsize>(want));
        // The bytes of a short last read are kept before the stream state is checked.
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        if (!in) break;  // the end of the file, or a failure
    }
    // Reaching the end of the file sets only eof and fail, so it still counts as success; only
    // bad() means the read failed.
    return !in.bad();
}

bool ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        lines.clear();
        return false;
    }
    lines = SplitLines(bytes);
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temporary = path;
    // The temporary sits in the target's own folder so the rename stays within one folder.
    temporary += ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes, so a write error that shows only at the flush is still caught by the
        // next check.
        if (out) out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // std::filesystem::rename replaces an existing target.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace kestrix
