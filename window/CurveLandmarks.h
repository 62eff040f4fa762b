#pragma once

#include "platform/DrawingArea.h"
#include "text/ReadoutText.h"

#include <optional>
#include <vector>

namespace window {

// Where a curve's drawn samples are highest and lowest and where they turn, learnt one sample at a
// time as a click draws them, to lead the trace there without keeping the samples. A local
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

// Passes every drawing call on to another drawing area and learns the landmarks of the points it
// set in a colour of their own: the samples of a curve that a click drew (see CurveTrace).
class LandmarkArea final : public platform::DrawingArea {
  public:
    explicit LandmarkArea(platform::DrawingArea& drawn) : drawn_(drawn) {}

    // The landmarks of the points set since the last call.
    CurveLandmarks takeLandmarks();

    platform::Status Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                           platform::Integer y2) override;
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) override;
    platform::Status Line(platform::Single x1, platform::Single y1, platform::Single x2,
                          platform::Single y2) override;
    void Print(platform::Integer value) override;

  private:
    platform::DrawingArea& drawn_;
    CurveLandmarks landmarks_;
};

} // namespace window
