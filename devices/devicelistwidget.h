#pragma once

// The device list page: the device table on the left, the picture of the selected device's model
// on the right (none while no device is selected). It turns the clicked device's model text into
// its model index, passes address, port, index and MAC up to the main window and asks it to enter
// the matrix on the enter button or a double click. Where there is nothing to enter (no device
// selected, a model it does not know) the operator is told so in a box.

#include "link/matrixtypes.h"

#include <QSize>
#include <QString>
#include <QWidget>

class CDeviceList;

namespace Ui {
class CDeviceListWidget;
}

// What a model text stands for: the model matrixModelOfType() finds, with its picture; else
// index 5 with no picture and no size.
struct MatrixModelPicture
{
    int model;          // MATRIX_MODEL
    QString styleSheet; // the page's whole style sheet while the model is shown
    QSize size;         // fixed size of the picture; invalid for index 5 (left as it is)
};

MatrixModelPicture matrixModelPicture(const QString& type);

class CDeviceListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CDeviceListWidget(QWidget* parent = nullptr);
    ~CDeviceListWidget() override;

    int modelIndex() const { return m_modelIndex; }
    // A device is selected: the one the main window would enter.
    bool hasCurrentDevice() const { return !m_ip.isEmpty() && m_port > 0; }
    CDeviceList* deviceList() const;

public Q_SLOTS:
    void sl_showMatrixPic(QString type);
    void sl_clicked_matrix(QString ip, ushort port);
    void on_enterBtn_clicked();

Q_SIGNALS:
    void sig_enterMatrixPage();
    void sig_clicked_ip(QString ip, ushort port, int type);
    void sig_clicked_mac(QString mac);

private:
    void requestEnter();
    // Nothing is selected any more (the table was emptied): no picture, no device to enter.
    void forgetCurrentDevice();

    Ui::CDeviceListWidget* ui;
    int m_modelIndex = 5;
    QString m_ip;
    ushort m_port = 0;
};
