#pragma once
#include <QDialog>

namespace orvex {

class StringTable;

// Dialog 100: the program's icon, its name and version (static 1124, "Ver 1.740") and the legal
// lines, with an OK button.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kVersion[4] = {1, 7, 4, 0};

    AboutDialog(const StringTable& texts, QWidget* parent = nullptr);
};

} // namespace orvex
