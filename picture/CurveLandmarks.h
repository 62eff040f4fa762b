#pragma once

#include "platform/Types.h"
#include "text/ReadoutText.h"

#include <optional>
#include <vector>

namespace picture {

// Where a curve's drawn samples are highest and lowest and where they turn, learnt one sample at a
// time as a click draws them, to lead the trace there. A local
// maximum is a sample higher than both its neighbours, or the first of a run of equal samples
// higher than the samples on either side of the run; a local minimum likewise. The first and the
// last sample have one neighbour only, and are neither.
class CurveLandmarks {
  public:
    // The next sample of the curve, in the order drawn.
    void add(platform::Single x, platform::Single y);

    // How many samples were added.
    int samples() const { return summary_.samples; }
    // The sample with the highest and with the lowest y, the first of equals; nothing when no
    // sample was drawn.
    std::optional<int> highest() const { return highest_; }
    std::optional<int> lowest() const { return lowest_; }
    // The local maxima and minima, in order.
    const std::vector<int>& maxima() const { return maxima_; }
    const std::vector<int>& minima() const { return minima_; }
    // The summary's facts of the samples; all zero when there are none.
    const text::CurveSummary& summary() const { return summary_; }

  private:
    std::optional<int> highest_, lowest_;
    std::vector<int> maxima_, minima_;
    text::CurveSummary summary_;
    // The run of equal samples the curve is in, and the y of the run before it, once there is one.
    int runStart_ = 0;
    platform::Single runY_ = 0;
    std::optional<platform::Single> beforeY_;
};

enum class TraceDirection { Forwards, Backwards };

// The first landmark after from, or before it backwards; nothing when there is none. Without a
// from, the first of all (the last, backwards).
std::optional<int> nextLandmark(const std::vector<int>& landmarks, std::optional<int> from,
                                TraceDirection direction);

} // namespace picture
