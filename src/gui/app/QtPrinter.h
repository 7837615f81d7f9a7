#pragma once
#include "core/util/Printer.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QPrinter;

namespace orvex {

// The main view's print job: the system's print dialog, then the page on the printer chosen.
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    void setParent(QWidget* parent) { m_parent = parent; }
    bool choosePrinter() override;
    bool printPage(const std::vector<std::string>& lines) override;

private:
    QPointer<QWidget> m_parent;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace orvex
