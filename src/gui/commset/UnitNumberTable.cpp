/*
 * Shows three text columns per row with a tick in column 0 and does the ticking itself: items are
 * not user-checkable, so a left press inside the drawn check indicator, or Space on the current
 * row, flips the tick through setTicked. A snapshot of all ticks, m_remembered, is taken when rows
 * are set and at every mouse press. A double click compares the ticks with it and emits rowOpened
 * only when its first click changed nothing; Enter emits rowOpened at once.
 */
#include "gui/commset/UnitNumberTable.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace orvex {

UnitNumberTable::UnitNumberTable(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(3);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
}

void UnitNumberTable::setRows(const std::vector<Row>& rows) {
    // Rows beyond the new count are dropped, and every cell of every row then gets a fresh item,
    // so no text or tick from earlier rows survives.
    setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rowCount(); ++r) {
        const Row& row = rows[static_cast<std::size_t>(r)];
        const QString texts[] = {row.number, row.address, row.ee};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // The table toggles the ticks itself (see the mouse handlers); the item only shows one.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c == 0)
                item->setCheckState(row.ticked ? Qt::Checked : Qt::Unchecked);
            setItem(r, c, item);
        }
    }
    // Without this snapshot a double click right after refilling would compare against the ticks
    // of the old rows.
    m_remembered = ticks();
}

bool UnitNumberTable::ticked(int row) const {
    const QTableWidgetItem* it = item(row, 0);
    // A row without an item, such as one past the end, reads as unticked.
    return it && it->checkState() == Qt::Checked;
}

void UnitNumberTable::setTicked(int row, bool on) {
    // Rows without an item are left alone.
    if (QTableWidgetItem* it = item(row, 0))
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

std::vector<bool> UnitNumberTable::ticks() const {
    std::vector<bool> out;
    for (int r = 0; r < rowCount(); ++r)
        out.push_back(ticked(r));
    return out;
}

QRect UnitNumberTable::checkBoxRect(int row) const {
    // The option is built like the one the view paints with (check indicator, state, text), so the
    // style returns the same indicator rectangle that is on screen.
    const QModelIndex index = model()->index(row, 0);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = ticked(row) ? Qt::Checked : Qt::Unchecked;
    option.index = index;
    option.text = index.data().toString();
    option.features |= QStyleOptionViewItem::HasDisplay;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

void UnitNumberTable::toggle(int row) {
    setTicked(row, !ticked(row));
}

void UnitNumberTable::mousePressEvent(QMouseEvent* event) {
    // A single click remembers the ticks before it changes any.
    m_remembered = ticks();
    // The base handler runs first so that selection and the current row follow the click; only
    // then is the tick flipped, and only for a left press inside column 0's indicator. A press on
    // the number text beside it just selects the row.
    QTableWidget::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() == 0 &&
        checkBoxRect(index.row()).contains(event->position().toPoint()))
        toggle(index.row());
}

void UnitNumberTable::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Other buttons and clicks below the last row keep the table's usual behaviour.
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QTableWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The first click of a double click on a check box has toggled it: nothing opens.
    if (ticks() == m_remembered)
        Q_EMIT rowOpened(index.row());
    event->accept();
}

void UnitNumberTable::keyPressEvent(QKeyEvent* event) {
    const int row = currentRow();
    // Only unmodified keys on an existing current row are taken; Shift+Space and the rest go to
    // the base class.
    if (row >= 0 && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Space) {
            toggle(row);
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            Q_EMIT rowOpened(row);
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace orvex
