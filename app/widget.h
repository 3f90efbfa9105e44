#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class CDeviceListWidget;
class CMatrixMainWidget;
class QFileDialog;

namespace Ui {
class Widget;
}

// The main window: a frameless window with a picture menu bar, moved by its title and resized by its
// right and bottom edges, that shows either the device list or the matrix page.
class Widget : public QWidget
{
    Q_OBJECT

public:
    // Resize grips under the cursor.
    enum GripRegion { GripNone = 0, GripRight = 1, GripBottom = 2, GripCorner = 3 };

    explicit Widget(QWidget* parent = nullptr);
    ~Widget() override;

    // Which grip a point (window coordinates) lies on, for a window of the given size.
    static int gripRegion(const QSize& size, const QPoint& pos);
    static Qt::CursorShape gripCursor(int region);
    // The menu bar's style sheet, with the maximise or the restore images.
    static QString menuStyleSheet(bool maximised);

    CDeviceListWidget* devicePage() const { return m_devicePage; }
    // The matrix page, built on the first call (the first entry into a matrix, an import or an
    // export): a session starts on the device list.
    CMatrixMainWidget* ensureMatrixPage();
    // The file dialogs, built on the first call (their first opening): most sessions never
    // import or export.
    QFileDialog* ensureImportDialog();
    QFileDialog* ensureExportDialog();
    // Where the file dialogs open: the folder of the file last chosen in either of them during
    // this run, else the user's documents folder, else the home folder.
    QString startFolder() const;
    bool isMaximisedByMenu() const { return m_maximised; }

public Q_SLOTS:
    void on_minBtn_clicked();
    void on_maxBtn_clicked();
    void on_closeBtn_clicked();
    void on_returnBtn_clicked();
    void on_refreshBtn_clicked();
    void on_aboutBtn_clicked();
    void on_importBtn_clicked();
    void on_exportBtn_clicked();
    void on_helpBtn_clicked();

    void sl_enterMatrixPage();
    void sl_currClickedIp(QString ip, ushort port, int type);
    void sl_importSelected(QString fpath);
    void sl_exportSelected(QString fpath);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updateGrip(const QPoint& pos);
    // Readies in idle time what every first entry into a matrix needs whatever its model.
    void prepareMatrixPage();
    // Readies in idle time the switching widget of the model of the matrix the operator chose,
    // while they reach for the enter button: built in one step, polished in the next.
    void prepareModel(int model);
    // The file chosen in the dialog that has just closed; remembers its folder.
    QString takeChosenPath();
    // A warning box ("错误") with `text` over the window, run until the operator closes it.
    void warn(const QString& text);

    Ui::Widget* ui;
    CDeviceListWidget* m_devicePage = nullptr;
    CMatrixMainWidget* m_matrixPage = nullptr;
    int m_type = 5;
    QString m_ip;
    int m_port = 0;
    QString m_mac;
    QFileDialog* m_importDialog = nullptr;
    QFileDialog* m_exportDialog = nullptr;
    QString m_chosenPath; // from fileSelected, handled at accepted
    QString m_lastFolder;

    QPoint m_lastGlobalPos;
    QPoint m_currGlobalPos;
    bool m_dragging = false;
    bool m_matrixPagePrepared = false; // its preparation is under way or done
    int m_resizeRegion = GripNone;
    bool m_resizing = false;
    QPoint m_resizeStart;
    bool m_maximised = false;
    QPoint m_restorePos;
    QSize m_restoreSize;
    QRect m_availableArea;
};
