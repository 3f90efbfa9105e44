#include "devices/devicelist.h"

#include "app/boxplacement.h"
#include "devices/dev_node.h"
#include "devices/matrixsettingdlg.h"
#include "devices/tableitem.h"
#include "matrix/scrollareastyle.h"
#include "ui_devicelist.h"

#include <QDebug>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTimer>

namespace {

// The least width a model text is cut to.
int modelCellMinimum(const CTableItem* cell, const QString& text)
{
    const QMargins margins = cell->contentsMargins();
    const int padding = margins.left() + margins.right();
    const QFontMetrics metrics = cell->fontMetrics();
    const int whole = metrics.horizontalAdvance(text) + padding;
    const QString name = text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    const int named = metrics.horizontalAdvance(name + QChar(0x2026)) + padding;
    return qMin(whole, qBound(int(CDeviceList::MODEL_MIN_WIDTH), named, int(CDeviceList::MODEL_NAME_MAX_WIDTH)));
}

} // namespace

CDeviceList::CDeviceList(QWidget* parent) : QWidget(parent), ui(new Ui::CDeviceList)
{
    ui->setupUi(this);
    ui->scrollArea->setFrameShape(QFrame::NoFrame);
    // Rows keep their own height and gather at the top instead of spreading over the area.
    ui->gridLayout->setAlignment(Qt::AlignTop);
    // Room to spare goes to the model, the address and the MAC, most to the model. The name keeps
    // the width of its text (a column with a stretch would only be sure of its minimum); the line
    // number and the empty status column take no more than they need.
    ui->gridLayout->setColumnStretch(3, 2);
    ui->gridLayout->setColumnStretch(4, 1);
    ui->gridLayout->setColumnStretch(5, 1);
    // Clicks on the rows give the table the focus, so F5 reaches it.
    setFocusPolicy(Qt::ClickFocus);

    m_rowByIp.clear();
    m_settingDlg = nullptr;
    m_selectedLine = -1;
    m_lastClickedLine = -1;
    m_nextLine = 1;
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CDeviceList::sl_refresh);
    m_timer->start(REFRESH_INTERVAL_MS);

    ui->statusLab->hide();
    ui->scrollAreaWidgetContents->setStyleSheet(scrollContentStyleSheet());
    applyScrollAreaStyle(ui->scrollArea);

    m_node = new dev_node;
    connect(m_node, &dev_node::sig_dev_info, this, &CDeviceList::sl_update_dev_list);
    // The first request: the table is empty, so there is nothing to clear and nothing to tell.
    m_node->sendRequest();

    connect(ui->editBtn, &QPushButton::clicked, this, &CDeviceList::sl_editShow);
    connect(ui->refreshBtn, &QPushButton::clicked, this, &CDeviceList::sl_refresh);
}

CDeviceList::~CDeviceList()
{
    delete ui;
    clearTable();
    delete m_node;
    delete m_settingDlg;
}

const DevRow* CDeviceList::row(int line) const
{
    if (line < 1 || line > MAX_ROWS)
        return nullptr;
    return m_rows[line - 1];
}

CTableItem* CDeviceList::item(int line, int column) const
{
    const DevRow* r = row(line);
    if (!r)
        return nullptr;
    switch (column) {
    case 0:
        return r->number;
    case 1:
        return r->status;
    case 2:
        return r->name;
    case 3:
        return r->model;
    case 4:
        return r->ip;
    case 5:
        return r->mac;
    default:
        return nullptr;
    }
}

void CDeviceList::searchDevices()
{
    if (!m_node)
        return;
    const QString chosen = m_chosenKey;
    clearTable();
    m_chosenKey = chosen;
    m_node->sendRequest();
}

void CDeviceList::sl_refresh()
{
    searchDevices();
    Q_EMIT sig_refreshDevList();
}

void CDeviceList::clearTable()
{
    for (DevRow*& r : m_rows) {
        if (!r)
            continue;
        delete r->number;
        delete r->status;
        delete r->name;
        delete r->model;
        delete r->ip;
        delete r->mac;
        delete r;
        r = nullptr;
    }
    m_rowByIp.clear();
    m_selectedLine = -1;
    m_lastClickedLine = -1;
    m_nextLine = 1;
    m_chosenKey.clear();
    m_fullReported = false;
}

QString CDeviceList::deviceKey(const QString& mac, const QString& ip)
{
    return mac.isEmpty() ? QStringLiteral("ip ") + ip : QStringLiteral("mac ") + mac;
}

void CDeviceList::sl_update_dev_list(QString dev_ip, ushort dev_port, QString host_name, QString dev_name,
                                     QString dev_type, QString dev_mac, QString dev_sn)
{
    Q_UNUSED(dev_name)
    Q_UNUSED(dev_sn)

    if (DevRow* known = m_rowByIp.value(dev_ip)) {
        known->name->setFullTextLimited(host_name, NAME_MIN_LIMIT);
        setModelText(known->model, dev_type);
        known->ip->setFullText(dev_ip);
        known->mac->setFullText(dev_mac);
        return;
    }

    const int line = m_nextLine;
    if (line > MAX_ROWS) {
        // Once per refresh: under a storm of replies every further one would repeat it.
        if (!m_fullReported)
            qDebug() << "device table full, reply from " << dev_ip << " dropped";
        m_fullReported = true;
        return;
    }

    QWidget* content = ui->scrollAreaWidgetContents;
    auto* r = new DevRow;
    r->number = new CTableItem(line, 0, QString::number(line), content);
    r->status = new CTableItem(line, 1, QString(), content);
    r->name = new CTableItem(line, 2, host_name, content);
    r->model = new CTableItem(line, 3, dev_type, content);
    r->ip = new CTableItem(line, 4, dev_ip, content);
    r->mac = new CTableItem(line, 5, dev_mac, content);
    r->port = dev_port;

    r->name->setFixedWidth(NAME_WIDTH);
    r->name->setFullTextLimited(host_name, NAME_MIN_LIMIT);
    setModelText(r->model, dev_type);
    r->number->setMaximumWidth(40);
    r->status->setMaximumWidth(60);

    CTableItem* const cells[] = { r->number, r->status, r->name, r->model, r->ip, r->mac };
    for (int column = 0; column < 6; ++column) {
        CTableItem* cell = cells[column];
        connect(cell, &CTableItem::sig_clickedLine, this, &CDeviceList::sl_itemClicked);
        connect(cell, &CTableItem::sig_doubleClkLine, this, &CDeviceList::sl_itemDoubleClked);
        ui->gridLayout->addWidget(cell, line, column);
    }
    // A cell added to the shown table would show itself from the event loop, and each showing
    // lays the whole table out again: with the replies of many devices, once per cell of every
    // row. The cells are shown here with the table's layout held, and its next pass places all
    // the rows that came meanwhile at once.
    if (content->isVisible()) {
        ui->gridLayout->setEnabled(false);
        for (CTableItem* cell : cells)
            cell->show();
        ui->gridLayout->setEnabled(true);
    }

    m_rows[line - 1] = r;
    m_rowByIp.insert(dev_ip, r);
    m_nextLine = line + 1;

    // The device the operator chose is back, after this refresh or after several it missed: it is
    // the current device again.
    if (m_selectedLine < 0 && !m_chosenKey.isEmpty() && deviceKey(dev_mac, dev_ip) == m_chosenKey)
        selectAndReport(line);
}

// The model cell asks for no more than its least width: the room left over goes to it by the
// column stretch, so where space is short it yields before the name.
void CDeviceList::setModelText(CTableItem* cell, const QString& text)
{
    cell->setFullText(text);
    const int least = modelCellMinimum(cell, text);
    cell->setMinimumWidth(least);
    cell->setWidthHintLimit(least);
}

void CDeviceList::selectAndReport(int line)
{
    const DevRow* r = row(line);
    if (!r)
        return;
    m_selectedLine = line;
    m_lastClickedLine = line;
    for (int other = 1; other < m_nextLine; ++other) {
        if (const DevRow* each = row(other))
            applyStyle(each, other == line);
    }
    Q_EMIT sig_dev_type(r->model->fullText());
    Q_EMIT sig_clicked_ip(r->ip->fullText(), r->port);
    Q_EMIT sig_clicked_mac(r->mac->fullText());
}

void CDeviceList::applyStyle(const DevRow* r, bool selected)
{
    for (CTableItem* cell : { r->number, r->status, r->name, r->model, r->ip, r->mac }) {
        cell->setSelected(selected);
        cell->updateStyle();
    }
}

void CDeviceList::sl_itemClicked(int line)
{
    const DevRow* r = row(line);
    if (!r)
        return;
    auto* clicked = qobject_cast<CTableItem*>(sender());
    const bool selected = clicked ? clicked->isSelected() : true;
    m_lastClickedLine = line;
    m_chosenKey = deviceKey(r->mac->fullText(), r->ip->fullText()); // the operator's choice wins

    const QString model = r->model->fullText();
    const QString ip = r->ip->fullText();
    const QString mac = r->mac->fullText();
    qDebug() << "clicked matrix " << ip << r->port << r->number->fullText();
    Q_EMIT sig_dev_type(model);
    Q_EMIT sig_clicked_ip(ip, r->port);
    Q_EMIT sig_clicked_mac(mac);

    // The receivers may have refreshed the table meanwhile.
    if (row(line) != r)
        return;

    if (line == m_selectedLine) {
        // Clicking the selected row again keeps it selected.
        if (clicked) {
            clicked->setSelected(!clicked->isSelected());
            clicked->updateStyle();
        }
        return;
    }

    m_selectedLine = line;
    for (int other = 1; other < m_nextLine; ++other) {
        if (const DevRow* each = row(other))
            applyStyle(each, other == line ? selected : !selected);
    }
}

void CDeviceList::sl_itemDoubleClked(int line)
{
    Q_UNUSED(line)
    Q_EMIT sig_itemDoubleClked();
}

void CDeviceList::sl_editShow()
{
    if (!m_settingDlg) {
        m_settingDlg = new MatrixSettingDlg(nullptr);
        connect(m_settingDlg, &MatrixSettingDlg::sig_devInfoEdit, this, &CDeviceList::sl_edit_dev_info);
    }
    const DevRow* r = row(m_lastClickedLine);
    if (m_lastClickedLine < 1 || !r)
        return;

    DevInfo info;
    info.name = r->name->fullText();
    info.type = r->model->fullText();
    info.ip = r->ip->fullText();
    info.mac = r->mac->fullText();
    info.port = r->port;
    m_settingDlg->setDeviceInfo(info);
    centreOnOwner(m_settingDlg, this);
    m_settingDlg->show();
}

void CDeviceList::sl_edit_dev_info(QStringList devInfoList)
{
    if (devInfoList.size() < 6)
        return;
    const QString& name = devInfoList.at(0);
    const QString& ip = devInfoList.at(1);
    const QString& mac = devInfoList.at(4);
    const ushort port = devInfoList.at(5).toUShort(nullptr, 10);

    if (DevRow* r = m_rowByIp.value(ip)) {
        r->name->setFullTextLimited(name, NAME_MIN_LIMIT);
        r->ip->setFullText(ip);
        r->port = port;
        r->mac->setFullText(mac);
    }
    // The device edited is the current one, under its new address where it has no MAC.
    m_chosenKey = deviceKey(mac, ip);
    Q_EMIT sig_clicked_ip(ip, port);
    Q_EMIT sig_clicked_mac(mac);
}

void CDeviceList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5)
        sl_refresh();
    QWidget::keyPressEvent(event);
}
