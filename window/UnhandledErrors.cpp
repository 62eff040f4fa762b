#include "window/UnhandledErrors.h"

#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "plotgraph/Identity.h"
#include "text/QuotedText.h"
#include "window/WindowText.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

namespace window {
namespace {

// Room held for the box that says memory ran out: given back just before that box is made, so
// that Qt finds memory for it, and taken again once the box is gone. Mapped rather than
// allocated, so that giving it back frees the addresses for whatever Qt maps or allocates.
constexpr std::size_t boxReserveBytes = std::size_t(8) << 20;
void* boxReserve = nullptr;
// Whether the reserve is to be taken again after a box: only where start-up set it aside.
bool reserveWanted = false;

void takeBoxReserve() {
    if (boxReserve != nullptr || !reserveWanted) {
        return;
    }
    void* mapped = mmap(nullptr, boxReserveBytes, PROT_NONE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    boxReserve = mapped != MAP_FAILED ? mapped : nullptr;
}

void giveBackBoxReserve() {
    if (boxReserve != nullptr) {
        munmap(boxReserve, boxReserveBytes);
        boxReserve = nullptr;
    }
}

// Descriptors held for a box: a box's picture takes one for its shared memory, and the X
// connection waits for ever for the answer that hands it over where none is free. Given back
// before each box, so that a box about descriptors running short can be shown, and taken again
// after it.
std::array<int, 4> spareDescriptors{-1, -1, -1, -1};

void takeSpareDescriptors() {
    if (!reserveWanted) {
        return;
    }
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

// A box with no icon: Qt's icon loader is what fails first when memory is short.
void showPlainBox(QWidget* window, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    window);
    box.exec();
}

void showBox(QWidget* window, const char* boxPattern, const QString& description,
             bool outOfMemory) {
    giveBackSpareDescriptors();
    if (outOfMemory) {
        giveBackBoxReserve();
        showPlainBox(window, windowText(boxPattern, {description}));
        return;
    }
    QMessageBox::critical(window, QCoreApplication::applicationName(),
                          windowText(boxPattern, {description}));
}

// Made of no memory at all; in English, as the translated pattern would need memory to be filled.
void writeOutOfMemoryLine() {
    std::fputs(PLOTGRAPH_NAME ": error 7: Out of memory\n", stderr);
    std::fflush(stderr);
}

// The problem's line on standard error, or the line above where there is no room to make it.
void writeLine(const QString& problem) {
    try {
        writeProblemLine(QCoreApplication::applicationName().toStdString(), problem);
    } catch (const std::bad_alloc&) {
        writeOutOfMemoryLine();
    }
}

} // namespace

void holdMemoryForErrorBoxes() {
    reserveWanted = true;
    takeBoxReserve();
    takeSpareDescriptors();
}

void giveBackRoomForABox() {
    giveBackSpareDescriptors();
}

void takeRoomForBoxesAgain() {
    takeSpareDescriptors();
}

void reportError(QWidget* window, const char* boxPattern, const QString& description,
                 bool outOfMemory) {
    writeLine(description);
    try {
        showBox(window, boxPattern, description, outOfMemory);
    } catch (const std::bad_alloc&) {
        // Memory ran out for the box itself: a plain one with all the room there is, and where
        // even that cannot be made, the line above has said it and the window goes on.
        try {
            giveBackBoxReserve();
            showPlainBox(window, description);
        } catch (const std::bad_alloc&) {
        }
    }
    takeBoxReserve();
    takeSpareDescriptors();
}

void reportError(QWidget* window, const char* boxPattern, const platform::RuntimeError& error) {
    const bool outOfMemory = error.number() == platform::ErrorNumber::OutOfMemory;
    if (outOfMemory) {
        // Even the message's text needs room.
        giveBackBoxReserve();
    }
    QString description;
    try {
        description = QString::fromStdString(platform::describeError(error));
    } catch (const std::bad_alloc&) {
        writeOutOfMemoryLine();
        takeBoxReserve();
        return;
    }
    reportError(window, boxPattern, description, outOfMemory);
}

void writeProblemLine(std::string_view programName, const QString& problem) {
    try {
        std::string line(programName);
        line += ": ";
        line += text::printable(problem.toStdString());
        line += '\n';
        std::fputs(line.c_str(), stderr);
    } catch (const std::bad_alloc&) {
        // Too little memory to make the line: that is all that can be said.
        writeOutOfMemoryLine();
    }
    std::fflush(stderr);
}

void exitWithProblemLine(std::string_view programName, const QString& problem) {
    writeProblemLine(programName, problem);
    std::_Exit(1);
}

void deliverEvent(QWidget* window, const std::function<void()>& handler) {
    try {
        platform::translatingOutOfMemory(handler);
    } catch (const platform::RuntimeError& error) {
        reportError(window, platform::translated("Run-time error.\n\n%s"), error);
    } catch (const std::exception& error) {
        try {
            reportError(window, platform::translated("Run-time error.\n\n%s"),
                        windowText(platform::translated("unexpected error: %s"),
                                   {QString::fromUtf8(error.what())}),
                        false);
        } catch (const std::bad_alloc&) {
            writeOutOfMemoryLine();
        }
    }
}

} // namespace window
