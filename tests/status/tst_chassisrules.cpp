// The fan and port rules shared by the chassis views, driven by each view's row, on labels and
// movies (the rules that need no widget are tst_chassisviewrules').

#include "app/resourceinit.h"
#include "status/chassisrules.h"

#include <QLabel>
#include <QMovie>
#include <QtTest>

#include <cstring>

namespace {

QString sheet(const char* dir, const char* picture)
{
    return QStringLiteral("border-image: url(:/images/cards/%1/%2.png);").arg(QLatin1String(dir), QLatin1String(picture));
}

} // namespace

class TestChassisRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initKorvaneResources(); }

    // The nine movies: one per look and size, children of their owner.
    void movieSet()
    {
        QObject owner;
        ChassisFanMovies movies;
        movies.create(&owner);
        QCOMPARE(owner.findChildren<QMovie*>().size(), 9);
        const QList<QPair<QMovie*, QString>> expected = {
            { movies.okMovie25, ":/images/fan25_ok.gif" },      { movies.okMovie30, ":/images/fan30_ok.gif" },
            { movies.okMovie64, ":/images/fan_ok.gif" },        { movies.errorMovie25, ":/images/fan_error_25.png" },
            { movies.errorMovie30, ":/images/fan_error_30.png" }, { movies.errorMovie64, ":/images/fan_error.png" },
            { movies.lowMovie25, ":/images/fan25_low.gif" },    { movies.lowMovie30, ":/images/fan30_low.gif" },
            { movies.lowMovie64, ":/images/fan_low.gif" },
        };
        for (const auto& e : expected) {
            QVERIFY(e.first);
            QCOMPARE(e.first->fileName(), e.second);
            QCOMPARE(e.first->parent(), &owner);
        }
        QCOMPARE(movies.movie(ChassisFanLook::Ok, ChassisFanSize::Px30), movies.okMovie30);
        QCOMPARE(movies.movie(ChassisFanLook::Low, ChassisFanSize::Px64), movies.lowMovie64);
        QCOMPARE(movies.movie(ChassisFanLook::Error, ChassisFanSize::Px25), movies.errorMovie25);
        QCOMPARE(movies.movie(ChassisFanLook::Unchanged, ChassisFanSize::Px64), nullptr);
        QCOMPARE(movies.movie(ChassisFanLook::Ok, ChassisFanSize::None), nullptr);
    }

    // The fan rule on labels: look by state, white ground, absent fans hidden only where the row
    // says so, anything else left alone.
    void fanStateOnLabels()
    {
        QWidget owner;
        ChassisFanMovies movies;
        movies.create(&owner);
        const QString white = QStringLiteral("background-color: rgb(255, 255, 255);");

        QLabel small(&owner), large(&owner);
        small.setObjectName("fan_0");
        large.setObjectName("fan_1");
        const ChassisViewRules& m36 = *chassisViewRules(2);
        applyChassisFanState(m36, movies, &small, 4);
        applyChassisFanState(m36, movies, &large, 4);
        QCOMPARE(small.movie(), movies.lowMovie30);
        QCOMPARE(large.movie(), movies.lowMovie64);
        QCOMPARE(small.styleSheet(), white);
        applyChassisFanState(m36, movies, &large, 2);
        QCOMPARE(large.movie(), movies.errorMovie64);
        for (int state : { 5, 254, 255, -1 }) {
            applyChassisFanState(m36, movies, &large, state);
            QCOMPARE(large.movie(), movies.errorMovie64);
            QVERIFY(!large.isHidden());
        }
        applyChassisFanState(m36, movies, nullptr, 0); // nothing happens

        // The 20-port row hides an absent fan and shows it again for any other state.
        const ChassisViewRules& m2000 = *chassisViewRules(3);
        QLabel fan(&owner);
        fan.setObjectName("fan_5");
        applyChassisFanState(m2000, movies, &fan, 0);
        QCOMPARE(fan.movie(), movies.okMovie30);
        applyChassisFanState(m2000, movies, &fan, 255);
        QVERIFY(fan.isHidden());
        QCOMPARE(fan.movie(), movies.okMovie30);
        applyChassisFanState(m2000, movies, &fan, 7);
        QVERIFY(!fan.isHidden());
        QCOMPARE(fan.movie(), movies.okMovie30);
        applyChassisFanState(m2000, movies, &fan, 3);
        QCOMPARE(fan.movie(), movies.errorMovie30);

        // A label of no size class keeps its look and its own style sheet.
        QLabel other(&owner);
        other.setObjectName("fan_9");
        other.setStyleSheet("color: red;");
        applyChassisFanState(*chassisViewRules(1), movies, &other, 0);
        QCOMPARE(other.movie(), nullptr);
        QCOMPARE(other.styleSheet(), QString("color: red;"));
    }

    // The port rule on labels: fixed size on every draw, index outside the ports or a null slot
    // does nothing, an unchanged look is not set again.
    void portImageOnLabels()
    {
        QWidget owner;
        const ChassisViewRules& m800 = *chassisViewRules(4);
        QLabel* labels[8] = {};
        for (int i = 0; i < 8; ++i)
            if (i != 6)
                labels[i] = new QLabel(&owner);
        labels[0]->setFixedWidth(87);

        applyChassisPortImage(m800, labels, MATRIX_OUTPUT, 0, 1, 1);
        QCOMPARE(labels[0]->minimumSize(), QSize(75, 25));
        QCOMPARE(labels[0]->maximumSize(), QSize(75, 25));
        QCOMPARE(labels[0]->styleSheet(), sheet("Z800", "CVBVS_H_A"));
        applyChassisPortImage(m800, labels, MATRIX_OUTPUT, 0, 0, 1);
        QCOMPARE(labels[0]->styleSheet(), QString("border-image: url(:/images/XXX.png);"));
        QCOMPARE(labels[0]->maximumSize(), QSize(75, 25));

        applyChassisPortImage(m800, labels, MATRIX_INPUT, 6, 7, 1); // null slot
        for (int index : { -1, 8, 100 })
            applyChassisPortImage(m800, labels, MATRIX_INPUT, index, 7, 1);
        for (int i = 1; i < 8; ++i)
            if (labels[i])
                QCOMPARE(labels[i]->styleSheet(), QString());

        // A look the label already has is not set again: the label keeps the very string it was
        // given (a new one, even equal, would be another copy).
        applyChassisPortImage(m800, labels, MATRIX_INPUT, 2, 7, 1);
        const QChar* kept = labels[2]->styleSheet().constData();
        applyChassisPortImage(m800, labels, MATRIX_INPUT, 2, 7, 1);
        applyChassisPortImage(m800, labels, MATRIX_INPUT, 2, 22, 1); // same picture, other type
        QCOMPARE(labels[2]->styleSheet().constData(), kept);
        applyChassisPortImage(m800, labels, MATRIX_INPUT, 2, 7, 2);
        QCOMPARE(labels[2]->styleSheet(), sheet("Z800", "HDMI_B"));

        // The 72-port row fixes its narrow ports at 15 x 50 whatever the type; port 73 is none.
        const ChassisViewRules& m72 = *chassisViewRules(1);
        QLabel* wide[72] = {};
        wide[71] = new QLabel(&owner);
        wide[71]->setMinimumHeight(65);
        for (int type : { 8, 40, -1, 28 }) {
            applyChassisPortImage(m72, wide, MATRIX_OUTPUT, 71, type, 1);
            QCOMPARE(wide[71]->minimumSize(), QSize(15, 50));
            QCOMPARE(wide[71]->maximumSize(), QSize(15, 50));
        }
        QCOMPARE(wide[71]->styleSheet(), sheet("M7200", "xxx"));
        applyChassisPortImage(m72, wide, MATRIX_OUTPUT, 72, 8, 1);
        QCOMPARE(wide[71]->styleSheet(), sheet("M7200", "xxx"));
    }

    // A whole record: fans from their state bytes, ports from their channel entries, nothing past
    // the row's counts.
    void wholeRecord()
    {
        QWidget owner;
        ChassisFanMovies movies;
        movies.create(&owner);
        const ChassisViewRules& m800 = *chassisViewRules(4);
        QLabel* fans[3];
        QLabel* ins[8];
        QLabel* outs[8];
        for (int i = 0; i < 3; ++i) {
            fans[i] = new QLabel(&owner);
            fans[i]->setObjectName(QStringLiteral("fan_%1").arg(i));
        }
        for (int i = 0; i < 8; ++i) {
            ins[i] = new QLabel(&owner);
            outs[i] = new QLabel(&owner);
        }
        _BAN_CARD_PARAM_T rec;
        std::memset(&rec, 0, sizeof rec);
        rec.fan[1].state = 4;
        rec.fan[2].state = 1;
        for (int i = 0; i < 8; ++i) {
            rec.in[i].cardType = BAN_CARD_TYPE(i < 4 ? BAN_CARD_TYPE_DVI : BAN_CARD_TYPE_PREVIEW);
            rec.in[i].state = BAN_CARD_STATE_SIGNAL;
            rec.out[i].cardType = BAN_CARD_TYPE_SDI;
            rec.out[i].state = BAN_CARD_STATE(i % 2 ? BAN_CARD_STATE_SIGNAL : BAN_CARD_STATE_NO_SIGNAL);
        }
        drawChassisRecord(m800, movies, fans, ins, outs, rec);
        QCOMPARE(fans[0]->movie(), movies.okMovie30);
        QCOMPARE(fans[1]->movie(), movies.lowMovie64);
        QCOMPARE(fans[2]->movie(), movies.errorMovie30);
        QCOMPARE(ins[0]->styleSheet(), sheet("Z800", "DVI_A"));
        QCOMPARE(ins[4]->styleSheet(), sheet("Z800", "xxx"));
        QCOMPARE(ins[5]->styleSheet(), sheet("Z800", "IP_A"));
        QCOMPARE(outs[0]->styleSheet(), sheet("Z800", "SDI_H_B"));
        QCOMPARE(outs[7]->styleSheet(), sheet("Z800", "SDI_H_A"));
    }
};

QTEST_MAIN(TestChassisRules)
#include "tst_chassisrules.moc"
