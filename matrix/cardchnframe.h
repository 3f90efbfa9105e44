#pragma once

#include "link/matrixtypes.h"

#include <QFrame>

#include <memory>

class QAction;
class QMenu;

// The frame around one channel (card image and name). It takes the channel's clicks, right
// clicks and double clicks (the card image leaves its mouse events to it) and carries the
// context menu of an input channel. What a click means is decided by the switching widget.
class CCardChnFrame : public QFrame
{
    Q_OBJECT

public:
    // The input menu ("关闭通道", "切到所有输出"): a top-level menu and its two entries.
    struct Menu
    {
        QMenu* menu = nullptr;
        QAction* closeAct = nullptr;
        QAction* oneToAllAct = nullptr;
    };
    // Builds the menu; its entries belong to actionOwner, the menu to the caller.
    static Menu buildMenu(QObject* actionOwner);

    // A frame with a menu of its own, whose entries raise sig_closeChn and sig_oneToAllChn.
    CCardChnFrame(int index, MATRIX_IS_IO io, QWidget* parent = nullptr);
    // A frame that opens a menu shared by many frames (one per switching widget); whoever owns
    // that menu handles its entries, and keeps it as long as the frame.
    CCardChnFrame(int index, MATRIX_IS_IO io, const Menu& shared, QWidget* parent);
    ~CCardChnFrame() override;

    void setSelected(bool on) { m_selected = on; }

    int m_index;
    MATRIX_IS_IO m_io;
    bool m_menuEnabled = true;  // right click on an input opens the menu (switching mode)
    bool m_editEnabled = true;  // double click asks for the board-card dialog (information mode)
    bool m_selected = false;    // gates the edit request after a double click
    bool m_menuAccepted = true; // cleared by the receiver of sig_rightClicked to keep the menu shut
    QMenu* m_menu = nullptr;    // top-level; deleted with the frame unless shared
    QAction* m_closeAct = nullptr;
    QAction* m_oneToAllAct = nullptr;

Q_SIGNALS:
    void sig_clicked_id(int id, MATRIX_IS_IO io_type);
    void sig_rightClicked(int id, MATRIX_IS_IO io_type);
    void sig_doubleClicked(int id, MATRIX_IS_IO io_type);
    void sig_showCardEditDlg();
    void sig_closeChn();
    void sig_oneToAllChn();

protected:
    bool m_ownsMenu = false;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
