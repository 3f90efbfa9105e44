// The 72-port chassis view: what it shows before the first record, its fans by name and state,
// and the picture and size of every port after a record.

#include "app/resourceinit.h"
#include "status/cm72fanwidget.h"

#include <QLabel>
#include <QMovie>
#include <QtTest>

#include <cstring>

namespace {

const QString kWhite = QStringLiteral("background-color: rgb(255, 255, 255);");

QString sheet(const char* picture)
{
    return QStringLiteral("border-image: url(:/images/cards/M7200/%1.png);").arg(QLatin1String(picture));
}

_BAN_CARD_PARAM_T emptyRecord()
{
    _BAN_CARD_PARAM_T rec;
    std::memset(&rec, 0, sizeof rec);
    rec.model = MATRIX_MODEL_ZMX7200;
    return rec;
}

QLabel* label(const QWidget& view, const QString& name)
{
    const QList<QLabel*> found = view.findChildren<QLabel*>(name);
    return found.size() == 1 ? found.front() : nullptr;
}

QLabel* port(const QWidget& view, bool input, int n)
{
    return label(view, QStringLiteral("%1_%2").arg(input ? "in" : "out").arg(n));
}

} // namespace

class TestM72View : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initKorvaneResources(); }

    // Before the first record: the form's own look, the movies loaded and running, the minimum size.
    void beforeTheFirstRecord()
    {
        CM72FanWidget view;
        QCOMPARE(view.minimumSize(), QSize(870, 480));
        view.resize(100, 100);
        QCOMPARE(view.size(), QSize(870, 480));
        QCOMPARE(view.objectName(), QString("CM72FanWidget"));

        const QList<QMovie*> movies = view.findChildren<QMovie*>();
        QCOMPARE(movies.size(), 6);
        for (QMovie* movie : movies) {
            QVERIFY2(movie->isValid(), qPrintable(movie->fileName()));
            QCOMPARE(movie->state(), QMovie::Running);
        }
        for (int n = 0; n < 8; ++n) {
            QLabel* fan = label(view, QStringLiteral("fan_%1").arg(n));
            QVERIFY(fan);
            QCOMPARE(fan->movie(), nullptr);
            QCOMPARE(fan->styleSheet(), QString());
        }
        for (int n = 1; n <= 72; ++n) {
            for (bool input : { true, false }) {
                QLabel* p = port(view, input, n);
                QVERIFY(p);
                QCOMPARE(p->styleSheet(), QString()); // the card frame's picture shows through
                QCOMPARE(p->minimumSize(), QSize(0, 65));
            }
        }
        QCOMPARE(view.findChild<QFrame*>("frame_in_1")->styleSheet(),
                 QString("QLabel {\n\tborder-image: url(:/images/DVI_V_A.png);\n}"));
        view.updateBanCard(nullptr); // nothing to draw
        QCOMPARE(label(view, "fan_0")->movie(), nullptr);
    }

    // Fans by name: six large, two small; one movie per look and size serves every fan alike.
    void fans_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("look"); // ok, low, error
        QTest::newRow("running") << 0 << "ok";
        QTest::newRow("fault 1") << 1 << "error";
        QTest::newRow("fault 2") << 2 << "error";
        QTest::newRow("fault 3") << 3 << "error";
        QTest::newRow("slow") << 4 << "low";
    }

    void fans()
    {
        QFETCH(int, state);
        QFETCH(QString, look);
        CM72FanWidget view;
        const ChassisFanMovies& m = view.movies();
        QMovie* large = look == "ok" ? m.okMovie64 : look == "low" ? m.lowMovie64 : m.errorMovie64;
        QMovie* small = look == "ok" ? m.okMovie30 : look == "low" ? m.lowMovie30 : m.errorMovie30;
        _BAN_CARD_PARAM_T rec = emptyRecord();
        for (int i = 0; i < MATRIX_FAN_COUNT; ++i)
            rec.fan[i].state = quint8(state);
        view.updateBanCard(&rec);
        for (int n = 0; n < 8; ++n) {
            QLabel* fan = label(view, QStringLiteral("fan_%1").arg(n));
            QCOMPARE(fan->movie(), n < 6 ? large : small);
            QCOMPARE(fan->styleSheet(), kWhite);
            QCOMPARE(fan->size(), n < 6 ? QSize(64, 64) : QSize(30, 30));
        }
    }

    // A state the rule does not handle leaves the fan as the previous record left it; a fan label
    // of another name is never drawn.
    void fansKeepTheirLook()
    {
        CM72FanWidget view;
        const ChassisFanMovies& m = view.movies();
        _BAN_CARD_PARAM_T rec = emptyRecord();
        rec.fan[0].state = 2;
        rec.fan[6].state = 4;
        view.updateBanCard(&rec);
        QCOMPARE(label(view, "fan_0")->movie(), m.errorMovie64);
        QCOMPARE(label(view, "fan_6")->movie(), m.lowMovie30);
        for (int state : { 5, 255, 128 }) {
            rec.fan[0].state = quint8(state);
            rec.fan[6].state = quint8(state);
            view.updateBanCard(&rec);
            QCOMPARE(label(view, "fan_0")->movie(), m.errorMovie64);
            QCOMPARE(label(view, "fan_6")->movie(), m.lowMovie30);
            QVERIFY(!label(view, "fan_0")->isHidden());
        }
        // Bytes past fan 7 feed no label.
        rec = emptyRecord();
        for (int i = 8; i < MATRIX_FAN_COUNT; ++i)
            rec.fan[i].state = 1;
        view.updateBanCard(&rec);
        QCOMPARE(label(view, "fan_7")->movie(), m.okMovie30);

        CM72FanWidget renamed;
        QLabel* fan = label(renamed, "fan_2");
        fan->setObjectName("fan_8");
        fan->setStyleSheet("color: red;");
        renamed.updateBanCard(&rec);
        QCOMPARE(fan->movie(), nullptr);
        QCOMPARE(fan->styleSheet(), QString("color: red;"));
        QCOMPARE(label(renamed, "fan_1")->movie(), renamed.movies().okMovie64);
    }

    // The picture of one port by side, card type and state, at 15 x 50.
    void ports_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("expected");
        const QString none = QStringLiteral("border-image: url(:/images/XXX.png);");
        const QString blank = sheet("xxx");
        QTest::newRow("sdi in") << true << 10 << 8 << 1 << sheet("SDI_V_A");
        QTest::newRow("sdi out") << false << 10 << 8 << 1 << sheet("SDI_A");
        QTest::newRow("sdi out dark") << false << 10 << 8 << 2 << sheet("SDI_B");
        QTest::newRow("sdim in") << true << 11 << 21 << 1 << sheet("SDI_A");
        QTest::newRow("sdim out") << false << 11 << 21 << 1 << sheet("SDI_A");
        QTest::newRow("cvbsm in") << true << 12 << 20 << 1 << sheet("CVBVS_V_A");
        QTest::newRow("cvbsm out") << false << 12 << 20 << 3 << sheet("CVBVS_V_B");
        QTest::newRow("cvbs out") << false << 13 << 1 << 1 << sheet("VGA_A");
        QTest::newRow("cvbs in") << true << 13 << 1 << 0 << sheet("VGA_B");
        QTest::newRow("dvi") << true << 14 << 6 << 1 << sheet("DVI_A");
        QTest::newRow("4k hdmi") << false << 15 << 26 << 1 << sheet("HDMI_A");
        QTest::newRow("over ip") << true << 16 << 29 << 0 << sheet("IP_B");
        QTest::newRow("iphm") << false << 17 << 25 << 1 << sheet("IPHM_A");
        QTest::newRow("dpm") << true << 72 << 32 << 2 << sheet("DP_B");
        QTest::newRow("vgam") << false << 1 << 18 << 1 << sheet("VGA_A");
        for (int type : { 0, 5, 10, 15, 24, 33, 40, 63, -1 })
            QTest::addRow("type %d", type) << (type % 2 == 0) << 20 << type << 1 << none;
        // A preview card leaves the first and fourth port of a card blank.
        for (int n : { 1, 2, 3, 4, 69, 70, 71, 72 }) {
            const bool shown = n % 4 == 2 || n % 4 == 3;
            QTest::addRow("preview %d in lit", n) << true << n << 28 << 1 << (shown ? sheet("IP_A") : blank);
            QTest::addRow("preview %d out dark", n) << false << n << 28 << 2 << (shown ? sheet("IP_B") : blank);
        }
    }

    void ports()
    {
        QFETCH(bool, input);
        QFETCH(int, n);
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(QString, expected);
        CM72FanWidget view;
        _BAN_CARD_PARAM_T rec = emptyRecord();
        _BAN_CHN_PARAM_T& chn = input ? rec.in[n - 1] : rec.out[n - 1];
        chn.cardType = BAN_CARD_TYPE(type);
        chn.state = BAN_CARD_STATE(state);
        view.updateBanCard(&rec);
        QLabel* p = port(view, input, n);
        QCOMPARE(p->styleSheet(), expected);
        QCOMPARE(p->minimumSize(), QSize(15, 50));
        QCOMPARE(p->maximumSize(), QSize(15, 50));
        // The other side of the same port has no card.
        QCOMPARE(port(view, !input, n)->styleSheet(), QString("border-image: url(:/images/XXX.png);"));
    }

    // Only state 1 lights a port.
    void onlyStateOneIsLit()
    {
        CM72FanWidget view;
        _BAN_CARD_PARAM_T rec = emptyRecord();
        for (int state : { 0, 2, 3, 4, 7, -1 }) {
            rec.in[0].cardType = BAN_CARD_TYPE_HDMI;
            rec.in[0].state = BAN_CARD_STATE(state);
            view.updateBanCard(&rec);
            QCOMPARE(port(view, true, 1)->styleSheet(), sheet("HDMI_B"));
        }
    }

    // A whole record fixes every port at 15 x 50, inputs and outputs from their own entries; a
    // card taken out loses its picture at the next record, and the same record twice looks the same.
    void wholeRecord()
    {
        CM72FanWidget view;
        view.show();
        _BAN_CARD_PARAM_T rec = emptyRecord();
        for (int i = 0; i < 72; ++i) {
            rec.in[i].cardType = BAN_CARD_TYPE_HDMI;
            rec.in[i].state = BAN_CARD_STATE(i % 3 == 2 ? BAN_CARD_STATE_NO_SIGNAL : BAN_CARD_STATE_SIGNAL);
            rec.out[i].cardType = BAN_CARD_TYPE_DVI;
            rec.out[i].state = BAN_CARD_STATE_SIGNAL;
        }
        // Entries past port 72 feed no label.
        for (int i = 72; i < MATRIX_MAX_PORTS; ++i)
            rec.in[i].cardType = rec.out[i].cardType = BAN_CARD_TYPE_VGA;
        view.updateBanCard(&rec);
        QTest::qWait(20);
        for (int n = 1; n <= 72; ++n) {
            QCOMPARE(port(view, true, n)->styleSheet(), sheet(n % 3 == 0 ? "HDMI_B" : "HDMI_A"));
            QCOMPARE(port(view, false, n)->styleSheet(), sheet("DVI_A"));
            for (bool input : { true, false })
                QCOMPARE(port(view, input, n)->size(), QSize(15, 50));
        }
        view.updateBanCard(&rec);
        QCOMPARE(port(view, true, 3)->styleSheet(), sheet("HDMI_B"));
        rec.in[2].cardType = BAN_CARD_TYPE(0);
        view.updateBanCard(&rec);
        QCOMPARE(port(view, true, 3)->styleSheet(), QString("border-image: url(:/images/XXX.png);"));
        QCOMPARE(port(view, true, 3)->size(), QSize(15, 50));
    }

    // Given room, as on a maximised page, the drawn ports lie one below the other inside their
    // cards, without overlapping.
    void portsDoNotOverlap()
    {
        CM72FanWidget view;
        view.resize(1300, 900);
        _BAN_CARD_PARAM_T rec = emptyRecord();
        for (int i = 0; i < 72; ++i)
            rec.in[i].cardType = rec.out[i].cardType = BAN_CARD_TYPE_SDI;
        view.updateBanCard(&rec);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(20);
        for (bool input : { true, false }) {
            for (int n = 1; n <= 72; ++n) {
                QLabel* p = port(view, input, n);
                const QRect box(p->mapTo(p->parentWidget(), QPoint()), p->size());
                QVERIFY(p->parentWidget()->rect().contains(box));
                if (n % 4 != 0) {
                    QLabel* next = port(view, input, n + 1);
                    QVERIFY2(next->y() >= p->y() + p->height(), qPrintable(p->objectName()));
                }
            }
        }
    }
};

QTEST_MAIN(TestM72View)
#include "tst_m72view.moc"
