#pragma once

#include <QDialog>

class QTreeWidget;

namespace window {

// Every key of the window and of its drawing area with what it does, one row a key, in a list a
// screen reader reads row by row; Close or Escape closes it.
class KeysHelpDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit KeysHelpDialog(QWidget* window);

    // The rows as shown: the key, then what it does.
    QList<QStringList> rows() const;

  private:
    QTreeWidget* list_;
};

} // namespace window
