#include "gui/widgets/Ipv4Edit.h"

#include "core/util/TextFunctions.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace orvex {

namespace {
// The four fields of dotted text as the box shows them (blank parts stay blank).
bool parseParts(const QString& dotted, std::array<QString, 4>& parts) {
    const auto fields = parseIpv4Fields(dotted.toStdString());
    if (!fields)
        return false;
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i] = (*fields)[i] ? QString::number(*(*fields)[i]) : QString();
    return true;
}

// A whole address ("192.168.1.50", blanks around it allowed): four numbers 0..255.
bool parseWhole(const QString& text, std::array<QString, 4>& parts) {
    const QString trimmed = text.trimmed();
    if (trimmed.count(QLatin1Char('.')) != 3 || !parseParts(trimmed, parts))
        return false;
    return std::none_of(parts.begin(), parts.end(), [](const QString& p) { return p.isEmpty(); });
}

// Room for three digits and the cursor inside a field without a frame of its own.
int fieldWidth(const QFontMetrics& metrics) {
    return metrics.horizontalAdvance(QStringLiteral("000")) + 8;
}
} // namespace

Ipv4Edit::Ipv4Edit(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    // Digits only; the dotted form is accepted too so that a pasted address can be spread.
    const QRegularExpression pattern(QStringLiteral("[0-9]{0,3}|[0-9. ]{0,20}"));
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("field%1").arg(i));
        edit->setFrame(false);
        edit->setValidator(new QRegularExpressionValidator(pattern, edit));
        edit->setAlignment(Qt::AlignCenter);
        edit->setMaxLength(20);
        edit->setFixedWidth(fieldWidth(edit->fontMetrics()));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, i] { onFieldEdited(i); });
        m_fields[static_cast<std::size_t>(i)] = edit;
        layout->addWidget(edit);
        if (i < 3) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setAlignment(Qt::AlignCenter);
            dot->setForegroundRole(QPalette::Text);
            dot->setFixedWidth(dot->fontMetrics().horizontalAdvance(u'.') + 2);
            m_dots[static_cast<std::size_t>(i)] = dot;
            layout->addWidget(dot);
        }
    }
    // The box's own frame around the fields, as a line edit draws it.
    const QSize inner = layout->sizeHint();
    const QSize outer = boxSize();
    const int dx = std::max(0, outer.width() - inner.width()), dy = std::max(0, outer.height() - inner.height());
    layout->setContentsMargins(dx / 2, dy / 2, dx - dx / 2, dy - dy / 2);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusProxy(m_fields[0]);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QSize Ipv4Edit::boxSize() const {
    const QFontMetrics metrics = m_fields[0]->fontMetrics();
    int width = 4 * fieldWidth(metrics);
    for (const QLabel* dot : m_dots)
        width += dot->minimumWidth();
    const int height = std::max(metrics.height(), 14) + 2;
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize Ipv4Edit::sizeHint() const {
    return boxSize();
}

QSize Ipv4Edit::minimumSizeHint() const {
    return boxSize();
}

void Ipv4Edit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect();
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (std::any_of(m_fields.begin(), m_fields.end(), [](const QLineEdit* f) { return f->hasFocus(); }))
        option.state |= QStyle::State_HasFocus;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
}

std::uint32_t Ipv4Edit::address() const {
    std::uint32_t value = 0;
    for (QLineEdit* edit : m_fields) {
        const int v = edit->text().toInt(); // blank (or unreadable) text counts as 0
        value = value << 8 | static_cast<std::uint32_t>(std::clamp(v, 0, 255));
    }
    return value;
}

void Ipv4Edit::setAddress(std::uint32_t address) {
    for (int i = 0; i < 4; ++i)
        m_fields[static_cast<std::size_t>(i)]->setText(QString::number((address >> (24 - 8 * i)) & 0xFFu));
}

void Ipv4Edit::clear() {
    for (QLineEdit* edit : m_fields)
        edit->clear();
}

bool Ipv4Edit::isBlank() const {
    for (QLineEdit* edit : m_fields)
        if (!edit->text().isEmpty())
            return false;
    return true;
}

bool Ipv4Edit::setText(const QString& dotted) {
    std::array<QString, 4> parts;
    if (!parseParts(dotted, parts))
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        m_fields[i]->setText(parts[i]);
    return true;
}

QString Ipv4Edit::text() const {
    QStringList parts;
    for (QLineEdit* edit : m_fields)
        parts << edit->text();
    return parts.join(QLatin1Char('.'));
}

QLineEdit* Ipv4Edit::field(int index) const {
    return m_fields.at(static_cast<std::size_t>(index));
}

int Ipv4Edit::indexOf(const QObject* object) const {
    for (int i = 0; i < 4; ++i)
        if (m_fields[static_cast<std::size_t>(i)] == object)
            return i;
    return -1;
}

void Ipv4Edit::focusField(int index, bool atEnd) {
    if (index < 0 || index > 3)
        return;
    QLineEdit* edit = m_fields[static_cast<std::size_t>(index)];
    edit->setFocus(Qt::OtherFocusReason);
    if (atEnd)
        edit->setCursorPosition(static_cast<int>(edit->text().size()));
    else
        edit->selectAll();
}

bool Ipv4Edit::spreadDotted(int index, const QString& dotted) {
    std::array<QString, 4> parts;
    if (parseWhole(dotted, parts)) {
        // A whole address fills the box, whichever field it went into.
        for (std::size_t i = 0; i < 4; ++i)
            m_fields[i]->setText(parts[i]);
        focusField(3, true);
        return true;
    }
    // Part of an address ("0.10"): from this field on, as far as it has parts.
    const QStringList split = dotted.trimmed().split(QLatin1Char('.'));
    if (split.size() < 2 || index + split.size() > 4 || !parseParts(dotted, parts))
        return false;
    for (qsizetype i = 0; i < split.size(); ++i)
        m_fields[static_cast<std::size_t>(index + i)]->setText(parts[static_cast<std::size_t>(i)]);
    focusField(static_cast<int>(index + split.size() - 1), true);
    return true;
}

void Ipv4Edit::onFieldEdited(int index) {
    QLineEdit* edit = m_fields[static_cast<std::size_t>(index)];
    const QString text = edit->text();
    if (text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(' '))) {
        // A dotted address typed or pasted into one field: spread it over the fields, or keep
        // the first number when it is not an address.
        if (!spreadDotted(index, text))
            edit->setText(text.trimmed().section(QLatin1Char('.'), 0, 0).section(QLatin1Char(' '), 0, 0).left(3));
        Q_EMIT addressEdited();
        return;
    }
    if (text.toInt() > 255) {
        edit->setText(QStringLiteral("255"));
        QApplication::beep();
    }
    Q_EMIT addressEdited();
    if (text.size() == 3 && edit->cursorPosition() == 3 && index < 3) {
        focusField(index + 1, false);
        m_autoMovedTo = index + 1;
    }
}

bool Ipv4Edit::eventFilter(QObject* watched, QEvent* event) {
    const int index = indexOf(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (event->type() == QEvent::FocusOut && m_autoMovedTo == index)
            m_autoMovedTo = -1;
        update(); // the box shows the focus of its fields
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* edit = m_fields[static_cast<std::size_t>(index)];
    const bool autoMoved = m_autoMovedTo == index;
    m_autoMovedTo = -1; // only the very next key after the move counts
    if (key->matches(QKeySequence::Paste)) {
        // A whole address from the clipboard fills the box whatever this field holds.
        std::array<QString, 4> parts;
        if (parseWhole(QApplication::clipboard()->text(), parts)) {
            spreadDotted(index, QApplication::clipboard()->text());
            Q_EMIT addressEdited();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    const bool atStart = edit->cursorPosition() == 0 && !edit->hasSelectedText();
    const bool atEnd = edit->cursorPosition() == edit->text().size() && !edit->hasSelectedText();
    switch (key->key()) {
    case Qt::Key_Period:
    case Qt::Key_Space:
        // The separator ends a number. Right after the box moved on by itself it is the
        // separator of the number just finished: swallowed, as the standard address box does.
        // In an empty field it stays put; Right or Tab leave a field blank.
        if (!autoMoved && index < 3 && !edit->text().isEmpty())
            focusField(index + 1, false);
        return true;
    case Qt::Key_Backspace:
        if (edit->text().isEmpty() && index > 0) {
            focusField(index - 1, true);
            return true;
        }
        break;
    case Qt::Key_Left:
        if (atStart && index > 0 && key->modifiers() == Qt::NoModifier) {
            focusField(index - 1, true);
            return true;
        }
        break;
    case Qt::Key_Right:
        if (atEnd && index < 3 && key->modifiers() == Qt::NoModifier) {
            focusField(index + 1, false);
            edit = m_fields[static_cast<std::size_t>(index + 1)];
            edit->setCursorPosition(0);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvex
