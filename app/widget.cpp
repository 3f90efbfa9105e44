#include "app/widget.h"

#include "app/appinfo.h"
#include "app/boxplacement.h"
#include "app/configfile.h"
#include "app/message_dlg.h"
#include "app/showmessagedlg.h"
#include "devices/devicelistwidget.h"
#include "log/log.h"
#include "matrix/matrixmainwidget.h"
#include "setting/matrixsettingpage.h"
#include "ui_widget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QStandardPaths>
#include <QUrl>

namespace {

struct MenuButton {
    const char* object;
    const char* normal;
    const char* pressed;
};

const MenuButton kMenuButtons[] = {
    { "importBtn", "import", "import_hover" },
    { "exportBtn", "export", "export_hover" },
    { "helpBtn", "help", "help_hover" },
    { "aboutBtn", "about", "about_hover" },
    { "refreshBtn", "refreshtext", "refreshtext_pressed" },
    { "returnBtn", "return", "return_hover" },
    { "minBtn", "min", "min_hover" },
    { "maxBtn", "max", "max_hover" },
    { "closeBtn", "close", "close_hover" },
};

const int kGripWidth = 3;

} // namespace

// The window's flags are given at construction: set afterwards they re-parent the window, which
// resolves the font and the style sheet of the whole finished form a second time.
Widget::Widget(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                  | Qt::WindowMaximizeButtonHint),
      ui(new Ui::Widget)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(KORVANE_TITLE));
    ui->urlLab->setText(QStringLiteral("Korvane 矩阵控制软件  " KORVANE_VERSION));

    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_availableArea = screen->availableGeometry();
    setMinimumSize(1280, 720);
    setMouseTracking(true);
    ui->mainFrame->setMouseTracking(true);

    // The pages are built in their frame: a finished page adopted through setLayout() would be
    // polished a second time, subtree and all. The matrix page waits until it is first needed.
    auto* pages = new QHBoxLayout(ui->widget_main);
    pages->setContentsMargins(0, 0, 0, 0);
    m_devicePage = new CDeviceListWidget(ui->widget_main);
    pages->addWidget(m_devicePage);

    connect(m_devicePage, &CDeviceListWidget::sig_enterMatrixPage, this, &Widget::sl_enterMatrixPage);
    connect(m_devicePage, &CDeviceListWidget::sig_clicked_ip, this, &Widget::sl_currClickedIp);
    connect(m_devicePage, &CDeviceListWidget::sig_clicked_mac, this, [this](QString mac) { m_mac = mac; });

    // The first restore returns to the form's own geometry at the screen's corner.
    m_restorePos = QPoint(0, 0);
    m_restoreSize = size();
    on_maxBtn_clicked();
}

Widget::~Widget()
{
    delete ui;
}

// The matrix page, with its setting and status pages, is built when first needed (a matrix is
// entered, a file imported or exported): the operator starts at the device list.
CMatrixMainWidget* Widget::ensureMatrixPage()
{
    if (!m_matrixPage) {
        m_matrixPage = new CMatrixMainWidget(ui->widget_main);
        m_matrixPage->hide();
        ui->widget_main->layout()->addWidget(m_matrixPage);
        connect(m_matrixPage, &CMatrixMainWidget::sig_returnHome, this, &Widget::on_returnBtn_clicked);
    }
    return m_matrixPage;
}

// The file dialogs are built when first opened: most sessions never import or export. A chosen
// file is handled once its dialog has closed (QDialog::accepted comes after the dialog is hidden,
// QFileDialog::fileSelected before), so the box that reports the result is not covered by it.
QFileDialog* Widget::ensureImportDialog()
{
    if (!m_importDialog) {
        m_importDialog = new QFileDialog(this, QStringLiteral("导入"), startFolder(), QStringLiteral("INI File (*.ini)"));
        m_importDialog->setModal(true);
        connect(m_importDialog, &QFileDialog::fileSelected, this, [this](const QString& path) { m_chosenPath = path; });
        connect(m_importDialog, &QDialog::accepted, this, [this] { sl_importSelected(takeChosenPath()); });
    }
    return m_importDialog;
}

QFileDialog* Widget::ensureExportDialog()
{
    if (!m_exportDialog) {
        m_exportDialog = new QFileDialog(this, QStringLiteral("导出"), startFolder(), QStringLiteral("Text File(*.ini)"));
        m_exportDialog->selectFile(QStringLiteral("default.ini"));
        m_exportDialog->setAcceptMode(QFileDialog::AcceptSave);
        m_exportDialog->setModal(true);
        connect(m_exportDialog, &QFileDialog::fileSelected, this, [this](const QString& path) { m_chosenPath = path; });
        connect(m_exportDialog, &QDialog::accepted, this, [this] { sl_exportSelected(takeChosenPath()); });
    }
    return m_exportDialog;
}

QString Widget::startFolder() const
{
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString Widget::takeChosenPath()
{
    const QString path = m_chosenPath;
    m_chosenPath.clear();
    // Both dialogs open next in the folder the operator used last.
    if (!path.isEmpty())
        m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

int Widget::gripRegion(const QSize& size, const QPoint& pos)
{
    const int dx = size.width() - pos.x();
    const int dy = size.height() - pos.y();
    const bool right = dx <= kGripWidth;
    const bool bottom = dy <= kGripWidth;
    if (right && bottom)
        return GripCorner;
    if (right)
        return GripRight;
    if (bottom)
        return GripBottom;
    return GripNone;
}

Qt::CursorShape Widget::gripCursor(int region)
{
    switch (region) {
    case GripCorner:
        return Qt::SizeFDiagCursor;
    case GripRight:
        return Qt::SizeHorCursor;
    case GripBottom:
        return Qt::SizeVerCursor;
    default:
        return Qt::ArrowCursor;
    }
}

QString Widget::menuStyleSheet(bool maximised)
{
    QString sheet;
    for (const MenuButton& button : kMenuButtons) {
        QString normal = QLatin1String(button.normal);
        QString pressed = QLatin1String(button.pressed);
        if (maximised && qstrcmp(button.object, "maxBtn") == 0) {
            normal = QStringLiteral("restore");
            pressed = QStringLiteral("restore_pressed");
        }
        sheet += QStringLiteral("#%1{border-image: url(:/images/%2.png);}#%1:pressed{border-image: url(:/images/%3.png);}")
                     .arg(QLatin1String(button.object), normal, pressed);
    }
    return sheet;
}

void Widget::on_minBtn_clicked()
{
    showMinimized();
}

void Widget::on_maxBtn_clicked()
{
    if (!m_maximised) {
        m_restorePos = pos();
        m_restoreSize = size();
        resize(m_availableArea.size());
        move(0, 0);
        m_maximised = true;
    } else {
        move(m_restorePos);
        resize(m_restoreSize);
        m_maximised = false;
    }
    ui->frame_menu->setStyleSheet(menuStyleSheet(m_maximised));
}

void Widget::on_closeBtn_clicked()
{
    qDebug() << "app quit";
    QCoreApplication::exit(0);
}

void Widget::on_returnBtn_clicked()
{
    if (m_matrixPage)
        m_matrixPage->leave();
    m_devicePage->show();
}

void Widget::on_refreshBtn_clicked()
{
    if (m_matrixPage)
        m_matrixPage->refresh();
}

void Widget::on_aboutBtn_clicked()
{
    CShowMessageDlg box(nullptr);
    box.setAboutInfo();
    centreOnOwner(&box, this);
    box.exec();
}

void Widget::on_importBtn_clicked()
{
    QFileDialog* dialog = ensureImportDialog();
    dialog->setDirectory(startFolder());
    centreOnOwner(dialog, this);
    dialog->show();
}

void Widget::on_exportBtn_clicked()
{
    QFileDialog* dialog = ensureExportDialog();
    dialog->setDirectory(startFolder());
    centreOnOwner(dialog, this);
    dialog->show();
}

void Widget::on_helpBtn_clicked()
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/" KORVANE_TITLE ".pdf");
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void Widget::sl_currClickedIp(QString ip, ushort port, int type)
{
    m_ip = ip;
    m_port = port;
    m_type = type;
    if (port > 0 && !ip.isEmpty())
        QTimer::singleShot(0, this, [this, type] { prepareModel(type); });
}

void Widget::sl_enterMatrixPage()
{
    if (m_port <= 0 || m_ip.isEmpty())
        return;
    CMatrixMainWidget* page = ensureMatrixPage();
    m_devicePage->hide();
    page->enter(m_ip, static_cast<ushort>(m_port), m_mac, m_type, QString());
    page->show();
}

void Widget::warn(const QString& text)
{
    // Qt's warning box, placed over the window like every other box: at the size it is shown at,
    // which it takes only when shown unless it is asked for it first.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("错误"), text, QMessageBox::Ok, this);
    box.adjustSize();
    centreOnOwner(&box, this);
    box.exec();
}

void Widget::sl_importSelected(QString fpath)
{
    LOG_D << "import file " << fpath;
    if (fpath.isEmpty())
        return;

    // A FIFO would block the window for ever and a device never ends: anything but a regular
    // file is refused before it is opened, and the open itself never waits.
    if (QFileInfo::exists(fpath) && !isRegularFile(fpath)) {
        message_dlg box(nullptr);
        box.setInfoText(QStringLiteral("文件导入失败!"));
        centreOnOwner(&box, this);
        box.exec();
        return;
    }
    QFile file;
    if (!openWithoutBlocking(fpath, &file)) {
        warn(QStringLiteral("打开文件失败"));
        return;
    }
    if (!file.isReadable()) {
        warn(QStringLiteral("该文件不可读"));
        return;
    }

    // The path goes on as the platform spells it; the matrix page copies the file.
    const bool imported = ensureMatrixPage()->importConfig(fpath);
    file.close();
    message_dlg box(nullptr);
    box.setInfoText(imported ? QStringLiteral("文件导入成功!") : QStringLiteral("文件导入失败!"));
    centreOnOwner(&box, this);
    box.exec();
}

void Widget::sl_exportSelected(QString fpath)
{
    if (fpath.isEmpty())
        return;
    LOG_D << "export file path :: " << fpath;
    const bool exported = ensureMatrixPage()->exportConfig(fpath);
    message_dlg box(nullptr);
    box.setInfoText(exported ? QStringLiteral("文件导出成功!") : QStringLiteral("文件导出失败!"));
    centreOnOwner(&box, this);
    box.exec();
}

void Widget::updateGrip(const QPoint& pos)
{
    m_resizeRegion = gripRegion(size(), pos);
    setCursor(gripCursor(m_resizeRegion));
}

void Widget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint inFrame = event->globalPos() - frameGeometry().topLeft();
        if (QRect(QPoint(0, 0), ui->frame_main_title->size()).contains(inFrame)) {
            m_lastGlobalPos = event->globalPos();
            m_dragging = true;
        }
    }
    if (m_resizeRegion != GripNone) {
        m_resizing = true;
        m_resizeStart = event->pos();
    }
    event->ignore();
}

void Widget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        m_currGlobalPos = event->globalPos();
        move(pos() + m_currGlobalPos - m_lastGlobalPos);
        m_lastGlobalPos = m_currGlobalPos;
        event->accept();
        return;
    }
    if (!m_resizing) {
        updateGrip(event->pos());
        return;
    }
    if (m_resizeStart.isNull())
        return;
    const QPoint p = event->pos();
    switch (m_resizeRegion) {
    case GripRight:
        resize(p.x(), height());
        break;
    case GripBottom:
        resize(width(), p.y());
        break;
    case GripCorner:
        resize(p.x(), p.y());
        break;
    default:
        break;
    }
}

void Widget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    m_resizing = false;
    m_resizeStart = QPoint();
    updateGrip(event->pos());
}

void Widget::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    QWidget::showEvent(event);
}

bool Widget::event(QEvent* event)
{
    // Once the first frame is on the screen, the time until the operator's first click readies the
    // matrix page. It waits one more turn of the event loop: what the first paint itself queued
    // runs first, and a run that ends at its first frame (the start-up benchmark) does not do it.
    if (event->type() == QEvent::Paint && !m_matrixPagePrepared) {
        m_matrixPagePrepared = true;
        QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, &Widget::prepareMatrixPage); });
    }
    return QWidget::event(event);
}

void Widget::prepareModel(int model)
{
    // The row the operator chose is shown as chosen before the building begins.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    // Entered meanwhile (a double click), or chosen before: nothing to ready.
    if (!ensureMatrixPage()->settingPage()->prepareMatrixWidget(model))
        return;
    QTimer::singleShot(0, this, [this, model] { ensureMatrixPage()->settingPage()->polishPreparedWidget(model); });
}

void Widget::prepareMatrixPage()
{
    // The page and the style of all its widgets, with the pictures their style sheets name: built
    // and polished here, they are not built and polished again when a matrix is entered. Only
    // what every model shows; the switching widget and the chassis view of a model are built
    // when it is entered.
    ensureMatrixPage()->ensurePolished();
}
