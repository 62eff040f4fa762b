#pragma once

#include "picture/DrawnClick.h"
#include "platform/CurveTrace.h"
#include "window/TraceAccessible.h"
#include "window/TraceOverlay.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QKeyEvent;
class QPainter;

namespace window {

class DrawnClicks;

// What brought the trace to a sample: the pointer over the picture, a key, or the curve playing
// from there (silent and unspoken, as the sound is what tells it).
enum class TraceStep { Pointer, Key, Play };

// Reads the curve drawn in a picture box back to its user, one sample at a time, from the samples
// the box's last click kept: the pointer over the picture shows its user coordinates and the drawn
// sample nearest to it, with a crosshair on the sample; with the focus on the box, keys step from
// sample to sample and each step is told to assistive technology as a point of the box that takes
// the focus. All of it lies over the picture on the screen only.
class PictureTrace final : public QObject {
    Q_OBJECT

  public:
    // Told each time the trace comes to a sample: by each key that steps, also where it stays at
    // an end, and by the pointer when it comes to another sample.
    using Listener = std::function<void(const platform::CurveSample& sample, TraceStep step)>;

    // Watches the box's pointer, keys and focus, and the clicks drawn in it.
    PictureTrace(QFrame& box, const DrawnClicks& clicks);

    // Paints the crosshair and the readout over the picture, where the painter's clip lets it.
    void paint(QPainter& painter) const;
    // Calls listener from now on each time the trace comes to a sample.
    void whenTraced(Listener listener);

    // Brings the trace to a drawn sample as a key does; with TraceStep::Play without telling
    // assistive technology.
    void traceTo(int index, TraceStep step);
    // Assistive technology speaks text where the trace is, as a point of the box that takes the
    // focus: at the sample shown, else over the whole picture.
    void say(const QString& text);

    // The sample shown now, if any.
    const std::optional<platform::CurveSample>& shownSample() const { return sample_; }
    // Whether the pointer brought the trace to its sample, rather than a key or a play.
    bool followsPointer() const { return pointer_.has_value(); }
    // The shown sample as it is announced, its readout and its place among those drawn; empty
    // while none is shown.
    QString announcedReadout() const;
    // What lies over the picture now, if anything.
    const std::optional<TraceOverlay>& overlay() const { return overlay_; }
    // What assistive technology learns of the trace.
    const TraceAccessible& accessible() const { return accessible_; }

  signals:
    // What lies over the picture was placed anew (or removed), for whatever keeps clear of it.
    void overlayPlaced();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void pointerMoved(QPointF position);
    void pointerLeft();
    bool keyPressed(const QKeyEvent& key);
    void focusLeft();
    std::optional<int> keyTarget(int key) const;
    void leaveKeyTrace();
    void show(std::optional<int> index);
    void hide();
    void placeOverlay();
    void tell(TraceStep step) const;
    void drawn(const std::shared_ptr<const picture::DrawnClick>& click);
    int drawnSamples() const { return click_ ? click_->curve.size() : 0; }

    QFrame& box_;
    // The last click drawn; only its samples are offered.
    std::shared_ptr<const picture::DrawnClick> click_;
    std::vector<Listener> listeners_;
    std::optional<platform::CurveSample> sample_;
    // The picture's pixel under the pointer, while it is over the picture.
    std::optional<QPoint> pointer_;
    // Whether keys brought the trace where it is, assistive technology then focused on its point.
    bool keyTrace_ = false;
    std::optional<TraceOverlay> overlay_;
    TraceAccessible accessible_;
};

} // namespace window
