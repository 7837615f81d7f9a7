// Pictures of the cassette dialogs (143, 160, 163, 166) in Japanese and in English, offscreen,
// written as PNG files into the build folder's "screenshots" for the eye; the test itself checks
// that no text of a label, button, check box or list is cut off.
#include "CassetteDialogFixture.h"
#include "core/commset/UnitTableBits.h"
#include "core/util/StringTable.h"
#include "gui/commset/IpNumSetDlg.h"
#include "gui/commset/QMYCommOptionDLG.h"
#include "gui/commset/QMYCommSetDlg.h"
#include "gui/commset/QMYCommSetUdpDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>

#include <functional>

namespace orvex {
namespace {

using namespace cassette_test;

// Every visible text control is at least as wide as its text needs.
void expectNothingCutOff(const QWidget& dialog) {
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&dialog))
            continue;
        const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w);
        if (!text)
            continue;
        EXPECT_GE(w->width(), w->minimumSizeHint().width())
            << dialog.objectName().toStdString() << " " << w->objectName().toStdString();
    }
}

CommSettings shownRecord() {
    CommSettings s = cassetteRecord('%', 0x00, 0x01);
    s.useUnitTable = 1;
    s.unitAddress[0] = ip(192, 168, 1, 101);
    s.unitAddress[1] = ip(192, 168, 1, 102);
    setUnitBit(s.unitEnabledBits, 0, true);
    setUnitBit(s.unitEeBits, 1, true);
    return s;
}

TEST(CassetteScreenshots, EveryDialogInBothLanguages) {
    StringTable english;
    ASSERT_TRUE(english.loadFile(std::string(ORVEX_LANG_DIR) + "/orvexlangen.lng"));
    const QString folder = QStringLiteral(ORVEX_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    test::FakeServices fake;
    const CommSettings tcp = shownRecord();
    CommSettings udp = tcp;
    udp.protocolFlags = 0x80;
    const std::pair<const char*, const StringTable*> languages[] = {{"ja", &StringTable::builtinJapanese()},
                                                                    {"en", &english}};
    for (const auto& [language, table] : languages) {
        const Services services = fake.withTexts(*table);
        const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
            {"D143", [&] { return std::make_unique<QMYCommSetDlg>(tcp, unitOf(tcp), services); }},
            {"D160", [&] { return std::make_unique<QMYCommSetUdpDlg>(udp, unitOf(udp), services); }},
            {"D163", [&] { return std::make_unique<QMYCommOptionDLG>(tcp, services); }},
            {"D166", [&] { return std::make_unique<IpNumSetDlg>(tcp, tcp, 1, services); }},
        };
        for (const auto& [name, make] : dialogs) {
            SCOPED_TRACE(std::string(language) + " " + name);
            std::unique_ptr<QDialog> d = make();
            d->show();
            QApplication::processEvents();
            expectNothingCutOff(*d);
            const QString path =
                QStringLiteral("%1/%2-%3.png").arg(folder, QString::fromLatin1(name), QString::fromLatin1(language));
            EXPECT_TRUE(d->grab().save(path)) << path.toStdString();
        }
    }
}

} // namespace
} // namespace orvex
