#pragma once
#include "core/commset/SettingsCheck.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <initializer_list>
#include <string>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace orvex {

class Messages;
class StringTable;

// Small pieces the settings dialogs are built from.

// The object name of control `id`: "c1052".
QString controlName(int id);

// A dialog's texts: "D<dialog>.<key>" of the active table.
class DialogTexts {
public:
    DialogTexts(const StringTable& texts, int dialogId)
        : m_texts(texts), m_prefix("D" + std::to_string(dialogId) + ".") {}
    QString operator()(const std::string& key) const;
    QString operator()(int id) const { return (*this)(std::to_string(id)); }
    const StringTable& table() const { return m_texts; }

private:
    const StringTable& m_texts;
    std::string m_prefix;
};

// A label named after its id ("c1130") or its tag ("label_peerip"), with the dialog's text.
QLabel* dialogLabel(const DialogTexts& texts, int id, QWidget* parent);
QLabel* dialogLabel(const DialogTexts& texts, const char* tag, QWidget* parent);

// A numeric edit box for up to `digits` digits, sized for them.
QLineEdit* numberBox(int id, int digits, QWidget* parent);

// A row of a settings grid: the label (with the box as its buddy) in column 0, the box in column
// 1, the hints after the box (range, unit, note) together in column 2.
void addBoxRow(QGridLayout* grid, int row, QLabel* label, QWidget* box, std::initializer_list<QLabel*> hints);

// Shows a refused OK's message and puts the focus on the control it names (an edit box with its
// text selected).
void showRefusal(QWidget& dialog, Messages& messages, const StringTable& texts, const SettingsCheckFailure& failure);
void focusControl(QWidget& dialog, int id);

// How a dialog runs the dialogs it opens: modally, or as a test plays them.
using SubDialogRunner = std::function<bool(QDialog& dialog)>;
bool runModally(QDialog& dialog);

} // namespace orvex
