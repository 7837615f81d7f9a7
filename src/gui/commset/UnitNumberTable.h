#pragma once
#include <QTableWidget>

#include <vector>

namespace orvex {

// The destination-unit-number list of the cassette option dialogs: a report-style table with a
// check box per row in column 0, grid lines and whole-row selection. A click on a row's check box
// toggles it. A double click opens the row (rowOpened) unless a check box changed since the last
// single click, so a double click on a check box toggles it and opens nothing. Space toggles the
// current row's check box, Enter opens the current row.
class UnitNumberTable : public QTableWidget {
    Q_OBJECT
public:
    // One row as shown: its texts (columns 0 to 2) and its tick.
    struct Row {
        QString number;
        QString address;
        QString ee;
        bool ticked = false;
    };

    explicit UnitNumberTable(QWidget* parent = nullptr);

    // Replaces every row.
    void setRows(const std::vector<Row>& rows);
    bool ticked(int row) const;
    void setTicked(int row, bool on);
    std::vector<bool> ticks() const;
    // Where row `row`'s check box is drawn, in viewport coordinates (for tests and hit tests).
    QRect checkBoxRect(int row) const;

Q_SIGNALS:
    void rowOpened(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggle(int row);

    std::vector<bool> m_remembered; // the ticks at the last single click
};

} // namespace orvex
