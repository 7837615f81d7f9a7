#pragma once
#include "core/commands/Services.h"
#include "core/commset/CommSettings.h"

#include <QDialog>

#include <memory>

namespace orvex {

// What every communication-settings dialog is: a modal dialog that works on its own copy of the
// record and hands the copy back however it ended. On OK it has run its family's check
// (CommsetFamily::check) and holds the confirmed values; a cassette form that closes to switch
// between TCP and UDP holds the operator's edits with dialogDone 0 and ends as rejected; Cancel
// and the close box end as rejected with dialogDone not 0.
class CommsetDialog : public QDialog {
    Q_OBJECT
public:
    // The record as the dialog holds it (read after the dialog ended).
    virtual CommSettings settings() const = 0;

protected:
    explicit CommsetDialog(QWidget* parent);
};

// Makes a family's dialog on a copy of the read record, for the selected unit (its model code;
// the signal converter's version byte comes from its firmwareVersion).
using CommsetDialogFactory = std::unique_ptr<CommsetDialog> (*)(const CommSettings& settings, const UnitRecord& unit,
                                                                const Services& services, QWidget* parent);

// The factory of a dialog class with the constructor
// Dialog(const CommSettings&, const UnitRecord&, const Services&, QWidget* parent).
template <class Dialog>
std::unique_ptr<CommsetDialog> makeCommsetDialog(const CommSettings& settings, const UnitRecord& unit,
                                                 const Services& services, QWidget* parent) {
    return std::make_unique<Dialog>(settings, unit, services, parent);
}

} // namespace orvex
