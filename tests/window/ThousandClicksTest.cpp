#include "tests/support/AddressSanitizer.h"
#include "tests/support/GoogleTestQtPrinters.h"
#include "window/CanvasImage.h"
#include "window/CurveHearing.h"
#include "window/Form.h"
#include "window/Form1.h"
#include "window/PictureBox.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <malloc.h>

#include <iostream>

namespace {

// AddressSanitizer keeps freed memory in quarantine and allocates through its own heap, so that
// neither the heap in use nor the resident size tells a leak apart there.
constexpr bool memoryIsMeaningful = !underAddressSanitizer;

constexpr long long MiB = 1024 * 1024;

// What the process holds: the bytes malloc has handed out and not got back, and the resident size.
struct MemoryInUse {
    long long heap;
    long long resident;
};

long long residentBytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return -1;
}

MemoryInUse memoryInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return {static_cast<long long>(heap.uordblks + heap.hblkhd), residentBytes()};
}

} // namespace

TEST(ThousandClicks, LeaveTheSamePictureAfterEveryClickAndTheMemoryFlat) {
    const auto form = window::buildForm(plotgraphProject());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto* button = form->findChild<QPushButton*>("Command1");
    const auto& picGraph = form->pictureBox("PicGraph");
    auto click = [button] {
        QTest::mouseClick(button, Qt::LeftButton);
        // Let the repaint the click asks for happen, as the event loop would between clicks.
        QCoreApplication::processEvents();
    };

    // The sound module, opened in the background once the window has shown, is no click's.
    ASSERT_TRUE(QTest::qWaitFor(
        [&form] { return form->pictureBox("PicGraph").hearing().prepared(); }, 10000))
        << "the sound module was not opened within 10 s of the window showing";
    click();
    const QImage first = picGraph.image().copy();
    const MemoryInUse before = memoryInUse();
    ASSERT_GT(before.resident, 0) << "no VmRSS in /proc/self/status";
    for (int clicks = 2; clicks <= 1000; ++clicks) {
        click();
        // Looked at in place: a copy of the picture each time would grow the heap itself.
        ASSERT_EQ(window::imageOf(picGraph.canvas()), first) << "after click " << clicks;
    }
    const MemoryInUse after = memoryInUse();
    if (!memoryIsMeaningful) {
        std::cout << "Memory not measured under AddressSanitizer; only the picture was checked.\n";
        return;
    }
    EXPECT_LE(after.heap - before.heap, MiB)
        << "heap in use grew from " << before.heap << " to " << after.heap << " bytes";
    EXPECT_LE(after.resident - before.resident, MiB)
        << "resident size grew from " << before.resident << " to " << after.resident << " bytes";
}
