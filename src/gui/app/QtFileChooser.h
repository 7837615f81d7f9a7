#pragma once
#include "core/util/FileChooser.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace orvex {

// The system's file choosers (QFileDialog), over the dialog that is open or else the main window.
class QtFileChooser : public FileChooser {
public:
    void setParent(QWidget* parent) { m_parent = parent; }
    std::optional<std::string> openFile(const FileChoice& choice) override;
    std::optional<std::string> saveFile(const FileChoice& choice) override;

    // The chooser's filter text for a file-type list ("All(*.*);;Text(*.txt)").
    static QString filterText(const std::vector<FileTypeFilter>& filters);
    // The extension a save chooser adds to a name typed without one: the first file type's single
    // "*.ext" pattern ("cfg"); empty for "*.*" and for lists of patterns.
    static QString defaultSuffix(const std::vector<FileTypeFilter>& filters);

private:
    QWidget* owner() const;

    QPointer<QWidget> m_parent;
};

} // namespace orvex
