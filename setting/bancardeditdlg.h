#pragma once

#include "app/framelessdialog.h"
#include "link/matrixcatalogue.h"
#include "link/matrixtypes.h"

#include <QString>
#include <QStringList>

class CCmdMaker;
class QPushButton;

namespace Ui {
class CBanCardEditDlg;
}

// The board-card settings dialog: name, resolution, signal mode, audio, VGA-family mode, picture
// size and position and factory reset of one channel card. The card information frame loads it
// with every card it shows (setCardInfo) and opens it modally after setConnection; each opening
// gets a link of its own, which the close and OK buttons release. The rows shown, the
// resolutions offered and the frames sent follow what the card catalogue (link/matrixcatalogue.h)
// says of the card type in m_cardType; the dialog maps that to its buttons.
class CBanCardEditDlg : public CFramelessDialog
{
    Q_OBJECT

public:
    explicit CBanCardEditDlg(QWidget* parent = nullptr);
    ~CBanCardEditDlg() override;

    // Loads one card; m_cardType must be written first. Sends nothing.
    void setCardInfo(MATRIX_IS_IO io, int index, const QString& title, BAN_CARD_RESOLUTION r, BAN_CARD_STATE state,
                     BAN_CARD_AUDIO_INSIDE a_inside, BAN_CARD_AUDIO_OPEN a_open, BAN_CARD_IOMODEL model);
    // Replaces the dialog's link by a new one to the matrix; called before each opening.
    void setConnection(QString ip, ushort port);

    // Card type of the loaded card; written by the owner before setCardInfo and each opening.
    BAN_CARD_TYPE m_cardType = BAN_CARD_TYPE_NONE;

    // The link of this opening is up; false from each setConnection until it connects, and once
    // it is released. Without it a frame would be lost or kept in a connecting socket.
    bool linkConnected() const;
    CCmdMaker* cmdMaker() const { return m_cmdMaker; }

    // Row operations: whole rows shown or hidden, each caption with its controls.
    void showSignalModeRow();
    void showAudioSourceRow();
    void showAudioSwitchRow();
    void setResetRowVisible(bool visible);
    void showVgaInModeRow();
    void showVgaOutModeRow();
    void setPortRowVisible(bool visible);
    void setZoomRowVisible(bool visible);
    void setVgaAutoRowVisible(bool visible);
    void setMoveRowVisible(bool visible);
    void hideSettingRows();

    // The fixed resolution lists; each shows the resolution row and replaces the list.
    void setVgaInResList();
    void setSdiInResList();
    void setDviInResList();
    void setSdiOutResList();
    void setDviOutResList();
    void setYuvOutResList();
    void setCvbsOutResList();
    void set4kOutResList();

Q_SIGNALS:
    void sig_updateCardInfo2(MATRIX_IS_IO io, int index, QString title, QString r, BAN_CARD_STATE state,
                             BAN_CARD_AUDIO_INSIDE a_inside, BAN_CARD_AUDIO_OPEN a_open, BAN_CARD_IOMODEL model);
    void sig_refreshMatrixState();
    void sig_updateVGAMode(QString modeStr);
    // Relayed by the owner; the dialog itself never emits it.
    void sig_resetBanCard();

public Q_SLOTS:
    void sl_closeDlg();
    void sl_setting_btn_clicked();
    void on_reset_btn_clicked();
    void sl_resolutionChanged(QString text);

private:
    void dropLink();
    void showLinkDown();
    void onNameSetting();
    void fillResList(CardResolutionList list);
    // Looks, resolution list, rows and text of a VGA-family card in one of its three modes.
    void showVgaMode(VgaCardMode mode, bool input);
    void selectResText(const QString& text);
    void connectResolution();
    void disconnectResolution();
    void emitCardInfo(const QString& resText);
    // Port number that every frame carries: index + 1, or -1 (which the builders refuse) when
    // the index does not name a channel of any matrix.
    int portNumber() const;

    Ui::CBanCardEditDlg* ui;
    BAN_CARD_AUDIO_INSIDE m_aInside = BAN_CARD_AUDIO_INSIDE(0);
    BAN_CARD_AUDIO_OPEN m_aOpen = BAN_CARD_AUDIO_OPEN(0);
    BAN_CARD_IOMODEL m_ioModel = BAN_CARD_IOMODEL(0);
    BAN_CARD_STATE m_state = BAN_CARD_STATE(0);
    int m_index = 0;
    MATRIX_IS_IO m_io = MATRIX_INPUT;
    CCmdMaker* m_cmdMaker = nullptr;
    QString m_modeText;
    QString m_resText;
    int m_shownResIndex = -1; // the entry of the list that shows the card's setting
};
