#pragma once
#include <functional>

class QDialog;
class QWidget;

namespace orvex {

// What every Qt<Area>Dialogs shares: the window its dialogs belong to and how they are run.
// They run modally; tests put in a runner that plays the operator without a modal loop.
class DialogHost {
public:
    // Runs the dialog to its end; true when it ended with OK.
    using Runner = std::function<bool(QDialog& dialog)>;

    explicit DialogHost(QWidget* parent);

    void setRunner(Runner runner);
    QWidget* parent() const { return m_parent; }

protected:
    ~DialogHost() = default;
    bool run(QDialog& dialog) const;

private:
    QWidget* m_parent;
    Runner m_runner;
};

} // namespace orvex
