/*
 * Packs the same samples into one new mime object twice, as CSV bytes and as tab-separated text;
 * the caller receives the raw pointer.
 */
#include "window/ValuesClipboard.h"

#include "text/ReadoutText.h"

#include <QLocale>
#include <QMimeData>

namespace window {

QMimeData* valuesMimeData(const std::vector<picture::CurvePoint>& samples) {
    auto* data = new QMimeData;
    data->setData("text/csv", QByteArray::fromStdString(text::valuesCsv(samples)));
    data->setText(QString::fromStdString(
        text::valuesTable(samples, '\t', QLocale().decimalPoint().toStdString())));
    return data;
}

} // namespace window
