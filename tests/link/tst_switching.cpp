// The switching operations below the widgets, without socket or widget: the command each
// operation sends in the form of each model (MatrixSwitch, after the model's command family), and
// the routing the switching view keeps (CRouteTable) after each operation and after a preset's
// text; and which state records answer a query written before the latest routing command
// (CStateQueries). The widget suites show once per family that the view sends these commands and
// keeps this routing, and once that it applies a preset so.

#include "link/matrixcatalogue.h"
#include "link/routetable.h"
#include "link/statepacket.h"
#include "link/statequeries.h"
#include "link/switching.h"
#include "link/textcommands.h"
#include "tests/support/statepacketbuilder.h"

#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(QVector<int>)

namespace {

QByteArray hx(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// The table of a model as the matrix's standard state sets it, with the pairs (output, input)
// routed on top.
CRouteTable tableOf(int model, const QVector<int>& routes)
{
    StatePacketBuilder packet = StatePacketBuilder::standard(model);
    for (int i = 0; i + 1 < routes.size(); i += 2)
        packet.route(routes[i], routes[i + 1]);
    CRouteTable table(matrixPortCount(model));
    table.setFromRecord(packet.record());
    return table;
}

// Runs a script of switching operations of a model on its table, as the switching view does, and
// returns the commands in the order they go out: "connect 10 5; closeOutput 5; connectCard 3 5;
// closeCard 5; closeInput 7; oneToAll 2; allThrough; closeAll". An operation changes the table
// only when it has a command to send.
QByteArray run(int model, CRouteTable& table, const QString& script)
{
    QByteArray sent;
    for (const QString& raw : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList step = raw.trimmed().split(QLatin1Char(' '));
        const QString op = step.value(0);
        const int a = step.value(1).toInt();
        const int b = step.value(2).toInt();
        QByteArray command;
        std::function<void()> apply;
        if (op == QLatin1String("connect")) {
            command = MatrixSwitch::connect(model, a, b);
            apply = [&] { table.connect(a, b); };
        } else if (op == QLatin1String("closeOutput")) {
            command = MatrixSwitch::closeOutput(model, a);
            apply = [&] { table.closeOutput(a); };
        } else if (op == QLatin1String("connectCard")) {
            command = MatrixSwitch::connectCard(model, a, b);
            apply = [&] { table.connectCard(a, b); };
        } else if (op == QLatin1String("closeCard")) {
            command = MatrixSwitch::closeCard(model, a);
            apply = [&] { table.closeCard(a); };
        } else if (op == QLatin1String("closeInput")) {
            command = MatrixSwitch::closeInput(model, a, table.outputsOf(a));
            apply = [&] { table.closeInput(a); };
        } else if (op == QLatin1String("oneToAll")) {
            command = MatrixSwitch::oneToAll(model, a);
            apply = [&] { table.oneToAll(a); };
        } else if (op == QLatin1String("allThrough")) {
            command = MatrixSwitch::allThrough(model);
            apply = [&] { table.allThrough(); };
        } else if (op == QLatin1String("closeAll")) {
            command = MatrixSwitch::closeAll(model);
            apply = [&] { table.closeAll(); };
        } else {
            QTest::qFail(qPrintable(QStringLiteral("unknown step ") + raw), __FILE__, __LINE__);
            return sent;
        }
        if (!command.isEmpty()) {
            sent += command;
            apply();
        }
    }
    return sent;
}

} // namespace

class TestSwitching : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every switching operation sends the command of its model.
    void commands_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QVector<int>>("routes"); // pairs output, input applied to the standard state
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("expected");

        const QVector<int> none;
        // 144-port model: binary frames and text commands.
        QTest::newRow("144 connect") << 0 << none << "connect 10 5" << hx("3e001000030001010c19010001aa0aaa05aa3c");
        QTest::newRow("144 connect 144") << 0 << none << "connect 144 2" << hx("3e001000030001010c19010001aa90aa02aa3c");
        QTest::newRow("144 close output") << 0 << none << "closeOutput 5" << QByteArray("QX-MAT-close>5");
        QTest::newRow("144 card") << 0 << none << "connectCard 3 5" << QByteArray("QX-MAT-3>5,6,7,8");
        QTest::newRow("144 card close") << 0 << none << "connectCard 3 5; closeCard 5"
                                        << QByteArray("QX-MAT-3>5,6,7,8QX-MAT-close>5,6,7,8");
        QTest::newRow("144 close input") << 0 << none << "closeInput 1" << QByteArray("QX-MAT-1>close");
        QTest::newRow("144 all through") << 0 << none << "allThrough" << QByteArray("QX-MAT-all>through");
        QTest::newRow("144 close all") << 0 << none << "closeAll" << hx("3e000f00030001010c110100fc00aa00aa3c");
        QTest::newRow("144 one to all") << 0 << none << "oneToAll 3" << hx("3e001000030001010c19010001fa03aa00aa3c");
        QTest::newRow("144 one to all 100") << 0 << none << "oneToAll 100" << hx("3e001000030001010c19010001fa64aa00aa3c");

        // 72-port model: BCD frames.
        QTest::newRow("72 connect") << 1 << none << "connect 10 5" << hx("3e000f00030001010c110100aa10aa05aa3c");
        QTest::newRow("72 connect 72") << 1 << none << "connect 72 71" << hx("3e000f00030001010c110100aa72aa71aa3c");
        QTest::newRow("72 close output") << 1 << none << "closeOutput 5" << hx("3e000f00030001010c110100cc00aa05aa3c");
        QTest::newRow("72 card") << 1 << none << "connectCard 3 5" << hx("3e001200030001010c110100aa03aa05060708aa3c");
        QTest::newRow("72 card close") << 1 << none << "connectCard 3 5; closeCard 5"
                                       << hx("3e001200030001010c110100aa03aa05060708aa3c"
                                             "3e001200030001010c110100cc00aa05060708aa3c");
        QTest::newRow("72 close input") << 1 << QVector<int>{ 3, 1 } << "closeInput 1"
                                        << hx("3e001000030001010c110100cc00aa0103aa3c");
        QTest::newRow("72 close idle input") << 1 << QVector<int>{ 2, 0 } << "closeInput 2"
                                             << hx("3e000f00030001010c110100cc00aa00aa3c");
        QTest::newRow("72 all through") << 1 << none << "allThrough" << hx("3e000f00030001010c110100fe00aa00aa3c");
        QTest::newRow("72 close all") << 1 << none << "closeAll" << hx("3e000f00030001010c110100fc00aa00aa3c");
        QTest::newRow("72 one to all") << 1 << none << "oneToAll 3" << hx("3e000f00030001010c110100fa03aa00aa3c");
        // The BCD frames carry inputs up to 72 only: such a switch has no command.
        QTest::newRow("72 connect input 73") << 1 << none << "connect 73 5" << QByteArray();
        QTest::newRow("72 one to all 73") << 1 << none << "oneToAll 73" << QByteArray();

        // The smaller BCD models share the frames; a model the table does not know is BCD too.
        QTest::newRow("20 card") << 3 << none << "connectCard 3 5" << hx("3e001200030001010c110100aa03aa05060708aa3c");
        QTest::newRow("36 connect") << 2 << none << "connect 36 1" << hx("3e000f00030001010c110100aa36aa01aa3c");
        QTest::newRow("8 close input") << 4 << QVector<int>{ 8, 8 } << "closeInput 8"
                                       << hx("3e000f00030001010c110100cc00aa08aa3c");
        QTest::newRow("unknown model connect") << 5 << none << "connect 10 5" << hx("3e000f00030001010c110100aa10aa05aa3c");
    }

    void commands()
    {
        QFETCH(int, model);
        QFETCH(QVector<int>, routes);
        QFETCH(QString, script);
        QFETCH(QByteArray, expected);
        CRouteTable table = tableOf(model, routes);
        const QByteArray sent = run(model, table, script);
        QCOMPARE(sent, expected);
    }

    // The routing after each operation, as the view keeps it until the next state record.
    void localRouting_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QVector<int>>("routes"); // pairs output, input applied to the standard state
        QTest::addColumn<QString>("script");
        QTest::addColumn<QVector<int>>("expected"); // pairs output number, input

        const QVector<int> none;
        QTest::newRow("connect") << 1 << none << "connect 10 5" << QVector<int>{ 5, 10, 10, 10 };
        QTest::newRow("connect and close") << 1 << none << "connect 10 5; closeOutput 5" << QVector<int>{ 5, 0 };
        QTest::newRow("card") << 3 << none << "connectCard 3 5" << QVector<int>{ 5, 3, 6, 3, 7, 3, 8, 3, 9, 9 };
        QTest::newRow("card close") << 3 << none << "connectCard 3 5; closeCard 5" << QVector<int>{ 5, 0, 8, 0, 3, 3 };
        QTest::newRow("close input") << 0 << none << "closeInput 7" << QVector<int>{ 7, 0, 8, 8 };
        QTest::newRow("one to all") << 4 << none << "oneToAll 2" << QVector<int>{ 1, 2, 8, 2, 9, 2, 144, 2 };
        QTest::newRow("all through on 8 ports") << 4 << none << "closeAll; allThrough"
                                                << QVector<int>{ 1, 1, 8, 8, 9, 9, 144, 144 };
        QTest::newRow("close all") << 0 << none << "closeAll" << QVector<int>{ 1, 0, 144, 0 };
        // Closing an input clears it from every entry, also beyond the model's outputs (a state
        // record fills those too), while the command names the model's outputs only.
        QTest::newRow("close input beyond the ports") << 4 << QVector<int>{ 3, 7, 100, 7 } << "closeInput 7"
                                                      << QVector<int>{ 3, 0, 7, 0, 100, 0, 8, 8 };
    }

    void localRouting()
    {
        QFETCH(int, model);
        QFETCH(QVector<int>, routes);
        QFETCH(QString, script);
        QFETCH(QVector<int>, expected);
        CRouteTable table = tableOf(model, routes);
        run(model, table, script);
        for (int i = 0; i + 1 < expected.size(); i += 2)
            QCOMPARE(table[expected[i] - 1], expected[i + 1]);
    }

    // A preset's text: the command that applies it (the inputs of the model's outputs as the
    // preset command lists them) and the routing after it. A text that is not numbers separated
    // by single blanks, or has more parts than the largest matrix has outputs, has no command and
    // changes nothing.
    void preset_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("command"); // empty: nothing sent
        QTest::addColumn<QVector<int>>("routes"); // pairs output number, input after the apply

        QTest::newRow("short text") << 4 << 7 << "3 0 0 5 " << QByteArray("QX-MAT-preinstall-7-3,0,0,5")
                                    << QVector<int>{ 1, 3, 2, 0, 3, 0, 4, 5, 5, 5, 8, 8 };
        QTest::newRow("longer than the ports") << 4 << 2 << "8 7 6 5 4 3 2 1 9 9" << QByteArray("QX-MAT-preinstall-2-8,7,6,5,4,3,2,1")
                                               << QVector<int>{ 1, 8, 8, 1, 9, 0 };
        QTest::newRow("144 bounds") << 0 << 1 << "144 200 -1 +4" << QByteArray("QX-MAT-preinstall-1-144,200,-1,+4")
                                    << QVector<int>{ 1, 144, 2, 2, 3, 3, 4, 4 };
        QTest::newRow("blanks around") << 4 << 3 << "  1 2  " << QByteArray("QX-MAT-preinstall-3-1,2")
                                       << QVector<int>{ 1, 1, 2, 2, 3, 3 };
        // A preset saved as new holds the input of each of the 144 possible outputs, a blank after
        // each: every saved preset is at the bound. Here output k gets input 145 - k.
        QString saved;
        QByteArray all;
        for (int out = 1; out <= MATRIX_MAX_PORTS; ++out) {
            saved += QStringLiteral("%1 ").arg(MATRIX_MAX_PORTS + 1 - out);
            all += QByteArray::number(MATRIX_MAX_PORTS + 1 - out) + (out < MATRIX_MAX_PORTS ? "," : "");
        }
        QTest::newRow("144 parts, as saved") << 0 << 6 << saved << "QX-MAT-preinstall-6-" + all
                                             << QVector<int>{ 1, 144, 2, 143, 144, 1 };
        QTest::newRow("144 parts, as saved on 8 ports")
            << 4 << 6 << QStringLiteral("3 0 1 8 7 6 5 4 ") + QStringLiteral("0 ").repeated(MATRIX_MAX_PORTS - 8)
            << QByteArray("QX-MAT-preinstall-6-3,0,1,8,7,6,5,4") << QVector<int>{ 1, 3, 2, 0, 3, 1, 8, 4, 9, 0 };
        QTest::newRow("143 parts") << 0 << 6 << saved.left(saved.lastIndexOf(QStringLiteral(" 1 ")))
                                   << "QX-MAT-preinstall-6-" + all.left(all.lastIndexOf(",1"))
                                   << QVector<int>{ 1, 144, 143, 2, 144, 144 };
        QTest::newRow("145 parts") << 4 << 1 << QString("1 ").repeated(145) << QByteArray()
                                   << QVector<int>{ 1, 1, 2, 2 };
        QTest::newRow("not a number") << 4 << 1 << "1 2 x" << QByteArray() << QVector<int>{ 1, 1 };
        QTest::newRow("command spliced in") << 4 << 1 << "1 2-QX-MAT-all>through" << QByteArray() << QVector<int>{ 1, 1 };
        QTest::newRow("double blank") << 4 << 1 << "1  2" << QByteArray() << QVector<int>{ 1, 1 };
        QTest::newRow("empty") << 4 << 1 << "" << QByteArray() << QVector<int>{ 1, 1 };
    }

    void preset()
    {
        QFETCH(int, model);
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QByteArray, command);
        QFETCH(QVector<int>, routes);
        CRouteTable table = tableOf(model, {});
        const CRouteTable before = table;
        QByteArray inputs;
        const bool accepted = table.presetInputs(text, &inputs);
        QCOMPARE(accepted, !command.isEmpty());
        if (accepted)
            QCOMPARE(MatrixText::applyPreset(id, inputs.constData()), command);
        QCOMPARE(table.applyPreset(text), accepted);
        if (!accepted) {
            for (int k = 0; k < MATRIX_MAX_PORTS; ++k)
                QCOMPARE(table[k], before[k]);
        }
        for (int i = 0; i + 1 < routes.size(); i += 2)
            QCOMPARE(table[routes[i] - 1], routes[i + 1]);
    }

    // Which record answers a query written before the latest routing command, as the link tells
    // the switching view. The script: "q" a state query written, "raw QX-MAT-x%0D" the operator's
    // bytes written as they are (percent-encoded), "c" a routing command written, "r" a record
    // arrived (a read of one state packet), "read 2848" other bytes read at once, "t 500" the
    // clock at 500 ms (the reply window is the application's, 2000 ms), "new" a new link. Each
    // record gives "before" (it answers, or may answer, a query written before the latest
    // command; "before+" when no query written after that command is sure to be answered later,
    // so the link asks again), "drawn", or "cut" (the read may be the end of one answer and the
    // start of the next: no record).
    void recordsCrossingCommands_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("records");

        QTest::newRow("no command") << "q; q; r; r" << "drawn drawn";
        QTest::newRow("answer after the command") << "q; c; r" << "before+";
        QTest::newRow("asked again after it") << "q; c; r; q; r" << "before+ drawn";
        QTest::newRow("query after the command") << "c; q; r" << "drawn";
        QTest::newRow("command after the answer") << "q; r; c" << "drawn";
        // The entry's query, the refresh button's and the heartbeat's on the way together: the
        // first answer has the link ask again, the others wait for that answer.
        QTest::newRow("three in flight") << "q; q; q; c; r; q; r; r; r" << "before+ before before drawn";
        QTest::newRow("in flight on both sides") << "q; c; q; r; r" << "before drawn";
        // A query between two commands answers before the second.
        QTest::newRow("between two commands") << "q; c; q; c; r; q; r; r" << "before+ before drawn";
        QTest::newRow("command while asking again") << "q; c; r; q; c; r; q; r" << "before+ before+ drawn";
        // A record with no query on the way (sent unasked) is taken as it comes.
        QTest::newRow("unasked") << "c; r" << "drawn";
        QTest::newRow("unasked after the answers") << "q; c; r; q; r; r" << "before+ drawn drawn";
        // A new link has nothing on the way: what was asked on the old one is never answered.
        QTest::newRow("new link") << "q; c; new; q; r" << "drawn";
        QTest::newRow("new link, unasked") << "q; c; new; r" << "drawn";
        QTest::newRow("new link, after pieces") << "q; read 1000; read 424; new; c; q; r" << "drawn";
        // A query unanswered for a reply window was answered in pieces or never will be: it holds
        // back no record after that, whether the stream goes on meanwhile or not.
        QTest::newRow("lost, within the window") << "q; q; c; t 1000; r; q; t 1999; q; r" << "before+ before";
        QTest::newRow("lost, past the window") << "q; q; c; t 1000; r; q; t 2000; q; r" << "before+ drawn";
        QTest::newRow("lost, the doubt with it") << "q; q; q; read 1000; read 424; c; t 1500; r; q; t 2000; r"
                                                 << "before+ drawn";
        // Nothing read for a whole reply window: the stream is between two answers, none of the
        // queries written since has been answered, and every query written before the quiet
        // began has been answered or is lost. A lost one's answer may still come where the
        // matrix has not been seen answering at once.
        QTest::newRow("quiet, not yet") << "q; c; t 1999; q; r; r" << "before drawn";
        QTest::newRow("quiet") << "q; r; q; c; t 2000; q; r" << "drawn drawn";
        QTest::newRow("quiet, no answer seen yet") << "q; c; t 2000; q; r; q; r" << "before+ drawn";
        QTest::newRow("quiet after pieces") << "q; c; q; read 1434; t 2000; q; r" << "drawn";
        QTest::newRow("quiet after pieces, not yet") << "q; c; q; read 1434; t 1999; q; r" << "cut";
        QTest::newRow("quiet, a query since") << "q; r; q; c; read 1000; t 2500; q; t 3000; r" << "drawn drawn";
        QTest::newRow("quiet, a query since, no answer seen yet") << "q; c; read 1000; t 2500; q; t 3000; r; q; r"
                                                                  << "before+ drawn";
        // A matrix that answers later than the reply window: a query taken as lost may still be
        // answered, for as long as the matrix has been seen to take. Its late answer, from
        // before the command, is held back, and the link asks once more; once past that time,
        // it is not coming any more.
        QTest::newRow("late, before a command") << "q; c; t 3000; q; r; r" << "before+ drawn";
        QTest::newRow("late, after a command") << "c; q; t 3000; r" << "drawn";
        QTest::newRow("late, the matrix seen slow") << "q; t 3000; r; q; c; t 5500; r; q; r" << "drawn before+ drawn";
        QTest::newRow("late, within twice the answer time") << "q; t 3000; r; q; c; t 8999; q; r" << "drawn before+";
        QTest::newRow("late, past twice the answer time") << "q; t 3000; r; q; c; t 9000; q; r" << "drawn drawn";
        QTest::newRow("late, the next query on the way") << "q; t 3000; r; q; c; t 3500; q; t 6000; r; r"
                                                         << "drawn before+ drawn";
        QTest::newRow("late, after a heartbeat and a click") << "q; t 10000; r; t 20000; q; t 21000; c; t 30000; r; q; t 40000; r"
                                                             << "drawn before+ drawn";
        // A new link learns anew: the old one may have been given up for the matrix's slowness.
        QTest::newRow("late, on a new link") << "q; r; new; q; c; t 3000; q; r; r" << "drawn before+ drawn";

        // Answers read together are thrown away, and answered their queries all the same.
        QTest::newRow("two in one read, before a command") << "q; q; read 2848; c; q; r" << "drawn";
        QTest::newRow("two in one read, after a command") << "q; q; c; q; read 2848; r" << "drawn";
        QTest::newRow("three in one read, after a command") << "q; q; q; c; q; read 4272; r" << "drawn";
        QTest::newRow("two in one read, one left before the command")
            << "q; q; q; c; q; read 2848; r; r" << "before drawn";
        QTest::newRow("three in one read, the command's among them") << "q; c; q; q; read 4272; q; r" << "drawn";
        QTest::newRow("more in one read than asked") << "q; read 4272; c; q; r" << "drawn";
        // The refresh button twice, a click, the undo and its own query; the answers to the two
        // refreshes come in one read, which has the view ask once more.
        QTest::newRow("undo after a joined read") << "q; q; c; c; q; read 2848; q; r; r" << "drawn drawn";
        // Bytes read while nothing is on the way (a reply to a command) are no piece of an answer.
        QTest::newRow("reply to a command, nothing on the way") << "q; r; c; read 10; q; r" << "drawn drawn";
        QTest::newRow("reply to a command, then a joined read") << "q; r; c; read 10; q; q; read 2848; q; r"
                                                                 << "drawn drawn";
        // Bytes read while a query is on the way may be the start of its answer: a read of an
        // answer's size after them may be the end of it and the start of the next, and is no
        // record, until the stream has been quiet.
        QTest::newRow("reply while a query is on the way") << "q; c; read 10; q; r; r; t 2000; q; r" << "cut cut drawn";
        QTest::newRow("replies adding up to less than an answer") << "q; c; read 700; read 700; q; r; r"
                                                                  << "cut cut";
        // An answer in two pieces: the next records may answer one query later than the book has
        // them. Each that may answer a query before the command is held back, the link asks once
        // more where no later query is sure to follow, and the answer to that is drawn.
        QTest::newRow("split answer") << "q; q; c; q; read 1000; read 424; r; r; q; r" << "before before+ drawn";
        QTest::newRow("split answer, no command") << "q; q; read 1000; read 424; r" << "drawn";
        QTest::newRow("split answer, all after the command") << "c; q; q; read 1000; read 424; r" << "drawn";
        QTest::newRow("answer read with other bytes") << "q; c; q; read 1434; r; q; r" << "cut cut";
        QTest::newRow("two answers read with other bytes") << "q; q; c; q; q; read 2858; r; r; t 5000; q; r"
                                                           << "cut cut drawn";
        // Answers cut anywhere and joined. A read of whole-answer size is whole answers only
        // where the pieces before it add up to whole answers; it is pieces otherwise, and one of
        // an answer's size among them is no record. Once the stream is whole again each answer
        // in doubt costs at most one round trip, every held record asking once more.
        QTest::newRow("703 + 2848 + 721") << "q; q; q; c; read 703; read 2848; read 721; q; r; q; r; q; r; q; r"
                                          << "before+ before+ before+ drawn";
        QTest::newRow("703 + 2848 + 721, then quiet") << "q; q; q; c; read 703; read 2848; read 721; t 2000; q; r"
                                                      << "drawn";
        QTest::newRow("1380 | 44 + 1380 | 44") << "q; q; c; q; read 1380; r; read 44; r; q; r; q; r"
                                               << "cut before+ before+ drawn";
        QTest::newRow("1000 + 1424 + 424") << "q; c; q; read 1000; r; read 424; r; q; r" << "cut before+ drawn";
        QTest::newRow("every answer cut, whole ones after")
            << "q; c; q; read 500; read 924; read 500; read 924; q; r; q; r" << "before+ drawn";
        // The doubt is about the queries on the way: once they are answered or lost, it is gone.
        QTest::newRow("split answer, queries lost") << "q; read 1000; read 424; q; r; t 2000; c; q; r" << "drawn drawn";
        QTest::newRow("split answer, all answered") << "q; q; read 1000; read 424; r; r; c; q; r" << "drawn drawn drawn";
        // The operator's own bytes: the state query is a query, and its answer shows the matrix
        // before a command written after it; bytes that hold it among others may or may not be
        // taken for a query, and the answers after them may be one query off, either way.
        const QString query = QStringLiteral("raw QX-MAT-getmatrixstate");
        QTest::newRow("raw query before a command") << query + "; c; r; q; r" << "before+ drawn";
        QTest::newRow("raw query, the link's on the way") << "q; " + query + "; c; r; q; r; r" << "before+ before drawn";
        QTest::newRow("raw query, the link's after it") << query + "; q; c; r; q; r; r" << "before+ before drawn";
        QTest::newRow("raw query after a command") << "c; " + query + "; r" << "drawn";
        QTest::newRow("raw text without the query") << "raw QX-MAT-getmatrix; c; q; r" << "drawn";
        QTest::newRow("raw text holding the query, answered") << query + "%0D%0A; c; q; r; q; r; r" << "before+ drawn drawn";
        QTest::newRow("raw text holding the query, not answered") << query + "%0D%0A; c; q; r; q; r" << "before+ drawn";
        QTest::newRow("raw text holding the query, on a live link") << "q; r; " + query + "%0D%0A; c; q; r"
                                                                   << "drawn before+";
        QTest::newRow("raw text holding the query twice") << query + "QX-MAT-getmatrixstate; c; q; r; q; r; q; r"
                                                          << "before+ before+ drawn";
        // Queries the operator's text may have made are no promise of a later answer: a record
        // held back before them still has the link ask.
        QTest::newRow("raw text after the command is no promise")
            << "q; q; c; " + query + "%0A" + query.mid(4) + "%0A; r; q; r; r" << "before+ before drawn";
        // The doubt such a text brings ends with the quiet before the next heartbeat, which then
        // asks once, whatever the operator clicked meanwhile.
        QTest::newRow("raw text holding the query, heartbeats after commands")
            << query + "%0A; q; r; c; t 20000; q; r; c; t 40000; q; r" << "drawn drawn drawn";
    }

    void recordsCrossingCommands()
    {
        QFETCH(QString, script);
        QFETCH(QString, records);
        CStateQueries queries;
        QCOMPARE(queries.replyWindow(), qint64(CStateQueries::DEFAULT_REPLY_WINDOW_MS));
        qint64 now = 0;
        QStringList got;
        for (const QString& raw : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList step = raw.trimmed().split(QLatin1Char(' '));
            const QString op = step.value(0);
            if (op == QLatin1String("q")) {
                queries.querySent(now);
            } else if (op == QLatin1String("raw")) {
                queries.rawSent(QByteArray::fromPercentEncoding(step.value(1).toLatin1()), now);
            } else if (op == QLatin1String("c")) {
                queries.routingCommandSent();
            } else if (op == QLatin1String("r")) {
                queries.bytesRead(STATE_PACKET_SIZE, now);
                const CStateQueries::Verdict verdict = queries.recordArrived(now);
                QVERIFY(verdict.beforeCommand || !verdict.askAgain);
                QVERIFY(verdict.whole || (!verdict.beforeCommand && !verdict.askAgain));
                got << (!verdict.whole ? QStringLiteral("cut")
                        : !verdict.beforeCommand ? QStringLiteral("drawn")
                        : verdict.askAgain ? QStringLiteral("before+") : QStringLiteral("before"));
            } else if (op == QLatin1String("read")) {
                queries.bytesRead(step.value(1).toLongLong(), now);
            } else if (op == QLatin1String("t")) {
                now = step.value(1).toLongLong();
            } else if (op == QLatin1String("new")) {
                queries.clear();
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + raw));
            }
        }
        QCOMPARE(got.join(QLatin1Char(' ')), records);
    }

    // Queries on the way: answered ones and lost ones leave, a new link has none; the doubt left
    // by pieces read is about those queries only.
    void queriesOnTheWay()
    {
        CStateQueries queries;
        queries.setReplyWindow(1000);
        queries.querySent(0);
        queries.querySent(600);
        queries.querySent(700);
        QCOMPARE(queries.onTheWay(700), 3);
        QVERIFY(!queries.recordArrived(800).beforeCommand);
        QCOMPARE(queries.onTheWay(800), 2);
        QCOMPARE(queries.onTheWay(1699), 1); // the one of 600 is answered or lost
        QCOMPARE(queries.onTheWay(1700), 0);
        queries.querySent(2000);
        queries.clear();
        QCOMPARE(queries.onTheWay(2000), 0);

        queries.querySent(3000);
        queries.querySent(3000);
        queries.querySent(3000);
        queries.bytesRead(STATE_PACKET_SIZE * 5 / 2, 3000); // two and a half answers, or replies
        QCOMPARE(queries.unsure(3000), 2);
        queries.bytesRead(STATE_PACKET_SIZE * 5 / 2, 3000); // five answers at the most
        QCOMPARE(queries.unsure(3000), 3);                 // but no more than were asked
        queries.bytesRead(STATE_PACKET_SIZE * 2, 3000);    // two whole: the first two answered
        QCOMPARE(queries.onTheWay(3000), 1);
        QCOMPARE(queries.unsure(3000), 1);
        QCOMPARE(queries.onTheWay(4001), 0);
        QCOMPARE(queries.unsure(4001), 0);
        queries.querySent(5000);
        QCOMPARE(queries.unsure(5000), 0);
    }

    // The outputs an input feeds: ascending, among the model's outputs only, from a record that
    // fills every entry.
    void outputsOf()
    {
        StatePacketBuilder packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000);
        packet.routes(QVector<int>(20, 0)).route(10, 1).route(2, 1).route(3, 1).route(20, 4).route(21, 1).route(144, 200);
        CRouteTable table(matrixPortCount(MATRIX_MODEL_ZMX2000));
        table.setFromRecord(packet.record());
        QCOMPARE(table.portCount(), 20);
        QCOMPARE(table.outputsOf(1), (QList<int>{ 2, 3, 10 }));
        QCOMPARE(table.outputsOf(4), QList<int>{ 20 });
        QCOMPARE(table.outputsOf(2), QList<int>());
        QCOMPARE(table[20], 1);   // beyond the ports: kept, answered by no question
        QCOMPARE(table[143], 200);
        QCOMPARE(table[144], 0);  // outside the table
        QCOMPARE(table[-1], 0);
        QCOMPARE(table.entries()[143], 200);
        // A table of no model has no outputs to answer for.
        CRouteTable none(matrixPortCount(MATRIX_MODEL_UNKNOWN));
        none.setFromRecord(packet.record());
        QCOMPARE(none.outputsOf(1), QList<int>());
    }
};

QTEST_GUILESS_MAIN(TestSwitching)
#include "tst_switching.moc"
