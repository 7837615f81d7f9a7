// The QM9 settings dialogs rendered offscreen in Japanese and in English into PNG files
// (build folder, shots/), and checked for texts their controls cannot show in full.
#include "Qm9DialogFixture.h"
#include "core/util/StringTable.h"
#include "gui/commset/QM9CNX2CommOptionDlg.h"
#include "gui/commset/QM9CNX2CommSetDlg.h"
#include "gui/commset/QM9CNX2IpNumSetDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvex {
namespace {

using namespace qm9_test;

// Pairs the tag used in trace output and in the shot names (suffix "_ja" or "_en") with the
// language module file that is loaded from ORVEX_LANG_DIR.
struct Language {
    const char* tag;
    const char* module;
};
// The languages run in this order, and each one writes its own full set of PNG files.
const Language kLanguages[] = {{"ja", "orvexlangjp.lng"}, {"en", "orvexlangen.lng"}};

// Every label, button and list shows its whole text; every heading of a table fits its column.
void expectNothingClipped(QWidget& dialog) {
    // Only widgets visible relative to the dialog are measured, so controls hidden in the current
    // mode (for example, the UDP fields of a TCP server record) are skipped.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&dialog))
            continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)) {
            // Combo boxes must reach the larger of their minimum and preferred hints. For other
            // widgets, expanding by an empty QSize leaves minimumSizeHint unchanged, so only that
            // hint is required.
            const QSize need = w->minimumSizeHint().expandedTo(qobject_cast<QComboBox*>(w) ? w->sizeHint() : QSize());
            EXPECT_GE(w->width(), need.width()) << w->objectName().toStdString();
            EXPECT_GE(w->height(), need.height()) << w->objectName().toStdString();
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label is also held to its full preferred width. Any '[' in its text is treated as
            // a text the loaded table could not supply.
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
            EXPECT_FALSE(label->text().contains(u'[')) << "missing text " << label->text().toStdString();
        }
    }
    // Every header section must be as wide as its own size hint, so no heading is cut. The column
    // index names the failing column.
    for (QTableWidget* t : dialog.findChildren<QTableWidget*>())
        for (int c = 0; c < t->columnCount(); ++c)
            EXPECT_GE(t->columnWidth(c), t->horizontalHeader()->sectionSizeHint(c)) << c;
}

void shoot(QWidget& dialog, const QString& name) {
    // The dialog is shown and adjusted before it is measured, so the checked widths are the
    // laid-out ones. After that, grab renders it into the PNG.
    dialog.show();
    dialog.adjustSize();
    expectNothingClipped(dialog);
    const QString dir = QStringLiteral(ORVEX_SCREENSHOT_DIR);
    // The output folder is created if it is absent; a failed save is reported as an expectation
    // failure, not a crash.
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

TEST(Qm9DialogShots, EveryDialogInBothLanguages) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.tag);
        StringTable texts;
        // A failed load ends the whole test, not just this language. ASSERT returns from the test
        // body, so with "ja" failing, "en" is never rendered.
        ASSERT_TRUE(texts.loadFile(std::string(ORVEX_LANG_DIR) + "/" + lang.module));
        test::FakeServices fake;
        // The dialogs read their texts from the loaded table through these services, while
        // messages go to the fake.
        const Services services = fake.withTexts(texts);
        const QString suffix = QLatin1Char('_') + QString::fromLatin1(lang.tag);
        const UnitRecord unit = qm9Unit('S');

        CommSettings server = qm9Settings();
        QM9CNX2CommSetDlg tcpServer(server, unit, services);
        shoot(tcpServer, QStringLiteral("qm9_d180_tcp_server") + suffix);

        CommSettings udp = qm9Settings();
        // Both flag bytes change together for the UDP general broadcast shot. The TCP server shot
        // keeps the record exactly as read.
        udp.protocolFlags = 0x81;
        udp.connectionFlags = 0x81;
        QM9CNX2CommSetDlg udpGeneral(udp, unit, services);
        shoot(udpGeneral, QStringLiteral("qm9_d180_udp_general_broadcast") + suffix);

        CommSettings client = qm9Settings();
        client.connectionFlags = 0x01;
        QM9CNX2CommOptionDlg options(client, texts, fake.messages);
        shoot(options, QStringLiteral("qm9_d182_options") + suffix);

        // This is the server record read as-is, while the shot above differs from it only by
        // connectionFlags 0x01.
        QM9CNX2CommOptionDlg optionsOff(server, texts, fake.messages);
        shoot(optionsOff, QStringLiteral("qm9_d182_options_table_off") + suffix);

        QM9CNX2IpNumSetDlg unitNumber(client, 4, texts, fake.messages);
        shoot(unitNumber, QStringLiteral("qm9_d188_unit_number") + suffix);
    }
}

} // namespace
} // namespace orvex
