#include "window/CurveExplorer.h"

#include "picture/TraceSteps.h"
#include "platform/Translation.h"
#include "text/ReadoutText.h"
#include "window/CurveHearing.h"
#include "window/DrawnClicks.h"
#include "window/KeysHelpDialog.h"
#include "window/PictureTrace.h"
#include "window/UnhandledErrors.h"
#include "window/WindowText.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

namespace window {
namespace {

constexpr int SpeedSteps = int(std::size(picture::PlaySpeeds));
// The trace follows the sound about as often as the screen shows a new frame.
constexpr int FollowMilliseconds = 16;
// How long a sample sounds at 1×, as "Hear the curve" plays it.
constexpr double SampleMilliseconds = 1000.0 * sound::FramesPerCurveSample / sound::SoundFrameRate;

std::string decimalSeparator() {
    return QLocale().decimalPoint().toStdString();
}

// The bracket keys as the keyboard sends them: with Shift a US layout gives braces.
bool isRightBracket(int key) {
    return key == Qt::Key_BracketRight || key == Qt::Key_BraceRight;
}

bool isLeftBracket(int key) {
    return key == Qt::Key_BracketLeft || key == Qt::Key_BraceLeft;
}

} // namespace

QString curveSummaryOf(const picture::DrawnCurve& curve) {
    if (curve.size() == 0) {
        return {};
    }
    return QString::fromStdString(
        text::curveSummaryText(curve.landmarks().summary(), decimalSeparator()));
}

CurveExplorer::CurveExplorer(QFrame& box, const DrawnClicks& clicks, PictureTrace& trace,
                             CurveHearing& hearing, AxisTexts axes)
    : QObject(&box), box_(box), trace_(trace), hearing_(hearing), axes_(std::move(axes)) {
    playTimer_.setInterval(FollowMilliseconds);
    connect(&playTimer_, &QTimer::timeout, this, [this] { followPlay(); });
    connect(&clicks, &DrawnClicks::drawn, this, &CurveExplorer::drawn);
    box_.installEventFilter(this);
}

void CurveExplorer::drawn(const std::shared_ptr<const picture::DrawnClick>& click) {
    if (playing()) {
        stopPlay();
    }
    click_ = click;
}

const picture::CurveLandmarks& CurveExplorer::landmarks() const {
    static const picture::CurveLandmarks none;
    return click_ ? click_->curve.landmarks() : none;
}

double CurveExplorer::speed() const {
    return picture::PlaySpeeds[speedStep_];
}

double CurveExplorer::playMilliseconds() const {
    return (std::abs(playTo_ - playFrom_) + 1) * SampleMilliseconds / speed();
}

bool CurveExplorer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &box_) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        return keyPressed(*static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::FocusOut && playing()) {
        stopPlay();
    }
    return false;
}

// Any key stops a play where it is, and does nothing else; a modifier alone is not yet a key.
bool CurveExplorer::keyPressed(const QKeyEvent& key) {
    if (playing()) {
        if (key.key() == Qt::Key_Shift || key.key() == Qt::Key_Control ||
            key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta) {
            return false;
        }
        stopPlay();
        return true;
    }
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        showKeys();
        return true;
    }
    if (landmarks().samples() == 0) {
        return false;
    }
    if (modifiers == Qt::ShiftModifier && key.key() == Qt::Key_End) {
        play(picture::TraceDirection::Forwards);
        return true;
    }
    if (modifiers == Qt::ShiftModifier && key.key() == Qt::Key_Home) {
        play(picture::TraceDirection::Backwards);
        return true;
    }
    if (landmarkKey(key)) {
        return true;
    }
    if (modifiers != Qt::NoModifier) {
        return false;
    }
    switch (key.key()) {
    case Qt::Key_Space:
        sayAgain();
        return true;
    case Qt::Key_Q:
        changeSpeed(-1);
        return true;
    case Qt::Key_E:
        changeSpeed(1);
        return true;
    case Qt::Key_S:
        saySummary();
        return true;
    case Qt::Key_X:
        trace_.say(axes_.x);
        return true;
    case Qt::Key_Y:
        trace_.say(axes_.y);
        return true;
    default:
        return false;
    }
}

bool CurveExplorer::landmarkKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool right = isRightBracket(key.key());
    if (!right && !isLeftBracket(key.key())) {
        return false;
    }
    picture::LandmarkKey landmark;
    if (modifiers == Qt::ControlModifier) {
        landmark = right ? picture::LandmarkKey::Highest : picture::LandmarkKey::Lowest;
    } else if (modifiers == Qt::NoModifier) {
        landmark =
            right ? picture::LandmarkKey::NextMaximum : picture::LandmarkKey::PreviousMaximum;
    } else if (modifiers == Qt::ShiftModifier) {
        landmark =
            right ? picture::LandmarkKey::NextMinimum : picture::LandmarkKey::PreviousMinimum;
    } else {
        return false;
    }
    const picture::LandmarkStep step = picture::landmarkStep(landmarks(), landmark, traceIndex());
    goToLandmark(step.target, step.word);
    return true;
}

// The trace goes to the landmark, or stays where it is when there is none further; a pattern
// tells what the sample is, in words after its readout.
void CurveExplorer::goToLandmark(std::optional<int> target,
                                 std::optional<text::LandmarkWord> word) {
    if (!target) {
        if (word) {
            trace_.say(QString::fromStdString(text::landmarkAnnouncement(*word, {})));
        }
        return;
    }
    trace_.traceTo(*target, TraceStep::Key);
    const auto& sample = trace_.shownSample();
    if (word && sample) {
        trace_.say(QString::fromStdString(
            text::landmarkAnnouncement(*word, trace_.announcedReadout().toStdString())));
    }
}

// The samples from the trace point to the edge, played as "Hear the curve" plays them; without a
// trace point, the whole curve from the edge it starts at.
void CurveExplorer::play(picture::TraceDirection direction) {
    if (!click_ || click_->curve.size() == 0) {
        return;
    }
    picture::EdgePlay play = picture::playToEdge(click_->curve.points(), traceIndex(), direction);
    playDirection_ = direction;
    playFrom_ = play.from;
    playTo_ = play.to;
    // A play that cannot start (no thread for its sound) is told in a box, and none begins.
    bool started = false;
    deliverEvent(box_.window(), [&] {
        hearing_.hearSamples(std::move(play.samples),
                             std::size_t(std::lround(sound::FramesPerCurveSample / speed())));
        started = true;
    });
    if (!started) {
        return;
    }
    trace_.traceTo(playFrom_, TraceStep::Play);
    playClock_.start();
    playTimer_.start();
}

// The trace is at the sample the sound plays now, by the time since it began.
void CurveExplorer::followPlay() {
    const int played =
        int(std::floor(double(playClock_.nsecsElapsed()) / 1e6 / (SampleMilliseconds / speed())));
    const int span = std::abs(playTo_ - playFrom_);
    const int step = std::min(played, span);
    const int index =
        playDirection_ == picture::TraceDirection::Forwards ? playFrom_ + step : playFrom_ - step;
    if (step == span) {
        playTimer_.stop();
        trace_.traceTo(index, TraceStep::Play);
        sayReadout();
        return;
    }
    if (traceIndex() != index) {
        trace_.traceTo(index, TraceStep::Play);
    }
}

void CurveExplorer::stopPlay() {
    playTimer_.stop();
    hearing_.stop();
    sayReadout();
}

void CurveExplorer::changeSpeed(int steps) {
    speedStep_ = std::clamp(speedStep_ + steps, 0, SpeedSteps - 1);
    trace_.say(QString::fromStdString(text::speedAnnouncement(speed(), decimalSeparator())));
}

// The sample's tone and its readout again, as the step that came to it gave them.
void CurveExplorer::sayAgain() {
    const auto& sample = trace_.shownSample();
    if (!sample) {
        return;
    }
    hearing_.playSampleTone(sample->x, sample->y);
    sayReadout();
}

void CurveExplorer::sayReadout() {
    if (trace_.shownSample()) {
        trace_.say(trace_.announcedReadout());
    }
}

void CurveExplorer::saySummary() {
    const QString summary = click_ ? curveSummaryOf(click_->curve) : QString();
    trace_.say(summary);
    QToolTip::showText(box_.mapToGlobal(box_.contentsRect().center()), summary, &box_);
}

void CurveExplorer::showKeys() {
    auto* dialog = new KeysHelpDialog(box_.window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

std::optional<int> CurveExplorer::traceIndex() const {
    const auto& sample = trace_.shownSample();
    if (!sample || sample->index >= landmarks().samples()) {
        return std::nullopt;
    }
    return sample->index;
}

} // namespace window
