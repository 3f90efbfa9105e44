#include "bancardeditdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CBanCardEditDlg::CBanCardEditDlg(QWidget* parent) : CFramelessDialog(parent)
{
    setObjectName(QStringLiteral("CBanCardEditDlg"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("板卡设置"));
    resize(320, 120);
    setStyleSheet(QStringLiteral("#CBanCardEditDlg{background-color: rgb(5, 9, 46); border: 2px solid rgb(1, 207, 255);}"
                                 "QLabel{color: rgb(1, 207, 255);}"
                                 "#closeBtn{border-image: url(:/images/dlgclose.png);}"
                                 "#closeBtn:hover{border-image: url(:/images/dlgclose_hover.png);}"
                                 "#closeBtn:pressed{border-image: url(:/images/dlgclose_pressed.png);}"));
    auto* layout = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout;
    m_titleLab = new QLabel(this);
    m_titleLab->setTextFormat(Qt::PlainText);
    auto* closeBtn = new QPushButton(this);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setFixedSize(30, 30);
    closeBtn->setFocusPolicy(Qt::NoFocus);
    connect(closeBtn, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT sig_refreshMatrixState();
    });
    titleRow->addWidget(m_titleLab, 1);
    titleRow->addWidget(closeBtn);
    layout->addLayout(titleRow);
    layout->addStretch(1);
    finishForm();
}

void CBanCardEditDlg::setCardInfo(MATRIX_IS_IO io, int index, QString title, BAN_CARD_RESOLUTION, BAN_CARD_STATE,
                                  BAN_CARD_AUDIO_INSIDE, BAN_CARD_AUDIO_OPEN, BAN_CARD_IOMODEL)
{
    m_io = io;
    m_index = index;
    m_titleLab->setText(title);
}

void CBanCardEditDlg::setConnection(QString ip, ushort port)
{
    m_ip = ip;
    m_port = port;
}
