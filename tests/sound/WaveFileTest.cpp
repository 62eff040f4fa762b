#include "sound/WaveFile.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// The bytes, written out and read back by libsndfile, hold the same frames in the same format.
TEST(WaveBytes, ReadBackAsTheSameFramesAt48000HzIn16BitStereo) {
    sound::StereoSound sound;
    for (int value = -300; value < 300; ++value) {
        sound.values.push_back(std::int16_t(value * 109));
    }
    const std::string bytes = sound::waveBytes(sound);
    EXPECT_EQ(bytes.size(), 44 + sound.values.size() * 2);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // In the test's own temporary folder (TMPDIR), never straight in /tmp.
    std::string path = (std::filesystem::temp_directory_path() / "plotgraph-wave-XXXXXX").string();
    const int descriptor = mkstemp(path.data());
    ASSERT_GE(descriptor, 0);
    std::ofstream(path, std::ios::binary) << bytes;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_EQ(info.frames, sf_count_t(sound.frames()));
    std::vector<short> read(sound.values.size());
    EXPECT_EQ(sf_readf_short(file, read.data(), info.frames), info.frames);
    sf_close(file);
    close(descriptor);
    std::remove(path.c_str());
    EXPECT_TRUE(std::equal(read.begin(), read.end(), sound.values.begin()));
}
