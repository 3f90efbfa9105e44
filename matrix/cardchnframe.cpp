#include "matrix/cardchnframe.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

CCardChnFrame::Menu CCardChnFrame::buildMenu(QObject* actionOwner)
{
    Menu built;
    built.menu = new QMenu;
    built.menu->setStyleSheet(QStringLiteral("background-color:rgb(1,176,223)"));
    built.closeAct = new QAction(tr("关闭通道"), actionOwner);
    built.oneToAllAct = new QAction(tr("切到所有输出"), actionOwner);
    built.menu->addAction(built.closeAct);
    built.menu->addAction(built.oneToAllAct);
    return built;
}

CCardChnFrame::CCardChnFrame(int index, MATRIX_IS_IO io, QWidget* parent)
    : QFrame(parent), m_index(index), m_io(io), m_ownsMenu(true)
{
    const Menu own = buildMenu(this);
    m_menu = own.menu;
    m_closeAct = own.closeAct;
    m_oneToAllAct = own.oneToAllAct;
    connect(m_closeAct, &QAction::triggered, this, &CCardChnFrame::sig_closeChn);
    connect(m_oneToAllAct, &QAction::triggered, this, &CCardChnFrame::sig_oneToAllChn);
}

CCardChnFrame::CCardChnFrame(int index, MATRIX_IS_IO io, const Menu& shared, QWidget* parent)
    : QFrame(parent), m_index(index), m_io(io), m_menu(shared.menu), m_closeAct(shared.closeAct),
      m_oneToAllAct(shared.oneToAllAct), m_ownsMenu(false)
{
}

CCardChnFrame::~CCardChnFrame()
{
    if (m_ownsMenu)
        delete m_menu;
}

void CCardChnFrame::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        m_selected = !m_selected;
        Q_EMIT sig_clicked_id(m_index, m_io);
    } else if (event->button() == Qt::RightButton && m_menuEnabled && m_io == MATRIX_INPUT) {
        // The switching widget selects this input first, so the menu acts on it; when it refuses
        // (no link), the menu stays shut.
        m_menuAccepted = true;
        Q_EMIT sig_rightClicked(m_index, m_io);
        if (m_menuAccepted)
            m_menu->exec(event->globalPos());
    }
}

void CCardChnFrame::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void CCardChnFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    m_selected = true;
    Q_EMIT sig_doubleClicked(m_index, m_io);
    if (m_selected && m_editEnabled)
        Q_EMIT sig_showCardEditDlg();
}

void CCardChnFrame::paintEvent(QPaintEvent* event)
{
    // A frame without a shape draws nothing here (a style sheet's border and background are drawn
    // with the background, before this): every record repaints every channel, and readying a
    // painter and the style sheet's palette for nothing took a tenth of it.
    if (frameShape() != QFrame::NoFrame)
        QFrame::paintEvent(event);
}
