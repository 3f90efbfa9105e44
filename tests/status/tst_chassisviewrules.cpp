// The rows of the chassis views and the rules read from them alone: which row each model has,
// the picture and style sheet of each port, the look of a fan state and the size class of a fan
// label. No widget: tst_chassisrules applies them to labels. Which ports of a preview card are
// blank is a fact of the catalogue (tst_matrixtypes).

#include "status/chassisviewrules.h"

#include <QtTest>

// Registers the enum with the meta-type system, so that QTest::addColumn<ChassisFanSize> in
// fanSize_data and the QFETCH in fanSize can carry it as a data column.
Q_DECLARE_METATYPE(ChassisFanSize)

namespace {

// Looks up a model's row and dereferences it. The Q_ASSERT stops a debug run on a model with no
// row, such as 5. chassisViewRules itself returns null for such models, as rowsOfTheViews checks.
const ChassisViewRules& rowOf(int model)
{
    const ChassisViewRules* rules = chassisViewRules(model);
    Q_ASSERT(rules);
    return *rules;
}

// Builds the whole style sheet that a port label gets. The directory picks the view's picture set,
// and the picture name carries the lit _A or dark _B suffix. For example, ("Z800", "HDMI_B") gives
// border-image: url(:/images/cards/Z800/HDMI_B.png);.
QString sheet(const char* dir, const char* picture)
{
    return QStringLiteral("border-image: url(:/images/cards/%1/%2.png);").arg(QLatin1String(dir), QLatin1String(picture));
}

} // namespace

// Checks, without any widget, the row table and the pure rules that turn a row, a port and a state
// into a style sheet, a fan look or a size class.
class TestChassisViewRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Models 1 to 4 each have a row whose model field echoes the number asked for. The fan and
    // port counts checked here are the ones the views draw up to. Only the 72-port row (model 1)
    // is checked for a fixed port size, 15 x 50.
    void rowsOfTheViews()
    {
        for (int model : { 1, 2, 3, 4 }) {
            const ChassisViewRules* rules = chassisViewRules(model);
            QVERIFY(rules);
            QCOMPARE(rules->model, model);
        }
        QCOMPARE(chassisViewRules(2)->fanCount, 4);
        QCOMPARE(chassisViewRules(2)->portCount, 36);
        QCOMPARE(chassisViewRules(3)->fanCount, 11);
        QCOMPARE(chassisViewRules(3)->portCount, 20);
        QCOMPARE(chassisViewRules(4)->fanCount, 3);
        QCOMPARE(chassisViewRules(4)->portCount, 8);
        QCOMPARE(chassisViewRules(1)->fanCount, 8);
        QCOMPARE(chassisViewRules(1)->portCount, 72);
        QCOMPARE(chassisViewRules(1)->portSize, QSize(15, 50));
        // Negative and too-large model numbers get no row, so a caller has to test the pointer
        // before dereferencing it.
        for (int model : { -1, 5, 99 })
            QCOMPARE(chassisViewRules(model), nullptr);
    }

    // The style sheet of one port: view, side, port index, card type, signal state.
    void portStyleSheet_data()
    {
        // Each row gives the inputs of chassisPortStyleSheet in call order, plus the whole
        // expected string. A change to the URL form therefore fails every row at once.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("expected");

        // The sheet for a type with no picture. Unlike sheet(), its picture lies outside the
        // cards/ directories and has no lit or dark suffix.
        const QString none = QStringLiteral("border-image: url(:/images/XXX.png);");
        // A card family: the types that share one picture, and the picture's name in the M3600 set
        // and in the Z800 set. Only type 8 (SDI_V against SDI_H) and type 20 (CVBS_V against
        // CVBVS_H) differ between the two sets.
        struct Family { QList<int> types; const char* m36; const char* z800; };
        const Family families[] = {
            { { 2, 3, 4, 18, 19 }, "VGA", "VGA" },
            { { 6, 16, 17 }, "DVI", "DVI" },
            { { 7, 22, 26, 27 }, "HDMI", "HDMI" },
            { { 8 }, "SDI_V", "SDI_H" },
            { { 9, 23, 29, 30 }, "IP", "IP" },
            { { 20 }, "CVBS_V", "CVBVS_H" },
            { { 21 }, "SDI", "SDI" },
            { { 25 }, "IPHM", "IPHM" },
            { { 31, 32 }, "DP", "DP" },
        };
        // Every family on both sides, lit and dark, on every compact view.
        for (const Family& f : families) {
            for (int type : f.types) {
                for (int side : { 0, 1 }) {
                    // Model 2 draws from M3600; models 3 and 4 share the Z800 pictures, so one
                    // family entry yields two different names.
                    for (int model : { 2, 3, 4 }) {
                        const bool m36 = model == 2;
                        const char* dir = m36 ? "M3600" : "Z800";
                        const QString pic = QLatin1String(m36 ? f.m36 : f.z800);
                        // The port index is held at 5 because the family picture does not depend
                        // on it. State 1 must give _A and state 2 _B. For example, type 7 on model
                        // 3 gives Z800/HDMI_A, then Z800/HDMI_B.
                        QTest::addRow("view %d side %d type %d lit", model, side, type)
                            << model << side << 5 << type << 1
                            << sheet(dir, qPrintable(pic + "_A"));
                        QTest::addRow("view %d side %d type %d dark", model, side, type)
                            << model << side << 5 << type << 2
                            << sheet(dir, qPrintable(pic + "_B"));
                    }
                }
            }
        }
        // Type 1: VGA, except on the outputs of the 8-port view.
        QTest::newRow("36 in cvbs") << 2 << 0 << 0 << 1 << 1 << sheet("M3600", "VGA_A");
        // Type 1 falls in no family. On the 36-port view it shows VGA on both sides.
        QTest::newRow("36 out cvbs") << 2 << 1 << 0 << 1 << 1 << sheet("M3600", "VGA_A");
        // On the 20-port view type 1 is VGA on both sides as well. State 0 counts as dark here,
        // giving _B.
        QTest::newRow("20 in cvbs") << 3 << 0 << 0 << 1 << 0 << sheet("Z800", "VGA_B");
        QTest::newRow("20 out cvbs") << 3 << 1 << 0 << 1 << 0 << sheet("Z800", "VGA_B");
        QTest::newRow("8 in cvbs") << 4 << 0 << 0 << 1 << 1 << sheet("Z800", "VGA_A");
        // The outputs of the 8-port view are the only place where type 1 takes the CVBVS_H
        // picture; its inputs stay VGA.
        QTest::newRow("8 out cvbs") << 4 << 1 << 0 << 1 << 1 << sheet("Z800", "CVBVS_H_A");
        // State 3 is dark like every state other than 1, so the same output gives CVBVS_H_B.
        QTest::newRow("8 out cvbs dark") << 4 << 1 << 3 << 1 << 3 << sheet("Z800", "CVBVS_H_B");
        // Only state 1 is lit.
        for (int state : { 0, 2, 3, 4, 7, -1, 100 })
            QTest::addRow("state %d is dark", state) << 2 << 0 << 0 << 7 << state << sheet("M3600", "HDMI_B");
        // Types without a picture, unknown and negative types.
        for (int type : { 0, 5, 10, 11, 12, 13, 14, 15, 24, 33, 63, 1000, -1, -28 })
            for (int model : { 2, 3, 4 })
                QTest::addRow("view %d type %d", model, type) << model << 0 << 1 << type << 1 << none;
        // Preview card: the first and last port of each card blank, the middle two the IP picture.
        for (int model : { 2, 3, 4 }) {
            // The same model-to-directory choice as the family loop: M3600 for model 2 and Z800
            // otherwise.
            const bool m36 = model == 2;
            const char* dir = m36 ? "M3600" : "Z800";
            // The compact rows' port counts, as rowsOfTheViews checks: 36, 20 and 8.
            const int ports = model == 2 ? 36 : model == 3 ? 20 : 8;
            QList<int> indexes = { 0, 1, 2, 3, 4, 5, 6, 7 };
            // Adds the last card's four indexes unless they are already among 0..7. For the 8-port
            // view they all are, so no index repeats and no row name clashes.
            for (int k = ports - 4; k < ports; ++k)
                if (!indexes.contains(k))
                    indexes << k;
            // Index 11, the last port of the third card, is added only where a view has more than
            // 12 ports.
            if (ports > 12)
                indexes << 11;
            for (int index : indexes) {
                // Indexes are zero-based, so index % 4 of 0 or 3 is the first or last port of a
                // card. For example, index 9 (9 % 4 == 1) shows IP_A when lit and IP_B when dark,
                // while index 11 (11 % 4 == 3) is blank.
                const bool blank = index % 4 == 0 || index % 4 == 3;
                for (int side : { 0, 1 })
                    for (int state : { 1, 2 })
                        QTest::addRow("view %d preview port %d side %d state %d", model, index + 1, side, state)
                            << model << side << index << 28 << state
                            << (blank ? sheet(dir, "xxx") : sheet(dir, state == 1 ? "IP_A" : "IP_B"));
            }
        }
        // The 72-port view: SDI differs between the sides, CVBSM is CVBVS_V, CVBS is VGA on both
        // sides, every family from cards/M7200.
        struct Family72 { QList<int> types; const char* in; const char* out; };
        // The 72-port view draws every family from M7200 and picks the name by side. Type 8 is
        // SDI_V on inputs but plain SDI on outputs, type 1 joins the VGA family, and type 20 is
        // CVBVS_V on both sides.
        const Family72 families72[] = {
            { { 1, 2, 3, 4, 18, 19 }, "VGA", "VGA" },   { { 6, 16, 17 }, "DVI", "DVI" },
            { { 7, 22, 26, 27 }, "HDMI", "HDMI" },      { { 8 }, "SDI_V", "SDI" },
            { { 9, 23, 29, 30 }, "IP", "IP" },          { { 20 }, "CVBVS_V", "CVBVS_V" },
            { { 21 }, "SDI", "SDI" },                   { { 25 }, "IPHM", "IPHM" },
            { { 31, 32 }, "DP", "DP" },
        };
        for (const Family72& f : families72) {
            for (int type : f.types) {
                for (int side : { 0, 1 }) {
                    // Side 0 takes the input name and side 1 the output name, so a family with
                    // equal names gives the same picture on both sides.
                    const QString pic = QLatin1String(side == 0 ? f.in : f.out);
                    QTest::addRow("view 1 side %d type %d lit", side, type)
                        << 1 << side << 40 << type << 1 << sheet("M7200", qPrintable(pic + "_A"));
                    // On this view state 0 stands for dark, again giving the _B picture.
                    QTest::addRow("view 1 side %d type %d dark", side, type)
                        << 1 << side << 40 << type << 0 << sheet("M7200", qPrintable(pic + "_B"));
                }
            }
        }
        // The compact views' list of unpictured types, plus 40. Type 40 has no picture on the
        // 72-port view either.
        for (int type : { 0, 5, 10, 11, 12, 13, 14, 15, 24, 33, 40, 63, 1000, -1, -28 })
            for (int side : { 0, 1 })
                QTest::addRow("view 1 side %d type %d", side, type) << 1 << side << 2 << type << 1 << none;
        // Indexes 68..71 are the last card of the 72 ports. The same zero-based index % 4 rule
        // decides which preview ports are blank, with state 3 as the dark case.
        for (int index : { 0, 1, 2, 3, 11, 68, 69, 70, 71 }) {
            const bool blank = index % 4 == 0 || index % 4 == 3;
            for (int side : { 0, 1 })
                for (int state : { 1, 3 })
                    QTest::addRow("view 1 preview port %d side %d state %d", index + 1, side, state)
                        << 1 << side << index << 28 << state
                        << (blank ? sheet("M7200", "xxx") : sheet("M7200", state == 1 ? "IP_A" : "IP_B"));
        }
    }

    void portStyleSheet()
    {
        QFETCH(int, model);
        QFETCH(int, side);
        QFETCH(int, index);
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(QString, expected);
        // The side column is passed through MATRIX_IS_IO before it reaches the rule. The full
        // sheet string is compared, so any change of directory, suffix or URL form shows up here.
        QCOMPARE(chassisPortStyleSheet(rowOf(model), MATRIX_IS_IO(side), index, type, state), expected);
    }

    void fanLook()
    {
        // Sweeps -1..256 so that both ends of a byte and the values just past them are covered. 0
        // is Ok, 4 is Low, 1 to 3 are Error, and anything else (5, 255, 256, -1) is Unchanged.
        for (int state = -1; state <= 256; ++state) {
            const ChassisFanLook expected = state == 0 ? ChassisFanLook::Ok
                : state == 4                           ? ChassisFanLook::Low
                : state >= 1 && state <= 3             ? ChassisFanLook::Error
                                                       : ChassisFanLook::Unchanged;
            QCOMPARE(chassisFanLook(state), expected);
        }
    }

    // The size class of a fan label by its object name, exactly as written.
    void fanSize_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("name");
        QTest::addColumn<ChassisFanSize>("expected");
        // On the 36-port row only the exact name fan_0 is small. Any other name is large,
        // including FAN_0, fan_00 and the empty name.
        QTest::newRow("36 fan_0") << 2 << "fan_0" << ChassisFanSize::Px30;
        for (const char* name : { "fan_1", "fan_2", "fan_3", "FAN_0", "fan_00", "" })
            QTest::addRow("36 %s", name) << 2 << name << ChassisFanSize::Px64;
        // The 20-port row gives every name the 30-pixel size, even an empty one.
        for (const char* name : { "fan_0", "fan_1", "fan_10", "" })
            QTest::addRow("20 %s", name) << 3 << name << ChassisFanSize::Px30;
        // On the 8-port row only fan_1 is large. The rest are small, including Fan_1 in another
        // case and names past the row's fans.
        QTest::newRow("8 fan_1") << 4 << "fan_1" << ChassisFanSize::Px64;
        for (const char* name : { "fan_0", "fan_2", "Fan_1", "fan_10" })
            QTest::addRow("8 %s", name) << 4 << name << ChassisFanSize::Px30;
        // On the 72-port row, fan_0..fan_5 are large and fan_6 and fan_7 are small.
        for (const char* name : { "fan_0", "fan_1", "fan_2", "fan_3", "fan_4", "fan_5" })
            QTest::addRow("72 %s", name) << 1 << name << ChassisFanSize::Px64;
        for (const char* name : { "fan_6", "fan_7" })
            QTest::addRow("72 %s", name) << 1 << name << ChassisFanSize::Px30;
        // Any other name on the 72-port row, even fan_6 with a trailing space or in capitals, gets
        // no size class.
        for (const char* name : { "fan_8", "fan_10", "fan_60", "FAN_6", "fan_6 ", "" })
            QTest::addRow("72 %s", name) << 1 << name << ChassisFanSize::None;
    }

    void fanSize()
    {
        QFETCH(int, model);
        QFETCH(QString, name);
        QFETCH(ChassisFanSize, expected);
        // The name is matched exactly as given, with no trimming or case folding.
        QCOMPARE(chassisFanSize(rowOf(model), name), expected);
    }
};

// No widget is made, so the test runs on a QCoreApplication without a GUI platform.
QTEST_GUILESS_MAIN(TestChassisViewRules)
#include "tst_chassisviewrules.moc"
