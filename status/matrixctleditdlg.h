#pragma once

#include "app/framelessdialog.h"

#include <QString>

class CCmdMaker;
class QPushButton;

namespace Ui {
class CMatrixCtlEditDlg;
}

// Changes the settings of the matrix's control card: fan speed, buzzer, adaptive mode, serial
// baud rate, and restores the factory settings. Each opening gets a link of its own
// (setConnection); a setting or a factory reset goes out only while that link reports a
// connection, and shows as done only when its frame was written. The matrix's answer is not
// read: the next state record shows the outcome, and setCtlInfo shows it here.
class CMatrixCtlEditDlg : public CFramelessDialog
{
    Q_OBJECT

public:
    explicit CMatrixCtlEditDlg(QWidget* parent = nullptr);
    ~CMatrixCtlEditDlg() override;

    // Replaces the link by one to ip:port; no link when ip is empty or port is 0.
    void setConnection(const QString& ip, quint16 port);
    // Shows the matrix's current settings as pressed buttons; sends nothing.
    void setCtlInfo(int fanPercent, bool buzzerOn, bool adaptiveOn, int baudCode);
    // Forgets the settings of the matrix shown before: until setCtlInfo brings a record's, no
    // button is marked as current, and the next report carries none of the old texts.
    void clearCtlInfo();

    CCmdMaker* cmdMaker() const { return m_cmdMaker; }
    // What the link of this opening has reported; false without one.
    bool isLinkConnected() const;

    static const char* const PRESSED_LOOK;
    static const char* const NORMAL_LOOK;

Q_SIGNALS:
    void sig_upateInfoList(QString fan, QString beer, QString autoOpen, QString buadStr, QString inmode);
    void sig_gotoHomePage();

public Q_SLOTS:
    void sl_btns_clicked();

private Q_SLOTS:
    void sl_confirmFactoryReset();
    void sl_factoryReset();
    void sl_closeClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What setCtlInfo last asked for while the dialog was hidden, applied when it is shown.
    struct CtlInfo
    {
        int fanPercent;
        bool buzzerOn;
        bool adaptiveOn;
        int baudCode;
    };
    void applyCtlInfo(const CtlInfo& info);
    void applyPendingCtlInfo();

    void initConnections();
    void releaseLink();
    void showNotConnected();
    // Gives `pressed` the pressed look and every other button of `group` the normal look.
    static void pressOneOf(const QList<QPushButton*>& group, QPushButton* pressed);
    QList<QPushButton*> fanButtons() const;
    // The baud buttons, fastest first, and the button of one baud code.
    QList<QPushButton*> baudButtons() const;
    QPushButton* baudButton(int code) const;

    Ui::CMatrixCtlEditDlg* ui;
    CCmdMaker* m_cmdMaker = nullptr;
    QString m_fanStr;
    QString m_beerStr;
    QString m_autoStr;
    QString m_baudStr;
    QString m_inModeStr; // never filled; the signal carries it empty
    CtlInfo m_pendingInfo = {};
    bool m_infoPending = false;
    bool m_shownOnce = false;
};
