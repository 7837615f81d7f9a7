// Dialogs 175, 187 and 189 in both language modules: every text they show is in the module (the
// English one without Japanese), and each is rendered to a PNG under the build folder
// (screenshots/commset/D<id>[-variant]-<language>.png) for a look at clipping and alignment.
#include "FakeServices.h"
#include "gui/commset/AmpoCommSetUdpDlg.h"
#include "gui/commset/JDK4CommSetUdpDlg.h"
#include "gui/commset/PX5NACommSetDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvex {
namespace {

// Scans the UTF-16 code units against three Unicode ranges: CJK symbols and punctuation, hiragana
// and katakana (0x3000–0x30FF); CJK unified ideographs (0x4E00–0x9FFF); halfwidth and fullwidth
// forms (0xFF00–0xFFEF). It stops at the first hit and returns false for an empty string.
bool hasJapanese(const QString& s) {
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// Every text the dialog shows: caption, labels, group titles, buttons, list entries.
QStringList shownTexts(const QWidget& dialog) {
    // The caption comes first. findChildren searches recursively by default, so controls inside
    // group boxes are collected too.
    QStringList texts{dialog.windowTitle()};
    for (const QLabel* w : dialog.findChildren<QLabel*>())
        texts << w->text();
    for (const QGroupBox* w : dialog.findChildren<QGroupBox*>())
        texts << w->title();
    // QAbstractButton covers push buttons, check boxes and radio buttons alike.
    for (const QAbstractButton* w : dialog.findChildren<QAbstractButton*>())
        texts << w->text();
    for (const QComboBox* w : dialog.findChildren<QComboBox*>())
        for (int i = 0; i < w->count(); ++i)
            texts << w->itemText(i);
    // Empty texts are dropped so blank labels and buttons are not checked against the module.
    texts.removeAll(QString());
    return texts;
}

// Fills what each dialog shows. 'T' gets ports, a station and the output content whose list entry
// is longest, so clipping would show in the PNG. 'X' and 'Y' get connectionFlags 2 and port 80.
// Any other code, here 'U', gets only the code and the two addresses.
CommSettings record(std::uint8_t code) {
    CommSettings s;
    s.modelCode = code;
    s.ipAddress = 0xC0A80114;
    s.peerAddress = 0xC0A8010A;
    if (code == 'T') {
        s.protocolFlags = 0x84;
        s.serverPort = 5000;
        s.peerPort = 6000;
        s.localPort = 0;
        s.stationNumber = 1;
        s.outputContent = 7; // the longest entry
    } else if (code == 'X' || code == 'Y') {
        s.connectionFlags = 2;
        s.serverPort = 80;
    }
    return s;
}

// Pairs a PNG base name and a model code with a factory, so one loop can build each dialog type
// through the CommsetDialog base.
struct Shot {
    const char* name;
    std::uint8_t code;
    std::function<std::unique_ptr<CommsetDialog>(const CommSettings&, const UnitRecord&, const Services&)> make;
};

TEST(MeterDialogLanguages, EveryTextIsInBothModulesAndEachDialogIsRendered) {
    const std::vector<Shot> shots = {
        {"D175", 'T',
         [](const CommSettings& s, const UnitRecord& u, const Services& sv) {
             return std::make_unique<JDK4CommSetUdpDlg>(s, u, sv);
         }},
        {"D187", 'U',
         [](const CommSettings& s, const UnitRecord& u, const Services& sv) {
             return std::make_unique<AmpoCommSetUdpDlg>(s, u, sv);
         }},
        {"D189-PX5N-A", 'X',
         [](const CommSettings& s, const UnitRecord& u, const Services& sv) {
             return std::make_unique<PX5NACommSetDlg>(s, u, sv);
         }},
        {"D189-PX5N-Y", 'Y',
         [](const CommSettings& s, const UnitRecord& u, const Services& sv) {
             return std::make_unique<PX5NACommSetDlg>(s, u, sv);
         }},
    };
    // mkpath creates any missing parent folders and also succeeds when the folder already exists.
    const QString folder = QStringLiteral(ORVEX_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    // The language tag serves both as the PNG suffix and as the switch for the English-only
    // checks.
    for (const auto& [module, language] : {std::pair{"orvexlangjp.lng", "ja"}, std::pair{"orvexlangen.lng", "en"}}) {
        StringTable table;
        // A module that fails to load ends the whole test, since every text check depends on it.
        ASSERT_TRUE(table.loadFile(std::string(ORVEX_LANG_DIR) + "/" + module));
        const bool english = std::string(language) == "en";
        test::FakeServices fake;
        // The services are rebuilt for each module from its loaded table, so each language gets
        // its own set of dialogs.
        const Services services = fake.withTexts(table);
        for (const Shot& shot : shots) {
            SCOPED_TRACE(std::string(shot.name) + " " + language);
            UnitRecord unit;
            unit.modelCode = shot.code;
            // A fresh dialog for each shot and language; the unique_ptr destroys it at the end of
            // the iteration.
            std::unique_ptr<CommsetDialog> dialog = shot.make(record(shot.code), unit, services);
            // The dialog is shown before its texts are read and it is grabbed, so the PNG has the
            // laid-out size.
            dialog->show();
            for (const QString& t : shownTexts(*dialog)) {
                // A text wrapped in square brackets counts as one the module did not supply.
                EXPECT_FALSE(t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) << t.toStdString();
                if (english) {
                    EXPECT_FALSE(hasJapanese(t)) << t.toStdString();
                }
            }
            const QString file =
                folder + QStringLiteral("/%1-%2.png").arg(QLatin1String(shot.name), QLatin1String(language));
            // grab renders the widget to a pixmap. save picks the PNG format from the file suffix
            // and returns false if the file cannot be written.
            EXPECT_TRUE(dialog->grab().save(file)) << file.toStdString();
        }
        // The refusal of a non-http address.
        EXPECT_TRUE(table.has("D189.http_only"));
        if (english) {
            // The http-only refusal appears only in a message box, never as a control, so its text
            // is checked in the table directly.
            EXPECT_FALSE(hasJapanese(QString::fromStdString(table.text("D189.http_only"))));
        }
    }
}

} // namespace
} // namespace orvex
