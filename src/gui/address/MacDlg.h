#pragma once
#include "core/address/AddressDialogs.h"
#include "core/address/AddressRequest.h"

#include <QDialog>

#include <array>

class QLineEdit;

namespace orvex {

class Messages;
class StringTable;
struct UnitRecord;

// Dialog 138 (MAC address settings): the new MAC address of a unit, six hexadecimal fields (1012 .. 1017), with the
// request's user name (1018, read-only) and password (1019, read-only and masked).
class MacDlg : public QDialog {
    Q_OBJECT
public:
    MacDlg(const UnitRecord& record, const MacLogin& login, const StringTable& texts, Messages& messages,
           QWidget* parent = nullptr);

    // The new address after OK.
    MacAddress mac() const { return m_mac; }

    // OK: checks the six fields in order; closes only when all are 00 to FF.
    void accept() override;

private:
    const StringTable& m_texts;
    Messages& m_messages;
    std::array<QLineEdit*, 6> m_fields{};
    MacAddress m_mac{};
};

} // namespace orvex
