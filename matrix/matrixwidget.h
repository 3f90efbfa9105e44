#pragma once

#include "link/matrixtypes.h"
#include "link/routetable.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include "matrix/cardchnframe.h"

class CBoxKeeper;
class CChnToolTip;
class CChnNumLab;
class CCmdMaker;
class CElidedLabel;
class CIOCardLabel;
class CScrollArea;
class QBoxLayout;
class QLayout;
class QScrollArea;
class message_dlg;
struct MatrixModelLayout;

// The preset context of a switching widget: the configuration group and the matrix it was
// connected to when the preset is saved.
struct _MATRIX_PRESET_T
{
    QString name; // configuration group
    QString ip;
    ushort port = 0;
};

// The switching view of one chassis model: the cards and channels of the matrix in the layout of
// its model, the routing of inputs to outputs, the operator's switching operations, and the
// channel names and presets kept in the configuration file. Owns a command builder with its own
// link and heartbeat while a matrix is entered.
class CMatrixWidget : public QWidget
{
    Q_OBJECT

public:
    struct Channel
    {
        CIOCardLabel* card = nullptr;
        CElidedLabel* name = nullptr;
    };

    static constexpr int NAME_LIMIT = 50; // names loaded or renamed get at most this minimum width
    static constexpr int VIEW_FONT_POINTS = 9;

    explicit CMatrixWidget(int model, QWidget* parent = nullptr);
    ~CMatrixWidget() override;

    // Link.
    void setConnection(QString ip, ushort port, QString mac);
    // Heartbeat period and reply window of the links made from now on (tests shorten them).
    void setHeartBeatTiming(int periodMs, int replyWindowMs);
    void refreshState();
    void closeMatrix();
    void openMatrix();
    void sendHexStr(QString hex);
    void sendAsciiStr(QString str);

    // Mode: 0 information (a click shows the card), 1 switching.
    void setMode(int mode);

    // Channel names and presets in the configuration file. A save that fails leaves the file as
    // it was and returns false; a widget never entered has nothing to save and returns true.
    bool saveChannelNames();
    // Saves only when the names differ from those last loaded or saved (at destruction).
    void saveChangedChannelNames();
    void loadChannelNames();
    // Renames and saves; when the save fails the channel keeps its stored name, the operator is
    // told "配置保存失败!" and false is returned.
    bool setChannelName(int index, QString name);
    static QString routeText(const int values[], int count);

    // Read access for the setting page, tests and tools.
    int model() const { return m_model; }
    QString modelName() const { return m_modelName; }
    int portCount() const { return m_portCount; }
    int mode() const { return m_mode; }
    int selectedInput() const { return m_selectedIn; }
    int route(int output) const { return output >= 0 && output < MATRIX_MAX_PORTS ? m_route[output] : 0; }
    const _BAN_CARD_PARAM_T& param() const { return m_param; }
    Channel inputChannel(int i) const { return valid(i) ? m_inChn[i] : Channel(); }
    Channel outputChannel(int i) const { return valid(i) ? m_outChn[i] : Channel(); }
    CCardChnFrame* inputFrame(int i) const { return valid(i) ? m_inFrame[i] : nullptr; }
    CCardChnFrame* outputFrame(int i) const { return valid(i) ? m_outFrame[i] : nullptr; }
    CChnNumLab* cardNumLabel(int c) const { return c >= 0 && c < MATRIX_MAX_PORTS / 4 ? m_cardNumLab[c] : nullptr; }
    CScrollArea* scrollArea() const { return m_scrollArea; }
    CCmdMaker* cmdMaker() const { return m_cmdMaker; }
    message_dlg* messageBox() const { return m_msgDlg; }
    bool redoPending() const { return m_redoPending; }
    MATRIX_IS_IO lastClickedIo() const { return m_lastClickedIo; }
    _MATRIX_PRESET_T currentPreset() const { return m_curPreset; }

    // Configuration group of the entered matrix; the setting page sets it before setConnection.
    QString m_iniGroup;

Q_SIGNALS:
    void sig_showBanCardInfo(MATRIX_IS_IO io, int index, QString title, BAN_CARD_RESOLUTION r,
                             BAN_CARD_STATE state, BAN_CARD_AUDIO_INSIDE a_inside,
                             BAN_CARD_AUDIO_OPEN a_open, BAN_CARD_IOMODEL model);
    void sig_updateMatrixIpPort(QString svrIp, ushort svrPort);
    void sig_bancardType(MATRIX_IS_IO io, int index, BAN_CARD_TYPE type);
    void sig_setShowInfoEmpty();
    void sig_updateBanCard(QVariant paramVar);
    void sig_switchInfo(int chn, QString inStr, QString outStr);
    void sig_switchInfo2(int chn, QString inStr, QString outStr);
    void sig_presetHasChanged();
    void sig_showCardEditDlg();
    void sig_doCmdRefresh();

public Q_SLOTS:
    // A state record. beforeCommand: it answers a query the link wrote before the latest routing
    // command (CCmdMaker::sig_stateRecord), so it shows the matrix before that command.
    void sl_updateBanCard(QVariant variant, bool beforeCommand = false);
    void sl_cardSelected();
    void sl_chnLabSelected();
    void sl_openAllInAllChn();
    void sl_closeAllChn();
    void sl_redoCmd();
    void sl_closeInChn();
    void sl_oneToAllChn();
    void sl_cardFrame_clicked(int id, MATRIX_IS_IO ioType);
    void sl_cardFrame_doubleClicked(int id, MATRIX_IS_IO ioType);
    // Stores a preset; when the file could not be written the operator is told "配置保存失败!".
    bool sl_savePresetINI(QString path, QString setName, int setID, bool isNew);
    void sl_applyPreset(int id, QString str);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool valid(int i) const { return i >= 0 && i < m_portCount; }
    bool linkUp() const;
    // Tells the operator, in a box over this widget's window, that a change of names or presets
    // could not be stored.
    void showSaveFailed();

    // Layout builders, one per model, all driven by the model table.
    QFont channelFont() const;
    void buildLayout(int model);
    void buildLayout144();
    void buildLayout72();
    void buildLayout36();
    void buildLayout20();
    void buildLayout8();
    void buildFromTable(const MatrixModelLayout& shape);
    void buildSide(const MatrixModelLayout& shape, MATRIX_IS_IO io, QScrollArea* area);
    QWidget* buildChannel(const MatrixModelLayout& shape, MATRIX_IS_IO io, int i, QWidget* cardFrame,
                          const QFont& nameFont);

    void onConnectionChanged(bool conn, bool showDlg);
    void onHeartBeat();
    // True when the link is up; otherwise tells the operator and returns false.
    bool checkLink();
    // True when a command was written; otherwise tells the operator and returns false.
    bool checkWritten(int written);
    void onInputRightClicked(CCardChnFrame* frame, int id, MATRIX_IS_IO io);
    bool menuIsForSelectedInput() const;
    void onReplyReady();
    void dropConnection();
    void releaseCmdMaker();
    // Shows the link box with the news above the window on top of the application, without
    // taking the keyboard (CBoxKeeper).
    void showLinkBox(const QString& text);
    // The link box says "矩阵未连接!" to what the operator just did.
    void refuseUnlinked();
    void relayCardEditRequest(MATRIX_IS_IO io, int index);

    QString channelNamesText(MATRIX_IS_IO io) const;
    // Both return whether a card picture changed size or a channel was shown or hidden.
    bool refreshView();
    // Runs the layout a record set off to its end before anything is painted.
    void layOutNow();
    bool updateCardStates();
    void emitSwitchInfo(int i);
    QString outputsOf(int input) const;
    // Selects and highlights the outputs that the input (from 0) feeds, and only those.
    void markFedOutputs(int input);
    void updateCardNumLabels();
    void clearSelection();
    void routeToPreviewCard();

    // A card label's click, by mode: the card shown, an input selected, an output switched.
    void showCard(CIOCardLabel* label);
    void selectInput(CIOCardLabel* label);
    void switchOutput(CIOCardLabel* label);
    // True when the link is up and took the command; otherwise tells the operator and returns
    // false.
    bool sendCommand(const QByteArray& command);
    // After a switching operation the matrix took: the view redrawn from the routing.
    void routingChanged();

    CCmdMaker* m_cmdMaker = nullptr;
    _BAN_CARD_PARAM_T m_param;
    Channel m_inChn[MATRIX_MAX_PORTS];
    Channel m_outChn[MATRIX_MAX_PORTS];
    CCardChnFrame* m_inFrame[MATRIX_MAX_PORTS] = {};
    CCardChnFrame* m_outFrame[MATRIX_MAX_PORTS] = {};
    CChnNumLab* m_cardNumLab[MATRIX_MAX_PORTS / 4] = {};
    int m_selectedIn = -1;
    int m_portCount = 0;
    CRouteTable m_route;
    QString m_ip;
    ushort m_port = 0;
    int m_model;
    QString m_modelName;
    _MATRIX_PRESET_T m_curPreset;
    int m_mode = 0;
    CScrollArea* m_scrollArea = nullptr;
    QLayout* m_sideLayouts[2] = {}; // the input and output sides' content
    QVector<QLayout*> m_heldLayouts; // the sides' and their cards': held while a record is set
    bool m_redoPending = false;
    bool m_askedAfterUndo = false; // a read after the undo asked for the state; no record since
    MATRIX_IS_IO m_lastClickedIo = MATRIX_INPUT;
    message_dlg* m_msgDlg = nullptr;
    CBoxKeeper* m_linkBox = nullptr; // keeps m_msgDlg in sight
    bool m_linkLost = false; // a loss was reported and no state record has come since
    int m_heartBeatMs;
    int m_replyWindowMs;
    QString m_savedNames; // both name lists as last loaded or saved
    // One input menu and one overview window for all channels, filled for the one at hand.
    CCardChnFrame::Menu m_inputMenu;
    CCardChnFrame* m_menuFrame = nullptr; // the input whose menu was last asked for
    CChnToolTip* m_toolTip = nullptr;
};
