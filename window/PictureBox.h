#pragma once

#include "picture/Canvas.h"
#include "picture/DrawnCurve.h"
#include "platform/ProjectDescription.h"
#include "window/CurveExplorer.h"
#include "window/DrawnClicks.h"

#include <QFrame>

#include <memory>
#include <optional>
#include <string>

class QAccessibleInterface;
class QAction;
class QPrinter;

namespace window {

struct PrintingEntry;
class CurveExplorer;
class CurveHearing;
class Loupe;
class PictureTrace;

// A framed drawing area. Its picture lives in a canvas of its own and is painted from there, so
// that it survives being covered, exposed or resized. Once something is drawn, the picture can be
// copied, saved or printed from its context menu, or with Ctrl+C, Ctrl+S and Ctrl+P on its window.
class PictureBox final : public QFrame {
    Q_OBJECT

  public:
    PictureBox(QWidget* window, const platform::ControlDescription& description);
    ~PictureBox() override;

    // Draws on the canvas, keeping the samples of a curve that a click draws.
    platform::DrawingArea& drawingArea() { return *keeping_; }
    // The picture's own pixels, to look at without copying them.
    const picture::Canvas& canvas() const { return *canvas_; }
    // A copy of the picture as it stands, at the canvas's device pixel ratio.
    QImage image() const;
    // Repaints what was drawn since the last time, and nothing else.
    void showChanges();

    // Tells the box that a click drew into it: replay draws the same again, and stoppedBy says
    // why the drawing stopped short, when it did. Copy, Save As and Print are offered from now on,
    // and the click is told to whatever reads the box's curve.
    void drawnBy(platform::ClickHandler replay, const std::optional<std::string>& stoppedBy);
    // Tells of each click drawn here, and keeps the last.
    const DrawnClicks& drawnClicks() const { return *drawnClicks_; }

    // Makes the picture again in the palette's colours and at the screen's device pixel ratio when
    // either is no longer the one it was drawn in; a failure is shown in a message box.
    void followDesktop();

    // The picture on the clipboard as an image, exactly the pixels shown.
    void copyPicture();
    // The samples the last click drew, to where it stopped, on the clipboard as a table of values.
    void copyValues();
    // Asks for a file and saves the picture there; a failure is shown in a message box.
    void savePictureAs();
    // Saves the picture to the file chosen; a failure is shown in a message box.
    void savePictureTo(const QString& file);
    // Writes the picture to path, whole or not at all: a .png of the pixels shown, or a .svg or
    // .pdf of the last click drawn again as shapes, up to where it stopped. Raises the file's
    // error.
    void savePicture(const std::string& path);
    // Asks for a printer in the desktop's print dialog and prints the picture there at its true
    // size; a failure is shown in a message box.
    void printPicture();
    // Asks for a PDF file in the program's own dialog and writes the page there, on the locale's
    // paper, with no printing library.
    void printPictureToFile();
    // Writes that page to the file named, as Print to File does once its dialog is accepted; a
    // failure is shown in a message box and on standard error. Returns whether it was written.
    bool printPictureToFile(const QString& file);
    // Prints the last click drawn again on the printer as it is set up; a failure is shown in a
    // message box and on standard error. Returns whether it printed.
    bool printPictureOn(const std::shared_ptr<QPrinter>& printer);

    // From now on the pointer and the keys read the curve that clicks draw here, sample by sample,
    // from the samples each click keeps.
    void traceCurve();
    // The trace of the curve, once traceCurve was called.
    PictureTrace* trace() { return trace_; }
    // The keys that explore the traced curve, once traceCurve was called.
    CurveExplorer* explorer() { return explorer_; }
    // The loupe over the traced curve, once traceCurve was called.
    Loupe* loupe() { return loupe_; }

    QAction& copyAction() { return *copyAction_; }
    QAction& copyValuesAction() { return *copyValuesAction_; }
    QAction& saveAction() { return *saveAction_; }
    QAction& printAction() { return *printAction_; }
    QAction& printToFileAction() { return *printToFileAction_; }
    // Plays the last click's curve as sound, from the context menu or with H on the box.
    QAction& hearAction() { return *hearAction_; }
    CurveHearing& hearing() { return *hearing_; }
    // Shows or hides the loupe, from the context menu or with Z on the box.
    QAction& loupeAction() { return *loupeAction_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QAction* addWindowAction(QWidget& window, const QString& text, QKeySequence shortcut);
    QAction* addBoxAction(const QString& text, QKeySequence shortcut);
    // Printing, loaded on first use; none, said in a box, when it cannot be loaded.
    const PrintingEntry* printingOrReport();

    // The replay of the last click, if any; and why it stopped short, when it did.
    platform::ClickHandler replay() const;
    std::optional<std::string> stoppedBy() const;

    std::unique_ptr<picture::Canvas> canvas_;
    // Draws on the canvas and keeps the samples of the curve a click draws.
    std::unique_ptr<picture::CurveKeepingArea> keeping_;
    DrawnClicks* drawnClicks_;
    PictureTrace* trace_ = nullptr;
    CurveExplorer* explorer_ = nullptr;
    Loupe* loupe_ = nullptr;
    picture::CanvasColours colours_;
    std::string drawnDescription_;
    AxisTexts axisTexts_;
    QAction* copyAction_;
    QAction* copyValuesAction_;
    QAction* saveAction_;
    QAction* printAction_;
    QAction* printToFileAction_;
    QAction* hearAction_;
    QAction* loupeAction_;
    // Whether the labels' glyphs were asked for, once the picture was first painted.
    bool labelsAsked_ = false;
    CurveHearing* hearing_;
};

// The interface of a picture box for assistive technology, its traced point among its children;
// for QAccessible's factories.
QAccessibleInterface* accessiblePictureBox(const QString& className, QObject* object);

} // namespace window
