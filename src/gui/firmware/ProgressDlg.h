#pragma once
#include <QDialog>

#include <cstdint>

class QLabel;
class QProgressBar;

namespace orvex {

class StringTable;

// Dialog 177 (downloading): the bytes of the firmware image the unit has taken so far, as bar
// 1149 and as figures. The operator cannot close it, by Esc or the window's close button, until
// the transfer allows it; finish() allows it and ends the modal loop. Its slots are meant to be
// reached only through queued connections from the loader's worker.
class ProgressDlg : public QDialog {
    Q_OBJECT
public:
    ProgressDlg(const StringTable& texts, std::uint32_t total, QWidget* parent);

    // True once the bar has its range (from construction on).
    bool isReady() const { return m_ready; }
    std::uint32_t total() const { return m_total; }
    std::uint32_t position() const { return m_position; }
    bool closeAllowed() const { return m_closeAllowed; }

    // Moves the position on by `bytes`, at most to the total.
    void advance(quint32 bytes);
    void allowClose();
    // Allows the close and ends the dialog.
    void finish();

    void reject() override; // Esc and the close button: nothing before the close is allowed

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showPosition();

    const StringTable& m_texts;
    std::uint32_t m_total;
    std::uint32_t m_position = 0;
    int m_shift = 0; // the bar counts position >> m_shift: its range is an int
    bool m_ready = false;
    bool m_closeAllowed = false;
    QProgressBar* m_bar;
    QLabel* m_bytes;
};

} // namespace orvex
