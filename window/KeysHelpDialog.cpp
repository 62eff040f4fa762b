/*
 * Fills a two-column list from the key table, with the actions translated and the keys shown as
 * the table has them. The table is read once, in the constructor; after that the tree widget is
 * the only store, and rows() reads the texts back from it.
 */
#include "window/KeysHelpDialog.h"

#include "platform/Translation.h"
#include "text/KeyTable.h"
#include "window/WindowText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace window {
KeysHelpDialog::KeysHelpDialog(QWidget* window) : QDialog(window) {
    setObjectName("KeysHelp");
    setWindowTitle(windowText(platform::translated("Keys")));
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setColumnCount(2);
    list_->setHeaderLabels(
        {windowText(platform::translated("Key")), windowText(platform::translated("Action"))});
    list_->setAccessibleName(windowText(platform::translated("Keys")));
    for (const text::KeyRow& row : text::keyRows()) {
        // The list passed as parent appends the item and owns it, so rows keep the table's order.
        new QTreeWidgetItem(
            list_, {QString::fromUtf8(row.keys), windowText(platform::translated(row.action))});
    }
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->setCurrentItem(list_->topLevelItem(0));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so its click arrives as rejected; Escape reaches the same
    // reject() through QDialog.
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
