#pragma once
#include "core/commands/Services.h"
#include "core/commset/SettingsCheck.h"

#include <QString>

#include <initializer_list>
#include <string_view>

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace orvex {

// The pieces the one-form settings dialogs (175, 187, 189) build themselves from: texts by the
// dialog's keys ("D175.1107", "D175.caption"), controls named c<id>, numeric boxes, lists filled
// from the table, the update/cancel row, and a refusal shown with its control focused.
class SettingsFormKit {
public:
    SettingsFormKit(QDialog& dialog, int dialogId, const Services& services);

    // "D<dialog>.<tag>"; a missing key shows as the key in brackets.
    QString text(std::string_view tag) const;
    QString text(int controlId) const;

    // A label of the table text `tag`, named after the tag.
    QLabel* label(std::string_view tag, QWidget* parent) const;
    // A label with the text of control `id`, named c<id>.
    QLabel* label(int id, QWidget* parent) const;
    // A radio button, a check box and a push button with the text of their id, named c<id>.
    QRadioButton* radio(int id, QWidget* parent) const;
    QCheckBox* checkBox(int id, QWidget* parent) const;
    QPushButton* button(int id, QWidget* parent) const;
    // A box for a number of up to `digits` digits, as wide as that.
    QLineEdit* numberBox(int id, int digits, QWidget* parent) const;
    // A drop-down list holding the texts "D<dialog>.<id>.0" .. ".<entries - 1>".
    QComboBox* list(int id, int entries, QWidget* parent) const;
    // Buttons 1 (update, the default) and 2 (cancel), wired to accept and reject.
    QDialogButtonBox* updateCancel() const;

    // Shows a check's refusal through the message service and puts the focus on its control,
    // selecting a box's text so that it can be typed over.
    void refuse(const SettingsCheckFailure& failure) const;

    static QString controlName(int id);
    // The widgets side by side, left-aligned.
    static QHBoxLayout* row(std::initializer_list<QWidget*> widgets);

private:
    QDialog& m_dialog;
    int m_dialogId;
    const Services& m_services;
};

// Rows of a grid: a label, then a control with an optional note after it (a unit, a range), or a
// row of controls of their own; the controls start where the longest label ends.
struct FormRows {
    explicit FormRows(QGridLayout* grid);
    void add(QWidget* label, QWidget* field, QWidget* note = nullptr);
    void add(QWidget* label, QLayout* fields);
    QGridLayout* grid;
    int next = 0;
};

} // namespace orvex
