/*
 * Checks the WAV writer end to end: three interleaved stereo 16-bit frames are written to a
 * temporary file, which is read back byte by byte so each header field can be checked. A second
 * case checks that opening a path in a missing folder fails, names that path in the error, and
 * leaves later appends failing.
 */
#include "audio/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace kestrix {

TEST(WavWriter, WritesA44kStereo16BitFileWithSizesFilledIn) {
    auto path = std::filesystem::temp_directory_path() / "kestrix_wav_writer_test.wav";
    WavWriter wav;
    std::string error;
    ASSERT_TRUE(wav.Open(path.string(), &error)) << error;
    // Six samples alternate left and right, so they make three frames; the data chunk should then
    // hold 3 × 4 = 12 bytes.
    std::vector<int16_t> frames = {1, -1, 2, -2, 3, -3};
    ASSERT_TRUE(wav.Append(frames.data(), 3));
    ASSERT_TRUE(wav.Close(&error)) << error;

    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 44u + 12u);
    // The header fields are little-endian, so the bytes are put together lowest first.
    auto u32 = [&](size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    auto u16 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size counts everything after its own eight bytes: 36 header bytes plus the 12 data
    // bytes.
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(u16(20), 1);          // PCM
    EXPECT_EQ(u16(22), 2);          // stereo
    EXPECT_EQ(u32(24), 44100u);
    // The byte rate is 44100 frames × 4 bytes per frame = 176400, and the block align that follows
    // is those 4 bytes.
    EXPECT_EQ(u32(28), 176400u);
    EXPECT_EQ(u16(32), 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 12u);
    // Bytes 46 and 47 hold the right sample of the first frame, and the cast reads them back as
    // signed.
    EXPECT_EQ(static_cast<int16_t>(u16(46)), -1);
    std::filesystem::remove(path);
}

TEST(WavWriter, UnwritablePathIsAClearError) {
    WavWriter wav;
    std::string error;
    EXPECT_FALSE(wav.Open("/nonexistent-folder/x.wav", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos);
    EXPECT_FALSE(wav.Append(nullptr, 0));
}

}  // namespace kestrix
