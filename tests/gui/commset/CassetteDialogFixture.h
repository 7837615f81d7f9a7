#pragma once
// What the cassette dialog tests share: a cassette's settings record, control lookup by id and
// the operator's gestures on lists, boxes and buttons (offscreen).
#include "FakeServices.h"
#include "core/commset/CommSettings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace orvex::cassette_test {

constexpr std::uint32_t ip(unsigned a, unsigned b, unsigned c, unsigned d) {
    return a << 24 | b << 16 | c << 8 | d;
}

// A QM-Y NC8 cassette (firmware 1.20) in TCP computer-link server mode whose every form field
// passes the checks; option settings present.
inline CommSettings cassetteRecord(std::uint8_t code = '%', int protocolFlags = 0x00, int connectionFlags = 0x00) {
    CommSettings s;
    s.modelCode = code;
    s.firmwareVersion = {0x01, 0x20};
    s.macAddress = {0x02, 0x00, 0x00, 0x00, 0x13, 0x01};
    s.extendedFormat = 1;
    s.protocolFlags = protocolFlags;
    s.connectionFlags = connectionFlags;
    s.baudCode = 1;
    s.serverPort = 9094;
    s.serverIdleTime = 60;
    s.peerAddress = ip(192, 168, 1, 20);
    s.peerPort = 9095;
    s.localPort = 0;
    s.clientIdleTime = 30;
    s.retryInterval = 5;
    s.optEndWaitTime = 20;
    s.optResponseTimeout = 5000;
    s.infoAreaStart = 10000;
    s.checkAreaWords = 10;
    return s;
}

inline UnitRecord unitOf(const CommSettings& s) {
    return static_cast<const UnitRecord&>(s);
}

template <class W = QWidget> W* control(const QWidget& dialog, int id) {
    W* w = dialog.findChild<W*>(QStringLiteral("c%1").arg(id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

inline bool enabled(const QWidget& dialog, int id) {
    QWidget* w = control(dialog, id);
    return w && w->isEnabled();
}

// Picks entry `index` of a list as the operator does (the list's activated signal).
inline void choose(const QWidget& dialog, int id, int index) {
    auto* list = control<QComboBox>(dialog, id);
    ASSERT_NE(list, nullptr);
    ASSERT_LT(index, list->count());
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
}

// Replaces a box's text by typing.
inline void typeInto(const QWidget& dialog, int id, const QString& text) {
    auto* box = control<QLineEdit>(dialog, id);
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

inline void click(const QWidget& dialog, int id) {
    auto* button = control<QAbstractButton>(dialog, id);
    ASSERT_NE(button, nullptr);
    button->click();
}

inline QString textOf(const QWidget& dialog, int id) {
    if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(id)))
        return box->text();
    if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("c%1").arg(id)))
        return label->text();
    if (auto* list = dialog.findChild<QComboBox*>(QStringLiteral("c%1").arg(id)))
        return list->currentText();
    ADD_FAILURE() << "no text control " << id;
    return {};
}

inline QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace orvex::cassette_test
