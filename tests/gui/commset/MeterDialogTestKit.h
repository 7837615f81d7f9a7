#pragma once
// Helpers of the JD-K4, PX8N-NU and PX5N settings dialog tests: controls by id, typing into a
// box as the operator does, pressing update.
#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace orvex::metertest {

template <class W> W* control(const QWidget& dialog, int id) {
    W* w = dialog.findChild<W*>(QStringLiteral("c%1").arg(id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

// Replaces a box's text by typing, as the operator does.
inline void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    box->del();
    QTest::keyClicks(box, text);
}

inline void pressUpdate(QDialog& dialog) {
    control<QAbstractButton>(dialog, 1)->click();
}

inline void pressCancel(QDialog& dialog) {
    control<QAbstractButton>(dialog, 2)->click();
}

constexpr std::uint32_t ip(unsigned a, unsigned b, unsigned c, unsigned d) {
    return a << 24 | b << 16 | c << 8 | d;
}

} // namespace orvex::metertest
