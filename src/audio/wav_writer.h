#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace kestrix {

// Writes 44.1 kHz stereo 16-bit PCM to a WAV file; the sizes in the header are filled in
// when the file is closed.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False with a message in `error` when the file cannot be created.
    bool Open(const std::string& path, std::string* error);
    bool Append(const int16_t* frames, size_t count);
    // False with a message in `error` when the data could not all be written.
    bool Close(std::string* error);
    bool IsOpen() const { return file_ != nullptr; }
    uint64_t FramesWritten() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    uint64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace kestrix
