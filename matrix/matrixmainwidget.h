#pragma once

#include <QString>
#include <QWidget>

class CMatrixSettingPage;
class CMatrixStatusPage;

namespace Ui {
class CMatrixMainWidget;
}

// The matrix page: the setting page and the status page of the entered matrix, one shown at a
// time by the two buttons at its top.
class CMatrixMainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CMatrixMainWidget(QWidget* parent = nullptr);
    ~CMatrixMainWidget() override;

    void enter(QString ip, ushort port, QString mac, int model, QString name);
    void leave();
    void refresh();
    bool importConfig(QString path);
    bool exportConfig(QString path);

    CMatrixSettingPage* settingPage() const { return m_settingPage; }
    CMatrixStatusPage* statusPage() const { return m_statusPage; }

public Q_SLOTS:
    void sl_showSettingPage();
    void sl_showStatusPage();

Q_SIGNALS:
    void sig_returnHome();

private:
    Ui::CMatrixMainWidget* ui;
    CMatrixStatusPage* m_statusPage = nullptr;
    CMatrixSettingPage* m_settingPage = nullptr;
};
