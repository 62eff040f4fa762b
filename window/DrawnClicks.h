#pragma once

#include "picture/DrawnClick.h"

#include <QObject>

#include <memory>

namespace window {

// Tells of each click drawn in a picture box: whatever reads the picture's curve (the trace, the
// explorer, the loupe, the hearing) connects itself to drawn and keeps the click it is given, the
// one record of it that all of them share.
class DrawnClicks final : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // The last click drawn; none before the first.
    const std::shared_ptr<const picture::DrawnClick>& last() const { return last_; }
    // Keeps the click as the last and tells it.
    void tell(std::shared_ptr<const picture::DrawnClick> click);

  signals:
    void drawn(const std::shared_ptr<const picture::DrawnClick>& click);

  private:
    std::shared_ptr<const picture::DrawnClick> last_;
};

} // namespace window
