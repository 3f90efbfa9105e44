// The switching widget's picture of each chassis model, built from the model table.
#include "app/resourceinit.h"
#include "link/matrixcatalogue.h"
#include "matrix/cardchnframe.h"
#include "matrix/chnnumlab.h"
#include "matrix/elidedlabel.h"
#include "matrix/iocardlabel.h"
#include "matrix/matrixlayout.h"
#include "matrix/matrixwidget.h"
#include "matrix/scrollarea.h"
#include "tests/support/drainevents.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

namespace {

QList<QLabel*> rangeLabelsIn(QWidget* content)
{
    static const QRegularExpression range(QRegularExpression::anchoredPattern(QStringLiteral("\\d+~\\d+")));
    QList<QLabel*> out;
    for (QLabel* label : content->findChildren<QLabel*>())
        if (range.match(label->text()).hasMatch())
            out << label;
    return out;
}

QLabel* labelWithText(QWidget* root, const QString& text)
{
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

int leastWidth(const CElidedLabel* name)
{
    return name->isUpright() ? name->lyingSize().width() : name->minimumWidth();
}

// The smallest rectangle holding every pixel of `area` in `image` that differs from `ground`.
QRect inkIn(const QImage& image, const QRect& area, QRgb ground)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != ground)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Where every widget of `root` stands and whether it shows, in one text to compare.
QStringList placesIn(QWidget* root)
{
    QStringList out;
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (child->property("roomWidget").toBool())
            continue;
        const QRect r(child->mapTo(root, QPoint(0, 0)), child->size());
        out << QStringLiteral("%1 %2,%3 %4x%5 %6")
                   .arg(QLatin1String(child->metaObject()->className()))
                   .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                   .arg(child->isVisible());
    }
    return out;
}

QScrollArea* outputArea(const CMatrixWidget& w)
{
    for (QScrollArea* area : w.findChildren<QScrollArea*>())
        if (area != w.scrollArea())
            return area;
    return nullptr;
}

// A state record of `model` whose cards follow `types` four channels at a time, the outputs
// `outShift` types further on, all moved on by `shift`; routes moved on likewise.
QVariant cardRecord(int model, const QVector<BAN_CARD_TYPE>& types, int shift, int outShift)
{
    _BAN_CARD_PARAM_T rec{};
    rec.model = model;
    const int n = types.size();
    for (int k = 0; k < 144; ++k) {
        rec.in[k].cardType = types[(k / 4 + shift) % n];
        rec.out[k].cardType = types[(k / 4 + shift + outShift) % n];
        rec.route[k] = quint8((k + shift) % 8 + 1);
    }
    return QVariant::fromValue(rec);
}

// One row per chassis model, named by its number.
void addEveryModel()
{
    QTest::addColumn<int>("model");
    for (int m = 0; m < 5; ++m)
        QTest::addRow("%d", m) << m;
}

} // namespace

class TestMatrixLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initKorvaneResources(); }

    void modelTable_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ports");
        QTest::addColumn<bool>("columns");
        QTest::addColumn<bool>("above");
        QTest::newRow("144") << 0 << "VAR14400" << 144 << false << false;
        QTest::newRow("72") << 1 << "ZMX7200" << 72 << true << true;
        QTest::newRow("36") << 2 << "ZMX3600" << 36 << true << false;
        QTest::newRow("20") << 3 << "ZMX2000" << 20 << false << true;
        QTest::newRow("8") << 4 << "ZMX800" << 8 << false << true;
    }

    void modelTable()
    {
        QFETCH(int, model);
        QFETCH(QString, name);
        QFETCH(int, ports);
        QFETCH(bool, columns);
        QFETCH(bool, above);
        const MatrixModelLayout* shape = matrixModelLayout(model);
        QVERIFY(shape);
        QCOMPARE(matrixModelName(shape->model), name);
        QCOMPARE(matrixPortCount(shape->model), ports);
        QCOMPARE(shape->cardCount(), ports / 4);
        QCOMPARE(shape->cardColumns, columns);
        QCOMPARE(shape->inputsAboveOutputs, above);
        QCOMPARE(matrixModelName(model), name);
        QCOMPARE(matrixPortCount(model), ports);

        CMatrixWidget w(model);
        QCOMPARE(w.modelName(), name);
        QCOMPARE(w.portCount(), ports);
        QCOMPARE(w.model(), model);
        for (int i = 0; i < 144; ++i) {
            const bool exists = i < ports;
            const CMatrixWidget::Channel in = w.inputChannel(i);
            const CMatrixWidget::Channel out = w.outputChannel(i);
            QCOMPARE(bool(in.card && in.name && out.card && out.name), exists);
            QCOMPARE(bool(w.inputFrame(i) && w.outputFrame(i)), exists);
            if (exists) {
                QCOMPARE(in.card->m_index, i);
                QCOMPARE(in.card->m_io, MATRIX_INPUT);
                QCOMPARE(out.card->m_io, MATRIX_OUTPUT);
                QCOMPARE(in.name->m_index, i);
                QCOMPARE(w.inputFrame(i)->m_index, i);
                QCOMPARE(w.outputFrame(i)->m_io, MATRIX_OUTPUT);
                QCOMPARE(in.card->m_cardType, BAN_CARD_TYPE_DVI);
                QCOMPARE(in.name->fullText(), QStringLiteral("输入%1").arg(i + 1));
                QCOMPARE(out.name->fullText(), QStringLiteral("输出%1").arg(i + 1));
                QCOMPARE(in.card->imageStyleSheet(), CIOCardLabel::styleSheetFor(
                             CIOCardLabel::isVerticalModel(model) ? ":/images/DVI_V_A.png" : ":/images/DVIA.png"));
                // Everything belongs to the widget.
                QVERIFY(w.isAncestorOf(w.inputFrame(i)));
                QVERIFY(w.isAncestorOf(out.card));
            }
        }
        for (int c = 0; c < 36; ++c)
            QCOMPARE(bool(w.cardNumLabel(c)), c < ports / 4);

        // Main layout, headers, separator.
        auto* main = qobject_cast<QBoxLayout*>(w.layout());
        QVERIFY(main);
        QCOMPARE(main->direction(), above ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        const QString inText = above ? QStringLiteral("INPUTS") : QStringLiteral("I\nN\nP\nU\nT\nS");
        const QString outText = above ? QStringLiteral("OUTPUTS") : QStringLiteral("O\nU\nT\nP\nU\nT\nS");
        QLabel* inHeader = labelWithText(&w, inText);
        QLabel* outHeader = labelWithText(&w, outText);
        QVERIFY(inHeader && outHeader);
        QCOMPARE(inHeader->styleSheet(), QStringLiteral("background-color:rgb(1,178,223); color:black; font:bold"));
        QCOMPARE(inHeader->alignment(), Qt::AlignCenter);
        QFrame* separator = nullptr;
        for (QFrame* f : w.findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
            if (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine)
                separator = f;
        QVERIFY(separator);
        QCOMPARE(separator->frameShape(), above ? QFrame::HLine : QFrame::VLine);
        QCOMPARE(separator->frameShadow(), QFrame::Sunken);

        // Geometry: the input header before the inputs, the output header after the outputs.
        w.resize(1000, 800);
        w.show();
        QScrollArea* outArea = outputArea(w);
        QVERIFY(outArea);
        auto before = [above](QWidget* a, QWidget* b) {
            return above ? a->geometry().bottom() <= b->geometry().top() : a->geometry().right() <= b->geometry().left();
        };
        QVERIFY(before(inHeader, w.scrollArea()));
        QVERIFY(before(w.scrollArea(), separator));
        QVERIFY(before(separator, outArea));
        QVERIFY(before(outArea, outHeader));

        // Scroll areas: common look, centred content, no frame, content not resized.
        for (QScrollArea* area : { static_cast<QScrollArea*>(w.scrollArea()), outArea }) {
            QCOMPARE(area->styleSheet(), QStringLiteral("QScrollArea{ background-color:rgb(7,12,52); }"));
            QVERIFY(!area->verticalScrollBar()->styleSheet().isEmpty());
            QCOMPARE(area->frameShape(), QFrame::NoFrame);
            QCOMPARE(area->alignment(), Qt::AlignCenter);
            QVERIFY(!area->widgetResizable());
            QCOMPARE(area->widget()->styleSheet(), QStringLiteral("background-color:rgb(4,10,46); color:rgb(2,133,177)"));
        }

        // Card frames by object name with the card background.
        const QList<QFrame*> inFrames = w.scrollArea()->widget()->findChildren<QFrame*>(QStringLiteral("in_frame"));
        const QList<QFrame*> outFrames = outArea->widget()->findChildren<QFrame*>(QStringLiteral("out_frame"));
        QCOMPARE(inFrames.size(), ports / 4);
        QCOMPARE(outFrames.size(), ports / 4);
        const QString image = columns ? QStringLiteral(":/images/bancard_V.png") : QStringLiteral(":/images/bancard.png");
        QCOMPARE(inFrames.first()->styleSheet(), QStringLiteral("QFrame#in_frame{ border-image: url(%1);}").arg(image));
        QCOMPARE(outFrames.first()->styleSheet(), QStringLiteral("QFrame#out_frame{ border-image: url(%1);}").arg(image));

        // Cards in rows: the four channels of a card side by side; in columns: stacked.
        const QRect first = w.inputFrame(0)->geometry();
        const QRect second = w.inputFrame(1)->geometry();
        if (columns)
            QVERIFY(second.top() >= first.bottom());
        else
            QVERIFY(second.left() >= first.right());
    }

    void rangeLabels_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("centred");
        QTest::newRow("144") << 0 << false;
        QTest::newRow("72") << 1 << true;
        QTest::newRow("36") << 2 << true;
        QTest::newRow("20") << 3 << false;
        QTest::newRow("8") << 4 << true;
    }

    void rangeLabels()
    {
        QFETCH(int, model);
        QFETCH(bool, centred);
        CMatrixWidget w(model);
        const int cards = w.portCount() / 4;
        const QList<QLabel*> in = rangeLabelsIn(w.scrollArea()->widget());
        QCOMPARE(in.size(), cards);
        QStringList texts;
        for (QLabel* label : in) {
            texts << label->text();
            QVERIFY(!qobject_cast<CChnNumLab*>(label));
            // A fixed 50x20 box, and the text fits it.
            QCOMPARE(label->size(), QSize(50, 20));
            QCOMPARE(label->minimumSize(), QSize(50, 20));
            QCOMPARE(label->maximumSize(), QSize(50, 20));
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= 50, qPrintable(label->text()));
            QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(1, 194, 240);"));
            QCOMPARE(label->alignment(), centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        }
        for (int c = 0; c < cards; ++c) {
            const QString expected = QStringLiteral("%1~%2").arg(4 * c + 1).arg(4 * c + 4);
            QVERIFY(texts.contains(expected));
            CChnNumLab* out = w.cardNumLabel(c);
            QCOMPARE(out->text(), expected);
            QCOMPARE(out->m_firstChannel, 4 * c);
            QCOMPARE(out->minimumSize(), QSize(50, 20));
            QCOMPARE(out->maximumSize(), QSize(50, 20));
            QVERIFY2(out->fontMetrics().horizontalAdvance(expected) <= 50, qPrintable(expected));
            QCOMPARE(out->alignment(), centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    void nameLimits_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("inLimit");
        QTest::addColumn<int>("outLimit");
        QTest::addColumn<int>("alignment");
        QTest::newRow("144") << 0 << 50 << 100 << int(Qt::AlignHCenter);
        QTest::newRow("72") << 1 << 50 << 50 << int(Qt::AlignCenter);
        QTest::newRow("36") << 2 << 50 << 50 << int(Qt::AlignCenter);
        QTest::newRow("20") << 3 << 100 << 100 << int(Qt::AlignHCenter);
        QTest::newRow("8") << 4 << 100 << 100 << int(Qt::AlignHCenter);
    }

    // A name label's minimum width is its text's width, capped by the model's limit (an upright
    // name's: the width of the lying label it is laid out in).
    void nameLimits()
    {
        QFETCH(int, model);
        QFETCH(int, inLimit);
        QFETCH(int, outLimit);
        QFETCH(int, alignment);
        CMatrixWidget w(model);
        for (int i = 0; i < w.portCount(); ++i) {
            CElidedLabel* in = w.inputChannel(i).name;
            CElidedLabel* out = w.outputChannel(i).name;
            const QString inName = QStringLiteral("输入%1").arg(i + 1);
            const QString outName = QStringLiteral("输出%1").arg(i + 1);
            QCOMPARE(leastWidth(in), qMin(in->fontMetrics().horizontalAdvance(inName), inLimit));
            QCOMPARE(leastWidth(out), qMin(out->fontMetrics().horizontalAdvance(outName), outLimit));
            QCOMPARE(int(in->alignment()), alignment);
            // At most the view's size; smaller only where a default name would not fit.
            QVERIFY(in->font().pointSizeF() <= CMatrixWidget::VIEW_FONT_POINTS);
            QVERIFY(out->font().pointSizeF() <= CMatrixWidget::VIEW_FONT_POINTS);
            // The default names show whole within the limit, so every channel reads differently.
            QVERIFY2(in->fontMetrics().horizontalAdvance(inName) <= inLimit, qPrintable(inName));
            QVERIFY2(out->fontMetrics().horizontalAdvance(outName) <= outLimit, qPrintable(outName));
        }
    }

    // Laid out, the default names of the 144-port model are not cut: "输入100" to "输入144" stay
    // apart, as built and as loaded on entry (where every name gets at most 50 pixels). A name
    // typed by the operator is still cut, with the whole name as tool tip.
    void defaultNamesShowWhole_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::newRow("built") << false;
        QTest::newRow("loaded") << true;
    }

    void defaultNamesShowWhole()
    {
        QFETCH(bool, loaded);
        QStandardPaths::setTestModeEnabled(true);
        CMatrixWidget w(MATRIX_MODEL_VAR14400);
        if (loaded) {
            w.m_iniGroup = QStringLiteral("no such group");
            w.loadChannelNames();
        }
        w.resize(1100, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < w.portCount(); ++i) {
            for (CElidedLabel* name : { w.inputChannel(i).name, w.outputChannel(i).name }) {
                QTRY_VERIFY2(name->width() >= name->fontMetrics().horizontalAdvance(name->fullText()),
                             qPrintable(name->fullText()));
                name->grab(); // paints it, which sets the shown text
                QCOMPARE(name->text(), name->fullText());
                QCOMPARE(name->toolTip(), QString());
            }
        }
        CElidedLabel* renamed = w.inputChannel(120).name;
        renamed->setFullTextLimited(QStringLiteral("一个很长很长的通道名称"), CMatrixWidget::NAME_LIMIT);
        QTRY_VERIFY(renamed->width() < renamed->fontMetrics().horizontalAdvance(renamed->fullText()));
        renamed->grab();
        QVERIFY(renamed->text().endsWith(QChar(0x2026)));
        QCOMPARE(renamed->toolTip(), renamed->fullText());
        w.m_iniGroup.clear(); // nothing to save at destruction
    }

    // The input cards of the 144-port model show their card picture around the channels like
    // the outputs: only the frame's own margins are zero, its layout keeps its margins.
    void inputCardFrameMargins()
    {
        CMatrixWidget w(MATRIX_MODEL_VAR14400);
        const QList<QFrame*> inFrames = w.scrollArea()->widget()->findChildren<QFrame*>("in_frame");
        QCOMPARE(inFrames.size(), 36);
        QFrame* outFrame = w.findChildren<QFrame*>("out_frame").value(0);
        QVERIFY(outFrame);
        for (QFrame* frame : inFrames) {
            QCOMPARE(frame->contentsMargins(), QMargins());
            QVERIFY(frame->layout());
            QCOMPARE(frame->layout()->contentsMargins(), outFrame->layout()->contentsMargins());
            QVERIFY(!frame->layout()->contentsMargins().isNull());
        }
    }

    // Card images change size with the state; the content follows, nothing is squeezed.
    void contentFollowsTheCards_data()
    {
        addEveryModel();
    }

    void contentFollowsTheCards()
    {
        QFETCH(int, model);
        CMatrixWidget w(model);
        w.resize(900, 700);
        w.show();
        _BAN_CARD_PARAM_T rec{};
        rec.model = model;
        for (int k = 0; k < 144; ++k) {
            rec.in[k].cardType = BAN_CARD_TYPE_HDMI;
            rec.out[k].cardType = BAN_CARD_TYPE_SDI; // taller than the DVI picture the view starts with
        }
        w.sl_updateBanCard(QVariant::fromValue(rec));
        w.inputChannel(0).name->setFullTextLimited(QStringLiteral("一个很长很长的通道名称"), 50);
        auto allFit = [&w] {
            for (int i = 0; i < w.portCount(); ++i)
                for (CCardChnFrame* frame : { w.inputFrame(i), w.outputFrame(i) })
                    if (frame->height() < frame->minimumSizeHint().height() || frame->width() < frame->minimumSizeHint().width())
                        return false;
            return true;
        };
        QTRY_VERIFY(allFit());
    }

    // A record that comes before the widget is first shown hides the channels without a card
    // for good: showing the widget later shows only those with one.
    void recordBeforeShown()
    {
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        _BAN_CARD_PARAM_T rec{};
        rec.model = MATRIX_MODEL_ZMX800;
        for (int k = 4; k < 8; ++k)
            rec.in[k].cardType = rec.out[k].cardType = BAN_CARD_TYPE_HDMI;
        w.sl_updateBanCard(QVariant::fromValue(rec));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(w.inputFrame(k)->isVisible(), k >= 4);
            QCOMPARE(w.outputFrame(k)->isVisible(), k >= 4);
            QCOMPARE(w.inputChannel(k).name->isVisible(), k >= 4);
        }
    }

    // Channels that a record brings back are laid out with their side once every channel is set:
    // the page ends as it would had the cards been there all along, and the sides lay out again.
    void channelsComeBackLaidOut_data()
    {
        addEveryModel();
    }

    void channelsComeBackLaidOut()
    {
        QFETCH(int, model);
        _BAN_CARD_PARAM_T none{};
        none.model = model;
        _BAN_CARD_PARAM_T cards = none;
        static const BAN_CARD_TYPE types[] = { BAN_CARD_TYPE_HDMI, BAN_CARD_TYPE_SDI, BAN_CARD_TYPE_NONE,
                                               BAN_CARD_TYPE_IP, BAN_CARD_TYPE_FIBER };
        for (int k = 0; k < 144; ++k) {
            cards.in[k].cardType = types[(k / 4) % 5];
            cards.out[k].cardType = types[(k / 4 + 2) % 5];
        }
        CMatrixWidget w(model);
        CMatrixWidget fresh(model);
        for (CMatrixWidget* widget : { &w, &fresh }) {
            widget->resize(900, 700);
            widget->show();
            QVERIFY(QTest::qWaitForWindowExposed(widget));
        }
        w.sl_updateBanCard(QVariant::fromValue(none));
        QTRY_VERIFY(w.inputFrame(0)->isHidden());
        w.sl_updateBanCard(QVariant::fromValue(cards));
        fresh.sl_updateBanCard(QVariant::fromValue(cards));
        auto sameGeometry = [&] {
            for (int i = 0; i < w.portCount(); ++i) {
                for (bool input : { true, false }) {
                    const CCardChnFrame* a = input ? w.inputFrame(i) : w.outputFrame(i);
                    const CCardChnFrame* b = input ? fresh.inputFrame(i) : fresh.outputFrame(i);
                    // A hidden channel keeps whatever geometry it last had: only its card counts.
                    if (a->isHidden() != b->isHidden() || (!a->isHidden() && a->geometry() != b->geometry())
                        || a->parentWidget()->geometry() != b->parentWidget()->geometry())
                        return false;
                }
            }
            return w.scrollArea()->widget()->size() == fresh.scrollArea()->widget()->size();
        };
        QTRY_VERIFY(sameGeometry());
        if (w.portCount() > 8)
            QCOMPARE(w.inputFrame(8)->isHidden(), true); // the third card has none
        QCOMPARE(w.inputFrame(0)->isHidden(), false);
        for (QWidget* content : { w.scrollArea()->widget(), outputArea(w)->widget() })
            QVERIFY(content->layout()->isEnabled());
    }

    // What a record leaves on screen (the window's backing store, drawn piece by piece as the
    // records came) is what a widget that heard only the last record shows: nothing drawn for an
    // earlier record, a kept card frame of another size or a layout left half done stays behind.
    void recordsDrawAsFresh_data()
    {
        addEveryModel();
    }

    void recordsDrawAsFresh()
    {
        QFETCH(int, model);
        const QVector<BAN_CARD_TYPE> types = { BAN_CARD_TYPE_HDMI, BAN_CARD_TYPE_VGA, BAN_CARD_TYPE_SDI,
                                               BAN_CARD_TYPE_NONE, BAN_CARD_TYPE_IP, BAN_CARD_TYPE_FIBER,
                                               BAN_CARD_TYPE_CVBSM, BAN_CARD_TYPE_DP };
        const auto record = [model, &types](int shift) { return cardRecord(model, types, shift, 3); };
        CMatrixWidget w(model);
        CMatrixWidget fresh(model);
        for (CMatrixWidget* widget : { &w, &fresh }) {
            widget->resize(1100, 760);
            widget->show();
            QVERIFY(QTest::qWaitForWindowExposed(widget));
        }
        const auto onScreen = [](QWidget* widget) {
            return widget->screen()->grabWindow(widget->winId()).toImage();
        };
        QImage last = onScreen(&w);
        for (int shift : { 1, 2, 1, 5, 0 }) {
            w.sl_updateBanCard(record(shift));
            QTRY_VERIFY(onScreen(&w) != last); // the record has been drawn
            last = onScreen(&w);
        }
        fresh.sl_updateBanCard(record(0));
        QTRY_COMPARE(onScreen(&w), onScreen(&fresh));
    }

    // A record that changes every card is laid out and then painted in one pass, also where it
    // changes the scroll bars' ranges: a second pass would paint everything behind the bars again.
    void recordIsPaintedInOnePass_data()
    {
        addEveryModel();
    }

    void recordIsPaintedInOnePass()
    {
        QFETCH(int, model);
        const QVector<BAN_CARD_TYPE> types = { BAN_CARD_TYPE_HDMI, BAN_CARD_TYPE_DVI, BAN_CARD_TYPE_VGA,
                                               BAN_CARD_TYPE_SDI, BAN_CARD_TYPE_IP, BAN_CARD_TYPE_DP,
                                               BAN_CARD_TYPE_FIBER, BAN_CARD_TYPE_CVBSM, BAN_CARD_TYPE_NONE };
        const auto record = [model, &types](int shift) { return cardRecord(model, types, shift, 4); };
        struct PassCounter : QObject
        {
            int passes = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                passes += event->type() == QEvent::UpdateRequest;
                return false;
            }
        } counter;
        CMatrixWidget w(model);
        w.resize(800, 500); // smaller than the cards: both sides scroll
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.installEventFilter(&counter);
        // A channel shown for the first time cuts its name when it is first painted.
        for (int shift : { 1, 2, 3 }) {
            w.sl_updateBanCard(record(shift));
            drainEvents();
        }
        for (int shift : { 1, 2, 3, 1 }) {
            counter.passes = 0;
            w.sl_updateBanCard(record(shift));
            drainEvents();
            QCOMPARE(counter.passes, 1);
        }
    }

    // The upright names of models 1 and 2 stand on end beside their card, reading from top to
    // bottom: a box as wide as one line and 55 pixels high, in a holder at least 60 high. What the
    // operator sees there is the lying name, cut to its width, turned a quarter clockwise.
    void uprightNames_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("name"); // given to the first input; empty keeps the default
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<bool>("cut");
        QTest::newRow("72 default") << 1 << QString() << false << false;
        QTest::newRow("72 short highlighted") << 1 << "A" << true << false;
        QTest::newRow("72 cut") << 1 << QString(40, QLatin1Char('W')) << false << true;
        QTest::newRow("36 default highlighted") << 2 << QString() << true << false;
        QTest::newRow("36 cut") << 2 << QString(30, QChar(0x540d)) << false << true;
    }

    void uprightNames()
    {
        QFETCH(int, model);
        QFETCH(QString, name);
        QFETCH(bool, highlighted);
        QFETCH(bool, cut);
        CMatrixWidget w(model);
        w.resize(1100, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < w.portCount(); ++i) {
            for (CElidedLabel* label : { w.inputChannel(i).name, w.outputChannel(i).name }) {
                QVERIFY(label->isUpright());
                QCOMPARE(label->size(), QSize(label->fontMetrics().height() + 2, 55));
                QVERIFY(label->parentWidget()->minimumHeight() >= 60);
                QVERIFY(label->lyingSize().width() <= 55);
            }
        }
        CElidedLabel* label = w.inputChannel(0).name;
        if (!name.isEmpty())
            label->setFullTextLimited(name, CMatrixWidget::NAME_LIMIT);
        label->setHighlighted(highlighted);
        const QImage upright = label->grab().toImage();

        // The text and tool tip are those of a lying label of the lying size.
        const QSize lying = label->lyingSize();
        QVERIFY(lying.width() >= qMin(label->fontMetrics().horizontalAdvance(label->fullText()), 50));
        const SElidedText fit = elideToWidth(label->fontMetrics(), label->fullText(), lying.width(), 1024);
        QCOMPARE(label->text(), fit.shown);
        QCOMPARE(label->toolTip(), fit.toolTip);
        QCOMPARE(label->text().endsWith(QChar(0x2026)), cut);
        QCOMPARE(label->toolTip().isEmpty(), !cut);
        QLabel flat(label->text());
        flat.setFont(label->font());
        flat.setAlignment(label->alignment());
        flat.setStyleSheet(label->styleSheet());
        flat.resize(lying);
        const QImage turned = flat.grab().toImage().transformed(QTransform().rotate(90));

        // Turned a quarter clockwise, the lying label's top left corner lands on uprightOrigin():
        // the box shows what of it falls inside, on the label's background, and the text stands
        // where the turned lying text stands (a pixel apart at most: turned glyphs are drawn anew).
        const QPoint origin = label->uprightOrigin();
        const QPoint shift(origin.x() - lying.height(), origin.y());
        const QRect inBox = QRect(shift, QSize(lying.height(), lying.width())).intersected(label->rect());
        QCOMPARE(inBox.height(), lying.width());
        QVERIFY(inBox.width() >= lying.height() - 1);
        const QRgb ground = turned.pixel(0, 0);
        QCOMPARE(upright.pixel(inBox.topLeft()), ground);
        QCOMPARE(upright.pixel(inBox.bottomRight()), ground);
        const QRect seen = inkIn(upright, inBox, ground);
        const QRect expected = inkIn(turned, turned.rect(), ground).translated(shift).intersected(inBox);
        QVERIFY(!expected.isEmpty());
        QVERIFY2(qAbs(seen.left() - expected.left()) <= 1 && qAbs(seen.right() - expected.right()) <= 1
                     && qAbs(seen.top() - expected.top()) <= 1 && qAbs(seen.bottom() - expected.bottom()) <= 1,
                 qPrintable(QStringLiteral("text at %1,%2 %3x%4, turned lying text at %5,%6 %7x%8")
                                .arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())
                                .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height())));
    }

    // The 72-port inputs are capped at 20 pixels, but never below their picture's own height.
    void uprightInputCardsKeepTheirPicture()
    {
        CMatrixWidget w(MATRIX_MODEL_ZMX7200);
        QCOMPARE(w.inputChannel(0).card->height(), 35);
        _BAN_CARD_PARAM_T rec{};
        rec.in[0].cardType = BAN_CARD_TYPE_HDMI;
        w.sl_updateBanCard(QVariant::fromValue(rec));
        QCOMPARE(w.inputChannel(0).card->size(), QSize(13, 34));
    }

    // A model outside 0 to 4 builds an empty widget.
    void unknownModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("5") << 5;
        QTest::newRow("-1") << -1;
        QTest::newRow("99") << 99;
    }

    void unknownModel()
    {
        QFETCH(int, model);
        CMatrixWidget w(model);
        QCOMPARE(w.portCount(), 0);
        QVERIFY(w.modelName().isEmpty());
        QVERIFY(!w.scrollArea());
        QVERIFY(!w.layout());
        for (int i = 0; i < 144; ++i)
            QVERIFY(!w.inputChannel(i).card && !w.outputFrame(i));
        QVERIFY(w.findChildren<QWidget*>().isEmpty());
        // Operations on it do nothing.
        w.setMode(1);
        w.sl_updateBanCard(QVariant::fromValue(_BAN_CARD_PARAM_T{}));
        w.sl_cardFrame_clicked(0, MATRIX_INPUT);
        w.setChannelName(0, QStringLiteral("x"));
        w.loadChannelNames();
        w.show();
        w.grab();
    }

    // The room to the right of a lying card is a layout item, not a widget: the page must stand
    // exactly where it stood with a 10x10 widget there, for every model, whether the card shows
    // or a preview card hides it, and when the cards change size.
    void roomBesideLyingCards_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("record");
        for (int m = 0; m < 5; ++m) {
            QTest::addRow("%d as built", m) << m << false;
            QTest::addRow("%d with cards", m) << m << true;
        }
    }

    void roomBesideLyingCards()
    {
        QFETCH(int, model);
        QFETCH(bool, record);
        CMatrixWidget w(model);
        w.resize(1000, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (record) {
            _BAN_CARD_PARAM_T cards{};
            cards.model = model;
            static const BAN_CARD_TYPE types[] = { BAN_CARD_TYPE_PREVIEW, BAN_CARD_TYPE_HDMI, BAN_CARD_TYPE_SDI,
                                                   BAN_CARD_TYPE_NONE, BAN_CARD_TYPE_FIBER };
            for (int k = 0; k < 144; ++k) {
                cards.in[k].cardType = types[(k / 4) % 5];
                cards.out[k].cardType = types[(k / 4 + 1) % 5];
            }
            w.sl_updateBanCard(QVariant::fromValue(cards));
        }
        const auto settle = [] {
            for (int round = 0; round < 4; ++round)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        };
        settle();
        const QStringList withItems = placesIn(&w);

        // Put back what the room used to be: a widget of that size that draws nothing.
        int rooms = 0;
        for (int i = 0; i < w.portCount(); ++i) {
            for (CCardChnFrame* frame : { w.inputFrame(i), w.outputFrame(i) }) {
                auto* grid = qobject_cast<QGridLayout*>(frame->layout());
                if (!grid)
                    continue; // an upright card: no room beside it
                QLayoutItem* room = grid->itemAtPosition(0, 2);
                QVERIFY(room && room->spacerItem() && !room->isEmpty());
                QCOMPARE(room->sizeHint(), QSize(10, 10));
                grid->removeItem(room);
                delete room;
                auto* spacer = new QWidget(frame);
                spacer->setProperty("roomWidget", true);
                spacer->setAttribute(Qt::WA_NoSystemBackground);
                spacer->setFixedSize(10, 10);
                grid->addWidget(spacer, 0, 2);
                spacer->show(); // what the layout would do at the next turn of the event loop
                ++rooms;
            }
        }
        const bool upright = matrixModelLayout(model)->cardColumns;
        QCOMPARE(rooms, upright ? 0 : 2 * w.portCount());
        settle();
        const QStringList withWidgets = placesIn(&w);
        QCOMPARE(withWidgets.size(), withItems.size());
        for (int k = 0; k < withItems.size(); ++k)
            QCOMPARE(withItems.at(k), withWidgets.at(k));
    }

    // Each channel frame holds its card image and its name.
    void channelFrameContents()
    {
        CMatrixWidget rows(MATRIX_MODEL_ZMX800);
        QVERIFY(rows.inputFrame(2)->isAncestorOf(rows.inputChannel(2).card));
        QVERIFY(rows.inputFrame(2)->isAncestorOf(rows.inputChannel(2).name));
        CMatrixWidget columns(MATRIX_MODEL_ZMX3600);
        QVERIFY(columns.outputFrame(2)->isAncestorOf(columns.outputChannel(2).card));
    }
};

QTEST_MAIN(TestMatrixLayout)
#include "tst_matrixlayout.moc"
