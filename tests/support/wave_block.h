#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/wave_out.h"

namespace kestrix::testing {

// A stereo buffer of `frames` frames, every sample `value`, with its header ready to write.
struct Block {
    explicit Block(size_t frames, int16_t value = 0) : samples(2 * frames, value) {
        header.data = samples.data();
        header.bufferLength = header.bytesUsed = static_cast<uint32_t>(samples.size() * 2);
    }
    std::vector<int16_t> samples;
    WaveHeader header;
};

}  // namespace kestrix::testing
