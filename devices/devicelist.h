#pragma once

// The table of the matrices found on the network. It owns the discovery node, sends a request
// when it is built, on its refresh button, on F5 and every 30 s, keeps one row per device address
// (a refresh empties it first), keeps a single selected row, reports the clicked device and opens
// the network settings dialog for it. The device the operator chose is selected and reported
// again whenever it answers, also after refreshes it did not answer.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class CTableItem;
class MatrixSettingDlg;
class QTimer;
class dev_node;

namespace Ui {
class CDeviceList;
}

// The cells of one row and the device's TCP port, which is not shown.
struct DevRow
{
    CTableItem* number = nullptr; // column 0: line number
    CTableItem* status = nullptr; // column 1: empty
    CTableItem* name = nullptr;   // column 2: host name
    CTableItem* model = nullptr;  // column 3: model text
    CTableItem* ip = nullptr;     // column 4: device address
    ushort port = 0;
    CTableItem* mac = nullptr;    // column 5: MAC text
};

class CDeviceList : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MAX_ROWS = 1000;
    static constexpr int REFRESH_INTERVAL_MS = 30000;
    static constexpr int NAME_WIDTH = 150;
    static constexpr int NAME_MIN_LIMIT = 40;
    // Where space is short the model text is the one cut, never the address or the MAC; it keeps
    // at least its first word (the model name, "VAR14400") and an ellipsis, within these bounds.
    static constexpr int MODEL_MIN_WIDTH = 60;
    static constexpr int MODEL_NAME_MAX_WIDTH = 160;

    explicit CDeviceList(QWidget* parent = nullptr);
    ~CDeviceList() override;

    // Empties the table and sends a discovery request.
    void searchDevices();
    void clearTable();

    // Inspection, for the page and for tests.
    int rowCount() const { return m_nextLine - 1; }
    int selectedLine() const { return m_selectedLine; }
    // The device the operator chose, which is selected again when it answers: its MAC, or its
    // address where it reports no MAC; empty when none was chosen.
    QString chosenDevice() const { return m_chosenKey; }
    static QString deviceKey(const QString& mac, const QString& ip);
    int lastClickedLine() const { return m_lastClickedLine; }
    const DevRow* row(int line) const;
    CTableItem* item(int line, int column) const;
    dev_node* node() const { return m_node; }
    MatrixSettingDlg* settingDialog() const { return m_settingDlg; }
    QTimer* refreshTimer() const { return m_timer; }

public Q_SLOTS:
    void sl_update_dev_list(QString dev_ip, ushort dev_port, QString host_name, QString dev_name, QString dev_type,
                            QString dev_mac, QString dev_sn);
    void sl_itemClicked(int line);
    void sl_itemDoubleClked(int line);
    void sl_editShow();
    void sl_edit_dev_info(QStringList devInfoList);
    // Empties the table, sends a request and tells the page.
    void sl_refresh();

Q_SIGNALS:
    void sig_dev_type(QString dev_type);
    void sig_clicked_ip(QString ip, ushort port);
    void sig_clicked_mac(QString mac);
    void sig_refreshDevList();
    void sig_itemDoubleClked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyStyle(const DevRow* row, bool selected);
    void setModelText(CTableItem* cell, const QString& text);
    // Selects a row and reports its device, as a click on it does.
    void selectAndReport(int line);

    Ui::CDeviceList* ui;
    dev_node* m_node = nullptr;
    MatrixSettingDlg* m_settingDlg = nullptr;
    int m_nextLine = 1;
    int m_selectedLine = -1;
    int m_lastClickedLine = -1;
    DevRow* m_rows[MAX_ROWS] = {};
    QMap<QString, DevRow*> m_rowByIp;
    QTimer* m_timer = nullptr;
    // The device the operator chose (deviceKey): a refresh empties the table, and the device may
    // miss a reply or several; whenever it answers again, its new row is selected and reported
    // again. A device is known by its MAC, which an address change leaves as it is.
    QString m_chosenKey;
    bool m_fullReported = false; // the table-full line was written since the last refresh
};
