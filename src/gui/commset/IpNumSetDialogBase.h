#pragma once
#include "core/commands/Services.h"
#include "core/commset/CommSettings.h"
#include "core/commset/SettingsCheck.h"

#include <QDialog>

#include <optional>
#include <string>

class QCheckBox;
class QGridLayout;
class QLabel;

namespace orvex {

class Ipv4Edit;

// The shared body of the per-unit-number address dialogs (166 for the QM-Y and RZ cassettes; the
// QM9 cassette's 188 adds a port row): a copy of the caller's option fields and the row n being
// edited. It shows label 1122 (text 61253 with the unit number n + 1), the address box 1126 with
// unitAddress[n] and the 'EE' check box 1144, whose availability the dialog sets. OK runs check()
// (by default the address check, 61220 for 0.0.0.0, *.*.*.0 and *.*.*.255); a refusal shows its
// message and focuses its control, otherwise store() puts the values into the option fields (by
// default the address into unitAddress[n] and 1144 into bit n of unitEeBits, a disabled unticked
// box clearing it). After OK the caller takes options() back.
class IpNumSetDialogBase : public QDialog {
    Q_OBJECT
public:
    // The option fields with the row's edits (after OK; as given otherwise).
    const CommSettings& options() const { return m_options; }
    int row() const { return m_row; }

    void accept() override;

protected:
    // `options` is the caller's record copy whose option fields are edited; `row` is 0-based.
    IpNumSetDialogBase(int dialogId, const CommSettings& options, int row, const Services& services, QWidget* parent);

    // Sets whether 1144 can be used: when it can, it shows bit n of unitEeBits; otherwise it is
    // disabled and unticked.
    void setEeSelectable(bool selectable);
    // A further row of the dialog (label, field, hint) under the address and 'EE' rows.
    void addRow(QWidget* label, QWidget* field, QWidget* hint = nullptr);
    // OK's check of the values shown, and where they go once it passed.
    virtual std::optional<SettingsCheckFailure> check() const;
    virtual void store(CommSettings& options) const;

    // The values shown.
    std::uint32_t address() const;
    bool useEe() const;

    QString text(const std::string& key) const; // "D<dialog>.<key>"
    const Services& services() const { return m_services; }
    void showFailure(const SettingsCheckFailure& failure);

private:
    void updateWidgets();

    int m_dialogId;
    CommSettings m_options;
    int m_row;
    const Services& m_services;
    QGridLayout* m_grid = nullptr;
    Ipv4Edit* m_address = nullptr;
    QCheckBox* m_ee = nullptr;
    bool m_eeSelectable = true;
};

} // namespace orvex
