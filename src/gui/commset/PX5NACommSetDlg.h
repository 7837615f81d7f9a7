#pragma once
#include "core/commset/PX5NACommSetForm.h"
#include "gui/commset/CommsetDialog.h"
#include "gui/commset/SettingsFormKit.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex {

// Dialog 189 "通信設定" of the PX5N meters: the web server switch, its port and the system web
// switch, and the addresses of the meter's web pages, each with a button that opens it in the
// browser (http addresses only; the boxes can be edited). The customer-web row shows for the
// families that serve that page (the PX5N-Y). OK runs the family's check (checkPx5nForm) and hands
// back px5nResult; otherwise the record as it came.
class PX5NACommSetDlg : public CommsetDialog {
    Q_OBJECT
public:
    PX5NACommSetDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                    QWidget* parent = nullptr);

    CommSettings settings() const override { return m_result; }
    // The values the controls show.
    PX5NACommSetForm form() const;

    void accept() override;

private:
    struct PageRow {
        Px5nPage page;
        QLabel* label = nullptr;
        QLineEdit* address = nullptr;
        QPushButton* access = nullptr;
    };

    void buildUi();
    void onPortEdited();
    void onWebServerClicked(bool ticked);
    void openPage(const PageRow& row);
    void updateWidgets();

    SettingsFormKit m_kit;
    const Services& m_services;
    CommSettings m_settings;
    CommSettings m_result;
    bool m_customerWeb;

    QCheckBox* m_webServer = nullptr;
    QLineEdit* m_port = nullptr;
    QCheckBox* m_systemWeb = nullptr;
    std::array<PageRow, 3> m_pages{};
};

} // namespace orvex
