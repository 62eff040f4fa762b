#pragma once

#include "picture/DrawnClick.h"
#include "platform/Types.h"
#include "sound/SoundPlayer.h"

#include <QObject>

#include <memory>
#include <optional>

class QWidget;

namespace window {

class DrawnClicks;

// What a play handed to the player: its first and last sample in the order they sound, how many
// there are and how many frames each sounds for.
struct HandedSound {
    picture::CurvePoint first, last;
    std::size_t samples, framesPerSample;
};

// Plays a picture box's curve as sound on the desktop's sound server, while the window goes on:
// the samples the last click kept are played on request, the sound made and played in the player's
// thread, and a new request stops the one before. Where the sound server cannot be reached or stops
// playing, the window and standard error say so, once for the window.
class CurveHearing final : public QObject {
    Q_OBJECT

  public:
    // Plays the curves of the clicks drawn in area.
    CurveHearing(QWidget& area, const DrawnClicks& clicks);

    // Plays the samples the last click drew, to where it stopped; nothing before a click.
    void hearCurve();
    // Plays these samples one after the other as hearCurve plays a curve, each for that many
    // frames; a trace's aside, as a tone is. Both raise the out-of-memory error where the system
    // gives no thread to play in.
    void hearSamples(std::vector<picture::CurvePoint> samples, std::size_t framesPerSample);
    // Opens the sound module and connects to the sound server in the background, so that the
    // first sound starts as soon as a later one; nothing is said when there is no server. Left to
    // the first sound, and false, where the room it takes would leave none for a dialog.
    bool prepare();
    // True once the sound module is open, or its opening ahead has ended without it.
    bool prepared() const { return player_.prepared(); }
    // Stops whatever plays.
    void stop() { player_.stop(); }
    // Plays one sample's tone for 60 ms, as a step of a trace along the curve does; where it
    // cannot be played, standard error says why.
    void playSampleTone(platform::Single x, platform::Single y);
    // True while a sound is being made or played.
    bool playing() const { return player_.playing(); }
    // What the last play of several samples handed to the player, if any.
    const std::optional<HandedSound>& lastHanded() const { return lastHanded_; }

  private:
    void tellNoSound(const QString& reason);
    void play(std::vector<picture::CurvePoint> samples, std::size_t framesPerSample);

    QWidget& area_;
    std::shared_ptr<const picture::DrawnClick> click_;
    std::optional<HandedSound> lastHanded_;
    // Standard error hears of a missing server once; the window only when the whole curve was
    // asked for.
    bool toldOnStandardError_ = false;
    bool toldInWindow_ = false;
    bool curveAsked_ = false;
    sound::SoundPlayer player_;
};

} // namespace window
