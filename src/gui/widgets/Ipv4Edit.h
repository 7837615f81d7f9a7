#pragma once
#include <QWidget>

#include <array>
#include <cstdint>

class QLineEdit;

namespace orvex {

// A four-field IPv4 address box. Each field takes 0..255 (a larger number is cut to 255); blank
// fields count as 0. Keyboard use: '.' or Space after a number jumps to the next field, a third
// digit moves on by itself, Backspace in an empty field and Left at the start go back, Right at
// the end (or Tab) goes on. Pasting a whole dotted address into the first field fills all four.
class Ipv4Edit : public QWidget {
    Q_OBJECT
public:
    explicit Ipv4Edit(QWidget* parent = nullptr);

    // The address as a host-order number (first octet most significant); blank fields are 0.
    std::uint32_t address() const;
    // Shows the address in all four fields.
    void setAddress(std::uint32_t address);
    // Empties all four fields.
    void clear();
    // True when every field is empty.
    bool isBlank() const;
    // Reads dotted text ("192.168.0.10"; blank parts allowed) into the fields; false, and
    // nothing changed, when it is not up to four numbers 0..255 separated by dots.
    bool setText(const QString& dotted);
    // The four fields as dotted text, blank fields as empty parts ("192..0.10").
    QString text() const;

    // Field i (0..3), for tests and for setting the focus.
    QLineEdit* field(int index) const;

Q_SIGNALS:
    // The operator changed one of the fields.
    void addressEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFieldEdited(int index);
    int indexOf(const QObject* object) const;
    void focusField(int index, bool atEnd);

    std::array<QLineEdit*, 4> m_fields{};
};

} // namespace orvex
