#include "window/CurveHearing.h"

#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "window/DialogRoom.h"
#include "window/DrawnClicks.h"
#include "window/ErrorBox.h"
#include "window/UnhandledErrors.h"
#include "window/WindowText.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>

namespace window {
namespace {

constexpr std::size_t framesOfAStep = sound::SoundFrameRate * 60 / 1000;

// Measured at its peak: opening the sound module and connecting ahead maps the module's dozen
// libraries and libpulse's memory pool, and starts two threads, each with a stack and an arena of
// the C library's: about 220 MiB of addresses.
constexpr std::size_t SoundAheadAddressSpace = std::size_t(224) << 20;

} // namespace

// Under a tight ulimit -v, the sound opened in the background could take the room a dialog had
// just found, and Qt or GLib crash inside the dialog; the first sound then opens it instead,
// asked for while no dialog is open.
bool CurveHearing::prepare() {
    if (!roomBesidesADialog(SoundAheadAddressSpace)) {
        return false;
    }
    player_.prepare();
    return true;
}

// libpulse rather than Qt Multimedia: the player lives below the toolkit, reports a missing
// server as a plain reason at once, and brings no media framework with it.
CurveHearing::CurveHearing(QWidget& area, const DrawnClicks& clicks)
    : QObject(&area), area_(area),
      player_(QCoreApplication::applicationName().toStdString(), [this](const std::string& reason) {
          // From the player's thread to the window's; dropped if the window has gone meanwhile.
          QMetaObject::invokeMethod(
              this, [this, text = QString::fromStdString(reason)] { tellNoSound(text); },
              Qt::QueuedConnection);
      }) {
    connect(&clicks, &DrawnClicks::drawn, this,
            [this](const std::shared_ptr<const picture::DrawnClick>& click) { click_ = click; });
}

void CurveHearing::hearCurve() {
    if (!click_) {
        return;
    }
    curveAsked_ = true;
    play(click_->curve.points(), sound::FramesPerCurveSample);
}

void CurveHearing::hearSamples(std::vector<picture::CurvePoint> samples,
                               std::size_t framesPerSample) {
    curveAsked_ = false;
    play(std::move(samples), framesPerSample);
}

void CurveHearing::play(std::vector<picture::CurvePoint> samples, std::size_t framesPerSample) {
    lastHanded_.reset();
    if (!samples.empty()) {
        lastHanded_ = HandedSound{samples.front(), samples.back(), samples.size(), framesPerSample};
    }
    player_.play(sound::SoundSynthesis(std::move(samples), framesPerSample));
}

void CurveHearing::playSampleTone(platform::Single x, platform::Single y) {
    curveAsked_ = false;
    // A step's tone is asked for by a key the trace handles itself, outside an event's boundary:
    // a tone that cannot be played is said on standard error, and the step is taken all the same.
    try {
        player_.play(sound::SoundSynthesis({{x, y}}, framesOfAStep));
    } catch (const platform::RuntimeError& error) {
        writeProblemLine(QCoreApplication::applicationName().toStdString(),
                         QString::fromStdString(platform::describeError(error)));
    }
}

void CurveHearing::tellNoSound(const QString& reason) {
    const QString problem =
        windowText(platform::translated("Cannot play the sound: %s."), {reason});
    if (!toldOnStandardError_) {
        toldOnStandardError_ = true;
        writeProblemLine(QCoreApplication::applicationName().toStdString(), problem);
    }
    // A trace step's tone is an aside: a message box would take the focus from the trace that a
    // screen reader is following.
    if (toldInWindow_ || !curveAsked_) {
        return;
    }
    toldInWindow_ = true;
    // Not modal: the window goes on answering while the message stands.
    openErrorBox(area_.window(), problem)->setObjectName("NoSound");
}

} // namespace window
