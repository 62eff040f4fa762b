#include "window/ErrorBox.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace window {

void showErrorBox(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QCoreApplication::applicationName(), text);
}

QMessageBox* openErrorBox(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    return box;
}

} // namespace window
