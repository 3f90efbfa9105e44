#pragma once

#include "link/matrixtypes.h"

#include <QString>
#include <QWidget>

class CBanCardEditDlg;

namespace Ui {
class CMatrixInfoFrame;
}

// The card information frame of setting mode: the facts of the board card of the channel last
// clicked, its edit button, and raw HEX or ASCII sending through the switching widget's link.
class CMatrixInfoFrame : public QWidget
{
    Q_OBJECT

public:
    explicit CMatrixInfoFrame(QWidget* parent = nullptr);
    ~CMatrixInfoFrame() override;

    // The texts shown for each code; codes outside the tables get the table's fallback.
    static QString stateText(int state);
    static QString audioInsideText(int source);
    static QString audioOpenText(int onOff);
    static QString modeText(int mode);
    // The mode text of a card type that has its own, or `modeText` unchanged.
    static QString modeTextForCardType(int cardType, const QString& modeText);

    // The board-card dialog, built on the first call (or the first opening) and loaded with the
    // card last shown.
    CBanCardEditDlg* ensureEditDialog();
    // Shows `title` as the card's name, as the channel keeps it.
    void showTitle(const QString& title);

Q_SIGNALS:
    void sig_hexStrSend(QString hexStr);
    void sig_asciiStrSend(QString str);
    void sig_updateBanCardName(int card_index, QString name);
    void sig_refreshMatrixState();

public Q_SLOTS:
    void sl_updateCardInfo(MATRIX_IS_IO io, int index, QString title, BAN_CARD_RESOLUTION r, BAN_CARD_STATE state,
                           BAN_CARD_AUDIO_INSIDE a_inside, BAN_CARD_AUDIO_OPEN a_open, BAN_CARD_IOMODEL model);
    void sl_updateCardInfo2(MATRIX_IS_IO io, int index, QString title, QString r, BAN_CARD_STATE state,
                            BAN_CARD_AUDIO_INSIDE a_inside, BAN_CARD_AUDIO_OPEN a_open, BAN_CARD_IOMODEL model);
    void sl_updateMatrixIp(QString svrIp, ushort svrPort);
    void sl_updateBancardType(MATRIX_IS_IO io, int index, BAN_CARD_TYPE card_type);
    void sl_emptyShowInfo();
    void on_banEditBtn_clicked();
    void sl_hexSendBtn_clicked();
    void sl_asciiSendBtn_clicked();

private:
    void showCodes(const QString& title, BAN_CARD_STATE state, BAN_CARD_AUDIO_INSIDE a_inside,
                   BAN_CARD_AUDIO_OPEN a_open, BAN_CARD_IOMODEL model);

    // The card last shown, for a dialog built later.
    struct CardInfo
    {
        int cardType;
        MATRIX_IS_IO io;
        int index;
        QString title;
        BAN_CARD_RESOLUTION resolution;
        BAN_CARD_STATE state;
        BAN_CARD_AUDIO_INSIDE audioInside;
        BAN_CARD_AUDIO_OPEN audioOpen;
        BAN_CARD_IOMODEL mode;
    };

    Ui::CMatrixInfoFrame* ui;
    CBanCardEditDlg* m_editDlg = nullptr; // null until built
    CardInfo m_card = {};
    bool m_cardKnown = false;
    QString m_matrixIp;
    ushort m_matrixPort = 0;
    int m_cardType = 0;
};
