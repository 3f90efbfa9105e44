#pragma once

#include <QScrollArea>

class QAction;
class QMenu;

// The scroll area of a switching widget's inputs. In switching mode a right click in it (outside
// the channels, which take their own presses) opens the menu of the matrix-wide operations:
// all through, close all, undo. The switching widget carries them out.
class CScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit CScrollArea(QWidget* parent = nullptr);
    ~CScrollArea() override;

    QMenu* m_menu = nullptr; // top-level, deleted with the area
    QAction* m_openThroughAct = nullptr;
    QAction* m_closeAllAct = nullptr;
    QAction* m_undoAct = nullptr;
    bool m_menuEnabled = true;

Q_SIGNALS:
    void sig_openAllinAllChn();
    void sig_closeAllChn();
    void sig_redoCmd();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
