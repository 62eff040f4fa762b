#include "window/KeysHelpDialog.h"

#include "platform/Translation.h"
#include "window/WindowText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace window {
namespace {

struct KeyRow {
    // The keys' names, as a keyboard has them in every language.
    const char* keys;
    const char* action;
};

constexpr KeyRow Rows[] = {
    {"Tab", platform::translatable("Move the focus between the button and the drawing area")},
    {"Return, Space", platform::translatable("Draw the graph, on the button")},
    {"Ctrl+C", platform::translatable("Copy the picture")},
    {"Ctrl+Shift+C", platform::translatable("Copy the drawn samples as a table of values")},
    {"Ctrl+S", platform::translatable("Save the picture as a file")},
    {"Ctrl+P", platform::translatable("Print the picture")},
    {"Left, Right", platform::translatable("Previous or next sample")},
    {"Page Up, Page Down", platform::translatable("100 samples back or on")},
    {"Home, End", platform::translatable("First or last sample")},
    {"Ctrl+], Ctrl+[", platform::translatable("Highest or lowest sample")},
    {"], [", platform::translatable("Next or previous local maximum")},
    {"Shift+], Shift+[", platform::translatable("Next or previous local minimum")},
    {"Shift+End, Shift+Home",
     platform::translatable("Play from here to the right or left edge; any key stops")},
    {"Space", platform::translatable("The current sample's tone and readout again")},
    {"Q, E", platform::translatable("Play slower or faster")},
    {"S", platform::translatable("Summary of the curve")},
    {"H", platform::translatable("Hear the whole curve")},
    {"Z", platform::translatable("Show or hide the loupe")},
    {"+, -", platform::translatable("Loupe larger or smaller")},
    {"Escape", platform::translatable("Stop playing, hide the loupe or leave the trace")},
    {"F1", platform::translatable("This list of keys")},
};

} // namespace

KeysHelpDialog::KeysHelpDialog(QWidget* window) : QDialog(window) {
    setObjectName("KeysHelp");
    setWindowTitle(windowText(platform::translated("Keys")));
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setColumnCount(2);
    list_->setHeaderLabels(
        {windowText(platform::translated("Key")), windowText(platform::translated("Action"))});
    list_->setAccessibleName(windowText(platform::translated("Keys")));
    for (const KeyRow& row : Rows) {
        new QTreeWidgetItem(
            list_, {QString::fromUtf8(row.keys), windowText(platform::translated(row.action))});
    }
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->setCurrentItem(list_->topLevelItem(0));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(560, 480);
    list_->setFocus();
}

QList<QStringList> KeysHelpDialog::rows() const {
    QList<QStringList> rows;
    for (int index = 0; index < list_->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = list_->topLevelItem(index);
        rows.append({item->text(0), item->text(1)});
    }
    return rows;
}

} // namespace window
