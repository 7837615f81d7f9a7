/*
 * Builds the fixed-size About dialog. The program icon sits in the left column. The right column
 * holds the name, the version line and two legal lines from the StringTable. A single OK button
 * spans the row below.
 */
#include "gui/app/AboutDialog.h"

#include "gui/widgets/QtText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

AboutDialog::AboutDialog(const StringTable& texts, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("D100"));
    setWindowTitle(uiText(texts, "D100.caption"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon128"));
    // Renders the SVG resource at 48 by 48 pixels.
    icon->setPixmap(QIcon(QStringLiteral(":/icons/orvex.svg")).pixmap(QSize(48, 48)));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* name = new QLabel(QStringLiteral("Orvex"), this);
    QFont bold = name->font();
    bold.setBold(true);
    // Bold and 1.25 times the label's point size, so a 9-point font becomes 11.25 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    name->setFont(bold);

    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("c1124"));
    // Fills string 61257 with the four parts of kVersion, which are 1, 7, 4 and 0.
    version->setText(toQString(formatText(texts.text(61257), {kVersion[0], kVersion[1], kVersion[2], kVersion[3]})));

    auto* legal1 = new QLabel(uiText(texts, "D100.legal1"), this);
    auto* legal2 = new QLabel(uiText(texts, "D100.legal2"), this);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    for (QLabel* l : {name, version, legal1, legal2}) {
        // Lets the operator select and copy each text line.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(l);
    }
    lines->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("c1"));
    ok->setText(uiText(texts, "MB.ok"));
    // Clears whatever icon the style gives the standard OK button, so that only its text shows.
    ok->setIcon(QIcon());
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 18, 18, 12);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(14);
    grid->addWidget(icon, 0, 0);
    grid->addLayout(lines, 0, 1);
    // The button row spans both columns. Column 1 takes any extra width.
    grid->addWidget(buttons, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // The dialog is fixed at its size hint, widened to at least 340 pixels. A 300 by 180 hint
    // becomes 340 by 180, because the zero height never wins.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

} // namespace orvex
