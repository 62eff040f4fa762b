#include "sound/WaveEncoding.h"

#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace sound {
namespace {

// A file in memory for libsndfile's virtual input and output: the library seeks back to fill in
// the header's sizes once the data is written.
struct MemoryFile {
    std::string bytes;
    sf_count_t position = 0;
};

MemoryFile& fileOf(void* data) {
    return *static_cast<MemoryFile*>(data);
}

sf_count_t lengthOf(void* data) {
    return sf_count_t(fileOf(data).bytes.size());
}

sf_count_t seekIn(sf_count_t offset, int whence, void* data) {
    MemoryFile& file = fileOf(data);
    const sf_count_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? file.position
                                                 : sf_count_t(file.bytes.size());
    if (base + offset < 0) {
        return -1;
    }
    file.position = base + offset;
    return file.position;
}

sf_count_t readFrom(void* destination, sf_count_t count, void* data) {
    MemoryFile& file = fileOf(data);
    const sf_count_t available =
        std::max<sf_count_t>(0, sf_count_t(file.bytes.size()) - file.position);
    const sf_count_t taken = std::min(count, available);
    std::memcpy(destination, file.bytes.data() + file.position, std::size_t(taken));
    file.position += taken;
    return taken;
}

sf_count_t writeTo(const void* source, sf_count_t count, void* data) {
    MemoryFile& file = fileOf(data);
    const auto end = std::size_t(file.position + count);
    if (end > file.bytes.size()) {
        file.bytes.resize(end);
    }
    std::memcpy(file.bytes.data() + file.position, source, std::size_t(count));
    file.position += count;
    return count;
}

sf_count_t positionOf(void* data) {
    return fileOf(data).position;
}

struct SoundFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

} // namespace
} // namespace sound

// Through libsndfile, which knows the format's rules, into memory: the file writer then puts the
// bytes in place whole or not at all, as it does a picture.
extern "C" __attribute__((visibility("default"))) void
plotgraphEncodeWave(const sound::StereoSound& sound, std::string& bytes) {
    using namespace sound;
    SF_VIRTUAL_IO io{lengthOf, seekIn, readFrom, writeTo, positionOf};
    SF_INFO info{};
    info.samplerate = SoundFrameRate;
    info.channels = SoundChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    MemoryFile memory;
    memory.bytes.reserve(64 + sound.values.size() * sizeof(std::int16_t));
    std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open_virtual(&io, SFM_WRITE, &info, &memory));
    if (!file) {
        raiseEncodingError(sf_strerror(nullptr));
    }
    const auto frames = sf_count_t(sound.frames());
    if (sf_writef_short(file.get(), sound.values.data(), frames) != frames) {
        raiseEncodingError(sf_strerror(file.get()));
    }
    // Closing writes the header's final sizes.
    if (sf_close(file.release()) != 0) {
        raiseEncodingError(sf_strerror(nullptr));
    }
    bytes = std::move(memory.bytes);
}
