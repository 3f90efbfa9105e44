// Renders a window of the application offscreen into a PNG, to look at a layout without a display:
//   QT_QPA_PLATFORM=offscreen build/tools/korvane_screenshot mainwindow /tmp/main.png
// Windows: mainwindow, message, warning, about; switching views matrix0 .. matrix4 (information
// mode) and matrix0-switch .. matrix4-switch (switching mode, input 3 selected, linked to a
// listener on loopback); overview (a card label's overview window).
#include "chntooltip.h"
#include "cmdmaker.h"
#include "matrixwidget.h"
#include "message_dlg.h"
#include "resourceinit.h"
#include "showmessagedlg.h"
#include "widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>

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
        while (!widget->cmdMaker()->m_connected && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    widget->sl_updateBanCard(QVariant::fromValue(sampleRecord(model)));
    if (switching)
        widget->sl_cardFrame_clicked(2, MATRIX_INPUT);
    return widget;
}

} // namespace

int main(int argc, char* argv[])
{
    // The main window's device list asks for devices at once: keep that on loopback unless the
    // caller chose otherwise (inside a private namespace, say).
    if (!qEnvironmentVariableIsSet("KORVANE_DISCOVERY_REQUEST"))
        qputenv("KORVANE_DISCOVERY_REQUEST", "127.0.0.1:3333");
    if (!qEnvironmentVariableIsSet("KORVANE_DISCOVERY_LISTEN"))
        qputenv("KORVANE_DISCOVERY_LISTEN", "127.0.0.1:0");
    QApplication app(argc, argv);
    initKorvaneResources();
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s mainwindow|message|warning|about|matrixN|matrixN-switch|overview out.png\n", argv[0]);
        return 2;
    }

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
    }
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
    int result = 1;
    QTimer::singleShot(300, [&] {
        result = window->grab().save(out) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return result;
}
