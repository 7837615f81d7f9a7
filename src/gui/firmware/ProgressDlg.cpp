/*
 * Builds the downloading dialog with a bar and a byte-count label, scales the 32-bit total down
 * until it fits the bar's int range, and moves the position only forward through advance().
 * reject() and closeEvent() refuse to close until allowClose() or finish() sets the flag, and
 * finish() then accepts.
 */
#include "gui/firmware/ProgressDlg.h"

#include "core/util/StringTable.h"
#include "gui/widgets/QtText.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace orvex {

namespace {
constexpr int kDialogId = 177;
constexpr int kBarId = 1149;
} // namespace

ProgressDlg::ProgressDlg(const StringTable& texts, std::uint32_t total, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_texts(texts), m_total(total) {
    setObjectName(QStringLiteral("D%1").arg(kDialogId));
    setWindowTitle(uiText(texts, "D177.caption"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("c%1").arg(kBarId));
    m_bar->setTextVisible(false);
    layout->addWidget(m_bar);
    m_bytes = new QLabel(this);
    m_bytes->setObjectName(QStringLiteral("bytes"));
    m_bytes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_bytes);
    setMinimumWidth(m_bar->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 48);

    // Finds the smallest shift that makes total >> shift fit an int: a total of 0xFFFFFFFF exceeds
    // 2147483647, so the shift becomes 1 and the range 2147483647, while totals up to 2147483647
    // need no shift.
    while ((static_cast<std::uint64_t>(m_total) >> m_shift) >
           static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        ++m_shift;
    m_bar->setRange(0, static_cast<int>(m_total >> m_shift));
    m_bar->setValue(0);
    showPosition();
    m_ready = true;
}

void ProgressDlg::advance(quint32 bytes) {
    // The sum is taken in 64 bits so a large step cannot wrap, then clamped to the total: at 900
    // of 1000, advance(500) lands on 1000.
    m_position = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{m_position} + bytes, m_total));
    showPosition();
}

void ProgressDlg::allowClose() {
    m_closeAllowed = true;
}

void ProgressDlg::finish() {
    allowClose();
    accept();
}

void ProgressDlg::reject() {
    if (m_closeAllowed)
        QDialog::reject();
}

void ProgressDlg::closeEvent(QCloseEvent* event) {
    if (!m_closeAllowed) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ProgressDlg::showPosition() {
    // The value is shifted like the range, and the position never passes the total, so it stays
    // within the bar's maximum.
    m_bar->setValue(static_cast<int>(m_position >> m_shift));
    const QLocale locale;
    m_bytes->setText(toQString(
        formatText(m_texts.text("D177.bytes"), {locale.toString(static_cast<qulonglong>(m_position)).toStdString(),
                                                locale.toString(static_cast<qulonglong>(m_total)).toStdString()})));
}

} // namespace orvex
