// The chassis views of the 36-, 20- and 8-port models: their forms, the fans and ports they draw
// from a state record, and the status page that shows the view of each record's model.

#include "status/chassisview.h"
#include "status/cm2000fanwidget.h"
#include "status/cm36fanwidget.h"
#include "status/cm800fanwidget.h"
#include "status/matrixstatuspage.h"
#include "tests/support/statepacketbuilder.h"
#include "tests/support/suitesetup.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMovie>
#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScopeGuard>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// The sheet each fan label gets once a movie is set on it. Tests compare it as a whole string.
const QString kWhite = QStringLiteral("background-color: rgb(255, 255, 255);");
// What a drawn port with no card or an unpictured type shows. A port that was never drawn has an
// empty sheet instead, as beforeTheFirstRecord checks.
const QString kNoPicture = QStringLiteral("border-image: url(:/images/XXX.png);");

// One compact view, whatever its class.
struct View
{
    // Owns the view. Resetting it deletes the view and, as moviesAreShared checks, the movies
    // parented to it.
    std::unique_ptr<QWidget> widget;
    // Holds the raw widget pointer, so it must not be called after widget is reset.
    std::function<void(const _BAN_CARD_PARAM_T*)> draw;
    // Points into the view, so it is valid only while widget lives.
    const ChassisFanMovies* movies = nullptr;

    // Searches the whole view by object name and gives null when no such label exists.
    // everyPortFromItsChannel relies on that null to show there is no port past the last.
    QLabel* label(const QString& name) const { return widget->findChild<QLabel*>(name); }
    // Side 0 maps to in_n and any other side to out_n. n is one-based, as in the forms.
    QLabel* port(int side, int n) const { return label(QStringLiteral("%1_%2").arg(side ? "out" : "in").arg(n)); }
    // fan_n is zero-based, the same index as the record's fan array.
    QLabel* fan(int n) const { return label(QStringLiteral("fan_%1").arg(n)); }
};

// The 36- and 20-port models get their own classes. Every other model number falls to the 8-port
// class, so an unknown number still yields a view.
View makeView(int model)
{
    View v;
    switch (model) {
    case MATRIX_MODEL_ZMX3600: {
        auto* w = new CM36FanWidget;
        v.draw = [w](const _BAN_CARD_PARAM_T* r) { w->updateBanCard(r); };
        v.movies = &w->movies();
        // The unique_ptr takes the widget only after draw and movies have been taken from the same
        // raw pointer; the other two cases follow the same order.
        v.widget.reset(w);
        break;
    }
    case MATRIX_MODEL_ZMX2000: {
        auto* w = new CM2000FanWidget;
        v.draw = [w](const _BAN_CARD_PARAM_T* r) { w->updateBanCard(r); };
        v.movies = &w->movies();
        v.widget.reset(w);
        break;
    }
    default: {
        auto* w = new CM800FanWidget;
        v.draw = [w](const _BAN_CARD_PARAM_T* r) { w->updateBanCard(r); };
        v.movies = &w->movies();
        v.widget.reset(w);
        break;
    }
    }
    return v;
}

// A record of a model with no cards and every fan running.
_BAN_CARD_PARAM_T emptyRecord(int model)
{
    _BAN_CARD_PARAM_T rec;
    // Zeroing leaves card type 0 on every channel, which draws the no-picture sheet, and fan state
    // 0 on every fan, which draws the Ok movie.
    std::memset(&rec, 0, sizeof rec);
    // The model field is what CMatrixStatusPage reads to choose a view. Tests that draw a view
    // directly pass the record to it regardless.
    rec.model = model;
    return rec;
}

int portCount(int model)
{
    // The same counts as the rows from chassisViewRules (36, 20, 8). Any other number counts as
    // the 8-port model, matching makeView's default.
    return model == MATRIX_MODEL_ZMX3600 ? 36 : model == MATRIX_MODEL_ZMX2000 ? 20 : 8;
}

int fanCount(int model)
{
    // Fan counts as in the rows: 4, 11 and 3. The fan loops below stop here, so fan_n past the
    // count is never looked up.
    return model == MATRIX_MODEL_ZMX3600 ? 4 : model == MATRIX_MODEL_ZMX2000 ? 11 : 3;
}

QSize portSize(int model)
{
    // The fixed size the port rule gives each drawn port: 20 x 70 on the 36-port view, 50 x 20 on
    // the 20-port view and 75 x 25 on the 8-port view.
    return model == MATRIX_MODEL_ZMX3600 ? QSize(20, 70) : model == MATRIX_MODEL_ZMX2000 ? QSize(50, 20) : QSize(75, 25);
}

QString sheet(int model, const char* picture)
{
    // Only the 36-port model uses M3600. The 20- and 8-port views share the Z800 pictures, so
    // every other model maps there.
    return QStringLiteral("border-image: url(:/images/cards/%1/%2.png);")
        .arg(QLatin1String(model == MATRIX_MODEL_ZMX3600 ? "M3600" : "Z800"), QLatin1String(picture));
}

// Objects of a view by exact class name, and its spacers.
QMap<QString, int> census(QWidget* view)
{
    // Counts each child by its exact class name, so a subclass is never counted as its base class.
    QMap<QString, int> count;
    for (QObject* o : view->findChildren<QObject*>()) {
        // Movies are left out here; moviesOfTheShownSizes and moviesAreShared count them
        // separately.
        if (qobject_cast<QMovie*>(o))
            continue;
        ++count[QLatin1String(o->metaObject()->className())];
        // Spacer items are not QObjects, so they are found by walking each layout's items, and
        // each one adds to the single "spacer" key.
        if (auto* layout = qobject_cast<QLayout*>(o))
            for (int i = 0; i < layout->count(); ++i)
                if (layout->itemAt(i)->spacerItem())
                    ++count[QStringLiteral("spacer")];
    }
    return count;
}

// One form object to check: its name, minimum and maximum size, label text and whole style sheet.
struct Expect
{
    const char* name;
    QSize minimum;
    QSize maximum;
    // A null text marks a frame and a non-null text marks a label. formObjects checks the class
    // from this.
    const char* text;
    // Compared, decoded as UTF-8, with the widget's whole style sheet.
    const char* sheet;
};

// 16777215 is QWIDGETSIZE_MAX, the size limit a widget has on a side that nothing bounds.
constexpr int U = 16777215;
// A default QSize is invalid (-1 x -1), so formObjects skips the minimum check for entries that
// use it.
const QSize kAnyMinimum; // a minimum the view fits to the font

using Census = QMap<QString, int>;

} // namespace

// Lets QList<Expect> travel as a test data column.
Q_DECLARE_METATYPE(Expect)

class TestChassisViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    // ---------------------------------------------------------------------------------------
    // Ports
    // ---------------------------------------------------------------------------------------

    // One port drawn from a record: view, side, port number, card type, signal state -> the
    // label's style sheet, and the fixed size every drawn port gets.
    void portPicture_data()
    {
        // The port number is one-based here, unlike the zero-based index in tst_chassisviewrules;
        // portPicture subtracts one to reach the record's channel.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("expected");

        for (int model : { 2, 3, 4 }) {
            const bool m36 = model == 2;
            const int last = portCount(model);
            for (int side : { 0, 1 }) {
                // Rows cover the first port, a few middle ones and the last one, where last is the
                // model's port count.
                QTest::addRow("%d/%d vga lit", model, side) << model << side << 1 << 4 << 1 << sheet(model, "VGA_A");
                // Type 19 is in the VGA family, and state 2 makes it dark.
                QTest::addRow("%d/%d ypbprm dark", model, side) << model << side << last << 19 << 2 << sheet(model, "VGA_B");
                QTest::addRow("%d/%d dvim_s", model, side) << model << side << 2 << 16 << 1 << sheet(model, "DVI_A");
                QTest::addRow("%d/%d 4k hdmim", model, side) << model << side << 3 << 27 << 0 << sheet(model, "HDMI_B");
                // Type 8 is the one family whose picture name differs between M3600 and Z800
                // besides CVBS (type 20, below).
                QTest::addRow("%d/%d sdi", model, side) << model << side << 5 << 8 << 1 << sheet(model, m36 ? "SDI_V_A" : "SDI_H_A");
                // State 3 is dark, like every state other than 1.
                QTest::addRow("%d/%d over ipm", model, side) << model << side << 6 << 30 << 3 << sheet(model, "IP_B");
                QTest::addRow("%d/%d cvbsm", model, side) << model << side << 7 << 20 << 2 << sheet(model, m36 ? "CVBS_V_B" : "CVBVS_H_B");
                QTest::addRow("%d/%d sdim", model, side) << model << side << 8 << 21 << 1 << sheet(model, "SDI_A");
                QTest::addRow("%d/%d iphm", model, side) << model << side << 1 << 25 << 1 << sheet(model, "IPHM_A");
                // State 7 is dark too; only the value 1 lights a port.
                QTest::addRow("%d/%d dpm", model, side) << model << side << last << 32 << 7 << sheet(model, "DP_B");
                // Type 1 is VGA but on the outputs of the 8-port view.
                QTest::addRow("%d/%d cvbs", model, side) << model << side << 2 << 1 << 1
                                                          << sheet(model, model == 4 && side == 1 ? "CVBVS_H_A" : "VGA_A");
                // Every type here draws the no-picture sheet on any port and side.
                for (int type : { 0, 5, 10, 14, 15, 24, 33, 63, 1000, -1, -28 })
                    QTest::addRow("%d/%d type %d", model, side, type) << model << side << 3 << type << 1 << kNoPicture;
                // Preview card on the first eight and the last four ports: the second and third
                // port of each card show the IP picture, the first and fourth nothing.
                QList<int> ports = { 1, 2, 3, 4, 5, 6, 7, 8 };
                // The last four ports join unless they are already among the first eight, so the
                // 8-port view gets ports 1..8 only once.
                for (int n = last - 3; n <= last; ++n)
                    if (!ports.contains(n))
                        ports << n;
                // Port 12, the fourth port of the third card, is added only where the view has it.
                if (last > 12)
                    ports << 12;
                for (int n : ports) {
                    // n is one-based, so n % 4 of 2 or 3 is a card's second or third port. Odd
                    // ports are lit and even ones dark: port 3 shows IP_A, port 6 shows IP_B, and
                    // port 8 (8 % 4 == 0) is blank.
                    const bool shown = n % 4 == 2 || n % 4 == 3;
                    QTest::addRow("%d/%d preview port %d", model, side, n)
                        << model << side << n << 28 << (n % 2 ? 1 : 2)
                        << (shown ? sheet(model, n % 2 ? "IP_A" : "IP_B") : sheet(model, "xxx"));
                }
            }
        }
    }

    void portPicture()
    {
        QFETCH(int, model);
        QFETCH(int, side);
        QFETCH(int, port);
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(QString, expected);

        View view = makeView(model);
        _BAN_CARD_PARAM_T rec = emptyRecord(model);
        // A reference, so that the same channel can be emptied after the first draw.
        _BAN_CHN_PARAM_T& chn = side ? rec.out[port - 1] : rec.in[port - 1];
        chn.cardType = BAN_CARD_TYPE(type);
        chn.state = BAN_CARD_STATE(state);
        // Only this one channel holds a card; every other channel keeps type 0.
        view.draw(&rec);
        QLabel* label = view.port(side, port);
        QVERIFY(label);
        QCOMPARE(label->styleSheet(), expected);
        // Equal minimum and maximum mean the size is fixed, whatever size the form gave the label.
        QCOMPARE(label->minimumSize(), portSize(model));
        QCOMPARE(label->maximumSize(), portSize(model));
        // The other side of the same port has no card.
        QCOMPARE(view.port(1 - side, port)->styleSheet(), kNoPicture);

        // The card is pulled: the picture goes at the next record, the size stays.
        chn.cardType = BAN_CARD_TYPE_NONE;
        // A second draw with no card must replace the picture with the no-picture sheet rather
        // than keep the last one, while the fixed size stays.
        view.draw(&rec);
        QCOMPARE(label->styleSheet(), kNoPicture);
        QCOMPARE(label->maximumSize(), portSize(model));
    }

    // Channel n of each side is drawn on in_n and out_n, and on no other port.
    void everyPortFromItsChannel_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("36") << 2;
        QTest::newRow("20") << 3;
        QTest::newRow("8") << 4;
    }

    void everyPortFromItsChannel()
    {
        QFETCH(int, model);
        View view = makeView(model);
        const int ports = portCount(model);
        // Each port its own picture: lit inputs, dark outputs, types in turn.
        const int types[] = { 4, 6, 7, 9, 21, 25, 31 };
        // pictures[i] is the family name of types[i]. Outputs start three entries further on, so a
        // port's two sides show different families.
        const char* pictures[] = { "VGA", "DVI", "HDMI", "IP", "SDI", "IPHM", "DP" };
        _BAN_CARD_PARAM_T rec = emptyRecord(model);
        for (int k = 0; k < ports; ++k) {
            rec.in[k].cardType = BAN_CARD_TYPE(types[k % 7]);
            rec.in[k].state = BAN_CARD_STATE_SIGNAL;
            rec.out[k].cardType = BAN_CARD_TYPE(types[(k + 3) % 7]);
            rec.out[k].state = BAN_CARD_STATE_NO_SIGNAL;
        }
        // Entries past the model's ports are not drawn anywhere.
        rec.in[ports].cardType = BAN_CARD_TYPE_HDMI;
        // This record also holds an HDMI card at in[ports], one channel past the model's last
        // port.
        view.draw(&rec);
        for (int k = 0; k < ports; ++k) {
            QCOMPARE(view.port(0, k + 1)->styleSheet(), sheet(model, qPrintable(QString(pictures[k % 7]) + "_A")));
            QCOMPARE(view.port(1, k + 1)->styleSheet(), sheet(model, qPrintable(QString(pictures[(k + 3) % 7]) + "_B")));
        }
        // There is no label past the last port, so that extra entry has nowhere to be drawn.
        QVERIFY(!view.port(0, ports + 1));
        // A record drawn twice looks the same.
        view.draw(&rec);
        // Drawing the same record a second time leaves the first port as it was: VGA (type 4),
        // lit.
        QCOMPARE(view.port(0, 1)->styleSheet(), sheet(model, "VGA_A"));
    }

    // ---------------------------------------------------------------------------------------
    // Fans
    // ---------------------------------------------------------------------------------------

    // Fan i of the record on fan_i: the movie of its state in the size of its label, on white.
    void fanLooks_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("fan");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("movie");
        // States 1, 2 and 3 all share the error picture of their size.
        for (int state : { 0, 4, 1, 2, 3 }) {
            // Large labels use the 64-pixel files, whose names carry no size; small labels use the
            // 30-pixel files.
            const QString large = state == 0 ? ":/images/fan_ok.gif" : state == 4 ? ":/images/fan_low.gif" : ":/images/fan_error.png";
            const QString small = state == 0 ? ":/images/fan30_ok.gif" : state == 4 ? ":/images/fan30_low.gif" : ":/images/fan_error_30.png";
            // On the 36-port view only fan_0, the back-plane fan, is small.
            QTest::addRow("36 back plane %d", state) << 2 << 0 << state << small;
            for (int fan : { 1, 2, 3 })
                QTest::addRow("36 top %d state %d", fan, state) << 2 << fan << state << large;
            // All eleven fans of the 20-port view are small.
            for (int fan = 0; fan < 11; ++fan)
                QTest::addRow("20 fan %d state %d", fan, state) << 3 << fan << state << small;
            QTest::addRow("8 front %d", state) << 4 << 2 << state << small;
            // On the 8-port view fan_1 is the large one; fan_0 and fan_2 are small.
            QTest::addRow("8 cards %d", state) << 4 << 1 << state << large;
            QTest::addRow("8 back plane %d", state) << 4 << 0 << state << small;
        }
    }

    void fanLooks()
    {
        QFETCH(int, model);
        QFETCH(int, fan);
        QFETCH(int, state);
        QFETCH(QString, movie);
        View view = makeView(model);
        _BAN_CARD_PARAM_T rec = emptyRecord(model);
        // The state is set on one fan only; the others stay at 0 and show Ok.
        rec.fan[fan].state = quint8(state);
        view.draw(&rec);
        QLabel* label = view.fan(fan);
        QVERIFY(label->movie());
        QCOMPARE(label->movie()->fileName(), movie);
        QCOMPARE(label->styleSheet(), kWhite);
        // The movie's parent is the view itself, so it is deleted with the view.
        QVERIFY(label->movie()->parent() == view.widget.get());
    }

    // Each view loads and runs the movies of the sizes its fan labels show, and no other: a movie of
    // another size would turn unseen as long as the view lives.
    void moviesOfTheShownSizes_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("files");
        const QStringList px64 = { ":/images/fan_ok.gif", ":/images/fan_low.gif", ":/images/fan_error.png" };
        const QStringList px30 = { ":/images/fan30_ok.gif", ":/images/fan30_low.gif", ":/images/fan_error_30.png" };
        // The 144- and 72-port models are built through CChassisView::create like the rest, and
        // they load both sizes.
        QTest::newRow("144 ports") << int(MATRIX_MODEL_VAR14400) << px64 + px30;
        QTest::newRow("72 ports") << int(MATRIX_MODEL_ZMX7200) << px64 + px30;
        QTest::newRow("36 ports") << int(MATRIX_MODEL_ZMX3600) << px64 + px30;
        // The 20-port view is the only one with no 64-pixel label, so it loads only the three
        // 30-pixel movies.
        QTest::newRow("20 ports") << int(MATRIX_MODEL_ZMX2000) << px30;
        QTest::newRow("8 ports") << int(MATRIX_MODEL_ZMX800) << px64 + px30;
    }

    void moviesOfTheShownSizes()
    {
        QFETCH(int, model);
        QFETCH(QStringList, files);
        // The unique_ptr owns the view and deletes it, with its movies, when the test ends.
        std::unique_ptr<CChassisView> view(CChassisView::create(model));
        QStringList loaded;
        for (QMovie* movie : view->findChildren<QMovie*>()) {
            loaded << movie->fileName();
            // Each movie is already running before any record arrives.
            QCOMPARE(movie->state(), QMovie::Running);
        }
        // The number of movies in movies().loaded() must equal the number of QMovie children of
        // the view.
        QCOMPARE(view->movies().loaded().size(), loaded.size());
        // Both lists are sorted because findChildren gives no fixed order to compare against.
        loaded.sort();
        files.sort();
        QCOMPARE(loaded, files);

        // Every look of every fan label is among them.
        _BAN_CARD_PARAM_T rec = emptyRecord(model);
        // States 0, 1 and 4 cover the Ok, Error and Low looks.
        for (int state : { 0, 1, 4 }) {
            // All MATRIX_FAN_COUNT entries are set, whatever number of fans the model has.
            for (int i = 0; i < MATRIX_FAN_COUNT; ++i)
                rec.fan[i].state = quint8(state);
            view->updateBanCard(&rec);
            // The pattern matches only fan_ followed by digits. A label without a movie is passed
            // over.
            for (QLabel* label : view->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^fan_\\d+$"))))
                if (label->movie())
                    QVERIFY2(files.contains(label->movie()->fileName()), qPrintable(label->objectName()));
        }
    }

    // Fans alike share one movie, so they turn in step; the view owns its movies.
    void moviesAreShared()
    {
        View view = makeView(MATRIX_MODEL_ZMX2000);
        _BAN_CARD_PARAM_T rec = emptyRecord(MATRIX_MODEL_ZMX2000);
        rec.fan[3].state = 4;
        view.draw(&rec);
        // fan_0 and fan_10, both Ok, hold the very same QMovie pointer, not two equal movies.
        QCOMPARE(view.fan(0)->movie(), view.fan(10)->movie());
        QCOMPARE(view.fan(0)->movie(), view.movies->okMovie30);
        QCOMPARE(view.fan(3)->movie(), view.movies->lowMovie30);
        // Three movies: the three 30-pixel looks, one for each look whatever the number of fans.
        QCOMPARE(view.widget->findChildren<QMovie*>().size(), 3);
        for (QMovie* movie : view.widget->findChildren<QMovie*>())
            QCOMPARE(movie->state(), QMovie::Running);

        // Views do not share movies, and the movies go with their view.
        View other = makeView(MATRIX_MODEL_ZMX2000);
        // Each view builds its own set, so two views of one model hold different pointers.
        QVERIFY(other.movies->okMovie30 != view.movies->okMovie30);
        QPointer<QMovie> movie = other.movies->okMovie30;
        // Resetting deletes the view, and the QPointer turns null as the child movie is deleted.
        other.widget.reset();
        QVERIFY(movie.isNull());
    }

    // States the rule does not handle leave a fan as it was; only the 20-port view hides an
    // absent fan.
    void fanKeepsItsLook_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("state");
        for (int model : { 2, 4 })
            for (int state : { 5, 100, 254, 255 })
                QTest::addRow("%d state %d", model, state) << model << state;
        // State 255 is left out for the 20-port view, which hides a fan with that state (see
        // absentFansOfTheTwentyPortView).
        for (int state : { 5, 100, 254 })
            QTest::addRow("3 state %d", state) << 3 << state;
    }

    void fanKeepsItsLook()
    {
        QFETCH(int, model);
        QFETCH(int, state);
        View view = makeView(model);
        // Shown, so that isVisible reflects any hiding; under a hidden view every fan would report
        // invisible.
        view.widget->show();
        _BAN_CARD_PARAM_T rec = emptyRecord(model);
        // Fan 1 gets the error look first, so that an unhandled state has a look other than Ok to
        // keep.
        rec.fan[1].state = 2;
        view.draw(&rec);
        QMovie* failed = view.fan(1)->movie();
        rec.fan[1].state = quint8(state);
        view.draw(&rec);
        // Pointer equality shows the movie was not even set again.
        QCOMPARE(view.fan(1)->movie(), failed);
        QCOMPARE(view.fan(1)->styleSheet(), kWhite);
        QVERIFY(view.fan(1)->isVisible());
    }

    // 20 ports: an absent fan disappears and comes back; the front chamber's caption and line
    // stay while one of its fans is there, whatever the last fan says.
    void absentFansOfTheTwentyPortView_data()
    {
        QTest::addColumn<QList<int>>("absent");
        QTest::addColumn<bool>("frontChamber");
        QTest::newRow("none") << QList<int>{} << true;
        // Fans 4, 5 and 6 belong to the front chamber. Only with all three absent do label_40 and
        // line_2 disappear; fan 10 alone does not affect them.
        QTest::newRow("all front chamber fans") << QList<int>{ 4, 5, 6 } << false;
        QTest::newRow("two front chamber fans") << QList<int>{ 4, 6 } << true;
        QTest::newRow("last fan only") << QList<int>{ 10 } << true;
        QTest::newRow("front chamber and the last fan") << QList<int>{ 4, 5, 6, 10 } << false;
        QTest::newRow("all but fan 5") << QList<int>{ 0, 1, 2, 3, 4, 6, 7, 8, 9, 10 } << true;
    }

    void absentFansOfTheTwentyPortView()
    {
        QFETCH(QList<int>, absent);
        QFETCH(bool, frontChamber);
        View view = makeView(MATRIX_MODEL_ZMX2000);
        view.widget->show();
        _BAN_CARD_PARAM_T rec = emptyRecord(MATRIX_MODEL_ZMX2000);
        for (int fan : absent)
            rec.fan[fan].state = 255;
        view.draw(&rec);
        for (int fan = 0; fan < 11; ++fan)
            QCOMPARE(view.fan(fan)->isVisible(), !absent.contains(fan));
        QCOMPARE(view.label("label_40")->isVisible(), frontChamber);
        QCOMPARE(view.widget->findChild<QFrame*>("line_2")->isVisible(), frontChamber);
        // label_39 and label_41 stay visible whichever fans are absent.
        QVERIFY(view.label("label_39")->isVisible());
        QVERIFY(view.label("label_41")->isVisible());

        // Every fan back, fan 5 slow: shown again with its new look.
        rec = emptyRecord(MATRIX_MODEL_ZMX2000);
        // The new record brings every fan back at state 0 except fan 5, which is at 4.
        rec.fan[5].state = 4;
        view.draw(&rec);
        for (int fan = 0; fan < 11; ++fan)
            QVERIFY(view.fan(fan)->isVisible());
        QCOMPARE(view.fan(5)->movie(), view.movies->lowMovie30);
        // The front chamber's caption returns with its fans.
        QVERIFY(view.label("label_40")->isVisible());
    }

    // Before the first record: the 20-port view's back-panel fans already run; every other fan
    // and every port is empty.
    void beforeTheFirstRecord_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("36") << 2;
        QTest::newRow("20") << 3;
        QTest::newRow("8") << 4;
    }

    void beforeTheFirstRecord()
    {
        QFETCH(int, model);
        View view = makeView(model);
        for (int fan = 0; fan < fanCount(model); ++fan) {
            // fan_7 and fan_8 of the 20-port view carry the Ok movie and the white ground from
            // construction; every other fan has neither.
            const bool running = model == MATRIX_MODEL_ZMX2000 && (fan == 7 || fan == 8);
            QCOMPARE(view.fan(fan)->movie(), running ? view.movies->okMovie30 : nullptr);
            QCOMPARE(view.fan(fan)->styleSheet(), running ? kWhite : QString());
            QCOMPARE(view.fan(fan)->text(), QString());
        }
        for (int side : { 0, 1 })
            for (int n = 1; n <= portCount(model); ++n) {
                // An undrawn port has an empty sheet, not the no-picture sheet that a draw of type
                // 0 gives.
                QCOMPARE(view.port(side, n)->styleSheet(), QString());
                QCOMPARE(view.port(side, n)->text(), QString());
            }
    }

    // A port or fan index outside the view's range does nothing; records never pass one, so
    // this goes through the shared rule with the view's own labels.
    void indexOutsideTheViewDoesNothing()
    {
        for (int model : { 2, 3, 4 }) {
            View view = makeView(model);
            const ChassisViewRules& rules = *chassisViewRules(model);
            // 144 slots, with only the view's ports filled. The other slots stay null.
            QLabel* in[144] = {};
            for (int n = 1; n <= portCount(model); ++n)
                in[n - 1] = view.port(0, n);
            // portCount(model) is one past the last zero-based index. Index 1000 also lies past
            // the 144-slot array, so the rule has to turn it away before reading a slot.
            for (int index : { -1, portCount(model), 143, 1000 })
                applyChassisPortImage(rules, in, MATRIX_INPUT, index, BAN_CARD_TYPE_HDMI, 1);
            for (int n = 1; n <= portCount(model); ++n)
                QCOMPARE(view.port(0, n)->styleSheet(), QString());
        }
    }

    // ---------------------------------------------------------------------------------------
    // Forms
    // ---------------------------------------------------------------------------------------

    void formCensus_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<Census>("expected");
        // Counts are exact per class, spacers included, so adding or removing any form object
        // breaks them.
        QTest::newRow("36") << 2 << Census{ { "QLabel", 146 }, { "QFrame", 48 }, { "QVBoxLayout", 45 },
                                                         { "QHBoxLayout", 12 }, { "spacer", 10 } };
        QTest::newRow("20") << 3 << Census{ { "QLabel", 96 }, { "QFrame", 35 }, { "QWidget", 1 },
                                                         { "QVBoxLayout", 12 }, { "QHBoxLayout", 33 },
                                                         { "QGridLayout", 1 }, { "spacer", 9 } };
        QTest::newRow("8") << 4 << Census{ { "QLabel", 47 }, { "QFrame", 15 }, { "QHBoxLayout", 18 },
                                                        { "QVBoxLayout", 11 }, { "spacer", 9 } };
    }

    void formCensus()
    {
        QFETCH(int, model);
        QFETCH(Census, expected);
        View view = makeView(model);
        QCOMPARE(census(view.widget.get()), expected);
        // Every object has a name of its own.
        QSet<QString> names;
        // Names must be non-empty and unique across the view, since ports, fans and captions are
        // all found by name and findChild returns the first match.
        for (QObject* o : view.widget->findChildren<QObject*>()) {
            if (qobject_cast<QMovie*>(o))
                continue;
            QVERIFY2(!o->objectName().isEmpty(), o->metaObject()->className());
            QVERIFY2(!names.contains(o->objectName()), qPrintable(o->objectName()));
            names.insert(o->objectName());
        }
        // Every compact view keeps the form's window title.
        QCOMPARE(view.widget->windowTitle(), QString("Form"));
    }

    // Port in_N (and out_N) sits in card ceil(N/4), position (N-1) mod 4 in the card's layout,
    // after the card's first mark.
    void portsInTheirCards_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("36") << 2;
        QTest::newRow("20") << 3;
        QTest::newRow("8") << 4;
    }

    void portsInTheirCards()
    {
        QFETCH(int, model);
        View view = makeView(model);
        for (int side : { 0, 1 }) {
            for (int n = 1; n <= portCount(model); ++n) {
                QLabel* port = view.port(side, n);
                // (n + 3) / 4 is the one-based card number: ports 1..4 sit in card 1 and port 5 in
                // card 2.
                const QString card = QStringLiteral("frame_%1_%2").arg(side ? "out" : "in").arg((n + 3) / 4);
                QCOMPARE(port->parentWidget()->objectName(), card);
                // Layout index 0 holds the card's first mark, so port 1 sits at 1 and port 4 at 4,
                // and port 5 is back at 1 in the next card.
                QCOMPARE(port->parentWidget()->layout()->indexOf(port), (n - 1) % 4 + 1);
            }
        }
    }

    void formObjects_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<Expect>>("objects");

        const QString logo = "border-image: url(:/images/logo.png);";
        // Sizes use U for an unbounded side, and a null text marks a frame. Only the listed
        // objects are checked.
        QTest::newRow("36") << 2 << QList<Expect>{
            { "CM36FanWidget", { 0, 0 }, { U, 540 }, "", "\n\nQFrame#frame_power {\n\tborder-image: url(:/images/M3600_3.png);\n}\n" },
            { "fan_0", { 30, 30 }, { 30, 30 }, "", "" },
            { "fan_1", { 64, 64 }, { 64, 64 }, "", "" },
            { "fan_3", { 64, 64 }, { 64, 64 }, "", "" },
            { "in_1", { 0, 83 }, { U, 83 }, "", "" },
            { "out_36", { 0, 83 }, { U, 83 }, "", "" },
            { "label_25", { 30, 0 }, { 30, U }, "", "border-image: url(:/images/M3600_card_left.png);" },
            { "label_28", { 30, 0 }, { 30, U }, "", "border-image: url(:/images/M3600_card_right.png);" },
            { "label_29", { 100, 15 }, { 100, 15 }, "", "border-image: url(:/images/logo.png);" },
            { "label_5", { 10, 10 }, { 10, 10 }, "", "border-image: url(:/images/status_red.png);" },
            { "label_32", { 10, 10 }, { 10, 10 }, "", "border-image: url(:/images/status_green.png);" },
            { "label_33", { 0, 0 }, { U, U }, "POWER", "" },
            { "label_34", { 0, 0 }, { U, U }, "STATUS", "" },
            { "label_2", { 0, 0 }, { U, U }, "顶部风扇", "" },
            { "label", { 0, 0 }, { U, U }, "背板风扇", "" },
            { "label_30", { 0, 0 }, { U, U }, "Modular Digital Matrix Switcher    ", "font: 9pt \"Arial\";" },
            { "label_14", { 0, 0 }, { U, U }, "INPUTS", "background-color: rgb(1, 178, 223);\ncolor: rgb(0, 0, 0);" },
            { "label_24", { 0, 0 }, { U, U }, "OUTPUTS", "background-color: rgb(1, 178, 223);\ncolor: rgb(0, 0, 0);" },
            { "label_31", { 0, 0 }, { U, U }, "1~4", "border:1px solid rgb(1, 207, 255);\nfont: 6pt \"Arial\";" },
            { "label_13", { 0, 0 }, { U, U }, "33~36", "border:1px solid rgb(1, 207, 255);\nfont: 6pt \"Arial\";" },
            { "label_15", { 0, 0 }, { U, U }, "1~4", "border:1px solid rgb(1, 207, 255);\nfont: 6pt \"Arial\";" },
            { "label_23", { 0, 0 }, { U, U }, "33~36", "border:1px solid rgb(1, 207, 255);\nfont: 6pt \"Arial\";" },
            { "intop", { 13, 13 }, { 13, 13 }, "", "border-image: url(:/images/M3600_6.png);" },
            { "inbottom_18", { 13, 13 }, { 13, 13 }, "", "border-image: url(:/images/M3600_6.png);" },
            { "label_3", { 108, 60 }, { U, U }, "", "border-image: url(:/images/M3600_2.png);" },
            { "label_4", { 108, 60 }, { U, U }, "", "border-image: url(:/images/M3600_2.png);" },
            { "line", { 0, 0 }, { U, 2 }, nullptr, "border-image: url(:/images/fan_line.png);" },
            { "line_2", { 0, 0 }, { U, 2 }, nullptr, "border-image: url(:/images/fan_line.png);" },
            { "frame_in_1", { 25, 0 }, { U, U }, nullptr, "" },
            { "frame_out_1", { 0, 0 }, { U, U }, nullptr, "" },
            { "frame_left", { 0, 0 }, { U, U }, nullptr, "QFrame#frame_left {\n\tborder-image: url(:/images/M3600_fans.png);\n}" },
            { "frame_cards", { 0, 0 }, { U, U }, nullptr,
              "QFrame#frame_cards { \n\tborder-image: url(:/images/M3600_cards.png);\n\t\n\tfont: 7pt \"Arial\";\n}" },
        };
        // The 20-port view has a 730 x 400 ceiling and no floor, and its range captions use
        // kAnyMinimum.
        QTest::newRow("20") << 3 << QList<Expect>{
            { "CM2000FanWidget", { 0, 0 }, { 730, 400 }, "", "" },
            { "fan_0", { 30, 30 }, { 30, 30 }, "", "" },
            { "fan_10", { 30, 30 }, { 30, 30 }, "", "" },
            { "in_1", { 50, 0 }, { 50, U }, "", "" },
            { "out_20", { 50, 0 }, { 50, U }, "", "" },
            { "label_35", { 32, 0 }, { U, U }, "", "border-image: url(:/images/m2000_left.png);" },
            { "label_36", { 32, 0 }, { U, U }, "", "border-image: url(:/images/m2000_right.png);" },
            { "label_37", { 32, 0 }, { 32, U }, "", "border-image: url(:/images/m2000_left.png);" },
            { "label_38", { 32, 0 }, { 32, U }, "", "border-image: url(:/images/m2000_right.png);" },
            { "label_13", { 90, 15 }, { 90, 15 }, "", "border-image: url(:/images/logo.png);" },
            { "label_42", { 10, 10 }, { 10, 10 }, "", "border-image: url(:/images/status_red.png);" },
            { "label_44", { 10, 10 }, { 10, 10 }, "", "border-image: url(:/images/status_green.png);" },
            { "label_43", { 0, 0 }, { U, U }, "POWER", "" },
            { "label_45", { 0, 0 }, { U, U }, "STATUS", "" },
            { "label_39", { 0, 0 }, { U, U }, "背板", "" },
            { "label_40", { 0, 0 }, { U, U }, "前腔", "" },
            { "label_41", { 0, 0 }, { U, U }, "左边", "" },
            { "label_12", { 0, 0 }, { U, U }, "Divoze Digital Matrix Switcher      ", "font: 9pt \"Arial\";" },
            { "label_23", kAnyMinimum, { U, U }, " 1~4 ", "border:2px solid rgb(1, 207, 255);" },
            { "label_24", kAnyMinimum, { U, U }, " 5~8 ", "border:2px solid rgb(1, 207, 255);" },
            { "label_25", kAnyMinimum, { U, U }, " 9~12", "border:2px solid rgb(1, 207, 255);" },
            { "label_26", kAnyMinimum, { U, U }, "13~16", "border:2px solid rgb(1, 207, 255);" },
            { "label_33", kAnyMinimum, { U, U }, "17~20", "border:2px solid rgb(1, 207, 255);" },
            { "label_28", { 0, 0 }, { U, U }, "I\nN\nP\nU\nT\nS", "background-color: rgb(1, 178, 223);\ncolor: rgb(0, 0, 0);" },
            { "label_34", { 0, 0 }, { U, U }, "O\nU\nT\nP\nU\nT\nS", "background-color: rgb(1, 178, 223);\ncolor: rgb(0, 0, 0);" },
            { "label", { 13, 13 }, { 13, 13 }, "", "border-image: url(:/images/M2000_3.png);" },
            { "label_22", { 13, 13 }, { 13, 13 }, "", "border-image: url(:/images/M2000_3.png);" },
            { "line_3", { 0, 0 }, { U, 2 }, nullptr, "border-image: url(:/images/fan_line.png);" },
            { "frame_17", { 0, 0 }, { U, U }, nullptr, "border-image: url(:/images/m2000_card.png);" },
            { "frame_6", { 0, 0 }, { U, U }, nullptr, "QFrame#frame_6 { \n\tborder-image: url(:/images/m2000_fans.png);\n}" },
            { "frame_right", { 350, 0 }, { U, U }, nullptr, "" },
        };
        // The 8-port view's minimum and maximum are equal, so it is fixed at 780 x 480.
        QTest::newRow("8") << 4 << QList<Expect>{
            { "CM800FanWidget", { 780, 480 }, { 780, 480 }, "", "" },
            { "fan_0", { 30, 30 }, { 30, 30 }, "", "" },
            { "fan_1", { 64, 64 }, { 64, 64 }, "", "" },
            { "fan_2", { 30, 30 }, { 30, 30 }, "", "" },
            { "in_1", { 87, 0 }, { 87, U }, "", "" },
            { "out_8", { 87, 0 }, { 87, U }, "", "" },
            { "label_17", { 57, 0 }, { 57, U }, "", "border-image: url(:/images/z800_fan_left.png);" },
            { "label_20", { 57, 0 }, { 57, U }, "", "border-image: url(:/images/z800_fan_right.png);" },
            { "label_10", { 120, 18 }, { 120, 18 }, "", "border-image: url(:/images/logo.png);" },
            { "label_26", { 10, 10 }, { 10, 10 }, "", "border-image: url(:/images/status_red.png);" },
            { "label_32", { 10, 10 }, { 10, 10 }, "", "border-image: url(:/images/status_green.png);" },
            { "label_33", { 0, 0 }, { U, U }, "POWER", "" },
            { "label_34", { 0, 0 }, { U, U }, "STATUS", "" },
            { "label_23", { 30, 0 }, { 30, U }, "前腔", "" },
            { "label_24", { 30, 0 }, { 64, U }, "板卡", "" },
            { "label_25", { 30, 0 }, { 30, U }, "背板", "" },
            { "label_9", { 0, 0 }, { U, U }, "Modular Digital Matrix Switcher", "" },
            { "label_11", { 0, 0 }, { U, U }, " 1~4 ", "border:2px solid rgb(1, 207, 255);" },
            { "label_12", { 0, 0 }, { U, U }, " 5~8 ", "border:2px solid rgb(1, 207, 255);" },
            { "label_14", { 0, 0 }, { U, U }, " 1~4 ", "border:2px solid rgb(1, 207, 255);" },
            { "label_13", { 0, 0 }, { U, U }, " 5~8 ", "border:2px solid rgb(1, 207, 255);" },
            { "label_15", { 0, 0 }, { U, U }, "I\nN\nP\nU\nT\nS", "color: rgb(1, 207, 255);" },
            { "label_16", { 0, 0 }, { U, U }, "O\nU\nT\nP\nU\nT\nS", "color: rgb(1, 207, 255);" },
            { "label", { 23, 24 }, { 23, 24 }, "", "border-image: url(:/images/Z800_4.png);" },
            { "label_8", { 23, 24 }, { 23, 24 }, "", "border-image: url(:/images/Z800_4.png);" },
            { "label_21", { 0, 0 }, { U, 30 }, "", "border-image: url(:/images/z800_card_ctrl.png);" },
            { "frame_6", { 0, 220 }, { U, 220 }, nullptr, "" },
            { "frame_bottom", { 0, 220 }, { U, 220 }, nullptr, "" },
            { "frame_top", { 0, 0 }, { U, 600 }, nullptr, "QFrame#frame_top {\n\tborder-image: url(:/images/z800_fan_main.png);\n}" },
            { "frame_4", { 0, 0 }, { U, U }, nullptr, "border-image: url(:/images/z800_card_left.png);" },
            { "frame_5", { 0, 0 }, { U, U }, nullptr, "border-image: url(:/images/z800_card_right.png);" },
            { "frame_in", { 0, 0 }, { U, U }, nullptr, "QFrame#frame_in_1,#frame_in_2 {\n\n\tborder-image: url(:/images/Z800_3.png);\n}" },
            { "frame_out", { 0, 0 }, { U, U }, nullptr, "QFrame#frame_out_1,#frame_out_2 {\n\n\tborder-image: url(:/images/Z800_3.png);\n}" },
        };
    }

    void formObjects()
    {
        QFETCH(int, model);
        QFETCH(QList<Expect>, objects);
        View view = makeView(model);
        for (const Expect& e : objects) {
            // An entry naming the view's class matches the top widget, whose object name is that
            // class name; every other entry is searched for below it.
            QWidget* w = view.widget->objectName() == QLatin1String(e.name) ? view.widget.get()
                                                                             : view.widget->findChild<QWidget*>(e.name);
            QVERIFY2(w, e.name);
            // Objects below the top widget must be exactly QLabel or QFrame, chosen by whether
            // text is null.
            if (w != view.widget.get())
                QVERIFY2(qstrcmp(w->metaObject()->className(), e.text ? "QLabel" : "QFrame") == 0, e.name);
            // An invalid minimum (kAnyMinimum) skips the check, because those labels size to their
            // font.
            if (e.minimum.isValid())
                QVERIFY2(w->minimumSize() == e.minimum, e.name);
            QVERIFY2(w->maximumSize() == e.maximum, e.name);
            // A null sheet pointer gives an empty string, which must match a widget that has no
            // style sheet.
            QVERIFY2(w->styleSheet() == QString::fromUtf8(e.sheet), e.name);
            if (auto* label = qobject_cast<QLabel*>(w))
                QVERIFY2(label->text() == QString::fromUtf8(e.text), e.name);
        }
    }

    // The 36-port view's card frames take their outline from the sheet of their side: six rule
    // blocks of six names each.
    void cardFrameSheetsOfTheThirtySixPortView()
    {
        View view = makeView(MATRIX_MODEL_ZMX3600);
        for (const char* side : { "frame_in", "frame_out" }) {
            QStringList blocks;
            // first runs 1, 7, 13, 19, 25, 31, giving six blocks that together name frames 1..36.
            for (int first = 1; first <= 31; first += 6) {
                QStringList names;
                for (int k = first; k < first + 6; ++k)
                    names << QStringLiteral("#%1_%2").arg(side).arg(k);
                // The block text is rebuilt byte for byte, newlines and tab included, and the
                // blocks are joined by single newlines.
                blocks << "QFrame" + names.join(',') + "{\n\n\tborder-image: url(:/images/M3600_5.png);\n}";
            }
            QCOMPARE(view.widget->findChild<QFrame*>(side)->styleSheet(), blocks.join('\n'));
        }
        // The 7-point Arial font set in frame_cards' sheet reaches the frame's own font.
        QCOMPARE(view.widget->findChild<QFrame*>("frame_cards")->font().pointSize(), 7);
        QCOMPARE(view.widget->findChild<QFrame*>("frame_cards")->font().family(), QString("Arial"));
    }

    // Laid out at its largest, nothing of a view is squeezed: the card rows of each side of the
    // 20-port view line up and keep their ports apart, and the 8-port view's side words fit their
    // rows.
    void nothingSqueezed()
    {
        // The desktop's default font (the offscreen platform's is larger than any desktop's).
        const QFont before = QApplication::font();
        // A fixed 9-point font, so that the geometry does not depend on the platform's default.
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
        // The guard restores the font even when a check fails early.
        auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        View m2000 = makeView(MATRIX_MODEL_ZMX2000);
        // 730 x 400 is the 20-port view's maximum, so this lays it out at its largest.
        m2000.widget->resize(730, 400);
        m2000.widget->show();
        _BAN_CARD_PARAM_T rec = emptyRecord(MATRIX_MODEL_ZMX2000);
        // DP cards on every port, so each port label is drawn with its fixed size.
        for (int k = 0; k < 20; ++k)
            rec.in[k].cardType = rec.out[k].cardType = BAN_CARD_TYPE_DP;
        m2000.draw(&rec);
        QVERIFY(QTest::qWaitForWindowExposed(m2000.widget.get()));
        // Handles pending layout events before any geometry is read.
        QCoreApplication::processEvents();
        for (const char* side : { "in", "out" }) {
            // -1 means no card of this side has been measured yet.
            int right = -1; // the rows of a side end at one x
            for (int c = 1; c <= 5; ++c) {
                QFrame* card = m2000.widget->findChild<QFrame*>(QStringLiteral("frame_%1_%2").arg(side).arg(c));
                QVERIFY(card->width() >= card->minimumSizeHint().width());
                // The card's right edge, mapped into view coordinates so that cards in different
                // parents compare.
                const int x = card->mapTo(m2000.widget.get(), QPoint(card->width(), 0)).x();
                // Every card after the first must end at the same x as the one before it.
                if (right >= 0)
                    QCOMPARE(x, right);
                right = x;
                // k runs 1..3, comparing each port of card c with the next one: for c = 1 that is
                // 1 with 2, 2 with 3 and 3 with 4.
                for (int k = 1; k < 4; ++k) {
                    QLabel* a = m2000.port(side[0] == 'o', 4 * c - 4 + k);
                    QLabel* b = m2000.port(side[0] == 'o', 4 * c - 3 + k);
                    // Strict less-than: neighbouring ports must not overlap or touch.
                    QVERIFY(a->geometry().right() < b->geometry().left());
                }
            }
        }

        View m800 = makeView(MATRIX_MODEL_ZMX800);
        m800.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(m800.widget.get()));
        for (const auto& [name, lines] : { std::pair<const char*, int>{ "label_15", 6 }, { "label_16", 7 } }) {
            QLabel* words = m800.label(name);
            // label_15 holds six one-letter lines and label_16 seven, so each label's height must
            // fit that many line spacings.
            QVERIFY2(words->height() >= words->fontMetrics().lineSpacing() * lines, name);
        }
    }

    // ---------------------------------------------------------------------------------------
    // The status page
    // ---------------------------------------------------------------------------------------

    // A record of each model, fed through the page, shows exactly that model's view, drawn from
    // that record; the compact views are the page's own classes, built in its frame.
    void statusPageShowsTheViewOfTheRecord_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("viewClass");
        QTest::newRow("36") << 2 << "CM36FanWidget";
        QTest::newRow("20") << 3 << "CM2000FanWidget";
        QTest::newRow("8") << 4 << "CM800FanWidget";
    }

    void statusPageShowsTheViewOfTheRecord()
    {
        QFETCH(int, model);
        QFETCH(QString, viewClass);
        CMatrixStatusPage page;
        page.show();
        // Gives the page's view for a model; the loop below asks the same for every model number.
        QWidget* view = page.ensureChassisView(model);
        QCOMPARE(QString(view->metaObject()->className()), viewClass);
        // In the left panel, inside its chassis area.
        QCOMPARE(view->parentWidget(), page.chassisArea()->widget());
        // The view sits under the page's direct child frame.
        QVERIFY(page.findChild<QFrame*>("frame", Qt::FindDirectChildrenOnly)->isAncestorOf(view));

        // Another model first, then this one.
        page.sl_updateBanCard(QVariant::fromValue(StatePacketBuilder::standard(model == 4 ? 2 : 4).record()), 5000);
        StatePacketBuilder builder = StatePacketBuilder::standard(model);
        // Fan 1 goes to state 2 (error). Input 1 gets a dark DVI card and the last output a lit
        // SDIM card, which draws the SDI picture.
        builder.fan(1, 2, 50)
            .input(1, StatePacketBuilder::channel(0, 0, 2, 31, BAN_CARD_TYPE_DVI, BAN_CARD_STATE_NO_SIGNAL))
            .output(portCount(model), StatePacketBuilder::channel(0, 0, 3, 31, BAN_CARD_TYPE_SDIM, BAN_CARD_STATE_SIGNAL));
        page.sl_updateBanCard(QVariant::fromValue(builder.record()), 5000);
        // Of all the MATRIX_MODEL_COUNT views, only this record's model's view is visible.
        for (int other = 0; other < MATRIX_MODEL_COUNT; ++other)
            QCOMPARE(page.ensureChassisView(other)->isVisible(), other == model);
        QCOMPARE(view->findChild<QLabel*>("in_1")->styleSheet(), sheet(model, "DVI_B"));
        // in_2's HDMI_A comes from the standard record itself; the builder does not touch it.
        QCOMPARE(view->findChild<QLabel*>("in_2")->styleSheet(), sheet(model, "HDMI_A"));
        QCOMPARE(view->findChild<QLabel*>(QStringLiteral("out_%1").arg(portCount(model)))->styleSheet(), sheet(model, "SDI_A"));
        // fan_1 is small only on the 20-port view, so the error file's size follows the model.
        QCOMPARE(view->findChild<QLabel*>("fan_1")->movie()->fileName(),
                 QString(model == 3 ? ":/images/fan_error_30.png" : ":/images/fan_error.png"));

        // A record of an unknown model leaves the view and its picture alone.
        page.sl_updateBanCard(QVariant::fromValue(StatePacketBuilder::standard(model).model(5).record()), 5000);
        // Model 5 has no view, so the current view stays shown and keeps the picture of the last
        // record.
        QVERIFY(view->isVisible());
        QCOMPARE(view->findChild<QLabel*>("in_1")->styleSheet(), sheet(model, "DVI_B"));
    }

    // A slow or failed fan shows its look at the next record.
    void fanStateFollowsTheRecords()
    {
        CMatrixStatusPage page;
        page.show();
        QWidget* view = page.ensureChassisView(MATRIX_MODEL_ZMX3600);
        page.sl_updateBanCard(QVariant::fromValue(StatePacketBuilder::standard(2).record()), 1);
        QLabel* fan = view->findChild<QLabel*>("fan_2");
        // fan_2 of the 36-port view is large, so its looks are the 64-pixel files.
        QCOMPARE(fan->movie()->fileName(), QString(":/images/fan_ok.gif"));
        // State 4 gives the Low look at the next record, and state 3 below gives Error.
        page.sl_updateBanCard(QVariant::fromValue(StatePacketBuilder::standard(2).fan(2, 4, 50).record()), 1);
        QCOMPARE(fan->movie()->fileName(), QString(":/images/fan_low.gif"));
        page.sl_updateBanCard(QVariant::fromValue(StatePacketBuilder::standard(2).fan(2, 3, 50).record()), 1);
        QCOMPARE(fan->movie()->fileName(), QString(":/images/fan_error.png"));
        // The standard record brings back Ok, so a look never outlasts its state.
        page.sl_updateBanCard(QVariant::fromValue(StatePacketBuilder::standard(2).record()), 1);
        QCOMPARE(fan->movie()->fileName(), QString(":/images/fan_ok.gif"));
    }
};

// Builds a QApplication, since the views and the page are widgets.
QTEST_MAIN(TestChassisViews)
#include "tst_chassisviews.moc"
