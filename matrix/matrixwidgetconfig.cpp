// Channel names and presets of the switching widget in the configuration file default.ini.
#include "matrix/matrixwidget.h"

#include "app/configfile.h"
#include "app/message_dlg.h"
#include "link/cmdmaker.h"
#include "link/textcommands.h"
#include "matrix/chnnumlab.h"
#include "matrix/elidedlabel.h"
#include "matrix/iocardlabel.h"

QString CMatrixWidget::routeText(const int values[], int count)
{
    return CConfigFile::routingText(values, count);
}

bool CMatrixWidget::saveChannelNames()
{
    // A widget that was never entered has no device group: its names belong nowhere.
    if (m_iniGroup.isEmpty())
        return true;
    const QString inNames = channelNamesText(MATRIX_INPUT);
    const QString outNames = channelNamesText(MATRIX_OUTPUT);
    if (!CConfigFile().saveChannelNames(m_iniGroup, { m_ip, m_port, m_modelName, m_model }, inNames, outNames))
        return false;
    m_savedNames = inNames + outNames;
    return true;
}

QString CMatrixWidget::channelNamesText(MATRIX_IS_IO io) const
{
    const Channel* channels = io == MATRIX_INPUT ? m_inChn : m_outChn;
    QStringList names;
    for (int k = 0; k < m_portCount; ++k)
        names << (channels[k].name ? channels[k].name->fullText() : CConfigFile::defaultChannelName(io, k));
    return CConfigFile::channelNamesText(names);
}

void CMatrixWidget::loadChannelNames()
{
    const CConfigFile config;
    for (const MATRIX_IS_IO io : { MATRIX_INPUT, MATRIX_OUTPUT }) {
        const Channel* channels = io == MATRIX_INPUT ? m_inChn : m_outChn;
        const QStringList names = config.channelNames(m_iniGroup, io);
        int k = 0;
        for (; k < names.size() && k < m_portCount && channels[k].name; ++k)
            channels[k].name->setFullTextLimited(names.at(k), NAME_LIMIT);
        for (; k < m_portCount; ++k)
            if (channels[k].name)
                channels[k].name->setFullTextLimited(CConfigFile::defaultChannelName(io, k), NAME_LIMIT);
    }
    m_savedNames = channelNamesText(MATRIX_INPUT) + channelNamesText(MATRIX_OUTPUT);
}

void CMatrixWidget::saveChangedChannelNames()
{
    // Every rename is saved at once. Names as loaded are not written back: after a
    // configuration import only the current widget reloads, and the others would put the names
    // they loaded before the import back over the imported ones.
    if (channelNamesText(MATRIX_INPUT) + channelNamesText(MATRIX_OUTPUT) != m_savedNames)
        saveChannelNames();
}

bool CMatrixWidget::setChannelName(int index, QString name)
{
    if (!valid(index))
        return false;
    const Channel chn = m_lastClickedIo == MATRIX_OUTPUT ? m_outChn[index] : m_inChn[index];
    const QString before = chn.name ? chn.name->fullText() : QString();
    if (chn.name)
        chn.name->setFullTextLimited(name, NAME_LIMIT);
    if (saveChannelNames())
        return true;
    // What is not stored is not shown: after a restart the channel would have its old name.
    if (chn.name)
        chn.name->setFullTextLimited(before, NAME_LIMIT);
    showSaveFailed();
    return false;
}

bool CMatrixWidget::sl_savePresetINI(QString path, QString setName, int setID, bool isNew)
{
    if (m_curPreset.name.isEmpty())
        return false; // not connected to a matrix: no group to save into
    const CConfigFile config(path.isEmpty() ? configFilePath() : path);
    const int number = config.savePreset(m_curPreset.name, { m_curPreset.ip, m_curPreset.port, m_modelName, m_model },
                                         isNew, setID, setName, m_route.entries(), m_portCount);
    // Full presets are the dialog's warning ("预设个数满!"), given before it asks for a save.
    if (number == CConfigFile::NOT_WRITTEN)
        showSaveFailed();
    return number >= 0;
}

void CMatrixWidget::showSaveFailed()
{
    message_dlg::showLater(tr("配置保存失败!"), this);
}

void CMatrixWidget::sl_applyPreset(int id, QString str)
{
    // The text may come from an imported file and is spliced into a command: numbers only.
    QByteArray inputs;
    if (!m_route.presetInputs(str, &inputs))
        return;
    // The shown routing changes only when the matrix was really given the preset.
    if (!sendCommand(MatrixText::applyPreset(id, inputs.constData())))
        return;
    m_route.applyPreset(str);
    // The view redraws the outputs from the routing in switching mode only: those the selected
    // input feeds are marked here for information mode.
    if (m_selectedIn >= 0 && m_selectedIn < m_portCount) {
        for (int k = 0; k < m_portCount; ++k)
            if (m_outChn[k].card)
                m_outChn[k].card->setSelected(m_route[k] == m_selectedIn + 1);
        updateCardNumLabels();
    }
    routingChanged();
}
