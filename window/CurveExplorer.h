#pragma once

#include "platform/ProjectDescription.h"
#include "window/CurveLandmarks.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>
#include <vector>

class QFrame;
class QKeyEvent;

namespace window {

class CurveHearing;
class PictureTrace;

// The keys of an explorable chart on a traced picture box, beside the trace's own: play from the
// trace point to an edge with the trace following the sound (Shift+End, Shift+Home), the highest
// and lowest sample (Ctrl+], Ctrl+[), the next and previous local maximum (], [) and minimum
// (Shift+], Shift+[), the sample again (Space), the playing speed (Q, E), a summary (S) and the
// list of keys (F1). Every sample is one the last click drew.
class CurveExplorer final : public QObject {
    Q_OBJECT

  public:
    // Watches the box's keys and focus, before the trace does.
    CurveExplorer(QFrame& box, PictureTrace& trace, CurveHearing& hearing);

    // The box's last click drew samples with these landmarks; replay draws the same again.
    void drawn(CurveLandmarks landmarks, platform::ClickHandler replay);
    // What the samples drawn last are, for the summary and the description.
    const CurveLandmarks& landmarks() const { return landmarks_; }
    // The summary of the samples drawn last, in the locale's words; empty before any.
    QString summaryText() const;

    // The playing speed, 1 for the pace of "Hear the curve".
    double speed() const;
    // True while the curve plays from the trace point.
    bool playing() const { return playTimer_.isActive(); }
    // How long the play in progress lasts, in milliseconds.
    double playMilliseconds() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool keyPressed(const QKeyEvent& key);
    bool landmarkKey(const QKeyEvent& key);
    void goToLandmark(std::optional<int> target, const char* stayPattern);
    void play(TraceDirection direction);
    void followPlay();
    void stopPlay();
    void changeSpeed(int steps);
    void sayAgain();
    void sayReadout();
    void saySummary();
    void showKeys();
    std::optional<int> traceIndex() const;

    QFrame& box_;
    PictureTrace& trace_;
    CurveHearing& hearing_;
    CurveLandmarks landmarks_;
    platform::ClickHandler replay_;
    // An index into the speeds, 1× by default.
    int speedStep_ = 2;
    // The play in progress: from this sample, one sample a step in the direction.
    int playFrom_ = 0;
    int playTo_ = 0;
    TraceDirection playDirection_ = TraceDirection::Forwards;
    QElapsedTimer playClock_;
    QTimer playTimer_;
};

} // namespace window
