// Renders a window of the application offscreen into a PNG, to look at a layout without a display:
//   QT_QPA_PLATFORM=offscreen build/tools/korvane_screenshot mainwindow /tmp/main.png
// Windows: mainwindow, message, warning, about.
#include "message_dlg.h"
#include "resourceinit.h"
#include "showmessagedlg.h"
#include "widget.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    initKorvaneResources();
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s mainwindow|message|warning|about out.png\n", argv[0]);
        return 2;
    }

    const std::map<std::string, std::function<QWidget*()>> windows = {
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
