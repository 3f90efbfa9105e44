// Channel names and presets of the switching widget in the configuration file default.ini.
#include "matrix/matrixwidget.h"

#include "app/configfile.h"
#include "link/cmdmaker.h"
#include "matrix/chnnumlab.h"
#include "matrix/elidedlabel.h"
#include "matrix/iocardlabel.h"
#include "setting/presetconfig.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace {

// The names are stored as one ";"-terminated list, so a ";" inside a name would split it at the
// next load and shift every later name: store it as the full-width "；" instead.
QString storedName(const QString& name)
{
    QString out = name;
    out.replace(QLatin1Char(';'), QChar(0xFF1B));
    return out;
}

} // namespace

QString CMatrixWidget::routeText(const int values[], int count)
{
    QString text;
    for (int k = 0; k < count; ++k)
        text += QStringLiteral("%1 ").arg(values[k]);
    return text;
}

void CMatrixWidget::saveChannelNames()
{
    // A widget that was never entered has no device group: its names belong nowhere.
    if (m_iniGroup.isEmpty())
        return;
    const QString path = configFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const auto config = openConfig(path);
    QSettings& settings = *config;
    settings.beginGroup(QStringLiteral("Normal"));
    settings.setValue(QStringLiteral("confPath"), QString());
    settings.endGroup();

    settings.beginGroup(m_iniGroup);
    settings.setValue(QStringLiteral("matrixIp"), m_ip);
    settings.setValue(QStringLiteral("matrixPort"), int(m_port));
    settings.setValue(QStringLiteral("matrixAlias"), m_modelName);
    settings.setValue(QStringLiteral("matrixType"), QStringLiteral("%1").arg(m_model));
    const QString inNames = channelNamesText(MATRIX_INPUT);
    const QString outNames = channelNamesText(MATRIX_OUTPUT);
    settings.setValue(QStringLiteral("inChannelName"), inNames);
    settings.setValue(QStringLiteral("outChannelName"), outNames);
    settings.endGroup();
    m_savedNames = inNames + outNames;
}

QString CMatrixWidget::channelNamesText(MATRIX_IS_IO io) const
{
    const Channel* channels = io == MATRIX_INPUT ? m_inChn : m_outChn;
    const QString fallback = io == MATRIX_INPUT ? QStringLiteral("输入%1;") : QStringLiteral("输出%1;");
    QString text;
    for (int k = 0; k < m_portCount; ++k)
        text += channels[k].name ? storedName(channels[k].name->fullText()) + QLatin1Char(';') : fallback.arg(k + 1);
    return text;
}

void CMatrixWidget::loadChannelNames()
{
    const auto config = openConfig(configFilePath());
    QSettings& settings = *config;
    settings.beginGroup(m_iniGroup);
    struct Side
    {
        const char* key;
        const char* defaultName;
        const Channel* channels;
    };
    const Side sides[] = { { "inChannelName", "输入%1", m_inChn }, { "outChannelName", "输出%1", m_outChn } };
    for (const Side& side : sides) {
        const QStringList parts = settings.value(QLatin1String(side.key)).toString().split(QLatin1Char(';'), Qt::KeepEmptyParts);
        int k = 0;
        // The part after the last ";" is not a name.
        if (parts.size() >= 2) {
            for (; k < parts.size() - 1 && k < m_portCount && side.channels[k].name; ++k)
                side.channels[k].name->setFullTextLimited(parts.at(k), NAME_LIMIT);
        }
        for (; k < m_portCount; ++k)
            if (side.channels[k].name)
                side.channels[k].name->setFullTextLimited(QString::fromUtf8(side.defaultName).arg(k + 1), NAME_LIMIT);
    }
    settings.endGroup();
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

void CMatrixWidget::setChannelName(int index, QString name)
{
    if (!valid(index))
        return;
    const Channel chn = m_lastClickedIo == MATRIX_OUTPUT ? m_outChn[index] : m_inChn[index];
    if (chn.name)
        chn.name->setFullTextLimited(name, NAME_LIMIT);
    saveChannelNames();
}

void CMatrixWidget::sl_savePresetINI(QString path, QString setName, int setID, bool isNew)
{
    if (m_curPreset.name.isEmpty())
        return; // not connected to a matrix: no group to save into
    const QString file = path.isEmpty() ? configFilePath() : path;
    QDir().mkpath(QFileInfo(file).absolutePath());
    const auto config = openConfig(file);
    QSettings& settings = *config;
    settings.beginGroup(m_curPreset.name);

    int n = setID;
    int count = m_portCount;
    if (isNew) {
        n = newPresetNumber(settings.childKeys());
        if (n < 0) {
            // Presets 1 to 100 are all taken; one stored above them would never be listed.
            settings.endGroup();
            return;
        }
        count = MATRIX_MAX_PORTS;
    }
    settings.setValue(QStringLiteral("matrixIp"), m_curPreset.ip);
    settings.setValue(QStringLiteral("matrixPort"), int(m_curPreset.port));
    settings.setValue(QStringLiteral("matrixAlias"), m_modelName);
    settings.setValue(QStringLiteral("matrixType"), m_model);
    settings.setValue(QStringLiteral("name_%1").arg(n), setName);
    settings.setValue(QStringLiteral("data_%1").arg(n), routeText(m_route, count));
    settings.endGroup();
}

void CMatrixWidget::sl_applyPreset(int id, QString str)
{
    const QStringList parts = str.trimmed().split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() > MATRIX_MAX_PORTS)
        return;
    // The text may come from an imported file and is spliced into a command: numbers only.
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    for (const QString& part : parts)
        if (!number.match(part).hasMatch())
            return;

    QString list;
    for (int k = 0; k < m_portCount && k < parts.size(); ++k)
        list += parts.at(k) + QLatin1Char(',');
    list.chop(list.endsWith(QLatin1Char(',')) ? 1 : 0);
    // The shown routing changes only when the matrix was really given the preset.
    if (!checkLink() || !checkWritten(m_cmdMaker->sendApplyPresetText(id, list.toUtf8().constData())))
        return;
    for (int k = 0; k < m_portCount && k < parts.size(); ++k) {
        bool ok = false;
        const qlonglong v = parts.at(k).toLongLong(&ok, 10);
        if (ok && v >= 0 && v <= MATRIX_MAX_PORTS)
            m_route[k] = int(v);
    }
    if (m_selectedIn >= 0 && m_selectedIn < m_portCount) {
        for (int k = 0; k < m_portCount; ++k)
            if (m_outChn[k].card)
                m_outChn[k].card->setSelected(m_route[k] == m_selectedIn + 1);
        updateCardNumLabels();
    }
    for (int i = 0; i < m_portCount; ++i)
        emitSwitchInfo(i);
    refreshView();
    m_redoPending = false;
}
