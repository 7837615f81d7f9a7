// Dialog 153 rendered offscreen, every tab in Japanese and in English, into
// <build>/screenshots/commset-153-<tab>-<language>.png, and checked for what a screenshot shows badly:
// a text control narrower than its text, controls on top of each other, a group title cut, OK and
// Cancel out of line, an odd size.
#include "EnvGuard.h"
#include "FakeServices.h"
#include "TempDir.h"
#include "gui/commset/ChangeCommsetDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace orvex {
namespace {

// The controls whose text must show whole and that must not cover each other.
std::vector<QWidget*> leafControls(QWidget& dlg) {
    std::vector<QWidget*> out;
    for (QWidget* w : dlg.findChildren<QWidget*>()) {
        const bool leaf = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                          qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w);
        // The combo boxes' own line edits and popups are parts of them.
        if (leaf && w->isVisibleTo(&dlg) && !qobject_cast<QComboBox*>(w->parentWidget()))
            out.push_back(w);
    }
    return out;
}

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Every text the dialog shows: labels, buttons, list entries, tabs and the caption.
QStringList shownTexts(QWidget& dlg) {
    QStringList texts{dlg.windowTitle()};
    for (QWidget* w : dlg.findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        else if (auto* list = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
    }
    return texts;
}

bool hasJapanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF9F);
    });
}

void checkTexts(QWidget& dlg, bool english) {
    for (const QString& t : shownTexts(dlg)) {
        // The table gives "[key]" for a key it lacks.
        EXPECT_FALSE(t.startsWith(QLatin1Char('['))) << t.toStdString();
        if (english) {
            EXPECT_FALSE(hasJapanese(t)) << t.toStdString();
        }
    }
}

void checkLayout(QWidget& dlg) {
    const std::vector<QWidget*> controls = leafControls(dlg);
    ASSERT_GT(controls.size(), 20u);
    for (QWidget* w : controls) {
        // A combo box elides by itself; an edit box needs room for the text it holds.
        int needed = w->sizeHint().width();
        if (auto* push = qobject_cast<QPushButton*>(w))
            needed = push->fontMetrics().size(Qt::TextShowMnemonic, push->text()).width() + 6;
        else if (qobject_cast<QComboBox*>(w))
            needed = w->minimumSizeHint().width();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            needed = edit->fontMetrics().horizontalAdvance(edit->text()) + 8;
        EXPECT_GE(w->width(), needed) << nameOf(w).toStdString() << " is clipped";
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << nameOf(w).toStdString() << " is clipped";
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const QRect a(controls[i]->mapTo(&dlg, QPoint(0, 0)), controls[i]->size());
            const QRect b(controls[j]->mapTo(&dlg, QPoint(0, 0)), controls[j]->size());
            EXPECT_FALSE(a.intersects(b))
                << nameOf(controls[i]).toStdString() << " overlaps " << nameOf(controls[j]).toStdString();
        }
    for (QGroupBox* g : dlg.findChildren<QGroupBox*>())
        EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title()) + 10) << g->title().toStdString();
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("c1"));
    auto* cancel = dlg.findChild<QPushButton*>(QStringLiteral("c2"));
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->size(), cancel->size());
    EXPECT_EQ(ok->mapTo(&dlg, QPoint(0, 0)).y(), cancel->mapTo(&dlg, QPoint(0, 0)).y());
    // A dialog that fits a small laptop screen.
    EXPECT_LE(dlg.width(), 1024);
    EXPECT_LE(dlg.height(), 700);
}

TEST(ChangeCommsetDlgShots, EveryTabInBothLanguages) {
    test::TempDir handoff;
    test::EnvGuard handoffDir("ORVEX_HANDOFF_DIR", handoff.path().string());
    // With the service file, so that the delay-loop box shows too.
    std::filesystem::create_directories(converterServiceFile().parent_path());
    std::ofstream(converterServiceFile()) << "";

    const QString out = QStringLiteral(ORVEX_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(out));

    // The widest values the boxes take.
    CommSettings s;
    s.modelCode = '@';
    s.serverPort = 32767;
    s.receiveTimeout = 60000;
    s.serverIdleTime = 1800;
    s.delayLoopCount = 99;
    s.baudCode = 0;
    s.protocolFlags2 = 0x81; // COM2 on Modbus ASCII: the red hint shows there
    s.receiveTimeout2 = 60100;
    UnitRecord unit;
    unit.modelCode = '@';
    unit.firmwareVersion = {1, 3};

    const struct {
        const char* language;
        const char* module;
    } languages[] = {{"ja", "orvexlangjp.lng"}, {"en", "orvexlangen.lng"}};
    for (const auto& language : languages) {
        StringTable texts;
        ASSERT_TRUE(texts.loadFile(std::string(ORVEX_LANG_DIR) + "/" + language.module));
        test::FakeServices fake;
        const Services services = fake.withTexts(texts);
        ChangeCommsetDlg dlg(s, unit, services, nullptr);
        dlg.show();
        for (int tab : {0, 1}) {
            SCOPED_TRACE(testing::Message() << language.language << " tab " << tab);
            dlg.findChild<QTabBar*>(QStringLiteral("c1084"))->setCurrentIndex(tab);
            QApplication::processEvents();
            checkLayout(dlg);
            checkTexts(dlg, std::string_view(language.language) == "en");
            const QString file = QStringLiteral("%1/commset-153-com%2-%3.png")
                                     .arg(out)
                                     .arg(tab + 1)
                                     .arg(QLatin1String(language.language));
            EXPECT_TRUE(dlg.grab().save(file)) << file.toStdString();
        }
    }
}

} // namespace
} // namespace orvex
