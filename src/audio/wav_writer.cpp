/*
 * Streams 44.1 kHz stereo 16-bit frames into a WAV file. Open writes a header with zero sizes,
 * Append writes raw frames and counts them, and Close rewrites the header with the counted sizes
 * before closing. A failed write sets failed_, which stops later appends and makes Close report
 * failure.
 */
#include "audio/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "audio/morse_table.h"

namespace kestrix {

namespace {

void PutLE(unsigned char* p, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void MakeHeader(unsigned char (&h)[44], uint64_t frames) {
    // Each frame is four bytes, and the size is capped so the RIFF size (36 more) still fits 32
    // bits: 1 000 000 frames give 4 000 000 data bytes and a RIFF size of 4 000 036.
    const uint32_t dataBytes = static_cast<uint32_t>(std::min<uint64_t>(frames * 4, 0xFFFFFFFFu - 36));
    std::memcpy(h, "RIFF", 4);
    PutLE(h + 4, 36 + dataBytes, 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutLE(h + 16, 16, 4);             // fmt chunk size
    PutLE(h + 20, 1, 2);              // PCM
    PutLE(h + 22, 2, 2);              // channels
    PutLE(h + 24, kSampleRate, 4);    // frames per second
    PutLE(h + 28, kSampleRate * 4, 4);  // bytes per second
    PutLE(h + 32, 4, 2);              // block alignment
    PutLE(h + 34, 16, 2);             // bits per sample
    std::memcpy(h + 36, "data", 4);
    PutLE(h + 40, dataBytes, 4);
}

}  // namespace

WavWriter::~WavWriter() { Close(nullptr); }

bool WavWriter::Open(const std::string& path, std::string* error) {
    Close(nullptr);
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        if (error) *error = "Cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    frames_ = 0;
    failed_ = false;
    unsigned char header[44];
    MakeHeader(header, 0);
    // Open still returns true when the header write fails; that failure shows at Append and Close.
    failed_ = std::fwrite(header, sizeof header, 1, file_) != 1;
    return true;
}

bool WavWriter::Append(const int16_t* frames, size_t count) {
    if (!file_ || failed_) return false;
    // WAV is little-endian; so is every machine this builds for.
    if (std::fwrite(frames, 4, count, file_) != count) {
        failed_ = true;
        return false;
    }
    frames_ += count;
    return true;
}

bool WavWriter::Close(std::string* error) {
    if (!file_) return true;
    unsigned char header[44];
    MakeHeader(header, frames_);
    bool ok = !failed_ && std::fseek(file_, 0, SEEK_SET) == 0 &&
              std::fwrite(header, sizeof header, 1, file_) == 1;
    // fclose runs even after a failure so the file is always released, and its result is joined
    // with ok.
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (!ok && error) *error = "Writing \"" + path_ + "\" failed: " + std::strerror(errno);
    return ok;
}

}  // namespace kestrix
