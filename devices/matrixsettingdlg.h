#pragma once

// The dialog "矩阵设置" that shows one discovered matrix and changes its address, mask, gateway,
// TCP port and name, or restores its factory settings. Each setDeviceInfo opens a link of its own
// to the device and asks once for the state, whose answer completes the serial number and the
// address fields. The heartbeat of that link is never started. Like every settings dialog it is
// frameless, moves by dragging and ignores Return and Enter.

#include "app/framelessdialog.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class CCmdMaker;
class QLineEdit;

namespace Ui {
class MatrixSettingDlg;
}

// What the device table knows of a device.
struct DevInfo
{
    QString sn;
    QString name;
    QString type;
    QString ip;
    QString gateway;
    QString mask;
    QString mac;
    ushort port = 0;
};

class MatrixSettingDlg : public CFramelessDialog
{
    Q_OBJECT

public:
    static constexpr int MIN_TCP_PORT = 2001;
    static constexpr int MAX_TCP_PORT = 49999;

    explicit MatrixSettingDlg(QWidget* parent = nullptr);
    ~MatrixSettingDlg() override;

    void setDeviceInfo(const DevInfo& info);

    // Four octets of one to three decimal digits, the first three 0 to 255 and the last 0 to 254.
    static bool isValidAddress(const QString& text);
    // The address rebuilt from its decimal octets ("192.168.001.010" gives "192.168.1.10"), so
    // that nothing downstream reads a leading zero as octal.
    static QString decimalAddress(const QString& text);

    CCmdMaker* link() const { return m_cmdMaker; }

public Q_SLOTS:
    void sl_updateMatrixInfo(QVariant variant);
    void on_saveBtn_clicked();
    void on_resetBtn_clicked();
    void on_closeBtn_clicked();

Q_SIGNALS:
    // name, IP address, gateway, subnet mask, MAC text, port text
    void sig_devInfoEdit(QStringList devInfoList);

private:
    void dropLink();
    // The dialog's link is connected; commands given otherwise would never reach the device.
    bool linkUp() const;
    void showMessage(const QString& text);
    // After a box about the field's input: the keyboard goes back to the field, its text selected
    // so that typing replaces it.
    static void giveBack(QLineEdit* field);
    void sendFactoryReset();

    Ui::MatrixSettingDlg* ui;
    CCmdMaker* m_cmdMaker = nullptr;
};
