#include "resourceinit.h"
#include "widget.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Names that the code refers to on purpose although no such image exists: a blank card picture
// must stay blank.
const QStringList kBlanks = { "XXX.png", "ZMX_xx.png", "FIBER_V_B.png", "xxx.png" };

const QRegularExpression kImagePath(QStringLiteral(":/images/([A-Za-z0-9_\\-/]+\\.(?:png|gif|jpg|qm))"));

QSet<QString> pathsIn(const QString& text)
{
    QSet<QString> out;
    auto it = kImagePath.globalMatch(text);
    while (it.hasNext())
        out.insert(it.next().captured(1));
    return out;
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
