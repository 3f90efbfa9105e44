/*
 * Builds the input area's context menu of three actions, each relayed as one of the area's
 * signals. The menu opens on a right press while m_menuEnabled is set, and the press then still
 * goes on to QScrollArea.
 */
#include "matrix/scrollarea.h"

#include "matrix/scrollareastyle.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

CScrollArea::CScrollArea(QWidget* parent) : QScrollArea(parent)
{
    // Made without a parent, so the destructor deletes it; the actions are parented to the area.
    m_menu = new QMenu;
    m_openThroughAct = new QAction(tr("打开直通"), this);
    m_closeAllAct = new QAction(tr("关闭所有"), this);
    m_undoAct = new QAction(tr("撤销指令"), this);
    m_menu->addAction(m_openThroughAct);
    m_menu->addAction(m_closeAllAct);
    m_menu->addAction(m_undoAct);
    m_menu->setStyleSheet(QStringLiteral("background-color:rgb(1,176,223)"));
    connect(m_openThroughAct, &QAction::triggered, this, &CScrollArea::sig_openAllinAllChn);
    connect(m_closeAllAct, &QAction::triggered, this, &CScrollArea::sig_closeAllChn);
    connect(m_undoAct, &QAction::triggered, this, &CScrollArea::sig_redoCmd);
    applyScrollAreaStyle(this);
}

CScrollArea::~CScrollArea()
{
    delete m_menu;
}

void CScrollArea::mousePressEvent(QMouseEvent* event)
{
    // exec returns only after the menu closes, so the signal of a chosen action has already been
    // sent before the base handler runs.
    if (m_menuEnabled && event->button() == Qt::RightButton)
        m_menu->exec(event->globalPos());
    QScrollArea::mousePressEvent(event);
}
