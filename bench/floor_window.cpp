// The same-look floor of the start-up and memory benchmarks: the least a window with the
// application's first look has to do. A frameless 1280x800 window paints the main background over
// its whole area, as the main window's border image does, and shows one Chinese label in each of
// the four font faces the application's first frame opens (DejaVu Sans, the default; Liberation
// Sans Bold, which answers for Arial; Noto Sans CJK regular and bold, which give both their Chinese
// glyphs). It has no style sheet, no layout and no other picture. It reports its first complete
// frame as the application does (bench/startup.py), or with "--report-at-rest" its memory at rest
// (bench/memory.py, options of bench/restreport.h).
#include "bench/restreport.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

class FloorWindow : public QWidget
{
public:
    FloorWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) { resize(1280, 800); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_background.isNull())
            m_background = QPixmap(QStringLiteral(":/images/background2.png"));
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_background);
    }

private:
    QPixmap m_background;
};

// A face by the family that names it, and a text of the first frame.
struct Face
{
    const char* family;
    int pointSize; // -1: the default size
    bool bold;
    const char* text;
};

const Face kFaces[] = {
    { "DejaVu Sans", -1, false, "序号名称" },
    { "Liberation Sans", 14, true, "设备列表" },
    { "Noto Sans CJK JP", -1, false, "矩阵控制软件" },
    { "Noto Sans CJK JP", -1, true, "进入矩阵" },
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(images);
    FloorWindow window;
    QPalette text = window.palette();
    text.setColor(QPalette::WindowText, QColor(1, 178, 223));
    int y = 100;
    for (const Face& face : kFaces) {
        auto* label = new QLabel(QString::fromUtf8(face.text), &window);
        QFont font(QString::fromLatin1(face.family), face.pointSize);
        font.setBold(face.bold);
        label->setFont(font);
        label->setPalette(text);
        label->move(200, y);
        label->adjustSize();
        y += 60;
    }
    return bench::runReferenceWindow(window);
}
