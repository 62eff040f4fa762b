#include "sound/SoundPlayer.h"

#include "platform/Translation.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <memory>
#include <new>

namespace platform {
namespace {

// libpulse's simple interface, blocking, in the player's own thread: it talks to PulseAudio and to
// PipeWire's PulseAudio service alike, and needs no main loop of ours. The buffer is kept short
// so that a sound stops within a tenth of a second of being asked to.
constexpr pa_usec_t bufferedTime = 100000;
constexpr std::size_t framesAWrite = SoundFrameRate / 50;

struct StreamCloser {
    void operator()(pa_simple* stream) const { pa_simple_free(stream); }
};

} // namespace

SoundPlayer::SoundPlayer(std::string streamName, ProblemHandler onProblem)
    : streamName_(std::move(streamName)), onProblem_(std::move(onProblem)) {}

SoundPlayer::~SoundPlayer() {
    {
        const std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void SoundPlayer::play(SoundMaker makeSound) {
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(makeSound);
        ++requests_;
        busy_ = true;
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { serve(); });
        }
    }
    wake_.notify_all();
}

// A request of its own with nothing to make: the sound playing sees that it is no longer asked for.
void SoundPlayer::stop() {
    const std::lock_guard lock(mutex_);
    ++requests_;
}

bool SoundPlayer::playing() const {
    const std::lock_guard lock(mutex_);
    return busy_;
}

bool SoundPlayer::cancelled(unsigned long request) const {
    const std::lock_guard lock(mutex_);
    return quitting_ || requests_ != request;
}

void SoundPlayer::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quitting_ || pending_; });
        if (quitting_) {
            return;
        }
        const SoundMaker makeSound = std::move(pending_);
        pending_ = nullptr;
        const unsigned long request = requests_;
        lock.unlock();
        // Where a call from outside enters: memory running out stops this sound, not the program.
        try {
            perform(makeSound, request);
        } catch (const std::bad_alloc&) {
            onProblem_(translated("Out of memory"));
        }
        lock.lock();
        if (!pending_) {
            busy_ = false;
        }
    }
}

void SoundPlayer::perform(const SoundMaker& makeSound, unsigned long request) {
    const StereoSound sound = makeSound();
    if (cancelled(request)) {
        return;
    }
    const pa_sample_spec format{PA_SAMPLE_S16NE, SoundFrameRate, SoundChannels};
    const auto all = std::uint32_t(-1);
    const pa_buffer_attr buffer{all, std::uint32_t(pa_usec_to_bytes(bufferedTime, &format)), all,
                                all, all};
    int error = 0;
    const std::unique_ptr<pa_simple, StreamCloser> stream(
        pa_simple_new(nullptr, streamName_.c_str(), PA_STREAM_PLAYBACK, nullptr,
                      streamName_.c_str(), &format, nullptr, &buffer, &error));
    if (!stream) {
        onProblem_(pa_strerror(error));
        return;
    }
    const std::size_t frameBytes = sizeof(std::int16_t) * SoundChannels;
    for (std::size_t frame = 0; frame < sound.frames(); frame += framesAWrite) {
        if (cancelled(request)) {
            pa_simple_flush(stream.get(), &error);
            return;
        }
        const std::size_t frames = std::min(framesAWrite, sound.frames() - frame);
        if (pa_simple_write(stream.get(), sound.values.data() + frame * SoundChannels,
                            frames * frameBytes, &error) < 0) {
            onProblem_(pa_strerror(error));
            return;
        }
    }
    if (pa_simple_drain(stream.get(), &error) < 0) {
        onProblem_(pa_strerror(error));
    }
}

} // namespace platform
