#include "window/ValuesClipboard.h"

#include "text/ReadoutText.h"

#include <QLocale>
#include <QMimeData>

namespace platform {

QMimeData* valuesMimeData(const std::vector<CurvePoint>& samples) {
    auto* data = new QMimeData;
    data->setData("text/csv", QByteArray::fromStdString(valuesCsv(samples)));
    data->setText(
        QString::fromStdString(valuesTable(samples, '\t', QLocale().decimalPoint().toStdString())));
    return data;
}

} // namespace platform
