#pragma once

#include "picture/DrawnClick.h"
#include "picture/TraceSteps.h"
#include "text/TraceAnnouncements.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class QFrame;
class QKeyEvent;

namespace window {

class CurveHearing;
class DrawnClicks;
class PictureTrace;

// What X and Y on the drawing area say of its axes.
struct AxisTexts {
    QString x, y;
};

// The summary of a curve's samples in the locale's words; empty when there are none.
QString curveSummaryOf(const picture::DrawnCurve& curve);

// The keys of an explorable chart on a traced picture box, beside the trace's own: play from the
// trace point to an edge with the trace following the sound (Shift+End, Shift+Home), the highest
// and lowest sample (Ctrl+], Ctrl+[), the next and previous local maximum (], [) and minimum
// (Shift+], Shift+[), the sample again (Space), the playing speed (Q, E), a summary (S), the axes
// (X, Y) and the
// list of keys (F1). Every sample is one the last click drew.
class CurveExplorer final : public QObject {
    Q_OBJECT

  public:
    // Watches the box's keys and focus, before the trace does, and the clicks drawn in it.
    CurveExplorer(QFrame& box, const DrawnClicks& clicks, PictureTrace& trace,
                  CurveHearing& hearing, AxisTexts axes);

    // The playing speed, 1 for the pace of "Hear the curve".
    double speed() const;
    // True while the curve plays from the trace point.
    bool playing() const { return playTimer_.isActive(); }
    // How long the play in progress lasts, in milliseconds.
    double playMilliseconds() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void drawn(const std::shared_ptr<const picture::DrawnClick>& click);
    const picture::CurveLandmarks& landmarks() const;
    bool keyPressed(const QKeyEvent& key);
    bool landmarkKey(const QKeyEvent& key);
    void goToLandmark(std::optional<int> target, std::optional<text::LandmarkWord> word);
    void play(picture::TraceDirection direction);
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
    AxisTexts axes_;
    std::shared_ptr<const picture::DrawnClick> click_;
    // An index into the speeds, 1× by default.
    int speedStep_ = picture::NormalPlaySpeed;
    // The play in progress: from this sample, one sample a step in the direction.
    int playFrom_ = 0;
    int playTo_ = 0;
    picture::TraceDirection playDirection_ = picture::TraceDirection::Forwards;
    QElapsedTimer playClock_;
    QTimer playTimer_;
};

} // namespace window
