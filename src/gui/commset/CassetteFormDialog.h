#pragma once
#include "core/commset/CassetteForms.h"
#include "gui/commset/CommsetDialog.h"
#include "gui/widgets/DialogHost.h"

#include <string>
#include <utility>

class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace orvex {

class Ipv4Edit;

// The shared body of the cassettes' TCP form (143) and UDP form (160): the record copy, the
// speed list, the protocol switch, the option button and OK. Each form builds its controls and
// says what its mode lists mean; the body takes the values at the right moments:
// - OK runs checkCassetteForm on the form's values; a refusal shows its message, keeps the dialog
//   open and focuses the control it names; otherwise the values go into the record.
// - Choosing the other protocol takes the boxes and the address into the record (a box the record
//   cannot hold is refused as on OK and the choice goes back), then closes as rejected with
//   dialogDone 0, so that command 32795 opens the other form with the edits.
// - Cancel and the close box end as rejected with dialogDone 1.
class CassetteFormDialog : public CommsetDialog {
    Q_OBJECT
public:
    // The form's result: the record with the values taken so far, modelCode the unit's,
    // dialogDone 0 after a protocol switch, else 1. (QDialog::result() keeps its meaning.)
    CommSettings settings() const override;
    bool switchedProtocol() const { return m_switched; }

    // How the option dialog runs: modally unless a test plays it.
    void setChildRunner(DialogHost::Runner runner);

    // Update (OK).
    void accept() override;

protected:
    // When the forms store their mode choices into the record.
    enum class Moment { Ok, Switch, Options };

    CassetteFormDialog(int dialogId, bool udp, const CommSettings& settings, const UnitRecord& unit,
                       const Services& services, QWidget* parent);

    // The values the operator sees now: modes, address, the number boxes' texts.
    virtual CassetteForm form() const = 0;
    // protocolFlags and connectionFlags as the form stores them at a moment.
    virtual std::pair<int, int> modeFlags(Moment moment) const = 0;

    const CommSettings& record() const { return m_record; }
    const Services& services() const { return m_services; }
    QString text(const std::string& key) const; // "D<dialog>.<key>"
    QString text(int number) const;             // a numbered text

    // Controls both forms have. makeProtocolList, makeSpeedList and makeButtons wire themselves.
    QComboBox* makeList(int id, int entries, QWidget* parent) const; // entries D<dialog>.<id>.<i>
    QComboBox* makeProtocolList(QWidget* parent);
    QComboBox* makeSpeedList(int id, QWidget* parent);
    QLineEdit* makeNumberBox(int id, QWidget* parent);
    Ipv4Edit* makeAddressBox(int id, QWidget* parent);
    QLabel* makeLabel(const std::string& key, QWidget* parent) const;
    // The option button on the left, Update and Cancel on the right.
    QLayout* makeButtons();
    QPushButton* optionButton() const { return m_optionButton; }
    QComboBox* protocolList() const { return m_protocol; }

    // The number boxes' texts in cassetteNumberBoxes order.
    std::vector<std::string> boxTexts() const;

private:
    void protocolChosen(int index);
    void openOptions();
    void showFailure(const SettingsCheckFailure& failure);

    int m_dialogId;
    bool m_udp;
    CommSettings m_record;
    std::uint8_t m_modelCode;
    int m_speedCode;
    bool m_switched = false;
    const Services& m_services;
    DialogHost::Runner m_childRunner;
    QComboBox* m_protocol = nullptr;
    QPushButton* m_optionButton = nullptr;
};

} // namespace orvex
