// Renders a window of the application offscreen into a PNG, to look at a layout without a display:
//   QT_QPA_PLATFORM=offscreen build/tools/korvane_screenshot mainwindow /tmp/main.png
// Windows: mainwindow, message, warning, about; switching views matrix0 .. matrix4 (information
// mode) and matrix0-switch .. matrix4-switch (switching mode, input 3 selected, linked to a
// listener on loopback); overview (a card label's overview window); status0 .. status4 (the status
// page with a varied record of that model, at the size of the smallest main window).
//
// status-sim enters the first matrix the device list finds, the way an operator does, and shows
// its status page; the picture is taken once the first state record is drawn, and a second one a
// second later (out-1s.png) to see the fans turn. Run it beside a simulated matrix in a private
// network namespace, on a screen (xvfb-run), to look at the whole window:
//   unshare -n sh -c 'ip link set lo up; ip route add 224.0.0.0/4 dev lo src 127.0.0.1;
//     build/tools/matrix-sim/korvane-matrix-sim --model 2 --fans 2=failed & sleep 1;
//     xvfb-run -s "-screen 0 1280x720x24" build/tools/korvane_screenshot status-sim /tmp/s.png; kill $!'
// KORVANE_SHOT_HOLD_MS keeps the window up that much longer after the pictures (for `import`).
//
// The whole main window with a matrix entered (a listener on loopback stands in for it, and the
// varied record is drawn): mainN (setting mode), mainN-switch (switching mode, input 3 selected),
// mainN-status (the status page). mainN-status-later shows the window first, enters the matrix as
// an operator does, leaves the window until it has settled and then opens the status page.
// matrixN-menu is the context menu of an input of the switching view, matrixN-overview the
// overview window of a card label hovered in it. Every picture is taken once its window has
// settled (nothing left to lay out, paint or ready in idle time), with the fans at their first frame
// and the text caret of a focused field drawn steadily (no blink).
// tools/screenshots.sh takes every one of these pictures into a folder and compares two folders.
//
// Dialogs, offscreen: netsettings (the network settings dialog of a matrix that does not answer),
// ctledit (the control-card dialog before any state record), bancard (the board-card dialog of
// an HDMI input card), lineinput (the preview address dialog).
//
// desktop-<dialog> shows the main window and a dialog over it on a real screen under a window
// manager (with KORVANE_SHOT_DRAG set, dragged away to the upper left), has the dialog open a
// box, and takes the whole screen with ImageMagick's `import` while the box is up and once more
// after it closed (out-after.png); where the dialog and the box stood goes to stderr.
// <dialog>: netsettings, ctledit, bancard, lineinput, presetname, openpreset, about (the main
// window's about box), enter (the device list's enter button with no device selected). Run it in a private network namespace under Xvfb with openbox:
//   unshare -n sh -c 'ip link set lo up; xvfb-run -s "-screen 0 1280x720x24" sh -c
//     "openbox & sleep 1; build/tools/korvane_screenshot desktop-netsettings /tmp/n.png"'
#include "app/boxplacement.h"
#include "app/message_dlg.h"
#include "app/resourceinit.h"
#include "app/showmessagedlg.h"
#include "app/widget.h"
#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"
#include "link/cmdmaker.h"
#include "link/matrixcatalogue.h"
#include "matrix/chntooltip.h"
#include "matrix/matrixmainwidget.h"
#include "tools/devwindow.h"
#include "matrix/matrixwidget.h"
#include "matrix/cardchnframe.h"
#include "matrix/iocardlabel.h"
#include "setting/matrixsettingpage.h"
#include "devices/matrixsettingdlg.h"
#include "setting/bancardeditdlg.h"
#include "setting/lineinputdlg.h"
#include "setting/openpresetdlg.h"
#include "setting/presetnameeditdlg.h"
#include "status/matrixctleditdlg.h"
#include "status/matrixstatuspage.h"
#include "tests/support/privatenamespace.h"

#include <QHelpEvent>
#include <QMenu>
#include <QMovie>

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace {

// A matrix in a varied state: a mix of card types, one empty slot, one preview card, signals and
// routes of every kind.
_BAN_CARD_PARAM_T sampleRecord(int model)
{
    static const BAN_CARD_TYPE types[] = { BAN_CARD_TYPE_HDMI, BAN_CARD_TYPE_DVI, BAN_CARD_TYPE_VGA,
                                           BAN_CARD_TYPE_SDI, BAN_CARD_TYPE_IP, BAN_CARD_TYPE_DP,
                                           BAN_CARD_TYPE_FIBER, BAN_CARD_TYPE_CVBSM, BAN_CARD_TYPE_IPHM };
    _BAN_CARD_PARAM_T rec;
    std::memset(&rec, 0, sizeof rec);
    rec.model = model;
    const int ports = matrixPortCount(model);
    for (int k = 0; k < ports; ++k) {
        const int card = k / 4;
        BAN_CARD_TYPE type = types[card % 9];
        if (card == 1 && ports > 8)
            type = BAN_CARD_TYPE_NONE;
        rec.in[k].cardType = type;
        rec.out[k].cardType = (card == ports / 4 - 1 && ports >= 8) ? BAN_CARD_TYPE_PREVIEW : types[(card + 3) % 9];
        rec.in[k].resolution = rec.out[k].resolution = BAN_CARD_RESOLUTION(31);
        rec.in[k].state = BAN_CARD_STATE(1 + k % 3);
        rec.out[k].state = BAN_CARD_STATE_SIGNAL;
        rec.route[k] = quint8(k % 3 == 0 ? 3 : k + 1);
    }
    return rec;
}

QWidget* matrixView(int model, bool switching)
{
    auto* widget = new CMatrixWidget(model);
    widget->resize(model == MATRIX_MODEL_ZMX800 ? 700 : 1100, model == MATRIX_MODEL_ZMX800 ? 420 : 760);
    widget->setMode(switching ? 1 : 0);
    if (switching) {
        // A selection needs a link: a listener on loopback that takes the connection.
        auto* server = new QTcpServer(widget);
        server->listen(QHostAddress::LocalHost, 0);
        widget->setConnection(QStringLiteral("127.0.0.1"), server->serverPort(), QString());
        QElapsedTimer waited;
        waited.start();
        while (!widget->cmdMaker()->isLinkUp() && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    widget->sl_updateBanCard(QVariant::fromValue(sampleRecord(model)));
    if (switching)
        widget->sl_cardFrame_clicked(2, MATRIX_INPUT);
    return widget;
}

// Counts every event the application delivers, whoever receives it.
class EventCounter : public QObject
{
public:
    EventCounter() { QCoreApplication::instance()->installEventFilter(this); }
    quint64 count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    quint64 m_count = 0;
};

// Shows every fan movie under `root` at its first frame and holds it there, so two pictures can be
// compared; a movie the application runs again is held again.
void holdMovies(QWidget* root)
{
    for (QMovie* movie : root->findChildren<QMovie*>()) {
        if (movie->state() == QMovie::Paused && movie->currentFrameNumber() == 0)
            continue;
        if (movie->property("korvaneHeld").toBool() && movie->state() != QMovie::Running)
            continue;
        movie->setProperty("korvaneHeld", true);
        movie->jumpToFrame(0);
        movie->setPaused(true);
    }
}

// Runs the event loop until the window is exposed and then until three turns in a row deliver no
// event at all: the window is laid out and painted, and what it readies in idle time is done.
// The fans are held at their first frame throughout. A busy machine only makes this take longer;
// nothing here waits a fixed time. False when it has not settled within 30 s.
bool settle(QWidget* window)
{
    static EventCounter* counter = new EventCounter; // lives as long as the application
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    int quiet = 0;
    while (quiet < 3) {
        if (waited.elapsed() > 30000)
            return false;
        holdMovies(window);
        const quint64 before = counter->count();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        quiet = counter->count() == before ? quiet + 1 : 0;
    }
    return true;
}

// Windows the picture is taken of that belong to another widget, which is kept alive with them.
bool g_ownedElsewhere = false;

using devtools::waitFor;

// The main window with a matrix of the model entered; view is "setting", "switch" or "status".
QWidget* enteredWindow(int model, const QString& view)
{
    auto* window = new Widget;
    auto* server = new QTcpServer(window);
    // A fixed port where it is free (the pictures show it), else any.
    if (!server->listen(QHostAddress::LocalHost, 5000))
        server->listen(QHostAddress::LocalHost, 0);
    window->sl_currClickedIp(QStringLiteral("127.0.0.1"), server->serverPort(), model);
    window->sl_enterMatrixPage();
    CMatrixSettingPage* page = window->ensureMatrixPage()->settingPage();
    CMatrixWidget* widget = page->ensureMatrixWidget(model);
    waitFor([widget] { return widget->cmdMaker() && widget->cmdMaker()->isLinkUp(); }, 3000);
    widget->sl_updateBanCard(QVariant::fromValue(sampleRecord(model)));
    if (view == QLatin1String("switch")) {
        page->sl_switchClicked();
        widget->sl_cardFrame_clicked(2, MATRIX_INPUT);
    } else if (view == QLatin1String("status")) {
        window->ensureMatrixPage()->sl_showStatusPage();
    }
    return window;
}

// The main window shown first, a matrix of the model entered as an operator enters it, its record
// drawn, the window left until it has settled, and then the status page opened (mainN-status-later).
QWidget* statusOpenedLater(int model)
{
    auto* window = new Widget;
    auto* server = new QTcpServer(window);
    if (!server->listen(QHostAddress::LocalHost, 5000))
        server->listen(QHostAddress::LocalHost, 0);
    window->show();
    settle(window);
    window->sl_currClickedIp(QStringLiteral("127.0.0.1"), server->serverPort(), model);
    settle(window);
    window->sl_enterMatrixPage();
    CMatrixWidget* widget = window->ensureMatrixPage()->settingPage()->ensureMatrixWidget(model);
    waitFor([widget] { return widget->cmdMaker() && widget->cmdMaker()->isLinkUp(); }, 3000);
    widget->sl_updateBanCard(QVariant::fromValue(sampleRecord(model)));
    settle(window);
    window->ensureMatrixPage()->findChild<QPushButton*>(QStringLiteral("statusBtn"))->click();
    return window;
}

QWidget* inputMenu(int model)
{
    auto* widget = static_cast<CMatrixWidget*>(matrixView(model, true));
    widget->show();
    QMenu* menu = widget->inputFrame(2)->m_menu;
    menu->popup(QPoint(0, 0));
    g_ownedElsewhere = true;
    return menu;
}

QWidget* hoveredOverview(int model)
{
    auto* widget = static_cast<CMatrixWidget*>(matrixView(model, false));
    widget->show();
    CIOCardLabel* card = widget->inputChannel(2).card;
    card->m_tipLines = QStringList{ QStringLiteral("分辨率: 1920x1080p60Hz"), QStringLiteral("信号: 有") };
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), QPoint(150, 300));
    QApplication::sendEvent(card, &help);
    g_ownedElsewhere = true;
    return card->toolTipWindow();
}

// The status page of a model, in a dark window the size of the smallest main window's page.
QWidget* statusView(int model)
{
    auto* window = new QWidget;
    QPalette dark = window->palette();
    dark.setColor(QPalette::Window, QColor(5, 9, 46));
    window->setPalette(dark);
    window->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(window);
    auto* page = new CMatrixStatusPage(window);
    layout->addWidget(page);
    window->resize(1152, 640);
    _BAN_CARD_PARAM_T rec = sampleRecord(model);
    rec.ip[0] = 192;
    rec.ip[1] = 168;
    rec.ip[2] = 1;
    rec.ip[3] = 100;
    rec.temperature = 365;
    rec.fan[0].speed = 60;
    for (int i = 0; i < MATRIX_FAN_COUNT; ++i)
        rec.fan[i].state = quint8(i == 1 ? 4 : i == 2 ? 1 : 0);
    for (quint8& p : rec.power)
        p = 6;
    page->sl_updateBanCard(QVariant::fromValue(rec), 5000);
    return window;
}


// Enters the first matrix found and shows its status page; see the top of this file.
int statusFromSimulator(const QString& out)
{
    Widget window;
    window.show();
    if (!devtools::enterFirstMatrix(window))
        return 1;
    window.ensureMatrixPage()->sl_showStatusPage();
    CMatrixStatusPage* page = window.ensureMatrixPage()->statusPage();
    if (!waitFor([page] { return page->model() != MATRIX_MODEL_UNKNOWN; }, 10000)) {
        std::fprintf(stderr, "no state record\n");
        return 1;
    }
    waitFor([] { return false; }, 300); // layout and the first frames of the fans
    const QString second = QString(out).replace(QRegularExpression(QStringLiteral("\\.png$")), QStringLiteral("-1s.png"));
    bool saved = window.grab().save(out);
    waitFor([] { return false; }, 1000);
    saved = window.grab().save(second) && saved;
    waitFor([] { return false; }, qEnvironmentVariableIntValue("KORVANE_SHOT_HOLD_MS"));
    return saved ? 0 : 1;
}

// A TCP port on loopback where nothing listens: a dialog linked to it never connects. A fixed one
// where it is free (the network settings picture shows it, and two takes are compared), else any.
quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 5999))
        server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// The dialogs, as their owners open them (no parent), for a matrix that does not answer.
QWidget* networkDialog()
{
    auto* dlg = new MatrixSettingDlg;
    DevInfo info;
    info.name = QStringLiteral("matrix-1");
    info.type = QStringLiteral("ZMX3600 Matrix");
    info.ip = QStringLiteral("127.0.0.1");
    info.mac = QStringLiteral("00:11:22:33:44:55");
    info.port = closedPort();
    dlg->setDeviceInfo(info);
    return dlg;
}

QWidget* controlCardDialog()
{
    auto* dlg = new CMatrixCtlEditDlg;
    dlg->setConnection(QStringLiteral("127.0.0.1"), closedPort());
    return dlg;
}

QWidget* boardCardDialog()
{
    auto* dlg = new CBanCardEditDlg;
    dlg->m_cardType = BAN_CARD_TYPE_HDMI;
    dlg->setCardInfo(MATRIX_INPUT, 2, QStringLiteral("输入3"), BAN_CARD_RESOLUTION(31), BAN_CARD_STATE_SIGNAL,
                     BAN_CARD_AUDIO_EMBEDDED, BAN_CARD_AUDIO_ON, BAN_CARD_IOMODEL_HDMI);
    dlg->setConnection(QStringLiteral("127.0.0.1"), closedPort());
    return dlg;
}

QWidget* addressDialog()
{
    auto* dlg = new CLineInputDlg;
    dlg->setText(QStringLiteral("192.168.1.255"));
    return dlg;
}

// Shows the main window and a dialog over it, as the dialog's owner opens it (with
// KORVANE_SHOT_DRAG set, then moves the dialog to the upper left of the screen as a drag would),
// has the dialog open its box and takes the screen while the box is up. Returns the exit code.
int boxOnDesktop(const QString& which, const QString& out)
{
    std::unique_ptr<QWidget> owner;
    std::function<void()> openBox;
    auto click = [&owner](const char* button) {
        return [&owner, button] { owner->findChild<QPushButton*>(QLatin1String(button))->click(); };
    };
    Widget mainWindow;
    if (which == QLatin1String("netsettings")) {
        owner.reset(networkDialog());
        openBox = click("saveBtn");
    } else if (which == QLatin1String("ctledit")) {
        owner.reset(controlCardDialog());
        openBox = click("fan50Btn");
    } else if (which == QLatin1String("bancard")) {
        owner.reset(boardCardDialog());
        openBox = click("DVIModeBtn");
    } else if (which == QLatin1String("lineinput")) {
        owner.reset(addressDialog());
        openBox = click("ok_btn");
    } else if (which == QLatin1String("presetname")) {
        auto* dlg = new CPresetNameEditDlg;
        dlg->setName(QString());
        owner.reset(dlg);
        openBox = click("okBtn");
    } else if (which == QLatin1String("openpreset")) {
        auto* dlg = new COpenPresetDlg;
        dlg->setPresets({ QStringLiteral("预设1") }, { QStringLiteral("1") });
        owner.reset(dlg);
        openBox = click("okBtn");
    } else if (which == QLatin1String("about") || which == QLatin1String("enter")) {
        const QString button = which == QLatin1String("about") ? QStringLiteral("aboutBtn") : QStringLiteral("enterBtn");
        openBox = [&mainWindow, button] { mainWindow.findChild<QPushButton*>(button)->click(); };
    } else {
        std::fprintf(stderr, "unknown dialog %s\n", qPrintable(which));
        return 2;
    }
    auto report = [](const char* what, const QRect& r) {
        std::fprintf(stderr, "%s %d,%d %dx%d (centre %d,%d)\n", what, r.x(), r.y(), r.width(), r.height(),
                     r.center().x(), r.center().y());
    };
    // The dialogs open over the main window, as their owners open them.
    QWidget* shown = owner ? owner.get() : &mainWindow;
    if (owner) {
        mainWindow.show();
        waitFor([] { return false; }, 700);
        centreOnOwner(shown, &mainWindow);
    }
    shown->show();
    waitFor([] { return false; }, 700); // mapped and placed by the window manager
    report("shown:   geometry ", shown->geometry());
    report("shown:   frame    ", shown->frameGeometry());
    if (owner && qEnvironmentVariableIsSet("KORVANE_SHOT_DRAG")) {
        const QRect screen = shown->screen()->availableGeometry();
        shown->move(screen.x() + screen.width() / 8, screen.y() + screen.height() / 10);
    }
    waitFor([] { return false; }, 500);

    int result = 1;
    QTimer watch;
    watch.setInterval(50);
    int polls = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == shown || !box->isVisible()) {
            if (++polls > 100)
                watch.stop();
            return;
        }
        watch.stop();
        waitFor([] { return false; }, 600);
        report("dialog:  geometry ", shown->geometry());
        report("dialog:  frame    ", shown->frameGeometry());
        report("box:     frame    ", box->frameGeometry());
        result = QProcess::execute(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), out });
        box->close();
        // And once the box is gone: where the keyboard went back to (out-after.png).
        waitFor([] { return false; }, 500);
        QString after = out;
        after.replace(QRegularExpression(QStringLiteral("\\.png$")), QStringLiteral("-after.png"));
        if (QProcess::execute(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), after }) != 0)
            result = 1;
    });
    watch.start();
    openBox();
    waitFor([&watch] { return !watch.isActive(); }, 2000);
    return result == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // The main window's device list asks for devices at once: keep that on loopback unless the
    // caller chose otherwise, or finds the simulator with the real group inside a private
    // namespace, where nothing can leave the machine.
    const bool privateNamespace = inPrivateNetworkNamespace();
    if (argc == 3 && qstrcmp(argv[1], "status-sim") == 0 && !privateNamespace) {
        std::fprintf(stderr, "status-sim finds the simulator by the real discovery group: run it in a private network namespace\n");
        return 2;
    }
    if (!privateNamespace && !qEnvironmentVariableIsSet("KORVANE_DISCOVERY_REQUEST"))
        qputenv("KORVANE_DISCOVERY_REQUEST", "127.0.0.1:3333");
    if (!privateNamespace && !qEnvironmentVariableIsSet("KORVANE_DISCOVERY_LISTEN"))
        qputenv("KORVANE_DISCOVERY_LISTEN", "127.0.0.1:0");
    QApplication app(argc, argv);
    // A focused field's text caret blinks: a picture would show it or not depending on the moment
    // it was taken. With no flash time it is drawn steadily wherever a field has the keyboard, so
    // two takes of one build are the same to the byte.
    QApplication::setCursorFlashTime(0);
    initKorvaneResources();
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s mainwindow|mainN[-switch|-status]|message|warning|about|matrixN[-switch|-menu|-overview]|overview|statusN|netsettings|ctledit|bancard|lineinput|status-sim|desktop-<dialog> out.png\n", argv[0]);
        return 2;
    }
    if (qstrcmp(argv[1], "status-sim") == 0)
        return statusFromSimulator(QString::fromLocal8Bit(argv[2]));
    if (qstrncmp(argv[1], "desktop-", 8) == 0)
        return boxOnDesktop(QString::fromLatin1(argv[1] + 8), QString::fromLocal8Bit(argv[2]));

    std::map<std::string, std::function<QWidget*()>> windows = {
        { "mainwindow", [] { return new Widget; } },
        { "message", [] {
             auto* box = new message_dlg;
             box->setInfoText(QStringLiteral("文件导入成功!"));
             return static_cast<QWidget*>(box);
         } },
        { "warning", [] {
             auto* box = new CShowMessageDlg;
             box->setWarnMessage(QStringLiteral("确定要恢复出厂设置吗?"));
             return static_cast<QWidget*>(box);
         } },
        { "about", [] {
             auto* box = new CShowMessageDlg;
             box->setAboutInfo();
             return static_cast<QWidget*>(box);
         } },
    };
    for (int model = 0; model < MATRIX_MODEL_COUNT; ++model) {
        const std::string name = "matrix" + std::to_string(model);
        windows[name] = [model] { return matrixView(model, false); };
        windows[name + "-switch"] = [model] { return matrixView(model, true); };
        windows["status" + std::to_string(model)] = [model] { return statusView(model); };
        windows[name + "-menu"] = [model] { return inputMenu(model); };
        windows[name + "-overview"] = [model] { return hoveredOverview(model); };
        const std::string main = "main" + std::to_string(model);
        windows[main] = [model] { return enteredWindow(model, QStringLiteral("setting")); };
        windows[main + "-switch"] = [model] { return enteredWindow(model, QStringLiteral("switch")); };
        windows[main + "-status"] = [model] { return enteredWindow(model, QStringLiteral("status")); };
        windows[main + "-status-later"] = [model] { return statusOpenedLater(model); };
    }
    windows["netsettings"] = networkDialog;
    windows["ctledit"] = controlCardDialog;
    windows["bancard"] = boardCardDialog;
    windows["lineinput"] = addressDialog;
    windows["overview"] = [] {
        auto* tip = new CChnToolTip;
        tip->showTip(QStringLiteral("板卡类型: HDMI"), QStringLiteral("分辨率: 1920x1080p60Hz\n信号: 有"), 0, 0);
        return static_cast<QWidget*>(tip);
    };
    const auto found = windows.find(argv[1]);
    if (found == windows.end()) {
        std::fprintf(stderr, "unknown window %s\n", argv[1]);
        return 2;
    }
    std::unique_ptr<QWidget> window(found->second());
    window->show();
    const QString out = QString::fromLocal8Bit(argv[2]);
    // The picture is taken once the window has settled, however long a busy machine takes.
    if (!settle(window.get()))
        std::fprintf(stderr, "%s: the window did not settle within 30 s\n", argv[1]);
    const int result = window->grab().save(out) ? 0 : 1;
    if (g_ownedElsewhere)
        (void)window.release();
    return result;
}
