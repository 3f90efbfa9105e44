#pragma once

#include <QString>
#include <QWidget>

// The device list page. For now it shows an empty list; discovery fills it in later.
class CDeviceListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CDeviceListWidget(QWidget* parent = nullptr);

Q_SIGNALS:
    void sig_enterMatrixPage();
    void sig_clicked_ip(QString ip, ushort port, int type);
    void sig_clicked_mac(QString mac);
};
