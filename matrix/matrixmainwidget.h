#pragma once

#include <QString>
#include <QWidget>

// The matrix page. For now it only keeps the device it was given and carries out configuration
// import and export; the setting and status pages come later.
class CMatrixMainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CMatrixMainWidget(QWidget* parent = nullptr);

    void enter(QString ip, ushort port, QString mac, int type, QString name);
    void leave();
    void refresh();
    bool importConfig(QString path);
    bool exportConfig(QString path);

Q_SIGNALS:
    void sig_returnHome();

private:
    QString m_ip;
    ushort m_port = 0;
    QString m_mac;
    int m_type = 5;
};
