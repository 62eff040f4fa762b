#include "window/PictureBox.h"

#include "files/PictureFile.h"
#include "picture/ClickReplay.h"
#include "picture/PdfPicture.h"
#include "picture/PngEncoder.h"
#include "picture/SvgPicture.h"
#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "text/KeyTable.h"
#include "window/CanvasImage.h"
#include "window/CurveExplorer.h"
#include "window/CurveHearing.h"
#include "window/DialogRoom.h"
#include "window/ErrorBox.h"
#include "window/FocusFrame.h"
#include "window/LayoutGeometry.h"
#include "window/Loupe.h"
#include "window/PictureTrace.h"
#include "window/PrintToFile.h"
#include "window/PrintingFailure.h"
#include "window/PrintingLoader.h"
#include "window/SaveAsDialog.h"
#include "window/SaveAsFormats.h"
#include "window/TraceAccessible.h"
#include "window/UnhandledErrors.h"
#include "window/ValuesClipboard.h"
#include "window/WindowText.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace window {
namespace {

// Every shortcut is the key the table of keys gives its command.
QKeySequence shortcutOf(text::KeyCommand command) {
    return QKeySequence(QString::fromUtf8(text::keyRowOf(command).keys),
                        QKeySequence::PortableText);
}

// The palette's Base behind and Text in front, the colours of a page of text, so that the
// picture follows the desktop's light or dark theme.
picture::CanvasColours coloursOf(const QPalette& palette) {
    return {palette.color(QPalette::Base).rgb(), palette.color(QPalette::Text).rgb()};
}

// The last click drawn again, up to where it stopped, into a vector picture of that kind, as its
// file's bytes. Raises the file's error when the click drawn again would save another picture
// than the one shown.
template <typename Picture>
std::string replayedInto(platform::PixelSize size, picture::CanvasColours colours,
                         const platform::ClickHandler& lastClick,
                         const std::optional<std::string>& stoppedBy) {
    Picture picture(size, colours);
    if (!picture::replayedAsShown(lastClick, stoppedBy, picture)) {
        throw platform::RuntimeError(
            platform::ErrorNumber::CannotWriteFile,
            platform::translated(
                "Cannot write the picture: the last click, drawn again, drew another picture"));
    }
    return picture.document();
}

} // namespace

PictureBox::PictureBox(QWidget* window, const platform::ControlDescription& description)
    : QFrame(window), colours_(coloursOf(window->palette())),
      drawnDescription_(description.drawnDescription),
      axisTexts_{QString::fromStdString(description.xAxisDescription),
                 QString::fromStdString(description.yAxisDescription)} {
    canvas_ = std::make_unique<picture::Canvas>(platform::drawingAreaSize(description.box),
                                                window->devicePixelRatioF(), colours_);
    keeping_ = std::make_unique<picture::CurveKeepingArea>(*canvas_);
    drawnClicks_ = new DrawnClicks(this);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(platform::PictureBoxBorder);
    setGeometry(pixelRect(description.box));
    setAccessibleName(QString::fromStdString(description.accessibleName));
    copyAction_ = addWindowAction(*window, windowText(platform::translated("Copy")),
                                  shortcutOf(text::KeyCommand::Copy));
    connect(copyAction_, &QAction::triggered, this, [this] { copyPicture(); });
    copyValuesAction_ = addWindowAction(*window, windowText(platform::translated("Copy Values")),
                                        shortcutOf(text::KeyCommand::CopyValues));
    connect(copyValuesAction_, &QAction::triggered, this,
            [this] { deliverEvent(this->window(), [this] { copyValues(); }); });
    saveAction_ = addWindowAction(*window, windowText(platform::translated("Save As…")),
                                  shortcutOf(text::KeyCommand::Save));
    connect(saveAction_, &QAction::triggered, this, [this] { savePictureAs(); });
    printAction_ = addWindowAction(*window, windowText(platform::translated("Print…")),
                                   shortcutOf(text::KeyCommand::Print));
    connect(printAction_, &QAction::triggered, this, [this] { printPicture(); });
    printToFileAction_ =
        addWindowAction(*window, windowText(platform::translated("Print to File…")),
                        shortcutOf(text::KeyCommand::PrintToFile));
    connect(printToFileAction_, &QAction::triggered, this, [this] { printPictureToFile(); });
    hearing_ = new CurveHearing(*this, *drawnClicks_);
    hearAction_ = addBoxAction(windowText(platform::translated("Hear the curve")),
                               shortcutOf(text::KeyCommand::HearCurve));
    connect(hearAction_, &QAction::triggered, this,
            [this] { deliverEvent(this->window(), [this] { hearing_->hearCurve(); }); });
    loupeAction_ = addBoxAction(windowText(platform::translated("Loupe")),
                                shortcutOf(text::KeyCommand::Loupe));
    connect(loupeAction_, &QAction::triggered, this, [this] {
        if (loupe_ != nullptr) {
            deliverEvent(this->window(), [this] { loupe_->toggle(); });
        }
    });
}

PictureBox::~PictureBox() = default;

// H plays the curve and Z shows the loupe while the box has the focus, where the trace's keys work
// too; the menu's entries work wherever it is opened. They wait for a picture.
QAction* PictureBox::addBoxAction(const QString& text, QKeySequence shortcut) {
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setEnabled(false);
    addAction(action);
    return action;
}

// The shortcuts work anywhere in the window, as its menu's would; the actions wait for a picture.
QAction* PictureBox::addWindowAction(QWidget& window, const QString& text, QKeySequence shortcut) {
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(false);
    window.addAction(action);
    return action;
}

QImage PictureBox::image() const {
    return imageOf(*canvas_).copy();
}

QAccessibleInterface* accessiblePictureBox(const QString&, QObject* object) {
    auto* box = qobject_cast<PictureBox*>(object);
    if (box == nullptr) {
        return nullptr;
    }
    return tracedBoxInterface(*box, [box]() -> QAccessibleInterface* {
        return box->trace() != nullptr ? box->trace()->accessible().point() : nullptr;
    });
}

void PictureBox::showChanges() {
    const platform::PixelRect changed = canvas_->takeChangedDeviceRect();
    if (changed.isEmpty()) {
        return;
    }
    // Device pixels to the logical pixels that hold them, rounded outwards.
    const double ratio = canvas_->devicePixelRatio();
    const QPoint topLeft(int(std::floor(changed.left / ratio)),
                         int(std::floor(changed.top / ratio)));
    const QPoint end(int(std::ceil(changed.right / ratio)), int(std::ceil(changed.bottom / ratio)));
    update(QRect(topLeft, end - QPoint(1, 1)).translated(contentsRect().topLeft()));
}

void PictureBox::traceCurve() {
    trace_ = new PictureTrace(*this, *drawnClicks_);
    // Each step of the keys sounds its sample; the pointer's moves stay silent.
    trace_->whenTraced([this](const platform::CurveSample& sample, TraceStep step) {
        if (step == TraceStep::Key) {
            hearing_->playSampleTone(sample.x, sample.y);
        }
    });
    // Each after the trace, so that its keys are looked at before the trace's, and the explorer's
    // first: any key stops a play.
    loupe_ = new Loupe(*this, *drawnClicks_, *trace_);
    explorer_ = new CurveExplorer(*this, *drawnClicks_, *trace_, *hearing_, axisTexts_);
}

platform::ClickHandler PictureBox::replay() const {
    const auto& last = drawnClicks_->last();
    return last ? last->replay : platform::ClickHandler();
}

std::optional<std::string> PictureBox::stoppedBy() const {
    const auto& last = drawnClicks_->last();
    return last ? last->stoppedBy : std::nullopt;
}

void PictureBox::drawnBy(platform::ClickHandler replay,
                         const std::optional<std::string>& stoppedBy) {
    copyAction_->setEnabled(true);
    copyValuesAction_->setEnabled(true);
    saveAction_->setEnabled(true);
    printAction_->setEnabled(true);
    printToFileAction_->setEnabled(true);
    hearAction_->setEnabled(true);
    loupeAction_->setEnabled(true);
    auto click = std::make_shared<picture::DrawnClick>(
        picture::DrawnClick{.replay = std::move(replay),
                            .stoppedBy = stoppedBy,
                            .size = canvas_->logicalSize(),
                            .coordinates = canvas_->coordinates(),
                            .curve = keeping_->takeCurve()});
    const QString summary = trace_ != nullptr ? curveSummaryOf(click->curve) : QString();
    drawnClicks_->tell(std::move(click));
    const QString description =
        stoppedBy ? windowText(platform::translated("The plot stopped with an error: %s"),
                               {QString::fromStdString(*stoppedBy)})
                  : QString::fromStdString(drawnDescription_) +
                        (summary.isEmpty() ? QString() : QLatin1Char(' ') + summary);
    // Qt tells every listening screen reader of each change, which costs a click more than its
    // plot while one listens; a repeat click changes nothing to tell.
    if (description != accessibleDescription()) {
        setAccessibleDescription(description);
    }
}

void PictureBox::followDesktop() {
    const picture::CanvasColours colours = coloursOf(palette());
    const double ratio = devicePixelRatioF();
    if (colours == colours_ && ratio == canvas_->devicePixelRatio()) {
        return;
    }
    deliverEvent(window(), [&] {
        auto redrawn =
            picture::redrawnCanvas(canvas_->logicalSize(), ratio, colours, replay(), stoppedBy());
        if (!redrawn) {
            return;
        }
        canvas_ = std::move(redrawn);
        canvas_->takeChangedDeviceRect();
        keeping_ = std::make_unique<picture::CurveKeepingArea>(*canvas_);
        colours_ = colours;
        update();
    });
}

void PictureBox::copyPicture() {
    QGuiApplication::clipboard()->setImage(image());
}

void PictureBox::copyValues() {
    const auto& last = drawnClicks_->last();
    if (last) {
        QGuiApplication::clipboard()->setMimeData(valuesMimeData(last->curve.points()));
    }
}

void PictureBox::savePictureAs() {
    if (!roomForDialog(*window(), DialogKind::Files)) {
        return;
    }
    SaveAsDialog dialog(window());
    if (dialog.exec() == QDialog::Accepted) {
        savePictureTo(dialog.chosenFile());
    }
}

void PictureBox::savePictureTo(const QString& file) {
    try {
        platform::translatingOutOfMemory(
            [&] { savePicture(QFile::encodeName(file).toStdString()); });
    } catch (const platform::RuntimeError& error) {
        showErrorBox(window(),
                     windowText(platform::translated("The picture could not be saved.\n\n%s"),
                                {QString::fromStdString(platform::describeError(error))}));
    }
}

void PictureBox::savePicture(const std::string& path) {
    const files::FileFormatEnding* format = saveAsFormatFor(QFile::decodeName(path.c_str()));
    if (format == nullptr) {
        throw platform::RuntimeError(
            platform::ErrorNumber::CannotWriteFile,
            platform::filledIn(
                platform::translated("Cannot write the picture: the file name must end in %s"),
                {saveAsEndings().toStdString()}));
    }
    if (format->format == files::FileFormat::Png) {
        files::writeFileWhole(path, picture::pngBytes(*canvas_));
        return;
    }
    const platform::PixelSize size = canvas_->logicalSize();
    files::writeFileWhole(
        path, format->format == files::FileFormat::Pdf
                  ? replayedInto<picture::PdfPicture>(size, colours_, replay(), stoppedBy())
                  : replayedInto<picture::SvgPicture>(size, colours_, replay(), stoppedBy()));
}

void PictureBox::printPicture() {
    if (!roomForDialog(*window(), DialogKind::Printing)) {
        return;
    }
    if (const PrintingEntry* entry = printingOrReport()) {
        entry->printThroughDialog(*window(), {replay(), stoppedBy(), canvas_->logicalSize()});
    }
}

void PictureBox::printPictureToFile() {
    if (!roomForDialog(*window(), DialogKind::Files)) {
        return;
    }
    printToFileThroughDialog(*window(), {replay(), stoppedBy(), canvas_->logicalSize()});
}

bool PictureBox::printPictureToFile(const QString& file) {
    return printToFileOrReport(*window(), {replay(), stoppedBy(), canvas_->logicalSize()}, file);
}

bool PictureBox::printPictureOn(const std::shared_ptr<QPrinter>& printer) {
    const PrintingEntry* entry = printingOrReport();
    return entry != nullptr &&
           entry->printOrReport(printer, *window(),
                                {replay(), stoppedBy(), canvas_->logicalSize()});
}

const PrintingEntry* PictureBox::printingOrReport() {
    try {
        return &printing();
    } catch (const platform::RuntimeError& error) {
        reportPrintingFailure(*window(), error);
        return nullptr;
    }
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // After the first paint has reached the screen, so that the window does not wait for the font
    // (about 1 ms): the first click then finds the glyphs read. The sound module with its dozen
    // libraries is opened in the background a moment later, once the window is idle, so that it
    // takes nothing from the start either; the first H then finds the sound server connected.
    if (!labelsAsked_) {
        labelsAsked_ = true;
        QTimer::singleShot(0, this, [this] { canvas_->prepareLabels(); });
        constexpr int soundAfterPaintMilliseconds = 250;
        QTimer::singleShot(soundAfterPaintMilliseconds, this, [this] { hearing_->prepare(); });
    }
    const QImage image = imageOf(*canvas_);
    if (image.isNull()) {
        return;
    }
    // Only the exposed parts of the picture are copied to the screen: the trace's overlay exposes
    // a few small rectangles, which may lie far apart.
    const QRect area = contentsRect();
    const double ratio = canvas_->devicePixelRatio();
    QPainter painter(this);
    // The loupe paints every pixel of its square: the picture under it is not copied first.
    const QRegion under =
        loupe_ != nullptr ? event->region() - QRegion(loupe_->rect()) : event->region();
    for (const QRect& rect : under) {
        const QRect exposed = rect & area;
        if (exposed.isEmpty()) {
            continue;
        }
        const QRectF source(QPointF(exposed.topLeft() - area.topLeft()) * ratio,
                            QSizeF(exposed.size()) * ratio);
        painter.drawImage(QRectF(exposed), image, source);
    }
    if (trace_ != nullptr) {
        trace_->paint(painter);
        loupe_->paint(painter);
    }
    if (hasFocus()) {
        paintFocusFrame(painter, *this);
    }
}

void PictureBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(copyAction_);
    menu.addAction(copyValuesAction_);
    menu.addAction(saveAction_);
    menu.addAction(printAction_);
    menu.addAction(printToFileAction_);
    menu.addAction(hearAction_);
    menu.addAction(loupeAction_);
    menu.exec(event->globalPos());
}

// The frame shows the focus as soon as the box has it, before any key.
void PictureBox::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update(focusFrameRegion(*this));
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update(focusFrameRegion(*this));
}

// The frame repaints itself in the new palette; the picture is drawn again in it.
void PictureBox::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ApplicationPaletteChange) {
        followDesktop();
    }
}

} // namespace window
