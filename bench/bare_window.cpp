// The reference of the start-up benchmark: a bare frameless Qt window of the main window's size,
// reporting its first complete frame the same way the application does. With "--report-at-rest"
// (and the options of bench/restreport.h) it reports its memory at rest instead, for
// bench/memory.py.
#include "bench/restreport.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.resize(1280, 800);
    return bench::runReferenceWindow(window);
}
