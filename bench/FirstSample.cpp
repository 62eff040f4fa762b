// The time from "Hear the curve" to its first sample reaching the sound server's sink, for the
// window's player (its first sound, which connects, and a sound after it, on the kept
// connection) against a client that connects on the key and writes the curve's first 20 ms
// block at once, with the same buffer. A recorder on the sink's monitor sees the first sample;
// its own delay is the same for all three. The rounds take turns; the medians and the ratios are
// printed. Run by bench/first-sample.sh, which starts the sound server this needs.
//
// Usage: plotgraph_first_sample [ROUNDS]   (PULSE_SERVER names the server, with a sink "curve")
//        plotgraph_first_sample --serve   (the recorder and the reference for
//        window-first-sample.py)
#include "picture/DrawnCurve.h"
#include "plot/Plot.h"
#include "sound/CurveSound.h"
#include "sound/SoundPlayer.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const pa_sample_spec format{PA_SAMPLE_S16NE, sound::SoundFrameRate, sound::SoundChannels};
constexpr std::size_t framesABlock = sound::SoundFrameRate / 50;
constexpr std::size_t frameBytes = sizeof(std::int16_t) * sound::SoundChannels;

struct SimpleCloser {
    void operator()(pa_simple* stream) const { pa_simple_free(stream); }
};
using Simple = std::unique_ptr<pa_simple, SimpleCloser>;

Simple openSimple(pa_stream_direction_t direction, const char* device,
                  const pa_buffer_attr& buffer) {
    int error = 0;
    Simple stream(pa_simple_new(nullptr, "plotgraph-first-sample", direction, device, "bench",
                                &format, nullptr, &buffer, &error));
    if (!stream) {
        std::fprintf(stderr, "plotgraph_first_sample: %s\n", pa_strerror(error));
        std::exit(1);
    }
    return stream;
}

// Reads the sink's monitor a millisecond at a time, and notes when a sample that is not silence
// comes, and when a tenth of a second of silence has.
class MonitorRecorder {
  public:
    MonitorRecorder() {
        const auto all = std::uint32_t(-1);
        const pa_buffer_attr buffer{all, all, all, all, std::uint32_t(48 * frameBytes)};
        stream_ = openSimple(PA_STREAM_RECORD, "curve.monitor", buffer);
        thread_ = std::thread([this] { record(); });
    }

    ~MonitorRecorder() {
        done_ = true;
        thread_.join();
    }

    // Waits for the next sample that is not silence; false after two seconds without one.
    bool waitForSound(Clock::time_point& heardAt) {
        arm();
        return waitForArmedSound(heardAt);
    }

    // From now on, the next sample that is not silence is noted.
    void arm() { heard_ = false; }

    // Waits for the first sample that was not silence since arm(); false after two seconds
    // without one.
    bool waitForArmedSound(Clock::time_point& heardAt) {
        const auto end = Clock::now() + std::chrono::seconds(2);
        while (!heard_) {
            if (Clock::now() > end) {
                return false;
            }
            std::this_thread::yield();
        }
        heardAt = heardAt_.load();
        return true;
    }

    void waitForSilence() {
        const auto end = Clock::now() + std::chrono::seconds(5);
        silentSince_ = Clock::now();
        while (Clock::now() - silentSince_.load() < std::chrono::milliseconds(100) &&
               Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

  private:
    void record() {
        std::vector<std::int16_t> values(48 * sound::SoundChannels);
        int error = 0;
        while (!done_) {
            if (pa_simple_read(stream_.get(), values.data(), values.size() * 2, &error) < 0) {
                std::fprintf(stderr, "plotgraph_first_sample: %s\n", pa_strerror(error));
                std::exit(1);
            }
            const bool sounding = std::any_of(values.begin(), values.end(),
                                              [](std::int16_t value) { return value != 0; });
            if (sounding) {
                silentSince_ = Clock::now();
                if (!heard_) {
                    heardAt_ = Clock::now();
                    heard_ = true;
                }
            }
        }
    }

    Simple stream_;
    std::thread thread_;
    std::atomic<bool> done_ = false;
    std::atomic<bool> heard_ = true;
    std::atomic<Clock::time_point> heardAt_;
    std::atomic<Clock::time_point> silentSince_;
};

std::vector<picture::CurvePoint> curveSamples() {
    return picture::curveDrawnBy([](platform::DrawingArea& area) { plot::PlotGraph(area); })
        .curve.points();
}

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The reference: connects on the key, with the player's buffer, and writes the first block; the
// milliseconds to its first sample, or a negative number when it never came.
double connectingOnTheKey(MonitorRecorder& recorder,
                          const std::vector<picture::CurvePoint>& samples) {
    recorder.waitForSilence();
    Clock::time_point heard;
    const auto asked = Clock::now();
    const auto all = std::uint32_t(-1);
    const pa_buffer_attr buffer{all, std::uint32_t(framesABlock * 5 * frameBytes),
                                std::uint32_t(framesABlock * frameBytes), all, all};
    const Simple stream = openSimple(PA_STREAM_PLAYBACK, nullptr, buffer);
    sound::SoundSynthesis sound(samples, sound::FramesPerCurveSample);
    std::vector<std::int16_t> block(framesABlock * sound::SoundChannels);
    sound.makeInto(block);
    int error = 0;
    pa_simple_write(stream.get(), block.data(), block.size() * 2, &error);
    if (!recorder.waitForSound(heard)) {
        return -1;
    }
    pa_simple_flush(stream.get(), &error);
    return milliseconds(heard - asked);
}

// For window-first-sample.py, which presses H in the real window: one command a line on standard
// input, one answer a line on standard output. "arm" waits for silence and readies the recorder
// ("armed"); "heard" waits for the first sample since, and gives when it came on the monotonic
// clock in nanoseconds ("none" after two seconds); "reference" times the client connecting on the
// key, in milliseconds.
int serve(MonitorRecorder& recorder, const std::vector<picture::CurvePoint>& samples) {
    char line[64];
    Clock::time_point heard;
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        const std::string command(line, std::strcspn(line, "\n"));
        if (command == "arm") {
            recorder.waitForSilence();
            recorder.arm();
            std::printf("armed\n");
        } else if (command == "heard") {
            if (recorder.waitForArmedSound(heard)) {
                std::printf("%lld\n", static_cast<long long>(
                                          std::chrono::duration_cast<std::chrono::nanoseconds>(
                                              heard.time_since_epoch())
                                              .count()));
            } else {
                std::printf("none\n");
            }
        } else if (command == "reference") {
            std::printf("%.3f\n", connectingOnTheKey(recorder, samples));
        } else {
            std::fprintf(stderr, "plotgraph_first_sample: no command %s\n", command.c_str());
            return 2;
        }
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<picture::CurvePoint> samples = curveSamples();
    MonitorRecorder recorder;
    if (argc > 1 && std::string(argv[1]) == "--serve") {
        return serve(recorder, samples);
    }
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 21;
    std::vector<double> firstSound;
    std::vector<double> keptConnection;
    std::vector<double> connectOnTheKey;
    auto quiet = [](const std::string& reason) {
        std::fprintf(stderr, "plotgraph_first_sample: %s\n", reason.c_str());
    };
    // Connected before the rounds, by a sound of one silent frame.
    sound::SoundPlayer kept("plotgraph-first-sample", quiet);
    kept.play(sound::SoundSynthesis({{0, 1}}, 1));
    for (int round = 0; round < rounds; ++round) {
        Clock::time_point heard;
        // The window's first sound: the player connects.
        {
            recorder.waitForSilence();
            sound::SoundPlayer player("plotgraph-first-sample", quiet);
            const auto asked = Clock::now();
            player.play(sound::SoundSynthesis(samples, sound::FramesPerCurveSample));
            if (!recorder.waitForSound(heard)) {
                std::fprintf(stderr,
                             "plotgraph_first_sample: the player's first sound never came\n");
                return 1;
            }
            firstSound.push_back(milliseconds(heard - asked));
        }
        // A sound after it, on the connection kept.
        recorder.waitForSilence();
        auto asked = Clock::now();
        kept.play(sound::SoundSynthesis(samples, sound::FramesPerCurveSample));
        if (!recorder.waitForSound(heard)) {
            std::fprintf(stderr, "plotgraph_first_sample: the player's sound never came\n");
            return 1;
        }
        keptConnection.push_back(milliseconds(heard - asked));
        // Stops it.
        kept.play(sound::SoundSynthesis({}, 0));
        const double reference = connectingOnTheKey(recorder, samples);
        if (reference < 0) {
            std::fprintf(stderr, "plotgraph_first_sample: the reference's sound never came\n");
            return 1;
        }
        connectOnTheKey.push_back(reference);
    }
    const double first = median(firstSound);
    const double again = median(keptConnection);
    const double reference = median(connectOnTheKey);
    std::printf("H to the first sample, medians of %d rounds:\n", rounds);
    std::printf("  the player's first sound (connects)   %7.2f ms\n", first);
    std::printf("  the player's next sound (kept)         %7.2f ms\n", again);
    std::printf("  a client connecting on the key         %7.2f ms\n", reference);
    std::printf("first sound/connect on the key ratio:    %.3f\n", first / reference);
    std::printf("next sound/connect on the key ratio:     %.3f\n", again / reference);
    return 0;
}
