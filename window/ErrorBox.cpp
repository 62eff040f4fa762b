/*
 * Shows error messages in message boxes and keeps up to four descriptors on /dev/null in reserve
 * for them. The modal and the standing box share that one reserve: it is closed just before a box
 * appears and refilled once the box is done with. Until holdDescriptorsForErrorBoxes has run, the
 * reserve stays empty and both steps do nothing.
 */
#include "window/ErrorBox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace window {
namespace {

std::array<int, 4> spareDescriptors{-1, -1, -1, -1};
// Whether they are taken again after a box: only where start-up set them aside.
bool sparesWanted = false;

void takeSpareDescriptors() {
    if (!sparesWanted) {
        return;
    }
    // A failed open leaves -1, so the slot is tried again at the next call; a slot already held is
    // skipped.
    for (int& spare : spareDescriptors) {
        if (spare < 0) {
            spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
        }
    }
}

void giveBackSpareDescriptors() {
    for (int& spare : spareDescriptors) {
        if (spare >= 0) {
            close(spare);
            spare = -1;
        }
    }
}

void showModal(QMessageBox::Icon icon, QWidget* parent, const QString& text) {
    QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    giveBackSpareDescriptors();
    box.exec();
    takeSpareDescriptors();
}

} // namespace

void showErrorBox(QWidget* parent, const QString& text) {
    showModal(QMessageBox::Critical, parent, text);
}

void showPlainErrorBox(QWidget* parent, const QString& text) {
    showModal(QMessageBox::NoIcon, parent, text);
}

QMessageBox* openErrorBox(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    giveBackSpareDescriptors();
    // Runs whether the box deletes itself on closing or its parent deletes it first.
    QObject::connect(box, &QObject::destroyed, [] { takeSpareDescriptors(); });
    box->show();
    return box;
}

void holdDescriptorsForErrorBoxes() {
    sparesWanted = true;
    takeSpareDescriptors();
}

} // namespace window
