/*
 * Keeps the state of one interactive plot and turns clicks, pointer moves and keys into text,
 * sound and file bytes. A click draws into the canvas and replaces the curve and its stop message;
 * the pointer and the keys then choose one sample of that curve, which the readouts, the crosshair
 * and the tone read. Both share that one sample, so whichever acted last decides what is shown. A
 * play is prepared by a key, reported sample by sample and closed with a readout. Files are drawn
 * afresh and do not depend on an earlier click.
 */
#include "web/WebEdition.h"

#include "picture/NearestSample.h"
#include "picture/PictureFormat.h"
#include "picture/TraceSteps.h"
#include "platform/Form1Layout.h"
#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "plot/Plot.h"
#include "text/AxisText.h"
#include "text/ReadoutText.h"
#include "text/TraceAnnouncements.h"
#include "web/WaveBytes.h"
#include "web/WebCatalogue.h"

#include <algorithm>
#include <cmath>

namespace web {
namespace {

constexpr int SpeedSteps = int(std::size(picture::PlaySpeeds));
// How long one curve sample sounds at speed 1; playSampleMilliseconds() divides it by the chosen
// speed.
constexpr double SampleMilliseconds = 1000.0 * sound::FramesPerCurveSample / sound::SoundFrameRate;
// One step's tone lasts 60 ms, as the window plays it.
constexpr std::size_t FramesOfAStep = sound::SoundFrameRate * 60 / 1000;

void plotGraph(platform::DrawingArea& area) {
    plot::PlotGraph(area);
}

const picture::CanvasColours Colours{picture::White, picture::Black};

} // namespace

WebEdition::WebEdition()
    : canvas_(std::make_unique<picture::Canvas>(platform::picGraphSize(), 1, Colours)) {}

// Two settings change together here: the catalogue decides the words, russian_ only the decimal
// separator. Setting one without the other would mix the languages' conventions.
void WebEdition::useRussian(bool russian) {
    russian_ = russian;
    platform::translateBy(russian ? russianCatalogue()
                                  : std::span<const platform::TranslationEntry>());
}

std::optional<std::string> WebEdition::click() {
    // Each click draws the whole picture over the one before, as the window's canvas keeps it.
    picture::CurveKeepingArea keeping(*canvas_);
    // Cleared first, so that a click that succeeds also removes the previous click's error from
    // description().
    stoppedBy_.reset();
    std::optional<std::string> message;
    try {
        platform::translatingOutOfMemory([&] { plotGraph(keeping); });
    } catch (const platform::RuntimeError& error) {
        stoppedBy_ = platform::describeError(error);
        message = platform::filledIn(platform::translated("Run-time error.\n\n%s"), {*stoppedBy_});
    }
    // Taken after the catch, so the samples drawn before an error stay available to the trace.
    curve_ = keeping.takeCurve();
    // The trace point outlives a new click unless the new curve is too short for it: index 50 is
    // dropped when only 40 samples were drawn.
    if (sample_ && sample_->index >= curve_.size()) {
        sample_.reset();
    }
    return message;
}

// Fills a member buffer rather than a local one, because the caller keeps a reference to it; the
// next call overwrites the contents. Four bytes go to each pixel, so pixel 2 starts at byte 8.
const std::vector<std::uint8_t>& WebEdition::rgba() {
    const platform::PixelSize size = canvas_->deviceSize();
    const std::size_t pixels = std::size_t(size.width) * std::size_t(size.height);
    rgba_.resize(pixels * 4);
    const picture::Rgb* from = canvas_->pixels();
    for (std::size_t index = 0; index < pixels; ++index) {
        rgba_[4 * index] = std::uint8_t(picture::redOf(from[index]));
        rgba_[4 * index + 1] = std::uint8_t(picture::greenOf(from[index]));
        rgba_[4 * index + 2] = std::uint8_t(picture::blueOf(from[index]));
        rgba_[4 * index + 3] = 255;
    }
    return rgba_;
}

// As the window's screen reader says it: the readout and the sample's place among those drawn.
std::string WebEdition::announcedReadout() const {
    // Needs sample_ to be set, as readout() does; callers check or set it first. Indexes start at
    // 0 and spoken places at 1, hence the + 1.
    return text::placedReadout(sample_->x, sample_->y, sample_->index + 1, curve_.size(),
                               decimalSeparator());
}

std::string WebEdition::readout() const {
    return text::sampleReadout(sample_->x, sample_->y, decimalSeparator());
}

// Only the pixel's column takes part in the search, so moving straight up or down keeps the same
// sample. Over an empty curve the sample is left alone, while leaving the picture clears it, even
// one that the keys had chosen.
std::vector<std::string> WebEdition::pointerAt(std::optional<platform::PixelPoint> pixel) {
    pointer_ = pixel;
    if (pixel && curve_.size() > 0) {
        const auto index =
            picture::nearestSampleIndex(curve_.points(), canvas_->coordinates(), pixel->x);
        sample_ = index ? curve_.sampleAt(*index) : std::nullopt;
    } else if (!pixel) {
        sample_.reset();
    }
    return readoutLines();
}

std::vector<std::string> WebEdition::readoutLines() const {
    if (!sample_) {
        return {};
    }
    std::vector<std::string> lines{readout()};
    // The pointer line appears only after a pointer move, since traceTo() forgets the pointer.
    if (pointer_) {
        const picture::UserPoint at = canvas_->coordinates().userPointAt(*pointer_);
        lines.push_back(platform::filledIn(platform::translated("pointer %s"),
                                           {text::pointReadout(at.x, at.y, decimalSeparator())}));
    }
    return lines;
}

std::optional<platform::PixelPoint> WebEdition::crosshair() const {
    if (!sample_) {
        return std::nullopt;
    }
    return canvas_->coordinates().pixelAt(sample_->x, sample_->y);
}

// The one way keys and plays move the trace point. An index without a sample leaves nothing shown.
// With say false the move is silent, for callers that compose their own text or speak later.
std::optional<std::string> WebEdition::traceTo(int index, bool say) {
    pointer_.reset();
    sample_ = curve_.sampleAt(index);
    if (!sample_ || !say) {
        return std::nullopt;
    }
    return announcedReadout();
}

// The order of the branches matters: the combinations with Shift or Ctrl are taken first, then any
// other use of those modifiers is refused, so the plain keys below need not check them. An answer
// with handled false means the key is not the trace's.
WebEdition::KeyAnswer WebEdition::key(const std::string& name, bool shift, bool control) {
    const std::optional<int> from = sample_ && sample_->index < curve_.size()
                                        ? std::optional<int>(sample_->index)
                                        : std::nullopt;
    // Comes before the check for an empty curve, so F1 is accepted even before the first click.
    if (name == "F1" && !shift && !control) {
        return {.handled = true};
    }
    if (curve_.size() == 0) {
        return {};
    }
    if (shift && !control && (name == "End" || name == "Home")) {
        picture::EdgePlay play = picture::playToEdge(
            drawnSamples(), from,
            name == "End" ? picture::TraceDirection::Forwards : picture::TraceDirection::Backwards);
        playFrom_ = play.from;
        playTo_ = play.to;
        // The speed is built into the sound by giving each sample fewer or more frames: at 0.5 a
        // sample gets twice as many, at 2 half as many, rounded to a whole frame.
        playSound_ = sound::curveSound(play.samples,
                                       std::size_t(std::lround(sound::FramesPerCurveSample /
                                                               picture::PlaySpeeds[speedStep_])));
        // Puts the trace point at the start without speech, which would otherwise talk over the
        // play; playEnded() gives the readout afterwards.
        traceTo(playFrom_, false);
        return {.handled = true, .playing = true};
    }
    const bool right = name == "]" || name == "}";
    if (right || name == "[" || name == "{") {
        picture::LandmarkKey landmark;
        if (control && !shift) {
            landmark = right ? picture::LandmarkKey::Highest : picture::LandmarkKey::Lowest;
        } else if (!control) {
            // With Shift a US layout gives braces.
            landmark = shift ? (right ? picture::LandmarkKey::NextMinimum
                                      : picture::LandmarkKey::PreviousMinimum)
                             : (right ? picture::LandmarkKey::NextMaximum
                                      : picture::LandmarkKey::PreviousMaximum);
        } else {
            return {};
        }
        const picture::LandmarkStep step =
            picture::landmarkStep(curve_.landmarks(), landmark, from);
        // With nowhere to go the trace point stays, and the words are said without a readout.
        if (!step.target) {
            return {.handled = true,
                    .said = step.word ? std::optional(text::landmarkAnnouncement(*step.word, {}))
                                      : std::nullopt};
        }
        // Must precede the readout below, which describes sample_ and would otherwise tell of the
        // place just left.
        traceTo(*step.target, false);
        return {.handled = true,
                .said = step.word ? text::landmarkAnnouncement(*step.word, announcedReadout())
                                  : announcedReadout()};
    }
    if (shift || control) {
        return {};
    }
    static const std::pair<const char*, picture::TraceKey> TraceKeys[] = {
        {"ArrowLeft", picture::TraceKey::Previous}, {"ArrowRight", picture::TraceKey::Next},
        {"PageUp", picture::TraceKey::PageBack},    {"PageDown", picture::TraceKey::PageOn},
        {"Home", picture::TraceKey::First},         {"End", picture::TraceKey::Last},
    };
    for (const auto& [keyName, traceKey] : TraceKeys) {
        if (name == keyName) {
            // A key without a target is still handled, only with nothing said.
            const auto target = picture::traceKeyTarget(traceKey, from, curve_.size());
            return {.handled = true, .said = target ? traceTo(*target, true) : std::nullopt};
        }
    }
    if (name == " ") {
        return {.handled = true,
                .said = sample_ ? std::optional(announcedReadout()) : std::nullopt};
    }
    if (name == "q" || name == "e") {
        // Held within the speed table: at either end the key changes nothing and the same speed is
        // announced again.
        speedStep_ = std::clamp(speedStep_ + (name == "q" ? -1 : 1), 0, SpeedSteps - 1);
        return {.handled = true,
                .said =
                    text::speedAnnouncement(picture::PlaySpeeds[speedStep_], decimalSeparator())};
    }
    if (name == "x" || name == "y") {
        return {.handled = true,
                .said = text::axisText(name == "x" ? text::Axis::X : text::Axis::Y,
                                       platform::PicGraphAxisFrom, platform::PicGraphAxisTo,
                                       platform::CurveFormula)};
    }
    if (name == "s") {
        return {.handled = true, .said = summary()};
    }
    // Handled only while a sample is shown, so a second Escape is left to the page.
    if (name == "Escape" && sample_) {
        sample_.reset();
        return {.handled = true};
    }
    return {};
}

double WebEdition::playSampleMilliseconds() const {
    return SampleMilliseconds / picture::PlaySpeeds[speedStep_];
}

void WebEdition::playedTo(int index) {
    traceTo(index, false);
}

std::string WebEdition::playEnded() {
    return sample_ ? announcedReadout() : std::string();
}

const std::vector<picture::CurvePoint>& WebEdition::drawnSamples() const {
    return curve_.points();
}

sound::StereoSound WebEdition::curveFrames() const {
    return sound::curveSound(drawnSamples(), sound::FramesPerCurveSample);
}

sound::StereoSound WebEdition::toneOfShown() const {
    if (!sample_) {
        return {};
    }
    // A curve of one point, lasting 48000 * 60 / 1000 = 2880 frames.
    return sound::curveSound({{sample_->x, sample_->y}}, FramesOfAStep);
}

std::string WebEdition::valuesText() const {
    return text::valuesTable(drawnSamples(), '\t', decimalSeparator());
}

// Throws the plot's RuntimeError for csv and wav when the drawing stops early, so a partial set of
// samples never becomes a file. An ending that names no known format gives an empty string.
std::string WebEdition::fileBytes(const std::string& ending) const {
    if (ending == "csv" || ending == "wav") {
        // A file that names a click's samples holds all of them, as the command line writes it.
        const picture::CurveDrawing drawing =
            picture::curveDrawnBy([](platform::DrawingArea& area) { plotGraph(area); });
        if (drawing.stoppedBy) {
            throw *drawing.stoppedBy;
        }
        const auto& samples = drawing.curve.points();
        return ending == "csv" ? text::valuesCsv(samples)
                               : waveFileBytes(sound::curveSound(samples));
    }
    // The format is looked up by a file name, so the bare ending is given a stem: "png" becomes
    // "picture.png".
    const auto format = picture::pictureFormatFor("picture." + ending);
    if (!format) {
        return {};
    }
    return picture::pictureBytes(*format, platform::picGraphSize(), Colours, plotGraph);
}

std::string WebEdition::summary() const {
    return text::curveSummaryText(curve_.landmarks().summary(), decimalSeparator());
}

std::string WebEdition::accessibleName() const {
    return platform::translated("Graph");
}

std::string WebEdition::description() const {
    const std::string drawn = platform::filledIn(
        platform::translated("The curve %s for x from -9 to 9, drawn as red points, over the "
                             "horizontal and the vertical axis, each with a tick and a number "
                             "at every integer from -9 to 9."),
        {platform::CurveFormula});
    // An error takes precedence over the summary, even when some samples were drawn before it.
    if (stoppedBy_) {
        return platform::filledIn(platform::translated("The plot stopped with an error: %s"),
                                  {*stoppedBy_});
    }
    return drawnSamples().empty() ? drawn : drawn + ' ' + summary();
}

} // namespace web
