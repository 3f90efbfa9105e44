#include "status/matrixstatuspage.h"

#include "app/boxplacement.h"
#include "link/matrixcatalogue.h"
#include "log/log.h"
#include "matrix/scrollareastyle.h"
#include "status/chassisview.h"
#include "status/matrixctleditdlg.h"
#include "ui_matrixstatuspage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>

#include <algorithm>

// Watches the application while a view is readied in idle time. It takes the polish requests of
// the view's widgets, so that they are polished by the readying's steps and not all at once by the
// first request the event loop delivers (each new widget posts one, and the view's own polishes
// everything under it). And it notes whatever the screen has to show: layout, polish or paint of
// a window or a visible widget, after which the next step waits.
class ReadyingWatch : public QObject
{
public:
    explicit ReadyingWatch(QObject* parent) : QObject(parent) {}

    void start()
    {
        m_busy = false;
        QCoreApplication::instance()->installEventFilter(this);
    }
    // Stops watching; the polish requests of the view stay held once it watches again.
    void stop() { QCoreApplication::instance()->removeEventFilter(this); }
    void holdPolishOf(QWidget* view) { m_view = view; }
    // Whether the screen had something to lay out or paint since the last call.
    bool takeBusy()
    {
        const bool busy = m_busy;
        m_busy = false;
        return busy;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::PolishRequest:
            if (m_view && watched->isWidgetType()) {
                auto* widget = static_cast<QWidget*>(watched);
                if (widget == m_view || m_view->isAncestorOf(widget))
                    return true;
            }
            Q_FALLTHROUGH();
        case QEvent::Polish:
        case QEvent::LayoutRequest:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Paint:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Expose:
            if (watched->isWindowType() || (watched->isWidgetType() && static_cast<QWidget*>(watched)->isVisible()))
                m_busy = true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_view;
    bool m_busy = false;
};

namespace {

// How long one step of readying a view in idle time may polish before it gives the event loop
// back: a click in the meantime waits no longer than that.
constexpr qint64 kReadyStepNs = 4 * 1000 * 1000;
// Turns of the event loop without layout or paint on the screen before a step of the readying
// runs. A turn here is one delivery of the readying's queued call; a loop that delivers posted
// events twice per round (as one that first sends them and then processes events does) sees two
// per round.
constexpr int kQuietTurns = 4;

// The labels of the model and address rows are at least 80 pixels wide, and wider when a text
// needs it (an address such as 192.168.100.200 is never cut); the two labels of a column keep
// one width so the rows line up.
void fitColumn(QLabel* first, QLabel* second)
{
    const int width = qMax(80, qMax(first->sizeHint().width(), second->sizeHint().width()));
    first->setMinimumWidth(width);
    second->setMinimumWidth(width);
}

} // namespace

CMatrixStatusPage::CMatrixStatusPage(QWidget* parent) : QWidget(parent), ui(new Ui::CMatrixStatusPage)
{
    ui->setupUi(this);
    ui->label_18->hide();
    ui->compatibleLab->hide();
    m_model = MATRIX_MODEL_UNKNOWN;
    m_port = 0;
    // The form's characters in the power label only hold its place: before the first record it
    // is empty like the other value labels.
    ui->powerLab->clear();
    ui->powerLab->setMinimumHeight(kPowerLabelHeight);
    fitColumn(ui->label, ui->label_3);

    // The panels' borders in the application's blue: left to the platform style they are drawn
    // light grey. Each panel's own rules stay as they are. The rule picks the panels by a property
    // of their own, not by name: the chassis views inside hold frames with the same names.
    for (QFrame* panel : { ui->frame, ui->frame_right, ui->frame_top, ui->frame_bottom }) {
        panel->setProperty("statusPanel", true);
        panel->setStyleSheet(panel->styleSheet()
                             + QStringLiteral("\nQFrame[statusPanel=\"true\"]{ border: 1px solid rgb(2,173,219); }"));
    }

    // Every value label shows what a matrix reported: never read as rich text.
    for (QLabel* label : { ui->matrixNameLab, ui->matrixIpLab, ui->powerLab, ui->tempLab, ui->fanrateLab,
                           ui->beerLab, ui->baudLab, ui->autoLab, ui->compatibleLab })
        label->setTextFormat(Qt::PlainText);

    // The four power-supply lines of the 144-port model need more height than the form's 55
    // pixels, and the page of the smallest main window has none to spare: the model panel's top
    // margin of 50 gives way first. Its first 9 pixels stay a margin; the rest is a spacer that
    // keeps its 41 pixels whenever there is room (the panel's expanding spacers take any more),
    // so a larger page looks as the form has it.
    const QMargins topMargins = ui->verticalLayout_3->contentsMargins();
    ui->verticalLayout_3->setContentsMargins(topMargins.left(), topMargins.bottom(), topMargins.right(),
                                             topMargins.bottom());
    ui->verticalLayout_3->insertSpacerItem(0, new QSpacerItem(0, topMargins.top() - topMargins.bottom(),
                                                              QSizePolicy::Minimum, QSizePolicy::Preferred));

    // The chassis pictures scroll where the page is smaller than the picture of the model needs
    // (the 72- and 144-port chassis in the smallest main window) instead of being squeezed until
    // ports overlap; on a larger page the area shows no bars and the picture fills it as before.
    // The area, its viewport and the content are transparent: the page's background shows.
    auto* frameLayout = new QHBoxLayout(ui->frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_chassisArea = new QScrollArea(ui->frame);
    m_chassisArea->setObjectName(QStringLiteral("chassisArea"));
    m_chassisArea->setFrameShape(QFrame::NoFrame);
    m_chassisArea->setWidgetResizable(true);
    m_chassisArea->setStyleSheet(QStringLiteral("QScrollArea#chassisArea{ background: transparent; }"));
    m_chassisArea->verticalScrollBar()->setStyleSheet(verticalScrollBarStyleSheet());
    m_chassisArea->horizontalScrollBar()->setStyleSheet(horizontalScrollBarStyleSheet());
    m_chassisArea->viewport()->setAutoFillBackground(false);
    frameLayout->addWidget(m_chassisArea);

    // The views are built in their final parent: none is adopted (and re-polished) as a finished
    // tree. The pictures bring their own margins; the content adds none.
    m_chassisContent = new QWidget(m_chassisArea->viewport());
    m_chassisContent->setObjectName(QStringLiteral("chassisContent"));
    auto* views = new QHBoxLayout(m_chassisContent);
    views->setContentsMargins(0, 0, 0, 0);
    m_chassisArea->setWidget(m_chassisContent);
    m_chassisContent->setAutoFillBackground(false);
    ui->frame_right->installEventFilter(this);
}

CMatrixStatusPage::~CMatrixStatusPage()
{
    // The dialog has no parent; it goes with the page (its link is released by its destructor).
    delete m_ctlEditDlg;
    delete ui;
}

bool CMatrixStatusPage::buildsViews() const
{
    // A page in a window that was never shown has not been laid out: it sizes itself by the
    // shown view, as when it is shown. One hidden in a window that was (the page the operator has
    // not opened) leaves that to its first showing.
    return isVisible() || !testAttribute(Qt::WA_WState_Polished);
}

CChassisView* CMatrixStatusPage::builtView(int model) const
{
    return model >= 0 && model < MATRIX_MODEL_COUNT && model != m_readying ? m_views[model] : nullptr;
}

CChassisView* CMatrixStatusPage::buildView(int model)
{
    CChassisView* view = CChassisView::create(model, m_chassisContent);
    m_views[model] = view;
    view->hide();
    m_chassisContent->layout()->addWidget(view);
    view->installEventFilter(this);
    return view;
}

CChassisView* CMatrixStatusPage::ensureChassisView(int model)
{
    if (model < 0 || model >= MATRIX_MODEL_COUNT)
        return nullptr;
    if (model == m_readying)
        finishReadying(); // what the readying has built is finished below as a view built now
    else if (m_views[model])
        return m_views[model];
    CChassisView* view = m_views[model] ? m_views[model] : buildView(model);
    // Polished before its first record, as a view built with the page was: a record's port sizes
    // are set over the style of the form, never under it. (One the readying began may have had a
    // record before: the chassis sheets set no sizes, so the ports end up the same either way.)
    view->ensurePolished();
    if (m_chassisPending && m_pendingRecord.model == model) {
        m_chassisPending = false;
        drawChassis(m_pendingRecord);
    }
    if (model == m_chassisModel)
        showChassis(model);
    else
        syncFans();
    return view;
}

void CMatrixStatusPage::readyInIdleTime(int model)
{
    if (model < 0 || model >= MATRIX_MODEL_COUNT || (m_views[model] && model != m_readying))
        return;
    if (m_readying != model) {
        m_readying = model;
        m_unpolished.clear();
    }
    if (!m_watch)
        m_watch = new ReadyingWatch(this);
    m_watch->start();
    // The record is drawn on the screen first.
    m_quietTurns = 0;
    // The newest record is drawn into the view before the rest of its polish: into widgets not
    // polished yet a record costs next to nothing.
    m_readyingDrawn = false;
    queueReadyStep();
}

void CMatrixStatusPage::queueReadyStep()
{
    if (m_readyStepQueued)
        return;
    m_readyStepQueued = true;
    QTimer::singleShot(0, this, &CMatrixStatusPage::readyStep);
}

void CMatrixStatusPage::readyStep()
{
    m_readyStepQueued = false;
    const int model = m_readying;
    if (model == MATRIX_MODEL_UNKNOWN)
        return;
    // Shown meanwhile (the showing finishes the view at once) or left: a record of the model
    // resumes the readying.
    if (isVisible() || model != m_chassisModel) {
        m_watch->stop();
        return;
    }
    // What the screen has to show goes first: a step runs only once kQuietTurns turns of the
    // event loop have passed without layout or paint on the screen, so the matrix's first record
    // is on the screen before the readying begins and a click meanwhile is answered before the
    // next step.
    if (m_watch->takeBusy())
        m_quietTurns = 0;
    if (m_quietTurns < kQuietTurns) {
        ++m_quietTurns;
        queueReadyStep();
        return;
    }

    CChassisView* view = m_views[model];
    if (!view) {
        view = buildView(model);
        m_readiedOnly[model] = true;
        syncFans(); // its fans stand still while the page is hidden
        // Children before their parents: a widget is polished once all under it are, so each step
        // polishes whole widgets and no step polishes a subtree of unknown size.
        m_unpolished = view->findChildren<QWidget*>().toVector();
        m_unpolished.prepend(view);
        std::reverse(m_unpolished.begin(), m_unpolished.end());
        m_watch->holdPolishOf(view);
        queueReadyStep();
        return;
    }
    if (!m_readyingDrawn) {
        // The record before the polish, where setting a port's picture only stores its sheet: the
        // chassis sheets set no sizes, so the ports keep the sizes the record gives them, as when
        // the record is drawn into a polished view.
        m_readyingDrawn = true;
        if (m_chassisPending && m_pendingRecord.model == model) {
            m_chassisPending = false;
            view->updateBanCard(&m_pendingRecord);
        }
        queueReadyStep();
        return;
    }
    QElapsedTimer spent;
    spent.start();
    int polished = 0;
    while (polished < m_unpolished.size() && spent.nsecsElapsed() < kReadyStepNs)
        m_unpolished.at(polished++)->ensurePolished();
    m_unpolished.remove(0, polished);
    if (!m_unpolished.isEmpty()) {
        queueReadyStep();
        return;
    }
    // Ready: the view takes its place in the hidden page, which fits the chassis area to it.
    finishReadying();
    showChassis(model);
}

void CMatrixStatusPage::finishReadying()
{
    // The view is then finished as one built at once: polished, then given any record that came
    // after the readying drew its own.
    m_readying = MATRIX_MODEL_UNKNOWN;
    m_unpolished.clear();
    if (m_watch) {
        m_watch->stop();
        m_watch->holdPolishOf(nullptr);
    }
}

void CMatrixStatusPage::dropReadiedViews(int model)
{
    for (int m = 0; m < MATRIX_MODEL_COUNT; ++m) {
        if (m == model || !m_readiedOnly[m])
            continue;
        if (m == m_readying)
            finishReadying();
        delete m_views[m];
        m_views[m] = nullptr;
        m_readiedOnly[m] = false;
    }
}

CMatrixCtlEditDlg* CMatrixStatusPage::ensureCtlEditDlg()
{
    if (m_ctlEditDlg)
        return m_ctlEditDlg;
    m_ctlEditDlg = new CMatrixCtlEditDlg(nullptr);
    connect(m_ctlEditDlg, &CMatrixCtlEditDlg::sig_upateInfoList, this, &CMatrixStatusPage::sl_upateInfoList);
    connect(m_ctlEditDlg, &CMatrixCtlEditDlg::sig_gotoHomePage, this, &CMatrixStatusPage::sig_back2HomePage);
    if (m_ctlInfoKnown)
        m_ctlEditDlg->setCtlInfo(m_ctlInfo.fanPercent, m_ctlInfo.buzzerOn, m_ctlInfo.adaptiveOn, m_ctlInfo.baudCode);
    return m_ctlEditDlg;
}

QSize CMatrixStatusPage::chassisMinimumSize(int model)
{
    return viewMinimumSize(ensureChassisView(model));
}

QSize CMatrixStatusPage::viewMinimumSize(QWidget* view)
{
    // A view's own minimum size may be smaller than what its layout needs to keep every picture
    // whole (the 72-port view's 870 x 480): the larger of the two in each direction.
    if (!view)
        return QSize(0, 0);
    view->ensurePolished(); // the style sheets' margins and borders count
    return view->minimumSize().expandedTo(view->minimumSizeHint());
}

void CMatrixStatusPage::showChassis(int model)
{
    for (int m = 0; m < MATRIX_MODEL_COUNT; ++m)
        if (m != model && m_views[m])
            m_views[m]->hide();
    m_chassisModel = model >= 0 && model < MATRIX_MODEL_COUNT ? model : MATRIX_MODEL_UNKNOWN;
    QWidget* shown = buildsViews() ? ensureChassisView(m_chassisModel) : builtView(m_chassisModel);
    if (shown)
        shown->show();
    syncFans();
    fitChassisArea();
}

void CMatrixStatusPage::syncFans()
{
    for (int model = 0; model < MATRIX_MODEL_COUNT; ++model)
        if (m_views[model])
            m_views[model]->setAnimated(model == m_chassisModel && isVisible());
}

void CMatrixStatusPage::fitChassisArea()
{
    // A view not built yet needs nothing: the page is hidden and fits it when shown.
    const QSize need = viewMinimumSize(builtView(m_chassisModel));
    if (m_chassisContent->minimumSize() != need)
        m_chassisContent->setMinimumSize(need);

    // The panels share the page's width 3:1, which on a small page would leave the chassis area
    // narrower than its picture while the right panel has width to spare: the area takes the
    // width of its picture (and of a vertical bar when it scrolls up and down) as far as the
    // right panel's least width allows. A page wide enough for both shares as the form says.
    const int frameWidth = ui->frame->width() - ui->frame->contentsRect().width();
    const int frameHeight = ui->frame->height() - ui->frame->contentsRect().height();
    int want = 0;
    if (!need.isEmpty()) {
        want = need.width() + frameWidth;
        if (need.height() > height() - frameHeight)
            want += m_chassisArea->verticalScrollBar()->sizeHint().width();
    }
    const QSize rightMin = ui->frame_right->minimumSize().expandedTo(ui->frame_right->minimumSizeHint());
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - rightMin.width() - qMax(0, layout()->spacing()) - margins.left() - margins.right();
    const int least = qMax(0, qMin(want, room));
    if (ui->frame->minimumWidth() != least)
        ui->frame->setMinimumWidth(least);
}

void CMatrixStatusPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitChassisArea();
}

bool CMatrixStatusPage::eventFilter(QObject* watched, QEvent* event)
{
    // What the picture or the right panel needs changes with the picture's style and the port
    // sizes a record sets, and with the texts on the right: each change asks for a new layout.
    if (event->type() == QEvent::LayoutRequest
        && (watched == ui->frame_right || (watched && watched == builtView(m_chassisModel))))
        fitChassisArea();
    return QWidget::eventFilter(watched, event);
}

void CMatrixStatusPage::fitPowerLabel()
{
    // Every line of the power label shows: it keeps the height its text needs, never less than
    // the form's.
    const int height = qMax(kPowerLabelHeight, ui->powerLab->sizeHint().height());
    if (ui->powerLab->minimumHeight() != height)
        ui->powerLab->setMinimumHeight(height);
}

void CMatrixStatusPage::showEvent(QShowEvent* event)
{
    if (m_chassisPending && builtView(m_pendingRecord.model)) {
        m_chassisPending = false;
        drawChassis(m_pendingRecord);
    }
    // The view of the last record's model is built when first shown, and draws what is pending.
    if (m_chassisModel != MATRIX_MODEL_UNKNOWN && !builtView(m_chassisModel))
        showChassis(m_chassisModel);
    // Shown once, a view stays like any other.
    if (m_chassisModel != MATRIX_MODEL_UNKNOWN)
        m_readiedOnly[m_chassisModel] = false;
    syncFans();
    QWidget::showEvent(event);
}

void CMatrixStatusPage::hideEvent(QHideEvent* event)
{
    syncFans();
    QWidget::hideEvent(event);
}

void CMatrixStatusPage::clearMatrix()
{
    m_chassisPending = false;
    m_model = MATRIX_MODEL_UNKNOWN;
    m_port = 0;
    m_matrixIp.clear();
    // The control-card settings were the old matrix's: the dialog shows none until a record of
    // the next one arrives (a matrix that never answers must not look like the last one).
    m_ctlInfo = CtlInfo();
    m_ctlInfoKnown = false;
    if (m_ctlEditDlg)
        m_ctlEditDlg->clearCtlInfo();
    showChassis(MATRIX_MODEL_UNKNOWN);
    for (QLabel* label : { ui->matrixNameLab, ui->matrixIpLab, ui->powerLab, ui->tempLab, ui->fanrateLab,
                           ui->beerLab, ui->baudLab, ui->autoLab, ui->compatibleLab })
        label->clear();
    fitColumn(ui->matrixNameLab, ui->matrixIpLab);
    fitPowerLabel();
}

QString CMatrixStatusPage::powerStateText(quint8 state)
{
    static const char* const texts[] = { "12V输出异常", "电源被拔出", "电源内部错误", "输入电压异常",
                                         "IIC读取错误", "IIC选中错误", "正常" };
    if (state >= sizeof texts / sizeof texts[0])
        return QString();
    return QString::fromUtf8(texts[state]);
}

void CMatrixStatusPage::sl_updateBanCard(QVariant paramVar, ushort port)
{
    _BAN_CARD_PARAM_T rec;
    if (!cardParamFromVariant(paramVar, &rec))
        return;
    LOG_I << "update matrix fans info ...";
    m_model = rec.model;
    m_port = port;

    // The model comes from the matrix: it picks a view only when it is one of the five.
    if (rec.model >= 0 && rec.model < MATRIX_MODEL_COUNT) {
        dropReadiedViews(rec.model);
        // Once polished and hidden, the page would re-polish hundreds of port pictures for every
        // record while the operator looks at another page: the last record is drawn when it is
        // shown. The view of its model, where there is none yet, is readied in idle time and
        // takes the record while nothing of it is polished.
        if (buildsViews()) {
            ensureChassisView(rec.model);
            m_chassisPending = false;
            drawChassis(rec);
        } else {
            m_pendingRecord = rec;
            m_chassisPending = true;
            readyInIdleTime(rec.model);
        }
        showChassis(rec.model);
    }

    ui->matrixNameLab->setText(matrixModelName(rec.model));
    ui->matrixIpLab->setText(QString::asprintf("%d.%d.%d.%d", rec.ip[0], rec.ip[1], rec.ip[2], rec.ip[3]));
    fitColumn(ui->matrixNameLab, ui->matrixIpLab);
    ui->tempLab->setText(QStringLiteral("%1").arg(rec.temperature / 10.0));
    ui->fanrateLab->setText(QStringLiteral("%1%").arg(rec.fan[0].speed));
    ui->beerLab->setText(rec.buzzer == 1 ? tr("开") : tr("关"));

    if (m_model == MATRIX_MODEL_VAR14400) {
        QStringList lines;
        for (int k = 0; k < 4; ++k)
            lines << QStringLiteral("电源%1-").arg(k + 1) + powerStateText(rec.power[k]);
        ui->powerLab->setText(lines.join(QLatin1Char('\n')));
    } else {
        ui->powerLab->setText(QStringLiteral("正常"));
    }
    fitPowerLabel();

    // Set only when it changes: clear() lays the label out again even when it is empty.
    const QString baud = matrixBaudRateText(rec.baudCode); // empty for a code with no rate
    if (ui->baudLab->text() != baud)
        ui->baudLab->setText(baud);
    ui->autoLab->setText(rec.adaptive == 1 ? QStringLiteral("自适应打开") : QStringLiteral("自适应关闭"));

    m_ctlInfo.fanPercent = rec.fan[0].speed;
    m_ctlInfo.buzzerOn = rec.buzzer == 1;
    m_ctlInfo.adaptiveOn = rec.adaptive == 1;
    if (!matrixBaudRateText(rec.baudCode).isEmpty() || !m_ctlInfoKnown)
        m_ctlInfo.baudCode = rec.baudCode;
    m_ctlInfoKnown = true;
    if (m_ctlEditDlg)
        m_ctlEditDlg->setCtlInfo(rec.fan[0].speed, rec.buzzer == 1, rec.adaptive == 1, rec.baudCode);
}

void CMatrixStatusPage::drawChassis(const _BAN_CARD_PARAM_T& rec)
{
    if (CChassisView* view = builtView(rec.model))
        view->updateBanCard(&rec);
}

void CMatrixStatusPage::setMatrixAddress(const QString& ip)
{
    m_matrixIp = ip;
}

void CMatrixStatusPage::on_ctrlEditBtn_clicked()
{
    // The matrix the page is connected to, at the address the operator entered: the address a
    // record reports is only shown (a record saying 0.0.0.0 must not send the control card's
    // frames to this machine). No link before the first record (port 0).
    CMatrixCtlEditDlg* dialog = ensureCtlEditDlg();
    dialog->setConnection(m_matrixIp, m_port);
    centreOnOwner(dialog, this);
    dialog->exec();
}

void CMatrixStatusPage::sl_upateInfoList(QString fan, QString beer, QString autoOpen, QString buadStr, QString inmode)
{
    if (!fan.isEmpty())
        ui->fanrateLab->setText(fan);
    if (!beer.isEmpty())
        ui->beerLab->setText(beer);
    if (!autoOpen.isEmpty())
        ui->autoLab->setText(autoOpen);
    if (!buadStr.isEmpty())
        ui->baudLab->setText(buadStr);
    if (!inmode.isEmpty())
        ui->compatibleLab->setText(inmode);
}
