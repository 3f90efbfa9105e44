#include "setting/matrixsettingpage.h"

#include "app/boxplacement.h"
#include "app/configfile.h"
#include "app/message_dlg.h"
#include "link/matrixcatalogue.h"
#include "link/nameencoding.h"
#include "matrix/elidedlabel.h"
#include "matrix/matrixwidget.h"
#include "setting/lineinputdlg.h"
#include "setting/matrixinfoframe.h"
#include "setting/matrixpreinfoframe.h"
#include "ui_matrixsettingpage.h"
#include "video/previewplayer.h"
#include "video/videowidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char* const kSettingModeSheet =
    "QPushButton#setting_btn{ border-image:url(:/images/setting_press.png); }"
    "QPushButton#switch_btn{ border-image:url(:/images/switch.png); }"
    "QPushButton:hover#switch_btn{ border-image:url(:/images/switch.png); }"
    "QPushButton:pressed#switch_btn{ border-image:url(:/images/switch_press.png); }";

const char* const kSwitchingModeSheet =
    "QPushButton#switch_btn{ border-image:url(:/images/switch_press.png); }"
    "QPushButton#setting_btn{ border-image:url(:/images/setting.png); }"
    "QPushButton:hover#setting_btn{ border-image:url(:/images/setting.png); }"
    "QPushButton:pressed#setting_btn{ border-image:url(:/images/setting_press.png); }";

bool isModel(int model)
{
    return model >= 0 && model < MATRIX_MODEL_COUNT;
}

} // namespace

CMatrixSettingPage::CMatrixSettingPage(QWidget* parent) : QWidget(parent), ui(new Ui::CMatrixSettingPage)
{
    ui->setupUi(this);

    // Every frame and widget is built in its final parent: adopting a finished subtree through
    // setLayout() polishes all of it again.
    auto* frames = new QVBoxLayout(ui->frame_info);
    frames->setContentsMargins(0, 0, 0, 0);
    frames->setSpacing(0);
    m_presetFrame = new CMatrixPreInfoFrame(ui->frame_info);
    m_presetFrame->hide();
    m_infoFrame = new CMatrixInfoFrame(ui->frame_info);
    m_infoFrame->hide();
    frames->addWidget(m_presetFrame);
    frames->addWidget(m_infoFrame);

    // The switching widgets are built when their model is first entered (see ensureMatrixWidget).
    new QHBoxLayout(ui->frame_mid);

    sl_settingClicked();
    initConnect();
}

CMatrixSettingPage::~CMatrixSettingPage()
{
    // The switching widgets go with the page as its children, at once: deferred deletion would
    // never run once the event loop has ended, and their last names would not be written.
    m_player.reset();
    delete ui;
}

// A switching widget is built when its model is first needed: a session mostly sees one model,
// and the largest holds over a thousand widgets. It starts hidden, in the page's current mode.
CMatrixWidget* CMatrixSettingPage::ensureMatrixWidget(int model)
{
    if (!isModel(model))
        return nullptr;
    if (m_matrixWidgets[model])
        return m_matrixWidgets[model];
    auto* widget = new CMatrixWidget(model, ui->frame_mid);
    widget->hide();
    ui->frame_mid->layout()->addWidget(widget);
    widget->setMode(m_mode);
    connectMatrixWidget(widget);
    m_matrixWidgets[model] = widget;
    return widget;
}

bool CMatrixSettingPage::prepareMatrixWidget(int model)
{
    if (!isModel(model) || m_matrixWidgets[model])
        return false;
    ensureMatrixWidget(model);
    m_preparedOnly[model] = true;
    return true;
}

void CMatrixSettingPage::polishPreparedWidget(int model)
{
    if (isModel(model) && m_preparedOnly[model] && m_matrixWidgets[model])
        m_matrixWidgets[model]->ensurePolished();
}

QList<CMatrixWidget*> CMatrixSettingPage::builtWidgets() const
{
    QList<CMatrixWidget*> built;
    for (CMatrixWidget* widget : m_matrixWidgets)
        if (widget)
            built << widget;
    return built;
}

CPreviewPlayer* CMatrixSettingPage::player()
{
    // libVLC and the preview's native window are made at the first preview, not at start-up.
    if (!m_player)
        m_player.reset(createPreviewPlayer(ui->video));
    return m_player.get();
}

void CMatrixSettingPage::connectMatrixWidget(CMatrixWidget* widget)
{
    {
        connect(widget, &CMatrixWidget::sig_doCmdRefresh, this, &CMatrixSettingPage::refreshState);
        connect(widget, &CMatrixWidget::sig_showBanCardInfo, m_infoFrame, &CMatrixInfoFrame::sl_updateCardInfo);
        connect(widget, &CMatrixWidget::sig_updateMatrixIpPort, m_infoFrame, &CMatrixInfoFrame::sl_updateMatrixIp);
        connect(widget, &CMatrixWidget::sig_bancardType, m_infoFrame, &CMatrixInfoFrame::sl_updateBancardType);
        connect(widget, &CMatrixWidget::sig_updateBanCard, this, &CMatrixSettingPage::sl_updateCurrMatrixInfo);
        connect(widget, &CMatrixWidget::sig_setShowInfoEmpty, m_infoFrame, &CMatrixInfoFrame::sl_emptyShowInfo);
        connect(widget, &CMatrixWidget::sig_switchInfo, m_presetFrame, &CMatrixPreInfoFrame::sl_updateLine);
        // The switch list marks the row before the preview restarts.
        connect(widget, &CMatrixWidget::sig_switchInfo2, m_presetFrame, &CMatrixPreInfoFrame::sl_updateLine2);
        connect(widget, &CMatrixWidget::sig_presetHasChanged, m_presetFrame, &CMatrixPreInfoFrame::sl_presetChanged);
        connect(widget, &CMatrixWidget::sig_showCardEditDlg, m_infoFrame, &CMatrixInfoFrame::on_banEditBtn_clicked);
        connect(widget, &CMatrixWidget::sig_switchInfo2, this, &CMatrixSettingPage::sl_chnChangedReplay);
    }
}

void CMatrixSettingPage::initConnect()
{
    connect(m_infoFrame, &CMatrixInfoFrame::sig_hexStrSend, this, &CMatrixSettingPage::sl_sendHexStr);
    connect(m_infoFrame, &CMatrixInfoFrame::sig_asciiStrSend, this, &CMatrixSettingPage::sl_sendAsciiStr);
    connect(m_infoFrame, &CMatrixInfoFrame::sig_updateBanCardName, this, &CMatrixSettingPage::sl_updateBanCardName);
    connect(m_infoFrame, &CMatrixInfoFrame::sig_refreshMatrixState, this, &CMatrixSettingPage::refreshState);
    connect(ui->setting_btn, &QPushButton::clicked, this, &CMatrixSettingPage::sl_settingClicked);
    connect(ui->switch_btn, &QPushButton::clicked, this, &CMatrixSettingPage::sl_switchClicked);
    connect(m_presetFrame, &CMatrixPreInfoFrame::sig_savePresetINI, this, &CMatrixSettingPage::sl_savePresetINI);
    connect(m_presetFrame, &CMatrixPreInfoFrame::sig_applySwitchInfoFromINI, this, &CMatrixSettingPage::sl_applyIni);
    connect(ui->video, &CVideoWidget::sig_double_clicked, this, &CMatrixSettingPage::askPreviewAddress);
}

void CMatrixSettingPage::askPreviewAddress()
{
    CLineInputDlg dlg(nullptr);
    dlg.setText(m_previewIp);
    connect(&dlg, &CLineInputDlg::sig_getText, this, &CMatrixSettingPage::sl_previewAddressChosen);
    centreOnOwner(&dlg, this);
    dlg.exec();
}

void CMatrixSettingPage::sl_previewAddressChosen(QString ipStr)
{
    if (ipStr.isEmpty()) {
        m_previewIp.clear();
        stopPreview();
        ui->videoTitleLab->clear();
        saveIpviewIp(QString());
        return;
    }
    if (isValidIp(ipStr)) {
        m_previewIp = ipStr;
        sl_playIp(ipStr);
    }
}

CMatrixWidget* CMatrixSettingPage::currentWidget() const
{
    return isModel(m_currentModel) ? m_matrixWidgets[m_currentModel] : nullptr;
}

QString CMatrixSettingPage::currentGroup() const
{
    CMatrixWidget* widget = currentWidget();
    return widget ? widget->m_iniGroup : QString();
}

// The value labels are at least 80 pixels wide and grow to their text, so an address such as
// 192.168.100.200 is never cut; the three keep one width so the rows line up.
void CMatrixSettingPage::fitValueLabels()
{
    int width = 80;
    for (const QLabel* label : { ui->matrixTypeLab, ui->matrixIPLab, ui->matrixPortLab })
        width = qMax(width, label->sizeHint().width());
    for (QLabel* label : { ui->matrixTypeLab, ui->matrixIPLab, ui->matrixPortLab })
        label->setMinimumWidth(width);
}

void CMatrixSettingPage::setMatrixInfo(QString ip, ushort port, QString mac, int model, QString name)
{
    ui->videoTitleLab->clear();
    ui->matrixIPLab->setText(ip);
    ui->matrixPortLab->setText(QStringLiteral("%1").arg(port));
    // The stream shown so far is the previous matrix's, whatever its model, and so is the input
    // it was last restarted for.
    stopPreview();
    m_lastReplayChn = -1;

    const QString group = CConfigFile::groupName(ip, mac, name);
    if (isModel(model)) {
        for (int other = 0; other < MATRIX_MODEL_COUNT; ++other) {
            if (other == model || !m_matrixWidgets[other])
                continue;
            if (m_preparedOnly[other]) {
                // Readied for a matrix the operator chose and then did not enter: it goes, as it
                // would never have been built.
                delete m_matrixWidgets[other];
                m_matrixWidgets[other] = nullptr;
                m_preparedOnly[other] = false;
            } else {
                m_matrixWidgets[other]->closeMatrix();
            }
        }
        m_preparedOnly[model] = false;
        CMatrixWidget* widget = ensureMatrixWidget(model);
        widget->show();
        widget->m_iniGroup = group;
        widget->setConnection(ip, port, mac);
        widget->loadChannelNames();
        m_previewIp.clear();
        ui->matrixTypeLab->setText(matrixModelName(model));
    } else {
        m_previewIp.clear();
        ui->matrixTypeLab->setText(tr("未知"));
    }

    fitValueLabels();

    m_presetFrame->setMatrixModel(model);
    m_presetFrame->m_iniGroup = group;
    m_presetFrame->loadPresets(configFilePath());
    m_currentModel = model;
    loadIpviewIp();
}

void CMatrixSettingPage::refreshState()
{
    if (CMatrixWidget* widget = currentWidget())
        widget->refreshState();
}

void CMatrixSettingPage::sl_sendHexStr(QString hex)
{
    if (CMatrixWidget* widget = currentWidget())
        widget->sendHexStr(hex);
}

void CMatrixSettingPage::sl_sendAsciiStr(QString str)
{
    if (CMatrixWidget* widget = currentWidget())
        widget->sendAsciiStr(str);
}

void CMatrixSettingPage::sl_updateBanCardName(int card_index, QString name)
{
    CMatrixWidget* widget = currentWidget();
    if (!widget || widget->setChannelName(card_index, name))
        return;
    // Not stored: the card's frame shows the name the channel kept.
    const CMatrixWidget::Channel chn = widget->lastClickedIo() == MATRIX_OUTPUT ? widget->outputChannel(card_index)
                                                                              : widget->inputChannel(card_index);
    if (chn.name)
        m_infoFrame->showTitle(chn.name->fullText());
}

void CMatrixSettingPage::sl_savePresetINI(QString path, QString setName, int setID, bool isNew)
{
    if (CMatrixWidget* widget = currentWidget())
        widget->sl_savePresetINI(path, setName, setID, isNew);
}

void CMatrixSettingPage::sl_applyIni(int id, QString str)
{
    if (CMatrixWidget* widget = currentWidget())
        widget->sl_applyPreset(id, str);
}

bool CMatrixSettingPage::sl_loadPrestByFile(QString filename)
{
    const bool imported = m_presetFrame->importConfig(filename);
    // Every widget entered before reloads too: otherwise it would write its old names back
    // over the imported ones when it is next left or destroyed.
    for (CMatrixWidget* widget : builtWidgets())
        if (!widget->m_iniGroup.isEmpty())
            widget->loadChannelNames();
    return imported;
}

bool CMatrixSettingPage::exportConfig(QString path)
{
    return CMatrixPreInfoFrame::exportConfig(path);
}

void CMatrixSettingPage::closeMatrix()
{
    for (CMatrixWidget* widget : builtWidgets())
        widget->closeMatrix();
}

void CMatrixSettingPage::sl_settingClicked()
{
    ui->frame_left->setStyleSheet(QLatin1String(kSettingModeSheet));
    m_presetFrame->hide();
    m_infoFrame->show();
    m_mode = 0;
    for (CMatrixWidget* widget : builtWidgets())
        widget->setMode(0);
}

void CMatrixSettingPage::sl_switchClicked()
{
    ui->frame_left->setStyleSheet(QLatin1String(kSwitchingModeSheet));
    m_infoFrame->hide();
    m_presetFrame->show();
    m_mode = 1;
    for (CMatrixWidget* widget : builtWidgets())
        widget->setMode(1);
}

void CMatrixSettingPage::sl_updateCurrMatrixInfo(QVariant paramVar)
{
    // A variant that is no state record is dropped, never taken for an all-zero record.
    _BAN_CARD_PARAM_T rec;
    if (!cardParamFromVariant(paramVar, &rec))
        return;
    if (rec.model != m_currentModel)
        return;
    bool ok = false;
    const uint port = ui->matrixPortLab->text().toUInt(&ok, 10);
    Q_EMIT sig_updateBanCard(paramVar, ok ? static_cast<ushort>(port) : ushort(0));
}

void CMatrixSettingPage::setPreviewPlayer(CPreviewPlayer* player)
{
    m_player.reset(player);
}

void CMatrixSettingPage::stopPreview()
{
    if (m_player)
        m_player->stop();
}

void CMatrixSettingPage::sl_playIp(QString ipStr)
{
    if (ipStr.isEmpty() || !isValidIp(ipStr))
        return;
    stopPreview();
    m_previewIp = ipStr;
    // The group is rebuilt from the decimal values: a resolver would read "010" as octal and
    // play another group than the one typed.
    const QStringList octets = ipStr.split(QLatin1Char('.'));
    const QString url = QStringLiteral("udp://@228.228.%1.%2:20001")
                            .arg(octets.value(2).toInt(nullptr, 10))
                            .arg(octets.value(3).toInt(nullptr, 10));
    qDebug() << "play url ::: " << url;
    ui->videoTitleLab->setText(url);
    player()->open(url);
    saveIpviewIp(ipStr);
}

void CMatrixSettingPage::sl_chnChangedReplay(int chn, QString, QString)
{
    if (chn == m_lastReplayChn)
        return;
    ui->videoTitleLab->setText(tr("视频预览"));
    stopPreview();
    m_lastReplayChn = chn;
    sl_playIp(m_previewIp);
}

void CMatrixSettingPage::saveIpviewIp(QString ip)
{
    const QString group = currentGroup();
    if (group.isEmpty())
        return;
    if (!CConfigFile().setPreviewAddress(group, ip))
        message_dlg::showLater(tr("配置保存失败!"), this);
}

void CMatrixSettingPage::loadIpviewIp()
{
    const QString group = currentGroup();
    if (group.isEmpty())
        return;
    const QString ip = CConfigFile().previewAddress(group);
    if (!ip.isEmpty() && isValidIp(ip)) {
        m_previewIp = ip;
        sl_playIp(ip);
    }
}
