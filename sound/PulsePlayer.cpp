#include "platform/ThreadStart.h"
#include "platform/Translation.h"
#include "sound/SoundOutput.h"
#include "sound/SoundPlayer.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>

namespace sound {

namespace {

// What the player and its thread share; the thread's as much as the player's, so that it may
// outlive the player when the server holds it.
struct Shared {
    std::string streamName;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    SoundOutput::ProblemHandler onProblem;
    std::optional<SoundSynthesis> pending;
    unsigned long requests = 0;
    bool busy = false;
    bool threadStarted = false;
    // Asked to connect before the first sound.
    bool connectAhead = false;
    bool quitting = false;
    bool threadEnded = false;
    // The player thread's loop while it has one, woken from its wait for the server when a new
    // request comes or the player goes.
    pa_mainloop* loop = nullptr;
};

using Clock = std::chrono::steady_clock;

constexpr auto serverDeadline = std::chrono::milliseconds(SoundPlayer::serverDeadlineMilliseconds);
constexpr auto reconnectPause = std::chrono::milliseconds(SoundPlayer::reconnectMilliseconds);
// The sound goes to the server in blocks of 20 ms, each as soon as it is made; the server holds
// at most 100 ms of it, so that a sound stops within a tenth of a second of being asked to, and
// starts as soon as its first block is in.
constexpr std::size_t framesAWrite = SoundFrameRate / 50;
constexpr std::size_t frameBytes = sizeof(std::int16_t) * SoundChannels;
constexpr std::uint32_t bufferedBytes = SoundFrameRate / 10 * frameBytes;
// The longest a stopped sound's last mixed part is waited for before the next one starts.
constexpr auto longestMixedTail = std::chrono::milliseconds(200);
// When the thread waits for the server, it looks again this often whether it is still wanted.
constexpr auto longestPoll = std::chrono::milliseconds(100);

// How a wait for the server ended.
enum class Waited { Done, Stopped, TimedOut, Failed };

// libpulse's asynchronous interface on a main loop run by the player's own thread: unlike the
// blocking one, every wait for the server has a deadline and can be given up, and the connection
// stays open from one sound to the next. It talks to PulseAudio and to PipeWire's PulseAudio
// service alike.
class ServerConnection {
  public:
    explicit ServerConnection(Shared& shared) : shared_(shared), loop_(pa_mainloop_new()) {
        // The loop needs a pipe of its own, which a process short of descriptors cannot have:
        // then every sound fails with the reason, and no call reaches the loop.
        if (loop_ == nullptr) {
            noLoop_ = std::system_category().message(errno);
        }
        const std::lock_guard lock(shared_.mutex);
        shared_.loop = loop_;
    }

    ~ServerConnection() {
        drop();
        {
            const std::lock_guard lock(shared_.mutex);
            shared_.loop = nullptr;
        }
        if (loop_ != nullptr) {
            pa_mainloop_free(loop_);
        }
    }

    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // The connected context, connecting first where there is none; nullptr with the reason in
    // problem when the server cannot be reached, or when it could not be a moment ago.
    template <typename Stop> pa_context* ready(std::string& problem, Stop stop) {
        if (loop_ == nullptr) {
            problem = noLoop_;
            return nullptr;
        }
        // What the server said while the player was idle, such as that it went away.
        pa_mainloop_iterate(loop_, 0, nullptr);
        if (context_ != nullptr && pa_context_get_state(context_) == PA_CONTEXT_READY) {
            return context_;
        }
        // A connection made ahead and still on its way is waited for rather than made again;
        // where it fails, the sound connects afresh as it would have without it.
        if (madeAhead_ && context_ != nullptr &&
            PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) {
            if (settled(stop) == Waited::Stopped) {
                drop();
                return nullptr;
            }
            if (pa_context_get_state(context_) == PA_CONTEXT_READY) {
                madeAhead_ = false;
                return context_;
            }
        }
        drop();
        if (failedAt_ && Clock::now() - *failedAt_ < reconnectPause) {
            problem = failure_;
            return nullptr;
        }
        context_ = pa_context_new(pa_mainloop_get_api(loop_), shared_.streamName.c_str());
        if (context_ == nullptr) {
            return failed(problem, pa_strerror(PA_ERR_INTERNAL));
        }
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
            return failed(problem, pa_strerror(pa_context_errno(context_)));
        }
        const Waited waited = settled(stop);
        if (waited == Waited::Stopped) {
            drop();
            return nullptr;
        }
        if (waited == Waited::TimedOut) {
            return failed(problem, pa_strerror(PA_ERR_TIMEOUT));
        }
        if (pa_context_get_state(context_) != PA_CONTEXT_READY) {
            return failed(problem, pa_strerror(pa_context_errno(context_)));
        }
        failedAt_.reset();
        return context_;
    }

    // Connects to a server that is already running, before any sound, so that the first sound
    // finds the connection made. Starts none (no autospawn) and keeps no failure: the first sound
    // then connects as it would have. Given up when stop() asks, the connection still on its way,
    // for ready() to wait for.
    template <typename Stop> void connectAhead(Stop stop) {
        if (loop_ == nullptr || context_ != nullptr) {
            return;
        }
        context_ = pa_context_new(pa_mainloop_get_api(loop_), shared_.streamName.c_str());
        if (context_ == nullptr) {
            return;
        }
        madeAhead_ = true;
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            drop();
            return;
        }
        if (settled(stop) != Waited::Stopped &&
            pa_context_get_state(context_) != PA_CONTEXT_READY) {
            drop();
        }
    }

    // Runs the loop until the context is connected or has failed, within the server's deadline.
    template <typename Stop> Waited settled(Stop stop) {
        return waitFor(
            [this] {
                const pa_context_state_t state = pa_context_get_state(context_);
                return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
            },
            Clock::now() + serverDeadline, stop);
    }

    // Runs the loop until done() holds, stop() asks to give up or the deadline passes.
    template <typename Done, typename Stop>
    Waited waitFor(Done done, Clock::time_point deadline, Stop stop) {
        for (;;) {
            if (done()) {
                return Waited::Done;
            }
            if (stop()) {
                return Waited::Stopped;
            }
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero()) {
                return Waited::TimedOut;
            }
            const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(
                std::min<Clock::duration>(left, longestPoll));
            if (pa_mainloop_prepare(loop_, int(wait.count())) < 0 || pa_mainloop_poll(loop_) < 0 ||
                pa_mainloop_dispatch(loop_) < 0) {
                return Waited::Failed;
            }
        }
    }

    // Sends what the connection still holds for the server, such as the end of the last sound's
    // stream, and awaits its answer: libpulse sends only while its loop runs, and an idle
    // player's loop does not, so the server would otherwise keep the finished stream (and its
    // sink awake) until the next sound.
    template <typename Stop> void sendPending(Stop stop) {
        if (context_ == nullptr) {
            return;
        }
        waitFor(
            [this] {
                return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) ||
                       pa_context_is_pending(context_) == 0;
            },
            Clock::now() + serverDeadline, stop);
    }

    // Forgets the connection, so that the next sound connects afresh.
    void drop() {
        madeAhead_ = false;
        if (context_ != nullptr) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
    }

  private:
    pa_context* failed(std::string& problem, std::string reason) {
        drop();
        failedAt_ = Clock::now();
        failure_ = std::move(reason);
        problem = failure_;
        return nullptr;
    }

    Shared& shared_;
    pa_mainloop* loop_;
    std::string noLoop_;
    pa_context* context_ = nullptr;
    // Whether context_ was made ahead of the first sound.
    bool madeAhead_ = false;
    std::optional<Clock::time_point> failedAt_;
    std::string failure_;
};

struct StreamEnd {
    void operator()(pa_stream* stream) const {
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }
};
using Stream = std::unique_ptr<pa_stream, StreamEnd>;

class SoundPlay {
  public:
    SoundPlay(Shared& shared, ServerConnection& connection, unsigned long request)
        : shared_(shared), connection_(connection), request_(request) {}

    // Plays the sound out, or until a new request or the player's end stops it; the reason when
    // the server fails it.
    std::optional<std::string> play(SoundSynthesis& sound) {
        // Nothing to hear: the sound before it stopped, and that is all.
        if (sound.frames() == 0) {
            return std::nullopt;
        }
        std::string problem;
        pa_context* context = connection_.ready(problem, [this] { return quitting(); });
        if (context == nullptr) {
            return problem.empty() ? std::nullopt : std::optional(problem);
        }
        context_ = context;
        const pa_sample_spec format{PA_SAMPLE_S16NE, SoundFrameRate, SoundChannels};
        const Stream stream(pa_stream_new(context, shared_.streamName.c_str(), &format, nullptr));
        if (!stream) {
            return lost(context);
        }
        const auto all = std::uint32_t(-1);
        const pa_buffer_attr buffer{all, bufferedBytes, std::uint32_t(framesAWrite * frameBytes),
                                    all, all};
        if (pa_stream_connect_playback(stream.get(), nullptr, &buffer, PA_STREAM_ADJUST_LATENCY,
                                       nullptr, nullptr) < 0) {
            return lost(context);
        }
        std::vector<std::int16_t> block(framesAWrite * SoundChannels);
        while (sound.framesLeft() > 0) {
            const std::size_t bytes = sound.makeInto(block) * frameBytes;
            const Waited waited = waitFor([&stream, bytes] {
                const pa_stream_state_t state = pa_stream_get_state(stream.get());
                return state != PA_STREAM_CREATING &&
                       (state != PA_STREAM_READY || pa_stream_writable_size(stream.get()) >= bytes);
            });
            if (waited != Waited::Done) {
                return unfinished(waited, stream.get(), context);
            }
            if (pa_stream_get_state(stream.get()) != PA_STREAM_READY) {
                return lost(context);
            }
            if (pa_stream_write(stream.get(), block.data(), bytes, nullptr, 0, PA_SEEK_RELATIVE) <
                0) {
                return lost(context);
            }
        }
        bool drained = false;
        pa_operation* drain = pa_stream_drain(
            stream.get(), [](pa_stream*, int, void* done) { *static_cast<bool*>(done) = true; },
            &drained);
        if (drain == nullptr) {
            return lost(context);
        }
        const Waited waited = waitFor([&drained] { return drained; });
        // The operation may still call back once the wait is given up: not with drained gone.
        pa_operation_cancel(drain);
        pa_operation_unref(drain);
        return waited == Waited::Done ? std::nullopt : unfinished(waited, stream.get(), context);
    }

  private:
    bool quitting() const {
        const std::lock_guard lock(shared_.mutex);
        return shared_.quitting;
    }

    bool stopped() const {
        const std::lock_guard lock(shared_.mutex);
        return shared_.quitting || shared_.requests != request_;
    }

    template <typename Done> Waited waitFor(Done done) {
        return connection_.waitFor(
            [&done, this] { return done() || !PA_CONTEXT_IS_GOOD(contextState()); },
            Clock::now() + serverDeadline, [this] { return stopped(); });
    }

    pa_context_state_t contextState() const { return pa_context_get_state(context_); }

    // A sound stopped by a new request or the player's end is no problem; a server that does not
    // take it in time, or went, is.
    std::optional<std::string> unfinished(Waited waited, pa_stream* stream, pa_context* context) {
        if (waited == Waited::Stopped) {
            if (!quitting()) {
                dropWhatIsBuffered(stream);
            }
            return std::nullopt;
        }
        if (waited == Waited::TimedOut) {
            connection_.drop();
            return pa_strerror(PA_ERR_TIMEOUT);
        }
        return lost(context);
    }

    // What the server holds of a sound stopped for the next goes before the next starts, rather
    // than sound over its first milliseconds.
    void dropWhatIsBuffered(pa_stream* stream) {
        bool flushed = false;
        pa_operation* flush = pa_stream_flush(
            stream, [](pa_stream*, int, void* done) { *static_cast<bool*>(done) = true; },
            &flushed);
        if (flush == nullptr) {
            return;
        }
        const Waited waited = connection_.waitFor(
            [&flushed, this] { return flushed || !PA_CONTEXT_IS_GOOD(contextState()); },
            Clock::now() + serverDeadline, [this] { return quitting(); });
        pa_operation_cancel(flush);
        pa_operation_unref(flush);
        if (waited != Waited::Done || !flushed) {
            return;
        }
        // What the sink had already mixed of it still sounds for the sink's latency: the next
        // sound waits for that, rather than start under it.
        bool timed = false;
        pa_operation* timing = pa_stream_update_timing_info(
            stream, [](pa_stream*, int, void* done) { *static_cast<bool*>(done) = true; }, &timed);
        if (timing == nullptr) {
            return;
        }
        connection_.waitFor([&timed, this] { return timed || !PA_CONTEXT_IS_GOOD(contextState()); },
                            Clock::now() + serverDeadline, [this] { return quitting(); });
        pa_operation_cancel(timing);
        pa_operation_unref(timing);
        pa_usec_t latency = 0;
        int negative = 0;
        if (timed && pa_stream_get_latency(stream, &latency, &negative) == 0 && negative == 0) {
            const auto mixed = std::min<std::chrono::microseconds>(
                std::chrono::microseconds(latency), longestMixedTail);
            connection_.waitFor([] { return false; }, Clock::now() + mixed,
                                [this] { return quitting(); });
        }
    }

    std::optional<std::string> lost(pa_context* context) {
        std::string reason = pa_strerror(pa_context_errno(context));
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) {
            connection_.drop();
        }
        return reason;
    }

    Shared& shared_;
    ServerConnection& connection_;
    unsigned long request_;
    pa_context* context_ = nullptr;
};

void tellProblem(Shared& shared, const std::string& reason) {
    const std::lock_guard lock(shared.mutex);
    if (shared.onProblem) {
        shared.onProblem(reason);
    }
}

// libpulse keeps each connection's sound in shared memory, a file of 64 MiB that it sizes with
// ftruncate. Under a file-size limit (ulimit -f) below that, the kernel answers with SIGXFSZ,
// which would end the whole program. Blocked in this thread, where every libpulse call is made,
// the signal is never taken: the call fails, and libpulse uses memory of its own instead.
void holdFileSizeSignal() {
    sigset_t fileSize;
    sigemptyset(&fileSize);
    sigaddset(&fileSize, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &fileSize, nullptr);
}

// The player's thread: sound after sound, until the player goes. The shared state is its own
// as much as the player's, so that it may outlive the player when the server holds it.
void serve(const std::shared_ptr<Shared>& shared) {
    holdFileSizeSignal();
    {
        ServerConnection connection(*shared);
        std::unique_lock lock(shared->mutex);
        for (;;) {
            shared->wake.wait(lock, [&shared] {
                return shared->quitting || shared->pending || shared->connectAhead;
            });
            if (shared->quitting) {
                break;
            }
            shared->connectAhead = false;
            if (!shared->pending) {
                lock.unlock();
                connection.connectAhead([&shared] {
                    const std::lock_guard asked(shared->mutex);
                    return shared->quitting || shared->pending.has_value();
                });
                lock.lock();
                continue;
            }
            SoundSynthesis sound = std::move(*shared->pending);
            shared->pending.reset();
            const unsigned long request = shared->requests;
            lock.unlock();
            // Where a request from the window enters this thread: memory running out stops this
            // sound, not the program.
            std::optional<std::string> problem;
            try {
                problem = SoundPlay(*shared, connection, request).play(sound);
            } catch (const std::bad_alloc&) {
                problem = platform::translated("Out of memory");
            }
            if (problem) {
                tellProblem(*shared, *problem);
            }
            connection.sendPending([&shared] {
                const std::lock_guard stopping(shared->mutex);
                return shared->quitting || shared->pending.has_value();
            });
            lock.lock();
            if (!shared->pending) {
                shared->busy = false;
            }
        }
    }
    const std::lock_guard lock(shared->mutex);
    shared->threadEnded = true;
    shared->ended.notify_all();
}

void wakeThread(Shared& shared) {
    if (shared.loop != nullptr) {
        pa_mainloop_wakeup(shared.loop);
    }
    shared.wake.notify_all();
}

// libpulse's player.
class PulsePlayer final : public SoundOutput {
  public:
    PulsePlayer(std::string streamName, ProblemHandler onProblem)
        : shared_(std::make_shared<Shared>()) {
        shared_->streamName = std::move(streamName);
        shared_->onProblem = std::move(onProblem);
    }
    ~PulsePlayer() override;
    void play(SoundSynthesis sound) override;
    void stop() override;
    void connectAhead() override;
    bool playing() const override;

  private:
    std::shared_ptr<Shared> shared_;
};

PulsePlayer::~PulsePlayer() {
    std::unique_lock lock(shared_->mutex);
    shared_->quitting = true;
    shared_->onProblem = nullptr;
    wakeThread(*shared_);
    // A thread waiting for a sound or a server that answers ends within a moment. One held by a
    // server that does not answer, or in a call with no deadline (a cookie file that blocks), is
    // left to end on its own or with the process: closing never waits for the sound server.
    shared_->ended.wait_for(lock, std::chrono::milliseconds(20),
                            [this] { return shared_->threadEnded; });
}

// The player's thread, started on the first call that needs it; the shared state's mutex held.
// Taken as started only once it runs: a thread that the system cannot give raises the
// out-of-memory error, and the next call asks for one again.
void startThread(const std::shared_ptr<Shared>& shared) {
    if (!shared->threadStarted) {
        platform::startDetachedThread([shared] { serve(shared); });
        shared->threadStarted = true;
    }
}

void PulsePlayer::play(SoundSynthesis sound) {
    const std::lock_guard lock(shared_->mutex);
    startThread(shared_);
    shared_->pending = std::move(sound);
    ++shared_->requests;
    shared_->busy = true;
    wakeThread(*shared_);
}

void PulsePlayer::connectAhead() {
    const std::lock_guard lock(shared_->mutex);
    // Only ahead of time: where no thread can be had now, the first sound asks again and says why.
    try {
        startThread(shared_);
    } catch (const platform::RuntimeError&) {
        return;
    }
    shared_->connectAhead = true;
    wakeThread(*shared_);
}

void PulsePlayer::stop() {
    const std::lock_guard lock(shared_->mutex);
    ++shared_->requests;
    wakeThread(*shared_);
}

bool PulsePlayer::playing() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->busy;
}

} // namespace
} // namespace sound

extern "C" __attribute__((visibility("default"))) sound::SoundOutput*
plotgraphNewSoundOutput(const std::string& streamName,
                        sound::SoundOutput::ProblemHandler onProblem) {
    return new sound::PulsePlayer(streamName, std::move(onProblem));
}
