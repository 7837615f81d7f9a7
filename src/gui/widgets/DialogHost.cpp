/*
 * Runs dialogs through a replaceable runner. By default this is a modal exec(), which counts as
 * success only when the dialog is accepted.
 */
#include "gui/widgets/DialogHost.h"

#include <QDialog>

namespace orvex {

namespace {
bool runModally(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}
} // namespace

DialogHost::DialogHost(QWidget* parent) : m_parent(parent), m_runner(runModally) {}

void DialogHost::setRunner(Runner runner) {
    // An empty runner brings back the modal default, so run() always has a function to call.
    m_runner = runner ? std::move(runner) : Runner(runModally);
}

bool DialogHost::run(QDialog& dialog) const {
    return m_runner(dialog);
}

} // namespace orvex
