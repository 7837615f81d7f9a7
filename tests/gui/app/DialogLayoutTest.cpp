// How the dialogs look, in both languages, offscreen with the real language modules: every text
// shows whole, no two controls overlap, the address boxes are narrow. Each dialog is also written
// as a PNG into the build folder (screenshots/), for a person to look at.
#include "EnvGuard.h"
#include "FakeServices.h"
#include "ListTestTexts.h"
#include "TempDir.h"
#include "core/commset/ConverterForm.h"
#include "core/environment/EnvironmentDialogModel.h"
#include "core/settings/EnvironmentSettings.h"
#include "core/settings/PcAddressSettings.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "gui/address/IpSetDialogs.h"
#include "gui/address/MacDlg.h"
#include "gui/app/QtMessages.h"
#include "gui/commset/CommsetDialogTable.h"
#include "gui/commset/QM9CNX2CommOptionDlg.h"
#include "gui/commset/QM9CNX2CommSetDlg.h"
#include "gui/commset/QM9CNX2IpNumSetDlg.h"
#include "gui/environment/EnvironmentSettingDlg.h"
#include "gui/mainwnd/DirectedSearchDialog.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvex {
namespace {

// Loads a language module from ORVEX_LANG_DIR; a failed load is reported with the file name, but
// the table is returned anyway and the test goes on.
StringTable languageModule(const char* fileName) {
    StringTable table;
    EXPECT_TRUE(table.loadFile(std::string(ORVEX_LANG_DIR) + "/" + fileName)) << fileName;
    return table;
}

struct Language {
    const char* name;
    StringTable texts;
};

// Built once per test program on first use and shared by reference, so each module is read once
// for all tests below.
std::vector<Language>& languages() {
    static std::vector<Language> all = {{"ja", languageModule("orvexlangjp.lng")},
                                        {"en", languageModule("orvexlangen.lng")}};
    return all;
}

// Creates the screenshot folder on each call, which does nothing when it exists; e.g.
// "ip-dialog-142-ja" gives <dir>/ip-dialog-142-ja.png.
QString screenshotPath(const std::string& name) {
    QDir().mkpath(QStringLiteral(ORVEX_SCREENSHOT_DIR));
    return QStringLiteral(ORVEX_SCREENSHOT_DIR) + QLatin1Char('/') + QString::fromStdString(name) +
           QStringLiteral(".png");
}

// The controls a person reads or uses, each as one block (an address box with its fields).
std::vector<QWidget*> controlsOf(QWidget& dialog) {
    std::vector<QWidget*> controls;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // Hidden controls and controls with no visible area take no part in the checks.
        if (!w->isVisible() || w->visibleRegion().isEmpty())
            continue;
        // Anything nested in an Ipv4Edit or a combo box is skipped, so each box counts as one
        // block and its inner fields are not tested against each other.
        bool inAddressBox = false;
        for (QWidget* p = w->parentWidget(); p && p != &dialog; p = p->parentWidget())
            inAddressBox = inAddressBox || qobject_cast<Ipv4Edit*>(p) || qobject_cast<QComboBox*>(p);
        if (inAddressBox)
            continue;
        // Only these kinds are collected; containers such as group boxes would overlap the
        // controls they hold.
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<Ipv4Edit*>(w)) {
            controls.push_back(w);
        }
    }
    return controls;
}

// Class name, object name and shown text, used only in failure messages to name the control.
QString describe(const QWidget* w) {
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() +
           QStringLiteral(" \"") + text + QLatin1Char('"');
}

// Every text whole, no two controls over each other, every group title whole.
void expectTidy(QWidget& dialog, const std::string& what) {
    const std::vector<QWidget*> controls = controlsOf(dialog);
    for (QWidget* w : controls) {
        int needed = 0; // the width the text needs
        // A push button needs its text width, measured without the mnemonic '&' counted as a
        // character, plus 6 pixels.
        if (auto* push = qobject_cast<QPushButton*>(w))
            needed = push->fontMetrics().size(Qt::TextShowMnemonic, push->text()).width() + 6;
        else if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap())
            needed = label->sizeHint().width();
        else if (qobject_cast<QAbstractButton*>(w))
            needed = w->sizeHint().width(); // check boxes and radio buttons: box and text
        EXPECT_GE(w->width(), needed) << what << ": clipped " << describe(w).toStdString();
        // Height is checked for each collected control, against its minimum size hint.
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << what << ": too low " << describe(w).toStdString();
    }
    // OK and Cancel (buttons 1 and 2) side by side, of one height.
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("c1"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("c2"));
    if (ok && cancel) {
        EXPECT_EQ(ok->height(), cancel->height()) << what << ": OK and Cancel of one height";
        EXPECT_EQ(ok->mapTo(&dialog, QPoint(0, 0)).y(), cancel->mapTo(&dialog, QPoint(0, 0)).y())
            << what << ": OK and Cancel on one line";
    }
    // Each pair is checked once, with both rectangles mapped into dialog coordinates so nested
    // controls compare; 10 controls make 45 checks.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const QRect a(controls[i]->mapTo(&dialog, QPoint(0, 0)), controls[i]->size());
            const QRect b(controls[j]->mapTo(&dialog, QPoint(0, 0)), controls[j]->size());
            EXPECT_FALSE(a.intersects(b)) << what << ": " << describe(controls[i]).toStdString() << " over "
                                          << describe(controls[j]).toStdString();
        }
    for (QGroupBox* g : dialog.findChildren<QGroupBox*>()) {
        if (g->isVisible()) {
            // title() returns a copy, so removing the mnemonic '&' leaves the group box as it is;
            // 10 pixels are added to the text width.
            EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title().remove(u'&')) + 10)
                << what << ": group title clipped " << g->title().toStdString();
        }
    }
}

void show(QWidget& dialog, const std::string& name) {
    dialog.show();
    // Events are processed so the layout settles before the picture is taken and before expectTidy
    // reads the geometry.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(screenshotPath(name))) << name;
}

TEST(DialogLayout, IpAddressDialogAndMacDialog) {
    for (Language& language : languages()) {
        test::RecordingMessages messages;
        UnitRecord record = test::makeUnit('%', "Line 3 cassette", 0xC0A8010Au, 7);
        record.subnetMask = 0xFFFFFF00u;
        record.defaultGateway = 0xC0A80101u;
        const AddressSettings initial{
            0, record.ipAddress, record.subnetMask, record.defaultGateway, "Line 3 cassette", "QMYNU", 0};
        // The dialog is made straight from these initial settings, not from settings data.
        std::unique_ptr<IpSetDialogBase> ip = createIpSetDialog(record, initial, language.texts, messages, nullptr);
        const std::string ipName = std::string("ip-dialog-142-") + language.name;
        show(*ip, ipName);
        expectTidy(*ip, ipName);
        // Besides tidiness, the whole dialog must stay at most 460 pixels wide and each address
        // box at most 200.
        EXPECT_LE(ip->width(), 460) << ipName << ": the address boxes keep the dialog narrow";
        for (Ipv4Edit* box : ip->findChildren<Ipv4Edit*>())
            EXPECT_LE(box->width(), 200) << ipName;

        // The MAC dialog reuses the record and the same message sink.
        MacDlg mac(record, MacLogin{"admin", "secret"}, language.texts, messages);
        const std::string macName = std::string("mac-dialog-138-") + language.name;
        show(mac, macName);
        expectTidy(mac, macName);
    }
}

TEST(DialogLayout, DirectedSearchDialog) {
    for (Language& language : languages()) {
        DirectedSearchDialog dialog(DirectedSearch{true, 0xFFFFFFFFu}, language.texts);
        const std::string name = std::string("directed-search-169-") + language.name;
        show(dialog, name);
        expectTidy(dialog, name);
    }
}

// The signal converter's dialog 153, both tabs, with the delay-loop box shown (its pictures come
// from gui_commset_test).
TEST(DialogLayout, ConverterSettingsDialog) {
    test::TempDir handoff;
    // ORVEX_HANDOFF_DIR is pointed at a fresh temporary folder for this test.
    test::EnvGuard handoffDir("ORVEX_HANDOFF_DIR", handoff.path().string());
#ifndef _WIN32 // elsewhere the service file lies in the hand-off folder, here the test's own
    // An empty service file is enough, as it is written with no content; the delay-loop field 1073
    // is then expected to be visible.
    std::filesystem::create_directories(converterServiceFile().parent_path());
    std::ofstream(converterServiceFile()) << "";
#endif
    for (Language& language : languages()) {
        test::FakeServices fake;
        // Services with this language's texts in place of the fake's.
        const Services services = fake.withTexts(language.texts);
        const CommsetDialogRow* row = commsetDialogRow(153);
        ASSERT_NE(row, nullptr);
        UnitRecord unit;
        unit.modelCode = '@';
        unit.firmwareVersion = {1, 3};
        CommSettings record;
        record.modelCode = '@';
        record.serverPort = 32767;
        record.receiveTimeout = 60000;
        record.protocolFlags2 = 0x81; // COM2 on Modbus ASCII: the red hint
        record.receiveTimeout2 = 60100;
        std::unique_ptr<CommsetDialog> dialog = row->create(record, unit, services, nullptr);
        dialog->show();
        // Both tabs of tab bar c1084 are checked in turn; events are processed after each switch
        // so the new page is laid out before measuring.
        for (int tab : {0, 1}) {
            dialog->findChild<QTabBar*>(QStringLiteral("c1084"))->setCurrentIndex(tab);
            QApplication::processEvents();
            expectTidy(*dialog, "converter-settings-153-com" + std::to_string(tab + 1) + "-" + language.name);
        }
#ifndef _WIN32
        EXPECT_TRUE(dialog->findChild<QLineEdit*>(QStringLiteral("c1073"))->isVisible()) << language.name;
#endif
    }
}

TEST(DialogLayout, EnvironmentDialog) {
    for (Language& language : languages()) {
        test::FakeServices fake;
        Services services = fake.withTexts(language.texts);
        EnvironmentSettings record;
        // The record is filled from the fake settings, so the dialog opens on whatever they hold.
        loadEnvironment(fake.settings, record);
        EnvironmentSettingDlg dialog(record, services);
        const std::string name = std::string("environment-140-") + language.name;
        show(dialog, name);
        expectTidy(dialog, name);
        // OK and Cancel must exist, because expectTidy skips their height and line checks when
        // either is missing.
        ASSERT_NE(dialog.findChild<QPushButton*>(QStringLiteral("c1")), nullptr);
        ASSERT_NE(dialog.findChild<QPushButton*>(QStringLiteral("c2")), nullptr);
    }
}

TEST(DialogLayout, Qm9SettingsDialogs) {
    for (Language& language : languages()) {
        test::FakeServices fake;
        const Services services = fake.withTexts(language.texts);
        UnitRecord unit;
        unit.modelCode = 'S';
        CommSettings server;
        server.modelCode = 'S';
        server.peerAddress = 0xC0A80114u;
        server.useUnitTable = 1;
        server.unitEnabledBits[0] = 0x05;
        server.unitEeBits[0] = 0x02;
        for (std::size_t k = 0; k < kUnitPortCount; ++k) {
            server.unitAddress[k] = 0xC0A8FF00u + static_cast<std::uint32_t>(200 + k);
            server.unitPort[k] = static_cast<std::int32_t>(65000 + k);
        }
        // Two copies of the server record differing only in flag fields, each shown as its own
        // dialog.
        CommSettings udpGeneral = server;
        udpGeneral.protocolFlags = 0x81;
        udpGeneral.connectionFlags = 0x81;
        CommSettings client = server;
        client.connectionFlags = 0x01;

        const std::string suffix = std::string("-") + language.name;
        QM9CNX2CommSetDlg tcpServer(server, unit, services);
        show(tcpServer, "qm9-settings-180-tcp-server" + suffix);
        expectTidy(tcpServer, "qm9-settings-180-tcp-server" + suffix);
        QM9CNX2CommSetDlg udp(udpGeneral, unit, services);
        show(udp, "qm9-settings-180-udp-general" + suffix);
        expectTidy(udp, "qm9-settings-180-udp-general" + suffix);

        // The option dialog is shown for the client copy and for the server record, each under its
        // own screenshot name.
        for (const auto& [record, name] : {std::pair{&client, "qm9-options-182" + suffix},
                                           std::pair{&server, "qm9-options-182-table-off" + suffix}}) {
            QM9CNX2CommOptionDlg options(*record, language.texts, fake.messages);
            show(options, name);
            expectTidy(options, name);
            // Every heading of the unit table shows whole.
            auto* table = options.findChild<QTableWidget*>(QStringLiteral("c1124"));
            ASSERT_NE(table, nullptr);
            // Each column must be at least as wide as its header's size hint, so no heading is
            // cut.
            for (int c = 0; c < table->columnCount(); ++c)
                EXPECT_GE(table->columnWidth(c), table->horizontalHeader()->sectionSizeHint(c)) << name << c;
        }

        QM9CNX2IpNumSetDlg unitNumber(client, 19, language.texts, fake.messages);
        show(unitNumber, "qm9-unit-number-188" + suffix);
        expectTidy(unitNumber, "qm9-unit-number-188" + suffix);
    }
}

// The settings dialogs of the JD-K4, the PX8N-NU and the PX5N meters, made through the dialog
// table (their pictures come from gui_commset_test, screenshots/commset/).
TEST(DialogLayout, MeterSettingsDialogs) {
    struct Shot {
        int dialogId;
        std::uint8_t code;
        const char* name;
    };
    const Shot shots[] = {{175, 'T', "jdk4-settings-175"},
                          {187, 'U', "px8n-settings-187"},
                          {189, 'X', "px5n-a-settings-189"},
                          {189, 'Y', "px5n-y-settings-189"}};
    for (Language& language : languages()) {
        test::FakeServices fake;
        const Services services = fake.withTexts(language.texts);
        for (const Shot& shot : shots) {
            // Rows are looked up in the dialog table by id, so 'X' and 'Y' both open dialog 189.
            const CommsetDialogRow* row = commsetDialogRow(shot.dialogId);
            ASSERT_NE(row, nullptr) << shot.dialogId;
            UnitRecord unit;
            unit.modelCode = shot.code;
            CommSettings record;
            record.modelCode = shot.code;
            record.ipAddress = 0xC0A80114u;
            record.peerAddress = 0xC0A8010Au;
            record.outputContent = 7; // the JD-K4's longest output content
            std::unique_ptr<CommsetDialog> dialog = row->create(record, unit, services, nullptr);
            dialog->show();
            QApplication::processEvents();
            expectTidy(*dialog, std::string(shot.name) + "-" + language.name);
        }
    }
}

// The lines of a word-wrapped label as it draws them.
QStringList labelLines(const QLabel& label) {
    // Lays the label's text out again with its font and word wrap, at the width of its contents
    // rectangle; each created line's text range gives one string. It needs a label already sized,
    // so it is called while the box is shown.
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        lines << label.text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// The range messages keep each address pattern on one line.
TEST(DialogLayout, RangeMessagesKeepTheirAddressPatternsWhole) {
    for (Language& language : languages()) {
        for (int number : {61220, 61301, 61222}) {
            QtMessages messages(language.texts);
            QStringList lines;
            const std::string name = "message-" + std::to_string(number) + "-" + language.name;
            // The zero timer fires once the message box is the active modal widget: it captures
            // the label's lines and a picture, then accepts the box so show returns.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                lines = labelLines(*label);
                box->grab().save(screenshotPath(name));
                box->accept();
            });
            messages.show(tableMessage(language.texts, number));
            // Empty lines mean the timer's work never reached the label.
            ASSERT_FALSE(lines.isEmpty()) << name;
            // Four dot-separated groups of digits or '*', such as "192.168.1.*", matched against
            // the message text as stored, not as drawn.
            static const QRegularExpression pattern(QStringLiteral("[0-9*]+(?:\\.[0-9*]+){3}"));
            const QString text = QString::fromStdString(language.texts.text(number));
            int patterns = 0;
            for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext(); ++patterns) {
                const QString whole = it.next().captured();
                // The lambda takes each line by value, so removing the U+2060 word joiners leaves
                // the list intact; each pattern must appear whole in one drawn line.
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                        [&](QString line) { return line.remove(QChar(0x2060)).contains(whole); }))
                    << name << ": " << whole.toStdString() << " broken in " << lines.join(u'|').toStdString();
            }
            // Each of these messages must hold at least two address patterns, so a message that
            // loses one fails here.
            EXPECT_GE(patterns, 2) << name;
        }
    }
}

} // namespace
} // namespace orvex
