#pragma once

#include "picture/Canvas.h"
#include "picture/DrawnCurve.h"
#include "picture/TraceSteps.h"
#include "sound/CurveSound.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace web {

// Form1 in a web page: PicGraph's canvas, its click, and its trace with the explorable chart's
// keys, over the same core the window draws with. Everything the page shows, says and plays is
// made here; the page only puts it on the screen, in the live region and through Web Audio.
class WebEdition {
  public:
    // The canvas blank, before any click; texts in English with a decimal point.
    WebEdition();

    // From now on the texts are in Russian (true) or English, as the window's are in that locale.
    void useRussian(bool russian);

    // Command1's click: PicGraph drawn anew. Nothing when it drew to its end, else the error's
    // message as the window shows it in its message box.
    std::optional<std::string> click();

    // The canvas's pixels, red, green, blue and opaque alpha, row after row.
    const std::vector<std::uint8_t>& rgba();

    // The pointer at a pixel of the picture, or off it: the sample shown is the nearest drawn to
    // it. Gives the readout's lines over the picture, empty when nothing is shown.
    std::vector<std::string> pointerAt(std::optional<platform::PixelPoint> pixel);
    // The readout's lines over the picture now: the sample shown, and the pointer while it is
    // over the picture; empty when nothing is shown.
    std::vector<std::string> readoutLines() const;

    // A key pressed on the drawing area, by its name as a browser gives it ("Home", "]", "q"),
    // with Shift and Ctrl; gives what the screen reader says, if anything, and whether the key
    // was the trace's.
    struct KeyAnswer {
        bool handled = false;
        std::optional<std::string> said;
        // Shift+End and Shift+Home: the samples played, from the trace point towards an edge.
        bool playing = false;
    };
    KeyAnswer key(const std::string& name, bool shift, bool control);
    // The play from the last Shift+End or Shift+Home: its frames, the samples it passes in order
    // and how long each sounds.
    const sound::StereoSound& playSound() const { return playSound_; }
    int playFrom() const { return playFrom_; }
    int playTo() const { return playTo_; }
    double playSampleMilliseconds() const;
    // The play reached a sample, told to no one; at its end or when stopped, the readout there.
    void playedTo(int index);
    std::string playEnded();

    // The sample shown, if any, and its crosshair's pixel.
    std::optional<platform::CurveSample> shownSample() const { return sample_; }
    std::optional<platform::PixelPoint> crosshair() const;

    // The whole curve's sound, as H plays it; one sample's tone, as Space plays it.
    sound::StereoSound curveFrames() const;
    sound::StereoSound toneOfShown() const;

    // The drawn samples as the window copies them: a table with tabs and the locale's separator.
    std::string valuesText() const;
    // The file of that ending (png, svg, pdf, csv, wav) as --render writes it.
    std::string fileBytes(const std::string& ending) const;
    // The summary (S), the list of keys (F1), PicGraph's accessible name and description.
    std::string summary() const;
    std::string accessibleName() const;
    std::string description() const;
    std::string decimalSeparator() const { return russian_ ? "," : "."; }

  private:
    const std::vector<picture::CurvePoint>& drawnSamples() const;
    std::optional<std::string> traceTo(int index, bool say);
    std::string readout() const;
    std::string announcedReadout() const;

    bool russian_ = false;
    std::unique_ptr<picture::Canvas> canvas_;
    std::vector<std::uint8_t> rgba_;
    std::optional<std::string> stoppedBy_;
    // The samples the last click drew, where they turn, and how many.
    picture::DrawnCurve curve_;
    std::optional<platform::CurveSample> sample_;
    std::optional<platform::PixelPoint> pointer_;
    int speedStep_ = picture::NormalPlaySpeed;
    sound::StereoSound playSound_;
    int playFrom_ = 0;
    int playTo_ = 0;
};

} // namespace web
