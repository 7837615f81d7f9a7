/*
 * This base constructor only passes the parent on to QDialog.
 */
#include "gui/commset/CommsetDialog.h"

namespace orvex {

CommsetDialog::CommsetDialog(QWidget* parent) : QDialog(parent) {}

} // namespace orvex
