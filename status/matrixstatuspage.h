#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include "link/matrixtypes.h"

class CM72FanWidget;
class VI144FanWidget;
class CM2000FanWidget;
class CM36FanWidget;
class CM800FanWidget;
class CMatrixCtlEditDlg;
class QScrollArea;

namespace Ui {
class CMatrixStatusPage;
}

// The status tab of the matrix page: the chassis picture of the last record's model on the left,
// model, address, power supplies, temperature, fan speed, buzzer, baud rate and adaptive mode on
// the right, and the button that opens the control-card dialog for that matrix.
class CMatrixStatusPage : public QWidget
{
    Q_OBJECT

public:
    explicit CMatrixStatusPage(QWidget* parent = nullptr);
    ~CMatrixStatusPage() override;

    // Forgets the matrix whose records were shown: the page returns to its state before the first
    // record, so nothing of that matrix is shown for the next one and the control-card dialog can
    // never be opened on its address again.
    void clearMatrix();
    // The address of the matrix entered, as the operator gave it; the control-card dialog
    // connects there.
    void setMatrixAddress(const QString& ip);

    int model() const { return m_model; }
    ushort port() const { return m_port; }
    QString matrixAddress() const { return m_matrixIp; }
    CMatrixCtlEditDlg* ctlEditDlg() const { return m_ctlEditDlg; }
    // The chassis view of a model 0 to 4; null for any other value.
    QWidget* chassisView(int model) const;
    // The size below which the view of a model would be squeezed; the chassis area scrolls
    // rather than give it less. 0 x 0 for a value that is not a model.
    QSize chassisMinimumSize(int model) const;
    QScrollArea* chassisArea() const { return m_chassisArea; }

public Q_SLOTS:
    void sl_updateBanCard(QVariant paramVar, ushort port);

Q_SIGNALS:
    void sig_back2HomePage();

private Q_SLOTS:
    void on_ctrlEditBtn_clicked();
    void sl_upateInfoList(QString fan, QString beer, QString autoOpen, QString buadStr, QString inmode);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Text of one power supply's state; empty for a state the matrix does not define.
    static QString powerStateText(quint8 state);
    // Lets the view of the record's model (0 to 4) draw the record.
    void drawChassis(const _BAN_CARD_PARAM_T& rec);
    // Shows the view of a model alone (none for another value) and lets the chassis area scroll
    // where the page is smaller than that view needs.
    void showChassis(int model);
    void fitPowerLabel();
    // The chassis area's content keeps the size the shown picture needs, and the area as much of
    // the page's width as the right panel leaves.
    void fitChassisArea();

    static constexpr int kPowerLabelHeight = 55; // the form's least height of the power label

    Ui::CMatrixStatusPage* ui;
    int m_model = MATRIX_MODEL_UNKNOWN;
    VI144FanWidget* m_v144FanWidget = nullptr;
    CM72FanWidget* m_m72FanWidget = nullptr;
    CM36FanWidget* m_m36FanWidget = nullptr;
    CM2000FanWidget* m_m2000FanWidget = nullptr;
    CM800FanWidget* m_z800FanWidget = nullptr;
    CMatrixCtlEditDlg* m_ctlEditDlg = nullptr;
    QScrollArea* m_chassisArea = nullptr;
    QWidget* m_chassisContent = nullptr; // holds the five views inside the chassis area
    int m_chassisModel = MATRIX_MODEL_UNKNOWN; // model of the view shown; unknown for none
    ushort m_port = 0;
    QString m_matrixIp; // the entered matrix's address; empty when none is entered
    _BAN_CARD_PARAM_T m_pendingRecord = {}; // the last record, not yet drawn while the page is hidden
    bool m_chassisPending = false;
};
