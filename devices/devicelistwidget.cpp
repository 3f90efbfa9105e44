#include "devices/devicelistwidget.h"

#include "app/boxplacement.h"
#include "app/message_dlg.h"
#include "devices/devicelist.h"
#include "link/matrixcatalogue.h"
#include "link/matrixtypes.h"
#include "ui_devicelistwidget.h"

namespace {

// The picture of each model, by model index.
struct ModelPicture
{
    const char* image;
    QSize size;
};

const ModelPicture kPictures[MATRIX_MODEL_COUNT] = {
    { "ZMX_1440", QSize(200, 300) }, // VAR14400
    { "ZMX_7200", QSize(200, 300) },
    { "ZMX_3600", QSize(450, 150) },
    { "ZMX_2000", QSize(400, 200) },
    { "ZMX_800", QSize(450, 200) },
};

QString pictureRule(const char* image)
{
    return QStringLiteral("QLabel#matrixPic_lab{ border-image: url(:/images/%1.png); }").arg(QLatin1String(image));
}

} // namespace

MatrixModelPicture matrixModelPicture(const QString& type)
{
    const int model = matrixModelOfType(type);
    if (model >= 0 && model < MATRIX_MODEL_COUNT)
        return { model, pictureRule(kPictures[model].image), kPictures[model].size };
    // No such image exists: an unrecognised model shows no picture.
    return { MATRIX_MODEL_UNKNOWN, pictureRule("ZMX_xx"), QSize() };
}

CDeviceListWidget::CDeviceListWidget(QWidget* parent) : QWidget(parent), ui(new Ui::CDeviceListWidget)
{
    ui->setupUi(this);
    setMinimumSize(850, 450);
    // The style sheet below is replaced by the model picture's rule at the first click; the
    // palette keeps the panel frames drawn in the page's dark colour after that.
    QPalette dark = ui->frame_preview->palette();
    dark.setColor(QPalette::Window, QColor(4, 8, 43));
    ui->frame_preview->setPalette(dark);
    setStyleSheet(QStringLiteral("QWidget { background-color:rgb(4,8,43);}"));
    // Without a selected device the picture is hidden; its place stays, so nothing below moves.
    QSizePolicy keepPlace = ui->matrixPic_lab->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ui->matrixPic_lab->setSizePolicy(keepPlace);

    CDeviceList* table = ui->devWidget;
    connect(table, &CDeviceList::sig_dev_type, this, &CDeviceListWidget::sl_showMatrixPic);
    connect(table, &CDeviceList::sig_clicked_ip, this, &CDeviceListWidget::sl_clicked_matrix);
    connect(table, &CDeviceList::sig_clicked_mac, this, &CDeviceListWidget::sig_clicked_mac);
    connect(table, &CDeviceList::sig_refreshDevList, this, [this] {
        forgetCurrentDevice();
        Q_EMIT sig_clicked_ip(QString(), 0, MATRIX_MODEL_UNKNOWN);
    });
    connect(table, &CDeviceList::sig_itemDoubleClked, this, &CDeviceListWidget::requestEnter);
    m_modelIndex = MATRIX_MODEL_UNKNOWN;
}

CDeviceListWidget::~CDeviceListWidget()
{
    delete ui;
}

CDeviceList* CDeviceListWidget::deviceList() const
{
    return ui->devWidget;
}

void CDeviceListWidget::sl_showMatrixPic(QString type)
{
    const MatrixModelPicture picture = matrixModelPicture(type);
    // The selected device is reported again after every refresh: the same picture re-styles nothing.
    if (styleSheet() != picture.styleSheet)
        setStyleSheet(picture.styleSheet);
    if (picture.size.isValid())
        ui->matrixPic_lab->setFixedSize(picture.size);
    ui->matrixPic_lab->show();
    m_modelIndex = picture.model;
}

void CDeviceListWidget::sl_clicked_matrix(QString ip, ushort port)
{
    m_ip = ip;
    m_port = port;
    Q_EMIT sig_clicked_ip(ip, port, m_modelIndex);
}

void CDeviceListWidget::forgetCurrentDevice()
{
    // The table reports the chosen device again when it answers, picture first.
    ui->matrixPic_lab->hide();
    m_modelIndex = MATRIX_MODEL_UNKNOWN;
    m_ip.clear();
    m_port = 0;
}

void CDeviceListWidget::on_enterBtn_clicked()
{
    requestEnter();
}

void CDeviceListWidget::requestEnter()
{
    QString refusal;
    if (!hasCurrentDevice())
        refusal = tr("请先选择一个矩阵!");
    else if (m_modelIndex == MATRIX_MODEL_UNKNOWN)
        refusal = tr("未知的矩阵型号!");
    if (refusal.isEmpty()) {
        Q_EMIT sig_enterMatrixPage();
        return;
    }
    // The button never does nothing without a word.
    message_dlg box(nullptr);
    box.setInfoText(refusal);
    centreOnOwner(&box, this);
    box.exec();
}
