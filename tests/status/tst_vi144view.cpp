// The 144-port chassis view: fans, power supplies, control cards and the pictures of the ports.
#include "app/resourceinit.h"
#include "forms/uivi144fanwidget.h"
#include "status/vi144fanwidget.h"
#include "tests/support/statepacketbuilder.h"

#include <QLabel>
#include <QMovie>
#include <QtTest>

#include <cstring>

namespace {

// Style sheet the view puts on a fan label along with its movie; the fans test expects it exactly
// when the row names a movie file, and an empty sheet otherwise.
const QString kWhite = QStringLiteral("background-color: rgb(255, 255, 255);");
// Power supply sheets: powerSupplies_data maps state 6 to kNormal and every other tested value (0
// to 5, 7, 255) to kFailed.
const QString kNormal = QStringLiteral("border-image:url(:/images/power_normal.png)");
const QString kFailed = QStringLiteral("border-image:url(:/images/power_error.png)");
// Control card sheets: the view picks kCtrlError for any non-zero error flag of that card and
// kCtrlOk for zero.
const QString kCtrlOk = QStringLiteral("border-image:url(:/images/ctrl_ok.png)");
const QString kCtrlError = QStringLiteral("border-image:url(:/images/ctrl_error.png)");

// Builds a record that should draw nothing new: healthy power, fans with no reading, card 1 as
// main card. Each test then changes only the fields it studies, so everything else stays at this
// baseline.
_BAN_CARD_PARAM_T emptyRecord()
{
    _BAN_CARD_PARAM_T rec;
    // Zeroing also leaves every in and out channel at card type 0 and state 0, which ports_data
    // draws as the XXX.png sheet with no size.
    std::memset(&rec, 0, sizeof rec);
    rec.model = MATRIX_MODEL_VAR14400;
    for (quint8& power : rec.power)
        power = 6;
    for (_BAN_FAN_T& fan : rec.fan)
        fan.state = 255;
    // 5 is the role that names card 1 the main card.
    rec.ctrlMain = 5;
    return rec;
}

// A label without a movie yields an empty string, so rows whose expected file is "" compare equal
// to a fan left blank.
QString movieFile(const QLabel* label)
{
    return label->movie() ? label->movie()->fileName() : QString();
}

// Builds the exact text the view writes for a picture; for example sheet("V144_16.png") gives
// "border-image: url(:/images/V144_16.png);". The k constants above use a form without the space
// and semicolon, so the two are not interchangeable.
QString sheet(const QString& picture)
{
    return QStringLiteral("border-image: url(:/images/%1);").arg(picture);
}

// These fan numbers get the large movies; every other number in allFans gets the 30-size ones.
QList<int> largeFans()
{
    return { 32, 33, 34, 35 };
}

// Numbers 0 to 35 without 28 to 31, which gives 32 fans; the record's entries 28 to 31 have no
// label on the chassis.
QList<int> allFans()
{
    QList<int> fans;
    for (int n = 0; n < 36; ++n)
        if (n < 28 || n > 31)
            fans << n;
    return fans;
}

// Counts the style and layout work a widget is asked to do.
class RestyleCounter : public QObject
{
public:
    // StyleChange and LayoutRequest events seen since the test last set it to zero.
    int count = 0;
    // Installed on every child widget; returning false lets each event still reach its widget, so
    // the view behaves as it would without the filter.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

} // namespace

class TestVI144View : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registers the resources once before any test so the :/images paths resolve for labels and
    // movies.
    void initTestCase() { initKorvaneResources(); }

    // The form as built, before any record: nothing on fans and ports, the form's pictures and
    // captions on the strips; the six movies already run.
    void beforeTheFirstRecord()
    {
        VI144FanWidget view;
        // form() gives the generated form, so tests read the labels directly.
        Ui_VI144FanWidget* ui = view.form();
        QCOMPARE(view.objectName(), QString("VI144FanWidget"));
        QCOMPARE(view.parentWidget(), nullptr);
        // Before any record no fan label has a movie or a style sheet.
        for (int n : allFans()) {
            QVERIFY(!ui->fan(n)->movie());
            QVERIFY(ui->fan(n)->styleSheet().isEmpty());
        }
        // The form numbers ports 1 to 144, while the setters take a 0-based index.
        for (int n = 1; n <= 144; ++n) {
            QVERIFY(ui->inPort(n)->styleSheet().isEmpty() && ui->inPort(n)->text().isEmpty());
            QVERIFY(ui->outPort(n)->styleSheet().isEmpty());
        }
        QCOMPARE(ui->ctrl1->text(), QString("控制卡1"));
        QCOMPARE(ui->ctrl2->text(), QString("控制卡2"));
        // The form starts ctrl1 with the ok picture and ctrl2 with the error picture.
        QCOMPARE(ui->ctrl1->styleSheet(), sheet("ctrl_ok.png"));
        QCOMPARE(ui->ctrl2->styleSheet(), sheet("ctrl_error.png"));
        QCOMPARE(ui->power_1->styleSheet(), sheet("V144_8.png"));

        // Three looks in two sizes make six movies, each owned by the view and already running.
        const QList<QMovie*> movies = view.findChildren<QMovie*>();
        QCOMPARE(movies.size(), 6);
        QStringList files;
        for (QMovie* movie : movies) {
            files << movie->fileName();
            QCOMPARE(movie->parent(), &view);
            QCOMPARE(movie->state(), QMovie::Running);
        }
        // Sorted so the comparison does not depend on the order findChildren returns them in.
        files.sort();
        QCOMPARE(files, QStringList({ ":/images/fan30_low.gif", ":/images/fan30_ok.gif", ":/images/fan_error.png",
                                      ":/images/fan_error_30.png", ":/images/fan_low.gif", ":/images/fan_ok.gif" }));
    }

    // State byte to movie, by size class; fans of one look share one movie.
    void fans_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("large");
        QTest::addColumn<QString>("small");
        QTest::newRow("0 running") << 0 << ":/images/fan_ok.gif" << ":/images/fan30_ok.gif";
        QTest::newRow("4 slow") << 4 << ":/images/fan_low.gif" << ":/images/fan30_low.gif";
        QTest::newRow("1 failed") << 1 << ":/images/fan_error.png" << ":/images/fan_error_30.png";
        QTest::newRow("2 failed") << 2 << ":/images/fan_error.png" << ":/images/fan_error_30.png";
        QTest::newRow("3 failed") << 3 << ":/images/fan_error.png" << ":/images/fan_error_30.png";
        QTest::newRow("5 no reading") << 5 << "" << "";
        QTest::newRow("255 no reading") << 255 << "" << "";
    }

    void fans()
    {
        QFETCH(int, state);
        QFETCH(QString, large);
        QFETCH(QString, small);
        VI144FanWidget view;
        _BAN_CARD_PARAM_T rec = emptyRecord();
        // Every fan gets the same state, so all large fans should show one movie and all small
        // fans another.
        for (_BAN_FAN_T& fan : rec.fan)
            fan.state = quint8(state);
        view.updateBanCard(&rec);
        QSet<QMovie*> shown;
        for (int n : allFans()) {
            QLabel* fan = view.form()->fan(n);
            QCOMPARE(movieFile(fan), largeFans().contains(n) ? large : small);
            QCOMPARE(fan->styleSheet(), large.isEmpty() ? QString() : kWhite);
            shown.insert(fan->movie());
        }
        // With no reading every label holds a null movie, so the set holds only nullptr; otherwise
        // exactly two pointers show the labels share movie objects.
        QCOMPARE(shown.size(), large.isEmpty() ? 1 : 2); // one movie per size class (or none)
    }

    // A state the view does not know leaves the fan as the last record drew it; the record's fans
    // 28 to 31 have no place on the chassis.
    void fanKeepsItsLookOnUnknownStates()
    {
        VI144FanWidget view;
        _BAN_CARD_PARAM_T rec = emptyRecord();
        // Fan 0 slow and fan 32 failed, so the next record can test that unknown states keep these
        // looks.
        rec.fan[0].state = 4;
        rec.fan[32].state = 1;
        for (int i = 28; i <= 31; ++i)
            rec.fan[i].state = 0;
        view.updateBanCard(&rec);
        // 7 is unknown and 255 is no reading; both leave the label as drawn, so 255 only looks
        // blank on a view that never drew that fan.
        rec.fan[0].state = 7;
        rec.fan[32].state = 255;
        view.updateBanCard(&rec);
        QCOMPARE(movieFile(view.form()->fan_0), QString(":/images/fan30_low.gif"));
        QCOMPARE(movieFile(view.form()->fan_32), QString(":/images/fan_error.png"));
        // Entries 28 to 31 were set running, yet fan_27 stays blank: those entries are not drawn
        // on a neighbouring label.
        QVERIFY(!view.form()->fan_27->movie());
        // A null label is ignored rather than dereferenced.
        view.setFanState(nullptr, 0); // no label: nothing
        rec.fan[0].state = 0;
        view.updateBanCard(&rec);
        QCOMPARE(movieFile(view.form()->fan_0), QString(":/images/fan30_ok.gif"));
        // A null record is ignored, and fan 0 keeps the movie from the record before.
        view.updateBanCard(nullptr);
        QCOMPARE(movieFile(view.form()->fan_0), QString(":/images/fan30_ok.gif"));
    }

    void powerSupplies_data()
    {
        // The length 4 is given because the "\x00" byte would otherwise end the array early.
        QTest::addColumn<QByteArray>("states");
        QTest::addColumn<QStringList>("sheets");
        QTest::newRow("6 6 0 6") << QByteArray("\x06\x06\x00\x06", 4) << QStringList{ kNormal, kNormal, kFailed, kNormal };
        QTest::newRow("1 2 3 4") << QByteArray("\x01\x02\x03\x04", 4) << QStringList{ kFailed, kFailed, kFailed, kFailed };
        // 5, 7 and 255 are all drawn as failed; only 6 counts as normal.
        QTest::newRow("5 7 255 6") << QByteArray("\x05\x07\xff\x06", 4) << QStringList{ kFailed, kFailed, kFailed, kNormal };
    }

    void powerSupplies()
    {
        QFETCH(QByteArray, states);
        QFETCH(QStringList, sheets);
        VI144FanWidget view;
        _BAN_CARD_PARAM_T rec = emptyRecord();
        // states[k] is a char; the cast to quint8 turns '\xff' into 255.
        for (int k = 0; k < 4; ++k)
            rec.power[k] = quint8(states[k]);
        view.updateBanCard(&rec);
        Ui_VI144FanWidget* ui = view.form();
        QCOMPARE((QStringList{ ui->power_0->styleSheet(), ui->power_1->styleSheet(), ui->power_2->styleSheet(),
                               ui->power_3->styleSheet() }),
                 sheets);
        // The captions stay fixed whatever the states are.
        QCOMPARE((QStringList{ ui->power_0->text(), ui->power_1->text(), ui->power_2->text(), ui->power_3->text() }),
                 (QStringList{ "电源1", "电源2", "电源3", "电源4" }));
    }

    // Role 5 names card 1 the main card, any other value card 2; any non-zero flag marks a card failed.
    void controlCards_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("error1");
        QTest::addColumn<int>("error2");
        QTest::addColumn<QStringList>("expected"); // ctrl1 text, ctrl2 text, ctrl1 sheet, ctrl2 sheet
        QTest::newRow("role 5, card 2 failed") << 5 << 0 << 1 << QStringList{ "主控制卡", "备控制卡", kCtrlOk, kCtrlError };
        QTest::newRow("role 0, healthy") << 0 << 0 << 0 << QStringList{ "备控制卡", "主控制卡", kCtrlOk, kCtrlOk };
        // 6 is not 5, so card 2 is main; a flag of 255 fails card 1.
        QTest::newRow("role 6, card 1 failed") << 6 << 255 << 0 << QStringList{ "备控制卡", "主控制卡", kCtrlError, kCtrlOk };
        QTest::newRow("role 255, both failed") << 255 << 2 << 9 << QStringList{ "备控制卡", "主控制卡", kCtrlError, kCtrlError };
    }

    void controlCards()
    {
        QFETCH(int, role);
        QFETCH(int, error1);
        QFETCH(int, error2);
        QFETCH(QStringList, expected);
        VI144FanWidget view;
        _BAN_CARD_PARAM_T rec = emptyRecord();
        rec.ctrlMain = quint8(role);
        rec.ctrl1Error = quint8(error1);
        rec.ctrl2Error = quint8(error2);
        // A non-zero reserved byte must change neither card's picture.
        rec.ctrlReserved = 1; // not a flag
        view.updateBanCard(&rec);
        Ui_VI144FanWidget* ui = view.form();
        QCOMPARE((QStringList{ ui->ctrl1->text(), ui->ctrl2->text(), ui->ctrl1->styleSheet(), ui->ctrl2->styleSheet() }),
                 expected);

        // A later record with the roles swapped and both cards healthy redraws both.
        rec.ctrlMain = role == 5 ? 0 : 5;
        // With both flags cleared both sheets must be ok and only the two captions trade places.
        rec.ctrl1Error = rec.ctrl2Error = 0;
        view.updateBanCard(&rec);
        QCOMPARE((QStringList{ ui->ctrl1->text(), ui->ctrl2->text(), ui->ctrl1->styleSheet(), ui->ctrl2->styleSheet() }),
                 (QStringList{ expected[1], expected[0], kCtrlOk, kCtrlOk }));
    }

    // The picture and size of one port by side, card type and signal state. `earlier` is a card
    // type drawn on the port by an earlier record (0 fixes no size).
    void ports_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("earlier");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QSize>("size"); // invalid: the form's own size

        // none is an invalid QSize, meaning the label keeps the form's own minimum and maximum.
        const QSize none, wide(26, 8), narrow(12, 5), square(12, 10);
        // Every row below is added for both sides, prefixed "in" or "out" so that row names stay
        // unique.
        for (int side : { 0, 1 }) {
            const char* s = side ? "out" : "in";
            for (int type : { 1, 2, 3, 4, 18, 19 })
                QTest::addRow("%s VGA type %d", s, type) << side << 0 << type << 1 << sheet("cards/Z800/VGA_A.png") << wide;
            // State 1 draws the lit picture; state 2 draws the dark one.
            QTest::addRow("%s VGA dark", s) << side << 0 << 4 << 2 << sheet("cards/Z800/VGA_B.png") << wide;
            for (int type : { 6, 16, 17 })
                QTest::addRow("%s DVI type %d", s, type) << side << 0 << type << 1 << sheet("V144_15.png") << wide;
            QTest::addRow("%s DVI dark", s) << side << 0 << 17 << 3 << sheet("V144_22.png") << wide;
            for (int type : { 7, 22, 26, 27 })
                QTest::addRow("%s HDMI type %d", s, type) << side << 0 << type << 1 << sheet("V144_16.png") << narrow;
            // For HDMI every state other than 1, including 0, 4 and 7, draws the dark picture.
            for (int state : { 0, 2, 3, 4, 7 })
                QTest::addRow("%s HDMI state %d", s, state) << side << 0 << 7 << state << sheet("V144_23.png") << narrow;
            for (int type : { 9, 23, 29, 30 })
                QTest::addRow("%s IP type %d", s, type) << side << 0 << type << 1 << sheet("V144_11.png") << square;
            QTest::addRow("%s IP dark", s) << side << 0 << 29 << 2 << sheet("V144_18.png") << square;
            QTest::addRow("%s fibre", s) << side << 0 << 15 << 1 << sheet("V144_12.png") << square;
            QTest::addRow("%s fibre dark", s) << side << 0 << 15 << 0 << sheet("V144_19.png") << square;
            QTest::addRow("%s CVBSM", s) << side << 0 << 20 << 1 << sheet("cards/Z800/CVBVS_H_A.png") << wide;
            QTest::addRow("%s CVBSM dark", s) << side << 0 << 20 << 2 << sheet("cards/Z800/CVBVS_H_B.png") << wide;
            QTest::addRow("%s SDIM", s) << side << 0 << 21 << 1 << sheet("V144_13.png") << QSize(10, 10);
            QTest::addRow("%s SDIM dark", s) << side << 0 << 21 << 2 << sheet("V144_20.png") << QSize(10, 10);
            QTest::addRow("%s DP", s) << side << 0 << 31 << 1 << sheet("V144_DP_16.png") << narrow;
            QTest::addRow("%s DPM dark", s) << side << 0 << 32 << 2 << sheet("V144_DP_23.png") << narrow;
            // Unlisted types, including -1 and values past the known range, draw XXX.png and set
            // no size.
            for (int type : { 0, 5, 10, 11, 12, 13, 14, 24, 33, 63, 64, -1 })
                QTest::addRow("%s no picture type %d", s, type) << side << 0 << type << 1 << sheet("XXX.png") << none;
            // Types without a size keep the one an earlier record fixed.
            QTest::addRow("%s HDMI then no card", s) << side << 7 << 0 << 1 << sheet("XXX.png") << narrow;
            // Type 33 draws XXX.png whatever its state and leaves DVI's wide size in place.
            QTest::addRow("%s DVI then type 33", s) << side << 6 << 33 << 2 << sheet("XXX.png") << wide;
            // A type with its own size replaces the earlier one: IP's 12 x 10 overrides SDIM's 10
            // x 10.
            QTest::addRow("%s SDIM then IP", s) << side << 21 << 9 << 1 << sheet("V144_11.png") << square;
        }
        // SDI fixes the size of input ports only, IPHM that of output ports only.
        QTest::newRow("in SDI") << 0 << 0 << 8 << 1 << sheet("cards/Z800/SDI_H_A.png") << wide;
        // On inputs SDI fixes the wide size, replacing HDMI's narrow one.
        QTest::newRow("in SDI dark after HDMI") << 0 << 7 << 8 << 2 << sheet("cards/Z800/SDI_H_B.png") << wide;
        // On outputs SDI fixes no size, so the form's size stays, or HDMI's narrow size in the
        // next row.
        QTest::newRow("out SDI") << 1 << 0 << 8 << 1 << sheet("cards/Z800/SDI_H_A.png") << none;
        QTest::newRow("out SDI dark after HDMI") << 1 << 7 << 8 << 2 << sheet("cards/Z800/SDI_H_B.png") << narrow;
        // On inputs IPHM fixes no size, so IP's square size from the next row survives.
        QTest::newRow("in IPHM") << 0 << 0 << 25 << 1 << sheet("cards/Z800/IPHM_A.png") << none;
        QTest::newRow("in IPHM dark after IP") << 0 << 9 << 25 << 2 << sheet("cards/Z800/IPHM_B.png") << square;
        QTest::newRow("out IPHM") << 1 << 0 << 25 << 1 << sheet("cards/Z800/IPHM_A.png") << wide;
        QTest::newRow("out IPHM dark after IP") << 1 << 9 << 25 << 2 << sheet("cards/Z800/IPHM_B.png") << wide;
    }

    void ports()
    {
        QFETCH(int, side);
        QFETCH(int, earlier);
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(QString, sheet);
        QFETCH(QSize, size);
        VI144FanWidget view;
        const int index = 21; // port 22: the second port of a card, shown by a preview card too
        QLabel* label = side ? view.form()->outPort(index + 1) : view.form()->inPort(index + 1);
        auto draw = [&](int cardType, int cardState) {
            if (side)
                view.setOutCardImage(index, BAN_CARD_TYPE(cardType), BAN_CARD_STATE(cardState));
            else
                view.setInCardImage(index, BAN_CARD_TYPE(cardType), BAN_CARD_STATE(cardState));
        };
        // The earlier card is drawn lit first so that it fixes its size; earlier type 0 fixes
        // none.
        draw(earlier, 1);
        draw(type, state);
        QCOMPARE(label->styleSheet(), sheet);
        if (size.isValid()) {
            QCOMPARE(label->minimumSize(), size);
            QCOMPARE(label->maximumSize(), size);
        } else {
            // The form's own widths are 48 for inputs and 47 for outputs, with the height free
            // between 0 and QWIDGETSIZE_MAX.
            const int width = side ? 47 : 48;
            QCOMPARE(label->minimumSize(), QSize(width, 0));
            QCOMPARE(label->maximumSize(), QSize(width, QWIDGETSIZE_MAX));
        }
    }

    // A preview card shows the network picture on its second and third port, nothing on the
    // first and fourth; every port of it is 12 x 10.
    void previewCard_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("state");
        for (int side : { 0, 1 })
            for (int state : { 1, 2 })
                QTest::addRow("%s state %d", side ? "out" : "in", state) << side << state;
    }

    void previewCard()
    {
        QFETCH(int, side);
        QFETCH(int, state);
        VI144FanWidget view;
        _BAN_CARD_PARAM_T rec = emptyRecord();
        // Every port on one side gets a preview card, so each group of four ports shows the
        // pattern.
        for (int i = 0; i < 144; ++i) {
            _BAN_CHN_PARAM_T& chn = side ? rec.out[i] : rec.in[i];
            chn.cardType = BAN_CARD_TYPE_PREVIEW;
            chn.state = BAN_CARD_STATE(state);
        }
        view.updateBanCard(&rec);
        // State 1 draws the lit network picture, state 2 the dark one.
        const QString shown = sheet(state == 1 ? "V144_11.png" : "V144_18.png");
        const QString blank = sheet("Z800/xxx.png");
        for (int n : { 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 141, 142, 143, 144 }) {
            QLabel* label = side ? view.form()->outPort(n) : view.form()->inPort(n);
            // With 1-based numbers, n % 4 of 2 or 3 marks a card's second and third port; for
            // example 142 % 4 is 2, so it is shown, and 144 % 4 is 0, so it is blank.
            QCOMPARE(label->styleSheet(), (n % 4 == 2 || n % 4 == 3) ? shown : blank);
            QCOMPARE(label->minimumSize(), QSize(12, 10));
            QCOMPARE(label->maximumSize(), QSize(12, 10));
        }
    }

    // The setters do nothing for an index outside 0 to 143.
    void indexOutOfRange()
    {
        VI144FanWidget view;
        // Covers one below the range, one past it, a far value and the most negative int.
        for (int index : { -1, 144, 1000, INT_MIN }) {
            view.setInCardImage(index, BAN_CARD_TYPE_HDMI, BAN_CARD_STATE_SIGNAL);
            view.setOutCardImage(index, BAN_CARD_TYPE_HDMI, BAN_CARD_STATE_SIGNAL);
        }
        for (int n = 1; n <= 144; ++n)
            QVERIFY(view.form()->inPort(n)->styleSheet().isEmpty() && view.form()->outPort(n)->styleSheet().isEmpty());
    }

    // A whole record reaches the port of the same number on each side, in order.
    void recordByPortNumber()
    {
        VI144FanWidget view;
        _BAN_CARD_PARAM_T rec = emptyRecord();
        // Outputs are shifted by one type against inputs, so a record drawn onto the wrong side
        // fails the comparison.
        const BAN_CARD_TYPE types[] = { BAN_CARD_TYPE_HDMI, BAN_CARD_TYPE_DVI, BAN_CARD_TYPE_IP, BAN_CARD_TYPE_SDIM };
        const QString lit[] = { sheet("V144_16.png"), sheet("V144_15.png"), sheet("V144_11.png"), sheet("V144_13.png") };
        for (int i = 0; i < 144; ++i) {
            rec.in[i].cardType = types[i % 4];
            rec.out[i].cardType = types[(i + 1) % 4];
            rec.in[i].state = rec.out[i].state = BAN_CARD_STATE_SIGNAL;
        }
        view.updateBanCard(&rec);
        for (int i = 0; i < 144; ++i) {
            QCOMPARE(view.form()->inPort(i + 1)->styleSheet(), lit[i % 4]);
            QCOMPARE(view.form()->outPort(i + 1)->styleSheet(), lit[(i + 1) % 4]);
        }
    }

    // The same record again asks no label for new style or layout work.
    void unchangedRecordRestylesNothing()
    {
        VI144FanWidget view;
        // Shown and exposed so that style and layout events really occur and can be counted.
        view.resize(980, 766);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        _BAN_CARD_PARAM_T rec = emptyRecord();
        for (int i = 0; i < 144; ++i) {
            // i % 33 runs through types 0 to 32 and i % 3 through states 0 to 2, so the record
            // mixes drawn, dark and unknown ports.
            rec.in[i].cardType = BAN_CARD_TYPE(i % 33);
            rec.out[i].cardType = BAN_CARD_TYPE((i + 5) % 33);
            rec.in[i].state = BAN_CARD_STATE(i % 3);
            rec.out[i].state = BAN_CARD_STATE_SIGNAL;
        }
        for (_BAN_FAN_T& fan : rec.fan)
            fan.state = 0;
        rec.fan[3].state = 4;
        // A failed power supply, a failed card and a slow fan make the unchanged pass cover those
        // parts too.
        rec.power[2] = 1;
        rec.ctrl2Error = 1;
        view.updateBanCard(&rec);

        RestyleCounter counter;
        // The filter goes on every child widget, labels included, so any restyle anywhere is
        // counted.
        const QList<QWidget*> widgets = view.findChildren<QWidget*>();
        for (QWidget* widget : widgets)
            widget->installEventFilter(&counter);
        // The first record's new port sizes ripple up through the layouts for a while; wait
        // until a tenth of a second and several turns of the event loop pass without any, so a
        // slow turn on a busy machine is not taken for quiet.
        QElapsedTimer quiet;
        quiet.start();
        int seen = counter.count;
        int quietTurns = 0;
        // qWaitFor runs the event loop and polls the lambda until it returns true or 10000 ms
        // pass.
        const bool settled = QTest::qWaitFor([&] {
            if (counter.count != seen) {
                seen = counter.count;
                quiet.restart();
                quietTurns = 0;
            }
            // Both conditions must hold since the last counted event: five quiet polls and 100 ms.
            return ++quietTurns >= 5 && quiet.elapsed() >= 100;
        }, 10000);
        Q_UNUSED(settled) // one that never settles fails the comparison below
        counter.count = 0;
        // The same record again; any style or layout event from here on is a restyle the view
        // should have skipped.
        view.updateBanCard(&rec);
        // 50 ms lets queued events arrive before counting.
        QTest::qWait(50);
        QCOMPARE(counter.count, 0);

        // One changed port is one restyle.
        rec.in[0].state = BAN_CARD_STATE_SIGNAL;
        // Port 1 had type 0 and state 0 (0 % 3); now it is a lit HDMI card.
        rec.in[0].cardType = BAN_CARD_TYPE_HDMI;
        view.updateBanCard(&rec);
        // Checked as above zero, not as one, because one restyle may post both a StyleChange and a
        // LayoutRequest.
        QVERIFY(counter.count > 0);
        QCOMPARE(view.form()->inPort(1)->styleSheet(), sheet("V144_16.png"));
    }
};

// QTEST_MAIN creates the application object that widgets need and runs every private slot in turn.
QTEST_MAIN(TestVI144View)
#include "tst_vi144view.moc"
