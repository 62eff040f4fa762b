#include "window/UnhandledErrors.h"

#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "plotgraph/Identity.h"
#include "text/QuotedText.h"
#include "window/ErrorBox.h"
#include "window/WindowText.h"

#include <QCoreApplication>

#include <sys/mman.h>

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

void showBox(QWidget* window, const char* boxPattern, const QString& description,
             bool outOfMemory) {
    if (outOfMemory) {
        giveBackBoxReserve();
        showPlainErrorBox(window, windowText(boxPattern, {description}));
        return;
    }
    showErrorBox(window, windowText(boxPattern, {description}));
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
    holdDescriptorsForErrorBoxes();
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
            showPlainErrorBox(window, description);
        } catch (const std::bad_alloc&) {
        }
    }
    takeBoxReserve();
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
