#include "matrix/matrixmainwidget.h"

#include "matrix/flushlayout.h"
#include "setting/matrixsettingpage.h"
#include "status/matrixstatuspage.h"
#include "ui_matrixmainwidget.h"

#include <QHBoxLayout>
#include <QScrollArea>

CMatrixMainWidget::CMatrixMainWidget(QWidget* parent) : QWidget(parent), ui(new Ui::CMatrixMainWidget)
{
    ui->setupUi(this);
    // Built in their frame, never adopted as finished trees (which would polish them again).
    auto* pages = new QHBoxLayout(ui->frame_matrix_main);
    m_settingPage = new CMatrixSettingPage(ui->frame_matrix_main);
    m_statusPage = new CMatrixStatusPage(ui->frame_matrix_main);
    m_statusPage->hide();
    pages->addWidget(m_settingPage);
    pages->addWidget(m_statusPage);
    m_settingPage->show();

    connect(ui->settingBtn, &QPushButton::clicked, this, &CMatrixMainWidget::sl_showSettingPage);
    connect(ui->statusBtn, &QPushButton::clicked, this, &CMatrixMainWidget::sl_showStatusPage);
    connect(m_settingPage, &CMatrixSettingPage::sig_updateBanCard, m_statusPage, &CMatrixStatusPage::sl_updateBanCard);
    connect(m_statusPage, &CMatrixStatusPage::sig_back2HomePage, this, &CMatrixMainWidget::sig_returnHome);
    sl_showSettingPage();
}

CMatrixMainWidget::~CMatrixMainWidget()
{
    delete ui;
}

void CMatrixMainWidget::enter(QString ip, ushort port, QString mac, int model, QString name)
{
    // The status page must not keep acting on the matrix entered before.
    m_statusPage->clearMatrix();
    m_statusPage->setMatrixAddress(ip);
    m_settingPage->setMatrixInfo(ip, port, mac, model, name);
}

void CMatrixMainWidget::leave()
{
    m_settingPage->closeMatrix();
    m_statusPage->clearMatrix();
    hide();
}

void CMatrixMainWidget::refresh()
{
    m_settingPage->refreshState();
}

bool CMatrixMainWidget::importConfig(QString path)
{
    return m_settingPage->sl_loadPrestByFile(path);
}

bool CMatrixMainWidget::exportConfig(QString path)
{
    return m_settingPage->exportConfig(path);
}

void CMatrixMainWidget::sl_showSettingPage()
{
    ui->frame_matrix_top->setStyleSheet(QStringLiteral(
        "QPushButton#settingBtn{ border-image:url(:/images/ctrlbtn_press.png); }"
        "QPushButton#statusBtn{ border-image:url(:/images/statusbtn.png); }"
        "QPushButton:hover#statusBtn{ border-image:url(:/images/statusbtn.png); }"
        "QPushButton:pressed#statusBtn{ border-image:url(:/images/statusbtn_press.png); }"));
    m_statusPage->hide();
    m_settingPage->show();
}

void CMatrixMainWidget::sl_showStatusPage()
{
    ui->frame_matrix_top->setStyleSheet(QStringLiteral(
        "QPushButton#statusBtn{ border-image:url(:/images/statusbtn_press.png); }"
        "QPushButton#settingBtn{ border-image:url(:/images/ctrbtn.png); }"
        "QPushButton:hover#settingBtn{ border-image:url(:/images/ctrbtn.png); }"
        "QPushButton:pressed#settingBtn{ border-image:url(:/images/ctrlbtn_press.png); }"));
    m_settingPage->hide();
    m_statusPage->show();
    // Laid out before it is painted: the showing sets off layout level by level (the chassis
    // picture, its area and that area's scroll bars, the panels beside it), and left to the event
    // loop each level would paint the whole window again, three times over for 144 ports.
    flushLayout({ static_cast<QAbstractScrollArea*>(m_statusPage->chassisArea()) });
}
