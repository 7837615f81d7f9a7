#pragma once
// Shared by the QM9 settings dialog tests: a unit and its record, control lookup by id, and the
// table's check indicators.
#include "FakeServices.h"
#include "core/commset/CommSettings.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace orvex::qm9_test {

constexpr std::uint32_t ip(unsigned a, unsigned b, unsigned c, unsigned d) {
    return a << 24 | b << 16 | c << 8 | d;
}

inline UnitRecord qm9Unit(std::uint8_t code = 'S') {
    UnitRecord u;
    u.modelCode = code;
    u.firmwareVersion = {0x01, 0x02};
    u.macAddress = {0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56};
    return u;
}

// A QM9 cassette as read: TCP VORLINKS server on 9001 (client pair 9003 / 62), tool port 9095,
// unit k of the table at 10.0.0.k on port 8000 + k, rows 1 and 3 ticked, row 2 using 'EE'.
inline CommSettings qm9Settings(std::uint8_t code = 'S') {
    CommSettings s;
    s.modelCode = code;
    s.firmwareVersion = {0x01, 0x02};
    s.baudCode = 4;
    s.protocolFlags = 0x00;
    s.connectionFlags = 0x00;
    s.serverPort = 9001;
    s.serverIdleTime = 61;
    s.peerAddress = ip(192, 168, 1, 20);
    s.peerPort = 9002;
    s.localPort = 9003;
    s.clientIdleTime = 62;
    s.endCode = 1;
    s.endWaitTime = 40;
    s.serverPort2 = 9095;
    s.serverIdleTime2 = 300;
    s.useUnitTable = 1;
    for (std::size_t k = 0; k < kUnitPortCount; ++k) {
        s.unitAddress[k] = ip(10, 0, 0, static_cast<unsigned>(k + 1));
        s.unitPort[k] = static_cast<std::int32_t>(8001 + k);
    }
    s.unitEnabledBits[0] = 0x05;
    s.unitEeBits[0] = 0x02;
    return s;
}

template <class W> W* control(const QWidget& dialog, int id) {
    W* w = dialog.findChild<W*>(QStringLiteral("c%1").arg(id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

template <class W> W* named(const QWidget& dialog, const char* name) {
    W* w = dialog.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The centre of the check indicator of an item, in the view's viewport.
inline QPoint checkIndicatorCentre(QAbstractItemView& view, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view).center();
}

// A double click as the window system delivers it: press, release, double click, release
// (QTest::mouseDClick sends the double-click event alone).
inline void doubleClick(QWidget* widget, QPoint pos) {
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

} // namespace orvex::qm9_test
