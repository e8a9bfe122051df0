#pragma once

#include <cstddef>
#include <cstdint>

namespace kestrix {

// Large zero-filled sample memory whose pages become resident only when touched, so a
// sender can keep buffers big enough for the slowest speed without paying for them at
// every speed.
class SampleMemory {
public:
    SampleMemory() = default;
    ~SampleMemory() { Free(); }
    SampleMemory(const SampleMemory&) = delete;
    SampleMemory& operator=(const SampleMemory&) = delete;

    bool Allocate(size_t bytes);
    void Free();

    int16_t* data() const { return data_; }
    size_t bytes() const { return bytes_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    int16_t* data_ = nullptr;
    size_t bytes_ = 0;
};

}  // namespace kestrix
