#pragma once

#include "link/matrixtypes.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class CMatrixInfoFrame;
class CMatrixPreInfoFrame;
class CMatrixWidget;
class CPreviewPlayer;

namespace Ui {
class CMatrixSettingPage;
}

// The setting page: the switching widget of the entered model between the mode strip and a
// column with the matrix's facts, the preview and either the card information frame (setting
// mode) or the preset frame (switching mode). It forwards the frames' operations to the current
// switching widget and relays that widget's state records to the status page.
class CMatrixSettingPage : public QWidget
{
    Q_OBJECT

public:
    explicit CMatrixSettingPage(QWidget* parent = nullptr);
    ~CMatrixSettingPage() override;

    void setMatrixInfo(QString ip, ushort port, QString mac, int model, QString name);
    bool exportConfig(QString path);
    void closeMatrix();

    void loadIpviewIp();
    void saveIpviewIp(QString ip);

    // Replaces the preview player (tests use one that records what it is asked to play).
    void setPreviewPlayer(CPreviewPlayer* player);

    int currentModel() const { return m_currentModel; }
    // The switching widget of a model 0 to 4, built on first use; null for any other value.
    CMatrixWidget* ensureMatrixWidget(int model);
    // Builds the switching widget of a model about to be entered, hidden, ahead of its entry; a
    // widget built so and never entered goes when another model is entered. False for a model
    // whose widget was built already, and for any other value.
    bool prepareMatrixWidget(int model);
    // Polishes a widget prepareMatrixWidget built, unless it was entered or dropped meanwhile.
    void polishPreparedWidget(int model);
    CMatrixInfoFrame* infoFrame() const { return m_infoFrame; }
    CMatrixPreInfoFrame* presetFrame() const { return m_presetFrame; }
    QString previewIp() const { return m_previewIp; }

public Q_SLOTS:
    void refreshState();
    bool sl_loadPrestByFile(QString filename);
    void sl_settingClicked();
    void sl_switchClicked();
    void sl_updateCurrMatrixInfo(QVariant paramVar);
    void sl_playIp(QString ipStr);
    void sl_chnChangedReplay(int chn, QString inStr, QString outStr);

    void sl_sendHexStr(QString hex);
    void sl_sendAsciiStr(QString str);
    void sl_updateBanCardName(int card_index, QString name);
    void sl_savePresetINI(QString path, QString setName, int setID, bool isNew);
    void sl_applyIni(int id, QString str);

    // The preview address the operator confirmed: empty clears the preview, a valid one plays.
    void sl_previewAddressChosen(QString ipStr);

Q_SIGNALS:
    void sig_updateBanCard(QVariant paramVar, ushort port);

private:
    void initConnect();
    void connectMatrixWidget(CMatrixWidget* widget);
    QList<CMatrixWidget*> builtWidgets() const;
    CPreviewPlayer* player();
    void askPreviewAddress();
    // The widget of the model entered last (setMatrixInfo builds it); null for no model.
    CMatrixWidget* currentWidget() const;
    QString currentGroup() const;
    void stopPreview();
    void fitValueLabels();

    std::unique_ptr<CPreviewPlayer> m_player;
    QString m_previewIp;
    Ui::CMatrixSettingPage* ui;
    CMatrixInfoFrame* m_infoFrame = nullptr;
    CMatrixPreInfoFrame* m_presetFrame = nullptr;
    CMatrixWidget* m_matrixWidgets[MATRIX_MODEL_COUNT] = {};
    bool m_preparedOnly[MATRIX_MODEL_COUNT] = {}; // built ahead of an entry that has not come
    int m_currentModel = MATRIX_MODEL_UNKNOWN;
    int m_mode = 0; // 0 setting (information), 1 switching: what a widget built later starts in
    int m_lastReplayChn = -1;
};
