// Pictures of the cassette dialogs (143, 160, 163, 166) in Japanese and in English, offscreen,
// written as PNG files into the build folder's "screenshots" for the eye; the test itself checks
// that every text shows whole and no two controls lie over each other.
#include "CassetteDialogFixture.h"
#include "core/commset/UnitTableBits.h"
#include "core/util/StringTable.h"
#include "gui/commset/IpNumSetDlg.h"
#include "gui/commset/QMYCommOptionDLG.h"
#include "gui/commset/QMYCommSetDlg.h"
#include "gui/commset/QMYCommSetUdpDlg.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPixmap>
#include <QPushButton>

#include <functional>

namespace orvex {
namespace {

using namespace cassette_test;

// The controls a person reads or uses, each as one block (an address box or a list with its parts).
std::vector<QWidget*> controlsOf(const QWidget& dialog) {
    std::vector<QWidget*> controls;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&dialog))
            continue;
        bool inBlock = false;
        for (QWidget* p = w->parentWidget(); p && p != &dialog; p = p->parentWidget())
            inBlock = inBlock || qobject_cast<Ipv4Edit*>(p) || qobject_cast<QComboBox*>(p) ||
                      qobject_cast<QAbstractScrollArea*>(p);
        if (!inBlock &&
            (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
             qobject_cast<QComboBox*>(w) || qobject_cast<Ipv4Edit*>(w) || qobject_cast<QAbstractScrollArea*>(w)))
            controls.push_back(w);
    }
    return controls;
}

std::string describe(const QWidget* w) {
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    return (w->objectName() + QStringLiteral(" \"") + text + QLatin1Char('"')).toStdString();
}

// Every text whole, no two controls over each other, group titles whole, the address boxes narrow,
// Update (or OK) and Cancel of one height on one line.
void expectTidy(const QWidget& dialog) {
    const std::vector<QWidget*> controls = controlsOf(dialog);
    for (QWidget* w : controls) {
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << "clipped " << describe(w);
        // Labels, check boxes and push buttons need their whole text (and box).
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << "clipped " << describe(w);
        }
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << "too low " << describe(w);
        if (qobject_cast<Ipv4Edit*>(w)) {
            EXPECT_LE(w->width(), 200) << describe(w);
        }
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const QRect a(controls[i]->mapTo(&dialog, QPoint(0, 0)), controls[i]->size());
            const QRect b(controls[j]->mapTo(&dialog, QPoint(0, 0)), controls[j]->size());
            EXPECT_FALSE(a.intersects(b)) << describe(controls[i]) << " over " << describe(controls[j]);
        }
    for (QGroupBox* g : dialog.findChildren<QGroupBox*>())
        EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title()) + 10) << g->title().toStdString();
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("c1"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("c2"));
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->height(), cancel->height());
    EXPECT_EQ(ok->mapTo(&dialog, QPoint(0, 0)).y(), cancel->mapTo(&dialog, QPoint(0, 0)).y());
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
            expectTidy(*d);
            const QString path =
                QStringLiteral("%1/%2-%3.png").arg(folder, QString::fromLatin1(name), QString::fromLatin1(language));
            EXPECT_TRUE(d->grab().save(path)) << path.toStdString();
        }
    }
}

} // namespace
} // namespace orvex
