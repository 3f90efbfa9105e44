#pragma once

#include "framelessdialog.h"
#include "matrixtypes.h"

#include <QString>

class QLabel;

// The board-card settings dialog. For now it only shows which card it was opened on; the settings
// rows and their commands come later.
class CBanCardEditDlg : public CFramelessDialog
{
    Q_OBJECT

public:
    explicit CBanCardEditDlg(QWidget* parent = nullptr);

    void setCardInfo(MATRIX_IS_IO io, int index, QString title, BAN_CARD_RESOLUTION r, BAN_CARD_STATE state,
                     BAN_CARD_AUDIO_INSIDE a_inside, BAN_CARD_AUDIO_OPEN a_open, BAN_CARD_IOMODEL model);
    void setConnection(QString ip, ushort port);

    // Written by the owner before each opening.
    BAN_CARD_TYPE m_cardType = BAN_CARD_TYPE(0);

    MATRIX_IS_IO io() const { return m_io; }
    int index() const { return m_index; }
    QString matrixIp() const { return m_ip; }
    ushort matrixPort() const { return m_port; }

Q_SIGNALS:
    void sig_updateCardInfo2(MATRIX_IS_IO io, int index, QString title, QString r, BAN_CARD_STATE state,
                             BAN_CARD_AUDIO_INSIDE a_inside, BAN_CARD_AUDIO_OPEN a_open, BAN_CARD_IOMODEL model);
    void sig_refreshMatrixState();
    void sig_updateVGAMode(QString modeStr);

private:
    QLabel* m_titleLab;
    MATRIX_IS_IO m_io = MATRIX_IS_IO(0);
    int m_index = 0;
    QString m_ip;
    ushort m_port = 0;
};
