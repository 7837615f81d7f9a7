#include "gui/widgets/Ipv4Edit.h"

#include "core/util/TextFunctions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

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
} // namespace

Ipv4Edit::Ipv4Edit(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Digits only; the dotted form is accepted too so that a pasted address can be spread.
    const QRegularExpression pattern(QStringLiteral("[0-9]{0,3}|[0-9. ]{0,20}"));
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("field%1").arg(i));
        edit->setValidator(new QRegularExpressionValidator(pattern, edit));
        edit->setAlignment(Qt::AlignCenter);
        edit->setMaxLength(20);
        const int w = edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 10;
        edit->setMinimumWidth(w);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, i] { onFieldEdited(i); });
        m_fields[static_cast<std::size_t>(i)] = edit;
        layout->addWidget(edit);
        if (i < 3)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
    }
    setFocusProxy(m_fields[0]);
    setFocusPolicy(Qt::StrongFocus);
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

void Ipv4Edit::onFieldEdited(int index) {
    QLineEdit* edit = m_fields[static_cast<std::size_t>(index)];
    const QString text = edit->text();
    if (text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(' '))) {
        // A dotted address typed or pasted into one field: spread it from this field on.
        const QStringList split = text.split(QLatin1Char('.'));
        if (split.size() == 1) {
            edit->setText(text.trimmed());
        } else {
            std::array<QString, 4> parts;
            if (index == 0 && parseParts(text, parts)) {
                for (std::size_t i = 0; i < 4; ++i)
                    m_fields[i]->setText(parts[i]);
            } else {
                edit->setText(split.first().trimmed().left(3));
            }
        }
        Q_EMIT addressEdited();
        return;
    }
    if (text.toInt() > 255) {
        edit->setText(QStringLiteral("255"));
        QApplication::beep();
    }
    Q_EMIT addressEdited();
    if (text.size() == 3 && edit->cursorPosition() == 3 && index < 3)
        focusField(index + 1, false);
}

bool Ipv4Edit::eventFilter(QObject* watched, QEvent* event) {
    const int index = indexOf(watched);
    if (index < 0 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* edit = m_fields[static_cast<std::size_t>(index)];
    const bool atStart = edit->cursorPosition() == 0 && !edit->hasSelectedText();
    const bool atEnd = edit->cursorPosition() == edit->text().size() && !edit->hasSelectedText();
    switch (key->key()) {
    case Qt::Key_Period:
    case Qt::Key_Space:
        // The separator ends a number: after a third digit has already moved on, the dot that
        // the operator types next must not skip a field. Right or Tab leave a field blank.
        if (index < 3 && !edit->text().isEmpty())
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
