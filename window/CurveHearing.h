#pragma once

#include "platform/ProjectDescription.h"
#include "platform/Types.h"
#include "sound/SoundPlayer.h"

#include <QObject>

class QWidget;

namespace window {

// Plays a picture box's curve as sound on the desktop's sound server, while the window goes on:
// the samples are drawn again on request, the sound made and played in the player's thread, and
// a new request stops the one before. Where the sound server cannot be reached or stops playing,
// the window and standard error say so, once for the window.
class CurveHearing final : public QObject {
    Q_OBJECT

  public:
    explicit CurveHearing(QWidget& area);

    // Plays the curve the click drew: replay draws it again, as the click did, and the first
    // drawn of its samples are heard (all it drew when it stopped with an error in a drawing
    // call that replaying does not meet; those before it when it stopped in its arithmetic).
    void hearCurve(const platform::ClickHandler& replay, int drawn);
    // Plays these samples one after the other as hearCurve plays a curve, each for that many
    // frames; a trace's aside, as a tone is. Both raise the out-of-memory error where the system
    // gives no thread to play in.
    void hearSamples(std::vector<sound::CurvePoint> samples, std::size_t framesPerSample);
    // Stops whatever plays.
    void stop() { player_.stop(); }
    // Plays one sample's tone for 60 ms, as a step of a trace along the curve does; where it
    // cannot be played, standard error says why.
    void playSampleTone(platform::Single x, platform::Single y);
    // True while a sound is being made or played.
    bool playing() const { return player_.playing(); }

  private:
    void tellNoSound(const QString& reason);

    QWidget& area_;
    // Standard error hears of a missing server once; the window only when the whole curve was
    // asked for.
    bool toldOnStandardError_ = false;
    bool toldInWindow_ = false;
    bool curveAsked_ = false;
    sound::SoundPlayer player_;
};

} // namespace window
