#include "matrixmainwidget.h"

#include "configfile.h"

CMatrixMainWidget::CMatrixMainWidget(QWidget* parent) : QWidget(parent)
{
}

void CMatrixMainWidget::enter(QString ip, ushort port, QString mac, int type, QString)
{
    m_ip = ip;
    m_port = port;
    m_mac = mac;
    m_type = type;
}

void CMatrixMainWidget::leave()
{
    hide();
}

void CMatrixMainWidget::refresh()
{
}

bool CMatrixMainWidget::importConfig(QString path)
{
    return importConfigFile(path);
}

bool CMatrixMainWidget::exportConfig(QString path)
{
    return exportConfigFile(path);
}
