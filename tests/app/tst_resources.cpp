#include "app/resourceinit.h"
#include "app/widget.h"
#include "status/chassisrules.h"
#include "status/chassisview.h"
#include "status/matrixstatuspage.h"

#include <QDirIterator>
#include <QtEndian>
#include <QImageReader>
#include <QMovie>
#include <QRegularExpression>
#include <QtTest>

#include <cstring>

namespace {

// Names that the code refers to on purpose although no such image exists: a blank card picture
// must stay blank.
const QStringList kBlanks = { "XXX.png", "ZMX_xx.png", "FIBER_V_B.png", "xxx.png", "cards/M3600/xxx.png",
                              "cards/Z800/xxx.png", "Z800/xxx.png", "cards/M7200/xxx.png" };

const QRegularExpression kImagePath(QStringLiteral(":/images/([A-Za-z0-9_\\-/]+\\.(?:png|gif|jpg|qm))"));

QSet<QString> pathsIn(const QString& text)
{
    QSet<QString> out;
    auto it = kImagePath.globalMatch(text);
    while (it.hasNext())
        out.insert(it.next().captured(1));
    return out;
}

// The picture tables of the compact chassis forms (36, 20 and 8 ports): each picture at the size
// the form gives it, in pixels. The end caps of the 20-port form are drawn a pixel larger than
// their 13 x 13 labels, as its table has them.
const QMap<QString, QSize>& compactChassisPictures()
{
    static const QMap<QString, QSize> sizes = {
        // 36 ports
        { "M3600_3.png", { 484, 94 } },     { "M3600_2.png", { 108, 60 } },       { "M3600_fans.png", { 485, 450 } },
        { "M3600_cards.png", { 481, 319 } }, { "M3600_card_left.png", { 30, 450 } }, { "M3600_card_right.png", { 30, 450 } },
        { "M3600_5.png", { 25, 315 } },     { "M3600_6.png", { 13, 13 } },
        // 20 ports
        { "m2000_left.png", { 32, 305 } },  { "m2000_right.png", { 32, 305 } },   { "m2000_fans.png", { 515, 305 } },
        { "m2000_card.png", { 375, 305 } }, { "M2000_5.png", { 334, 27 } },       { "M2000_3.png", { 14, 14 } },
        // 8 ports
        { "z800_fan_left.png", { 57, 288 } }, { "z800_fan_right.png", { 57, 288 } }, { "z800_fan_main.png", { 923, 288 } },
        { "z800_card_left.png", { 612, 288 } }, { "z800_card_right.png", { 200, 288 } },
        { "z800_card_ctrl.png", { 608, 28 } }, { "Z800_3.png", { 604, 48 } },     { "Z800_4.png", { 23, 24 } },
        // all three
        { "logo.png", { 120, 18 } },        { "status_red.png", { 15, 15 } },     { "status_green.png", { 15, 15 } },
        { "fan_line.png", { 263, 2 } },
    };
    return sizes;
}

// The port pictures of the compact chassis: every picture of a directory has the same size.
const QList<QPair<QString, QSize>>& compactCardDirectories()
{
    static const QList<QPair<QString, QSize>> directories = { { "cards/M3600", { 20, 70 } },
                                                              { "cards/Z800", { 75, 25 } } };
    return directories;
}

bool hasTransparentPixel(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return true;
    }
    return false;
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initKorvaneResources(); }

    // Every literal image path in the sources and forms resolves, except the blanks.
    void everyPathInTheSourcesResolves()
    {
        QSet<QString> names;
        const QString root = QStringLiteral(KORVANE_SOURCE_DIR);
        for (const char* dir : { "app", "devices", "matrix", "setting", "status", "video", "forms", "link" }) {
            QDirIterator it(root + '/' + dir, { "*.cpp", "*.h", "*.ui", "*.qss" }, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                QVERIFY(f.open(QIODevice::ReadOnly));
                names += pathsIn(QString::fromUtf8(f.readAll()));
            }
        }
        QVERIFY(names.size() > 20);
        QStringList missing;
        for (const QString& name : names)
            if (!kBlanks.contains(name) && !QFile::exists(":/images/" + name))
                missing << name;
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // The chassis rules compose their port pictures from a directory and a name: every picture
    // they can give, for any type, state, side and port of every view, resolves or is a blank.
    void everyChassisPortPictureResolves()
    {
        int rows = 0;
        QSet<QString> names;
        for (int model = 0; model < MATRIX_MODEL_COUNT; ++model) {
            const ChassisViewRules* rules = chassisViewRules(model);
            if (!rules)
                continue;
            ++rows;
            for (MATRIX_IS_IO side : { MATRIX_INPUT, MATRIX_OUTPUT })
                for (int index = 0; index < rules->portCount; ++index)
                    for (int type = -1; type <= 64; ++type)
                        for (int state : { 0, 1, 2, 3 })
                            names += pathsIn(chassisPortStyleSheet(*rules, side, index, type, state));
        }
        QVERIFY(rows >= 3);
        QVERIFY(names.size() > 20);
        for (const QString& name : names)
            QVERIFY2(kBlanks.contains(name) || QFile::exists(":/images/" + name), qPrintable(name));
    }

    // The fan movies: the running and slow fans turn through nine frames, a failed fan is one
    // still picture; each at its size.
    void fanMovies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("frames");
        for (const auto& [prefix, size] : { std::pair<const char*, int>{ "fan_", 64 }, { "fan30_", 30 }, { "fan25_", 25 } }) {
            QTest::newRow(qPrintable(QString(prefix) + "ok")) << QString(prefix) + "ok.gif" << size << 9;
            QTest::newRow(qPrintable(QString(prefix) + "low")) << QString(prefix) + "low.gif" << size << 9;
        }
        QTest::newRow("error 64") << "fan_error.png" << 64 << 1;
        QTest::newRow("error 30") << "fan_error_30.png" << 30 << 1;
        QTest::newRow("error 25") << "fan_error_25.png" << 25 << 1;
    }

    void fanMovies()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(int, frames);
        QMovie movie(":/images/" + name);
        QVERIFY(movie.isValid());
        QCOMPARE(movie.frameCount(), frames);
        QVERIFY(movie.jumpToFrame(0));
        const QImage first = movie.currentImage();
        QCOMPARE(first.size(), QSize(size, size));
        if (frames > 1) {
            QVERIFY(movie.jumpToNextFrame());
            QVERIFY(movie.currentImage() != first); // the blades turn
        }
        // The label paints white behind a fan: no pixel of it may show through.
        const QImage argb = first.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                QVERIFY2(qAlpha(argb.pixel(x, y)) == 255, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    }

    // The pictures of the 144-port chassis at the sizes its form and view give them.
    void chassis144PictureSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        const QList<QPair<const char*, QSize>> sizes = {
            { "R14400_left.png", { 243, 653 } }, { "V144_3.png", { 245, 653 } }, { "V144_6.png", { 419, 74 } },
            { "V144_4.png", { 421, 69 } },       { "V144_8.png", { 62, 42 } },   { "V144_9.png", { 192, 15 } },
            { "V144_10.png", { 8, 8 } },         { "power_normal.png", { 45, 23 } }, { "power_error.png", { 45, 23 } },
            { "ctrl_ok.png", { 150, 16 } },      { "ctrl_error.png", { 150, 16 } },
            { "V144_11.png", { 12, 10 } },       { "V144_12.png", { 12, 10 } },  { "V144_18.png", { 12, 10 } },
            { "V144_19.png", { 12, 9 } },        { "V144_13.png", { 10, 10 } },  { "V144_20.png", { 10, 9 } },
            { "V144_15.png", { 26, 8 } },        { "V144_22.png", { 26, 7 } },   { "V144_16.png", { 12, 5 } },
            { "V144_DP_16.png", { 12, 5 } },     { "V144_23.png", { 11, 5 } },   { "V144_DP_23.png", { 11, 5 } },
        };
        for (const auto& entry : sizes)
            QTest::newRow(entry.first) << QString(entry.first) << entry.second;
    }

    void chassis144PictureSizes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QCOMPARE(QImageReader(":/images/" + name).size(), size);
    }

    // The pictures of the compact chassis (36, 20 and 8 ports) at the sizes the picture tables of
    // their forms give them, and every port picture of their two card directories at the size of
    // its directory (the 20-port view shows the 8-port pictures scaled into its smaller labels).
    void compactChassisPictureSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (auto it = compactChassisPictures().constBegin(); it != compactChassisPictures().constEnd(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
        for (const auto& [dir, size] : compactCardDirectories()) {
            QDirIterator pictures(":/images/" + dir, { "*.png" }, QDir::Files);
            while (pictures.hasNext()) {
                const QString name = pictures.next().mid(QStringLiteral(":/images/").size());
                QTest::newRow(qPrintable(name)) << name << size;
            }
        }
    }

    void compactChassisPictureSizes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QCOMPARE(QImageReader(":/images/" + name).size(), size);
    }

    // The tables above hold every picture the compact chassis views show: those of their forms
    // and those a record of any card type in any state gives their ports.
    void compactChassisPicturesAreAllListed()
    {
        registerMatrixMetaTypes();
        CMatrixStatusPage page;
        QSet<QString> names;
        int ports = 0;
        for (int model : { MATRIX_MODEL_ZMX3600, MATRIX_MODEL_ZMX2000, MATRIX_MODEL_ZMX800 }) {
            for (int type = 0; type <= 33; ++type) {
                for (int state : { 1, 2 }) {
                    _BAN_CARD_PARAM_T rec;
                    std::memset(&rec, 0, sizeof rec);
                    rec.model = model;
                    for (int k = 0; k < MATRIX_MAX_PORTS; ++k) {
                        rec.in[k].cardType = rec.out[k].cardType = BAN_CARD_TYPE(type);
                        rec.in[k].state = rec.out[k].state = BAN_CARD_STATE(state);
                    }
                    page.sl_updateBanCard(QVariant::fromValue(rec), 1);
                    QWidget* view = page.ensureChassisView(model);
                    names += pathsIn(view->styleSheet());
                    for (QWidget* child : view->findChildren<QWidget*>())
                        names += pathsIn(child->styleSheet());
                }
            }
        }
        QStringList unlisted;
        for (const QString& name : names) {
            const QString dir = name.section(QLatin1Char('/'), 0, -2);
            bool inCardDirectory = false;
            for (const auto& entry : compactCardDirectories())
                inCardDirectory = inCardDirectory || dir == entry.first;
            if (inCardDirectory)
                ++ports;
            else if (!kBlanks.contains(name) && !compactChassisPictures().contains(name))
                unlisted << name;
        }
        unlisted.sort();
        QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join(", ")));
        QVERIFY(ports > 20);
        QVERIFY(names.contains("Z800_4.png") && names.contains("M2000_3.png") && names.contains("M3600_6.png"));
    }

    // A lit port of the 144-port chassis is clearly brighter than the dark one of its card type.
    void chassis144PortsLitAndDark_data()
    {
        QTest::addColumn<QString>("lit");
        QTest::addColumn<QString>("dark");
        for (const auto& pair : { std::pair<const char*, const char*>{ "V144_11.png", "V144_18.png" },
                                  { "V144_12.png", "V144_19.png" }, { "V144_13.png", "V144_20.png" },
                                  { "V144_15.png", "V144_22.png" }, { "V144_16.png", "V144_23.png" },
                                  { "V144_DP_16.png", "V144_DP_23.png" } })
            QTest::newRow(pair.first) << QString(pair.first) << QString(pair.second);
    }

    void chassis144PortsLitAndDark()
    {
        QFETCH(QString, lit);
        QFETCH(QString, dark);
        auto brightness = [](const QString& name) {
            const QImage image = QImage(":/images/" + name).convertToFormat(QImage::Format_ARGB32);
            double sum = 0;
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 128) {
                        sum += qGray(image.pixel(x, y));
                        ++opaque;
                    }
            return opaque ? sum / opaque : 0.0;
        };
        QVERIFY2(brightness(lit) > brightness(dark) + 40,
                 qPrintable(QStringLiteral("%1 vs %2").arg(brightness(lit)).arg(brightness(dark))));
    }

    // Every picture in the resources reads as what it claims to be: a full image of the size in
    // its header (all frames of a movie), so a change of how the files are written cannot leave
    // one that the application would show empty.
    void everyPictureDecodes()
    {
        int pictures = 0;
        QDirIterator it(QStringLiteral(":/images"), { "*.png", "*.gif" }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QImageReader reader(path);
            const QSize size = reader.size();
            QVERIFY2(size.isValid() && !size.isEmpty(), qPrintable(path));
            const int frames = qMax(1, reader.imageCount());
            for (int frame = 0; frame < frames; ++frame) {
                const QImage image = reader.read();
                QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("%1 frame %2: %3").arg(path).arg(frame).arg(reader.errorString())));
                QCOMPARE(image.size(), size);
            }
            ++pictures;
        }
        QVERIFY(pictures > 200);
    }

    // The pictures are decoded while the main window starts: libpng undoes per-row filters and
    // short-distance matches far slower than it inflates plain rows, so the image script writes
    // every PNG with every row unfiltered. A picture redrawn by an ordinary encoder (adaptive
    // filters) would slow the start again without any change on screen. Opaque pictures are
    // plain 8-bit RGB, which QPixmap keeps in the buffer it decoded into; as RGBA it would be
    // scanned for transparency and copied whole. Every other picture is 8-bit RGBA.
    void picturesAreStoredUnfiltered()
    {
        int pictures = 0;
        QDirIterator it(QStringLiteral(":/images"), { "*.png" }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray data = file.readAll();
            QVERIFY2(data.startsWith("\x89PNG\r\n\x1a\n"), qPrintable(path));
            quint32 width = 0, height = 0;
            int depth = 0, colour = 0, interlace = 0;
            QByteArray stream;
            for (int at = 8; at + 12 <= data.size();) {
                const quint32 length = qFromBigEndian<quint32>(data.constData() + at);
                QVERIFY2(length <= quint32(data.size() - at - 12), qPrintable(path));
                const QByteArray kind = data.mid(at + 4, 4);
                const char* body = data.constData() + at + 8;
                if (kind == "IHDR") {
                    width = qFromBigEndian<quint32>(body);
                    height = qFromBigEndian<quint32>(body + 4);
                    depth = quint8(body[8]);
                    colour = quint8(body[9]);
                    interlace = quint8(body[12]);
                } else if (kind == "IDAT") {
                    stream.append(body, int(length));
                }
                at += 12 + int(length);
            }
            QVERIFY2(depth == 8 && (colour == 6 || colour == 2) && interlace == 0, qPrintable(path));
            QVERIFY2((colour == 2) == !hasTransparentPixel(QImage(path)), qPrintable(path));
            const quint32 stride = 1 + (colour == 2 ? 3 : 4) * width;
            QByteArray sized(4, '\0');
            qToBigEndian<quint32>(stride * height, sized.data());
            const QByteArray rows = qUncompress(sized + stream);
            QCOMPARE(quint32(rows.size()), stride * height);
            for (quint32 y = 0; y < height; ++y)
                QVERIFY2(rows.at(int(y * stride)) == 0, qPrintable(QStringLiteral("%1 row %2").arg(path).arg(y)));
            ++pictures;
        }
        QVERIFY(pictures > 200);
    }

    void blanksStayAbsent()
    {
        for (const QString& name : kBlanks)
            QVERIFY2(!QFile::exists(":/images/" + name), qPrintable(name));
    }

    // The style sheets the main window sets at run time, both menu variants included.
    void styleSheetsOfTheMainWindowResolve()
    {
        Widget w;
        QString sheets = Widget::menuStyleSheet(true) + Widget::menuStyleSheet(false);
        for (QWidget* child : w.findChildren<QWidget*>())
            sheets += child->styleSheet();
        sheets += w.styleSheet();
        for (const QString& name : pathsIn(sheets))
            QVERIFY2(QFile::exists(":/images/" + name), qPrintable(name));
    }

    // The style sheets of the chassis views, as their forms build them and after a record of
    // every card type on every port.
    void styleSheetsOfTheChassisViewsResolve()
    {
        registerMatrixMetaTypes();
        CMatrixStatusPage page;
        QString sheets;
        for (int model = 0; model < MATRIX_MODEL_COUNT; ++model) {
            for (int type = 0; type <= 33; ++type) {
                _BAN_CARD_PARAM_T rec;
                std::memset(&rec, 0, sizeof rec);
                rec.model = model;
                for (int k = 0; k < MATRIX_MAX_PORTS; ++k) {
                    rec.in[k].cardType = rec.out[k].cardType = BAN_CARD_TYPE(type);
                    rec.in[k].state = rec.out[k].state = BAN_CARD_STATE(1 + k % 2);
                }
                page.sl_updateBanCard(QVariant::fromValue(rec), 1);
                for (QWidget* child : page.ensureChassisView(model)->findChildren<QWidget*>())
                    sheets += child->styleSheet();
            }
            sheets += page.ensureChassisView(model)->styleSheet();
        }
        const QSet<QString> names = pathsIn(sheets);
        QVERIFY(names.size() > 40);
        for (const QString& name : names)
            QVERIFY2(kBlanks.contains(name) || QFile::exists(":/images/" + name), qPrintable(name));
    }

    void translationLoads()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/images/widgets_zh_cn.qm")));
        QCOMPARE(translator.translate("QLineEdit", "&Undo"), QStringLiteral("&撤销"));
        QCOMPARE(translator.translate("QWidgetTextControl", "Copy &Link Location"), QStringLiteral("复制和链接地址"));
        QCOMPARE(translator.translate("QWidgetTextControl", "Delete"), QStringLiteral("删除"));
        QCOMPARE(translator.translate("QLineEdit", "Delete"), QStringLiteral("&删除"));
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
