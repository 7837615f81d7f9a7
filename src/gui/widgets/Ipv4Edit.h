#pragma once
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;

namespace orvex {

// A four-field IPv4 address box, drawn as one edit box with four narrow fields and the dots
// between them. Each field takes 0..255 (a larger number is cut to 255); blank fields count as 0.
// Keyboard use: '.' or Space after a number jumps to the next field, a third digit moves on by
// itself (and the '.' typed right after such a move is swallowed, so that a whole address can be
// typed), Backspace in an empty field and Left at the start go back, Right at the end (or Tab)
// goes on. Pasting a whole dotted address into any field fills all four.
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The operator changed one of the fields.
    void addressEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onFieldEdited(int index);
    int indexOf(const QObject* object) const;
    void focusField(int index, bool atEnd);
    // Puts dotted text typed or pasted into field `index` where it belongs; false when it is not
    // an address or part of one.
    bool spreadDotted(int index, const QString& dotted);
    // The size of the edit box around the fields.
    QSize boxSize() const;

    std::array<QLineEdit*, 4> m_fields{};
    std::array<QLabel*, 3> m_dots{};
    // The field the box moved to by itself after a third digit, until a key is typed there.
    int m_autoMovedTo = -1;
};

} // namespace orvex
