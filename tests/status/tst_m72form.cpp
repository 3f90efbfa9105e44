// The form of the 72-port chassis: its objects, names, nesting, sizes, style sheets and texts.
// The style sheets select widgets by name, so a wrong name is a missing picture.

#include "forms/uicm72fanwidget.h"

#include <QSpacerItem>
#include <QtTest>

#include <memory>

namespace {

// The names of the card objects that follow no rule: input holder layout, input top image, input
// bottom image, output holder layout, output top image, output bottom image.
const int kIrregular[18][6] = {
    { 7, 53, 52, 63, 85, 81 },     { 8, 51, 50, 65, 87, 86 },     { 45, 48, 49, 64, 89, 88 },
    { 46, 55, 54, 66, 91, 90 },    { 47, 57, 56, 67, 92, 93 },    { 48, 72, 73, 68, 95, 94 },
    { 49, 70, 71, 69, 97, 96 },    { 50, 69, 67, 70, 99, 98 },    { 52, 66, 68, 71, 101, 100 },
    { 53, 65, 83, 72, 111, 104 },  { 54, 64, 84, 73, 112, 103 },  { 55, 63, 82, 74, 113, 102 },
    { 56, 62, 76, 75, 114, 105 },  { 57, 61, 75, 76, 115, 106 },  { 58, 60, 74, 77, 116, 107 },
    { 59, 59, 77, 78, 117, 108 },  { 60, 80, 78, 79, 118, 109 },  { 61, 79, 58, 80, 119, 110 },
};

// The exact style sheet that every card frame carries, on both rows. The cards and styleSheets
// tests compare against it character for character, so a change of whitespace in the form fails
// both tests.
const char kCardSheet[] = "QLabel {\n\tborder-image: url(:/images/DVI_V_A.png);\n}";

// Joins a prefix and a plain decimal number with no padding. For example, name("frame_", 9) gives
// "frame_9" and name("in_", 72) gives "in_72". Every naming rule below is built with it.
QString name(const char* prefix, int n)
{
    return QString::fromLatin1(prefix) + QString::number(n);
}

// Builds a fresh copy of the form for each test function. Each test therefore sees the form
// exactly as setupUi leaves it, and edits made by one test, such as the text set in texts, never
// reach another.
struct Form
{
    Form()
    {
        // The view must exist before setupUi runs, because setupUi builds every object as a child
        // of that widget.
        view.reset(new QWidget);
        ui.setupUi(view.get());
    }
    // Owns the whole tree: every widget and layout that setupUi makes hangs below this widget and
    // is destroyed with it when the Form goes out of scope.
    std::unique_ptr<QWidget> view;
    // Holds plain pointers into the view's tree, so it is only usable while the view is alive.
    Ui_CM72FanWidget ui;

    // Collects all descendants with this object name, at any depth, that can be cast to T. With
    // the default T every match is kept; with T = QLabel, an object of another class that has the
    // same name is dropped.
    template<class T = QObject>
    QList<T*> named(const QString& objectName) const
    {
        QList<T*> out;
        for (QObject* object : view->findChildren<QObject*>(objectName))
            if (auto* cast = qobject_cast<T*>(object))
                out << cast;
        return out;
    }
    // Returns the object only when its name matches exactly one object of type T. A duplicated
    // name therefore fails the caller's QVERIFY just as a missing one does.
    template<class T = QObject>
    T* one(const QString& objectName) const
    {
        const QList<T*> found = named<T>(objectName);
        // Zero or two or more matches both give nullptr.
        return found.size() == 1 ? found.front() : nullptr;
    }
};

// The widget or layout that a layout holds at a position.
QObject* itemAt(QLayout* layout, int index)
{
    // Indexes at or past count() return null here, and so does this function.
    QLayoutItem* item = layout->itemAt(index);
    if (!item)
        return nullptr;
    // A widget item is reported as the widget itself and a nested layout as the layout. A spacer
    // item has neither, so for a spacer this falls through and returns null.
    if (item->widget())
        return item->widget();
    return item->layout();
}

QString itemName(QLayout* layout, int index)
{
    // A null object means either a spacer or an index out of range; the next step tells these two
    // apart.
    QObject* object = itemAt(layout, index);
    if (!object)
        return layout->itemAt(index) && layout->itemAt(index)->spacerItem() ? QStringLiteral("<spacer>") : QStringLiteral("<none>");
    return object->objectName();
}

// Lists the items of one layout in order, one level deep only; the names of nested layouts appear,
// but not their contents.
QStringList itemNames(QLayout* layout)
{
    QStringList names;
    for (int i = 0; i < layout->count(); ++i)
        names << itemName(layout, i);
    return names;
}

// Counts spacer items anywhere below a layout. It descends into nested layouts and into the
// layouts of child widgets. Spacers are not QObjects, so findChildren in census cannot see them,
// and this count is needed instead.
int countSpacers(QLayout* layout)
{
    int spacers = 0;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // Tested first, because a spacer item has no widget or layout to descend into.
        if (item->spacerItem())
            ++spacers;
        else if (item->layout())
            spacers += countSpacers(item->layout());
        else if (item->widget() && item->widget()->layout())
            spacers += countSpacers(item->widget()->layout());
    }
    return spacers;
}

} // namespace

class TestM72Form : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // 473 objects: exactly these classes, no more.
    void census()
    {
        // findChildren searches recursively and leaves out the view itself, so the counts below
        // cover only what setupUi created under the view.
        Form form;
        QMap<QString, int> byClass;
        for (QObject* object : form.view->findChildren<QObject*>())
            ++byClass[QString::fromLatin1(object->metaObject()->className())];
        // These add up to 466 QObjects (277 + 88 + 2 + 86 + 13). With the 7 spacers, that makes
        // the 473 items of the comment. Comparing whole maps also fails if any other class appears
        // at all.
        const QMap<QString, int> expected{ { "QLabel", 277 },      { "QFrame", 88 },      { "QWidget", 2 },
                                           { "QVBoxLayout", 86 }, { "QHBoxLayout", 13 } };
        QCOMPARE(byClass, expected);
        // This walks from the top layout down, so it reaches only spacers that are placed in a
        // layout under the view.
        QCOMPARE(countSpacers(form.view->layout()), 7);
        // The view's own top-level layout must be the member named horizontalLayout_4.
        QCOMPARE(form.view->layout(), form.ui.horizontalLayout_4);
    }

    // Every object but the spacers has a name of its own, and the numbers the rules step around
    // belong to the one object that owns them.
    void namesAreUnique()
    {
        Form form;
        // Counts how many objects share each name, with every object of the view included.
        QMap<QString, int> names;
        for (QObject* object : form.view->findChildren<QObject*>())
            ++names[object->objectName()];
        // 466 keys equals the object count from census. Together with each count being 1, this
        // means no two objects share a name.
        QCOMPARE(names.size(), 466);
        // An empty key would mean nameless objects, which the style sheets and one() could not
        // reach.
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            QVERIFY2(!it.key().isEmpty() && it.value() == 1, qPrintable(it.key()));
        // The eight fan images are fan_0 to fan_7; each must be a single QLabel.
        for (int n = 0; n < 8; ++n)
            QVERIFY(form.one<QLabel>(name("fan_", n)));
        // Ports run from 1 to 72 on each side, four per card across eighteen cards.
        for (int n = 1; n <= 72; ++n) {
            QVERIFY(form.one<QLabel>(name("in_", n)));
            QVERIFY(form.one<QLabel>(name("out_", n)));
        }
        // This is the input-row nesting: widget_in holds frame_13 and the "INPUTS" label, and
        // frame_13 holds a line above horizontalLayout_6, the row of input cards.
        QCOMPARE(form.ui.frame_13->layout(), form.ui.verticalLayout_51);
        QCOMPARE(form.ui.frame_13->parentWidget(), form.ui.widget_in);
        QCOMPARE(form.ui.label_16->parentWidget(), form.ui.widget_in);
        QCOMPARE(form.ui.widget_in->layout(), form.ui.verticalLayout_62);
        QCOMPARE(itemNames(form.ui.verticalLayout_62), (QStringList{ "frame_13", "label_16" }));
        QCOMPARE(itemNames(form.ui.verticalLayout_51), (QStringList{ "line_4", "horizontalLayout_6" }));
        // The output row puts its label before horizontalLayout_7, so "OUTPUTS" sits above its
        // cards, while "INPUTS" sits below frame_13.
        QCOMPARE(itemNames(form.ui.verticalLayout_81), (QStringList{ "label_45", "horizontalLayout_7" }));
    }

    // Each card of each row: holder, holder layout, card frame and layout, top image, four ports,
    // bottom image and caption by their rules and table, with the caption below the card on the
    // input row and above it on the output row.
    void cards_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<int>("card");
        // Each of the 18 cards is checked once per row, giving 36 test rows.
        for (int card = 1; card <= 18; ++card) {
            QTest::addRow("input %d", card) << true << card;
            QTest::addRow("output %d", card) << false << card;
        }
    }

    void cards()
    {
        QFETCH(bool, input);
        QFETCH(int, card);
        Form form;
        // The table row for this card; column 0 or 3 gives the holder layout, columns 1 and 2 or 4
        // and 5 give the top and bottom images.
        const int* irregular = kIrregular[card - 1];
        QHBoxLayout* row = input ? form.ui.horizontalLayout_6 : form.ui.horizontalLayout_7;
        // Both rows must hold exactly 18 items, one holder per card, with no spacers, since the
        // holder is looked up by position.
        QCOMPARE(row->count(), 18);

        // The input holders step over frame_13, which holds the input row itself. Card 5 gives
        // frame_12 and card 6 gives frame_14. The output holders run from card + 26, so card 1
        // gives frame_27 and card 18 gives frame_44.
        const QString holderName = input ? name("frame_", card <= 5 ? card + 7 : card + 8) : name("frame_", card + 26);
        const QString cardName = name(input ? "frame_in_" : "frame_out_", card);
        // The input captions step over label_16, the "INPUTS" label. Card 8 gives label_15 and
        // card 9 gives label_17. The output captions run from card + 26, the same numbers as the
        // output holders.
        const QString captionName = input ? name("label_", card <= 8 ? card + 7 : card + 8) : name("label_", card + 26);
        // The holder must sit at position card − 1 in its row. A holder that is swapped or missing
        // fails here or in the name check.
        auto* holder = qobject_cast<QFrame*>(itemAt(row, card - 1));
        QVERIFY(holder);
        QCOMPARE(holder->objectName(), holderName);
        // This compares the exact class name, so a QFrame subclass in this place fails.
        QCOMPARE(holder->metaObject()->className(), "QFrame");
        // The static_cast gives both arms of the conditional the same type. The input holders
        // belong to frame_13, while the output holders belong directly to widget_out.
        QCOMPARE(holder->parentWidget(), input ? static_cast<QWidget*>(form.ui.frame_13) : form.ui.widget_out);
        // The holder layout names come from the table. For example, input card 1 gives
        // verticalLayout_7 and output card 1 gives verticalLayout_63.
        QCOMPARE(holder->layout()->objectName(), name("verticalLayout_", irregular[input ? 0 : 3]));
        QCOMPARE(holder->layout()->spacing(), 0);
        QCOMPARE(holder->layout()->contentsMargins(), QMargins());
        // This ordering is where the caption falls below the card on inputs and above it on
        // outputs.
        QCOMPARE(itemNames(holder->layout()),
                 input ? (QStringList{ cardName, captionName }) : (QStringList{ captionName, cardName }));
        // All input holders have a minimum width of 22, but on the output row only cards 1 to 3
        // do.
        QCOMPARE(holder->minimumSize(), (input || card <= 3) ? QSize(22, 0) : QSize(0, 0));

        auto* cardFrame = form.one<QFrame>(cardName);
        QVERIFY(cardFrame);
        QCOMPARE(cardFrame->styleSheet(), QString::fromLatin1(kCardSheet));
        // Input card 2 is the only card frame with a minimum width, 23.
        QCOMPARE(cardFrame->minimumSize(), (input && card == 2) ? QSize(23, 0) : QSize(0, 0));
        // The card layouts follow a rule: input card 1 gives verticalLayout_9 and output card 1
        // gives verticalLayout_27.
        QCOMPARE(cardFrame->layout()->objectName(), name("verticalLayout_", input ? card + 8 : card + 26));
        QCOMPARE(cardFrame->layout()->spacing(), 2);
        QCOMPARE(cardFrame->layout()->contentsMargins(), QMargins());
        const char* port = input ? "in_" : "out_";
        // Six items in order: a top image, four ports, and a bottom image. For input card 3, that
        // is label_49, in_9 to in_12, and label_48, taken from table row 3.
        QCOMPARE(itemNames(cardFrame->layout()),
                 (QStringList{ name("label_", irregular[input ? 1 : 4]), name(port, 4 * card - 3), name(port, 4 * card - 2),
                               name(port, 4 * card - 1), name(port, 4 * card), name("label_", irregular[input ? 2 : 5]) }));
        // Every item must be a QLabel, parented to the card frame, and carry no text; the pictures
        // come from style sheets only.
        for (int i = 0; i < 6; ++i) {
            auto* label = qobject_cast<QLabel*>(itemAt(cardFrame->layout(), i));
            QVERIFY(label);
            QCOMPARE(label->parentWidget(), cardFrame);
            QCOMPARE(label->text(), QString());
            // Positions 0 and 5 are the end images, held at exactly 11 pixels high; the four ports
            // between them are held at exactly 65.
            if (i == 0 || i == 5) {
                QCOMPARE(label->styleSheet(), QString("border-image: url(:/images/M7200_1.png);"));
                QCOMPARE(label->minimumSize(), QSize(0, 11));
                QCOMPARE(label->maximumSize(), QSize(QWIDGETSIZE_MAX, 11));
                QCOMPARE(label->alignment(), Qt::AlignCenter);
            } else {
                QCOMPARE(label->styleSheet(), QString());
                QCOMPARE(label->minimumSize(), QSize(0, 65));
                QCOMPARE(label->maximumSize(), QSize(QWIDGETSIZE_MAX, 65));
            }
        }

        auto* caption = form.one<QLabel>(captionName);
        QVERIFY(caption);
        // For example, card 3 gives "9~12", the first and last port of the card.
        QCOMPARE(caption->text(), QStringLiteral("%1~%2").arg(4 * card - 3).arg(4 * card));
        QCOMPARE(caption->alignment(), Qt::AlignCenter);
        // The fixed vertical policy keeps the caption from growing when the row is given more
        // height.
        QCOMPARE(caption->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(caption->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(caption->styleSheet(), QString());
    }

    // in_N and out_N lie in card ⌈N/4⌉, at place (N-1) mod 4 from the top.
    void portsLieInTheirCards()
    {
        Form form;
        // Both sides share one numbering, so one loop checks in_N and out_N together.
        for (int n = 1; n <= 72; ++n) {
            for (const char* side : { "in", "out" }) {
                QLabel* port = form.one<QLabel>(QStringLiteral("%1_%2").arg(side).arg(n));
                QVERIFY(port);
                QWidget* card = port->parentWidget();
                // (n + 3) / 4 is ⌈n/4⌉ in integer arithmetic: n = 4 gives 1, n = 5 gives 2, and n
                // = 72 gives 18.
                QCOMPARE(card->objectName(), QStringLiteral("frame_%1_%2").arg(side).arg((n + 3) / 4));
                // Index 0 is the top image, hence the offset of 1. n = 5 gives index 1 and n = 8
                // gives index 4, the last port before the bottom image.
                QCOMPARE(card->layout()->indexOf(port), 1 + (n - 1) % 4);
            }
        }
        // These four direct checks tie the generated members to the first and last card of each
        // side.
        QCOMPARE(form.ui.in_1->parentWidget(), form.ui.frame_in_1);
        QCOMPARE(form.ui.in_72->parentWidget(), form.ui.frame_in_18);
        QCOMPARE(form.ui.out_1->parentWidget(), form.ui.frame_out_1);
        QCOMPARE(form.ui.out_72->parentWidget(), form.ui.frame_out_18);
    }

    // The order of items in the fan panel and the card panel.
    void panels_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QList<int>>("stretch");
        QTest::addColumn<int>("spacing"); // -2: not checked
        // The fan panel and the right-hand panel share the width 1 to 2.
        QTest::newRow("view") << "horizontalLayout_4" << QStringList{ "frame_fan", "frame_right" } << QList<int>{ 1, 2 } << -2;
        QTest::newRow("fan panel") << "horizontalLayout_10" << QStringList{ "label_6", "frame_6", "label_7" }
                                   << QList<int>{ 0, 10, 0 } << 0;
        QTest::newRow("fan column") << "verticalLayout_6"
                                    << QStringList{ "frame_4", "frame", "frame_2", "frame_3", "frame_5" }
                                    << QList<int>{ 0, 0, 0, 0, 0 } << 20;
        QTest::newRow("logo") << "verticalLayout_86" << QStringList{ "label", "horizontalLayout_12" } << QList<int>{ 0, 0 } << 20;
        // Nested layouts are named by their object names, and a spacer by the "<spacer>"
        // placeholder from itemName.
        QTest::newRow("lamps") << "horizontalLayout_12" << QStringList{ "verticalLayout_82", "verticalLayout_85", "<spacer>" }
                               << QList<int>{ 0, 0, 0 } << 15;
        QTest::newRow("power lamp") << "verticalLayout_82" << QStringList{ "horizontalLayout_13", "label_121" } << QList<int>{ 0, 0 } << 5;
        QTest::newRow("power lamp image") << "horizontalLayout_13" << QStringList{ "label_120" } << QList<int>{ 0 } << 0;
        QTest::newRow("status lamp") << "verticalLayout_85" << QStringList{ "horizontalLayout_14", "label_123" } << QList<int>{ 0, 0 } << 5;
        QTest::newRow("status lamp image") << "horizontalLayout_14" << QStringList{ "label_122" } << QList<int>{ 0 } << 0;
        // The fan row takes most of the height, with stretch 10 against 1 for the line and 1 for
        // the label.
        QTest::newRow("top fans") << "verticalLayout_4" << QStringList{ "horizontalLayout", "line_2", "label_3" }
                                  << QList<int>{ 10, 1, 1 } << -2;
        QTest::newRow("top fan row") << "horizontalLayout" << QStringList{ "fan_0", "fan_1", "fan_2" } << QList<int>{ 0, 0, 0 } << -2;
        QTest::newRow("back fans") << "verticalLayout_3" << QStringList{ "horizontalLayout_3", "line", "label_2" }
                                   << QList<int>{ 0, 0, 0 } << -2;
        // A spacer on each side centres the two back fans.
        QTest::newRow("back fan row") << "horizontalLayout_3"
                                      << QStringList{ "<spacer>", "verticalLayout_2", "verticalLayout", "<spacer>" }
                                      << QList<int>{ 0, 0, 0, 0 } << -2;
        QTest::newRow("fan 6") << "verticalLayout_2" << QStringList{ "fan_6" } << QList<int>{ 0 } << -2;
        QTest::newRow("fan 7") << "verticalLayout" << QStringList{ "fan_7" } << QList<int>{ 0 } << -2;
        QTest::newRow("bottom fans") << "verticalLayout_5" << QStringList{ "horizontalLayout_2", "line_3", "label_4" }
                                     << QList<int>{ 0, 0, 0 } << -2;
        QTest::newRow("bottom fan row") << "horizontalLayout_2" << QStringList{ "fan_3", "fan_4", "fan_5" } << QList<int>{ 0, 0, 0 } << -2;
        QTest::newRow("product line") << "horizontalLayout_9" << QStringList{ "<spacer>", "label_5" } << QList<int>{ 0, 0 } << -2;
        // The cards take all the spare height; the power strip below keeps its size.
        QTest::newRow("card panel") << "verticalLayout_84" << QStringList{ "frame_7", "frame_power" } << QList<int>{ 10, 0 } << 0;
        QTest::newRow("card rows and ends") << "horizontalLayout_11" << QStringList{ "label_46", "frame_cards", "label_47" }
                                            << QList<int>{ 1, 10, 1 } << 0;
        // The input and output rows share the height equally, with 8 pixels between them.
        QTest::newRow("rows") << "verticalLayout_83" << QStringList{ "widget_in", "widget_out" } << QList<int>{ 1, 1 } << 8;
        QTest::newRow("power strip") << "horizontalLayout_5"
                                     << QStringList{ "<spacer>", "powerLeftLab", "<spacer>", "powerRightLab", "<spacer>" }
                                     << QList<int>{ 0, 0, 0, 0, 0 } << -2;
        // Items 1 to 14 get stretch 1 and items 0, 15, 16 and 17 get 0, which makes 14 ones.
        QList<int> inputStretch;
        for (int item = 0; item < 18; ++item)
            inputStretch << ((item >= 1 && item <= 14) ? 1 : 0);
        // An empty name list skips the name check in panels; cards already checks these rows by
        // position.
        QTest::newRow("input cards") << "horizontalLayout_6" << QStringList() << inputStretch << 2;
        // On the output row all 18 items have stretch 0.
        QTest::newRow("output cards") << "horizontalLayout_7" << QStringList() << QVector<int>(18, 0).toList() << 2;
    }

    void panels()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, items);
        QFETCH(QList<int>, stretch);
        QFETCH(int, spacing);
        Form form;
        // qobject_cast to QBoxLayout accepts both QHBoxLayout and QVBoxLayout, so one lookup
        // serves both kinds.
        auto* box = form.one<QBoxLayout>(layout);
        QVERIFY(box);
        if (!items.isEmpty())
            QCOMPARE(itemNames(box), items);
        QList<int> shown;
        // This reads one stretch per index, spacers included, so each expected list must be as
        // long as the layout.
        for (int i = 0; i < box->count(); ++i)
            shown << box->stretch(i);
        QCOMPARE(shown, stretch);
        // Rows marked −2 in the data leave spacing unchecked.
        if (spacing != -2)
            QCOMPARE(box->spacing(), spacing);
    }

    // Margins given as figures; a "default" margin stays the style's.
    void margins()
    {
        Form form;
        // Each of these layouts has all four margins set to zero by the form.
        for (QLayout* layout : QList<QLayout*>{ form.ui.horizontalLayout_10, form.ui.verticalLayout_6, form.ui.verticalLayout_4,
                                                form.ui.verticalLayout_3, form.ui.verticalLayout_84, form.ui.horizontalLayout_11,
                                                form.ui.verticalLayout_83, form.ui.verticalLayout_62, form.ui.verticalLayout_51,
                                                form.ui.verticalLayout_81 })
            QVERIFY2(layout->contentsMargins() == QMargins(), qPrintable(layout->objectName()));
        // A layout placed on a child frame, as the form's inner layouts are, reads its unset
        // margins from the current style. This gives the values against which the form's default
        // margins are measured, without fixing them to one style.
        QWidget window;
        // The frame and its layout are owned by the window and destroyed with it.
        auto* defaults = new QVBoxLayout(new QFrame(&window));
        const QMargins style = defaults->contentsMargins();
        // Only the left and right margins are zero here; the top and bottom are left to the style.
        QCOMPARE(form.ui.verticalLayout_5->contentsMargins(), QMargins(0, style.top(), 0, style.bottom()));
        // The right margin of 10 keeps the product line off the edge; the top and bottom stay the
        // style's.
        QCOMPARE(form.ui.horizontalLayout_9->contentsMargins(), QMargins(0, style.top(), 10, style.bottom()));
        QCOMPARE(form.ui.verticalLayout_86->contentsMargins(), style);
        QCOMPARE(form.ui.horizontalLayout_5->contentsMargins(), style);
        // Where the margins are left to us: none around the panels.
        QCOMPARE(form.ui.horizontalLayout_4->contentsMargins(), QMargins());
    }

    // Sizes and size policies given by the form.
    void sizes_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QSize>("maximum");
        // QWIDGETSIZE_MAX means no limit, so a maximum of M on one axis says that axis is free.
        const int M = QWIDGETSIZE_MAX;
        // The six large fans are fixed at 64 by 64.
        for (int n : { 0, 1, 2, 3, 4, 5 })
            QTest::newRow(qPrintable(name("fan_", n))) << name("fan_", n) << QSize(64, 64) << QSize(64, 64);
        // The two back fans are smaller, fixed at 30 by 30.
        QTest::newRow("fan_6") << "fan_6" << QSize(30, 30) << QSize(30, 30);
        QTest::newRow("fan_7") << "fan_7" << QSize(30, 30) << QSize(30, 30);
        QTest::newRow("frame_fan") << "frame_fan" << QSize(0, 0) << QSize(280, M);
        QTest::newRow("label_6") << "label_6" << QSize(20, 0) << QSize(24, M);
        QTest::newRow("label_7") << "label_7" << QSize(20, 0) << QSize(24, M);
        // Where the tag differs from the object name, the tag gives the role and the object column
        // holds the real name.
        QTest::newRow("logo") << "label" << QSize(100, 15) << QSize(100, 15);
        QTest::newRow("power lamp") << "label_120" << QSize(10, 10) << QSize(10, 10);
        QTest::newRow("status lamp") << "label_122" << QSize(10, 10) << QSize(10, 10);
        QTest::newRow("frame_right") << "frame_right" << QSize(0, 0) << QSize(480, M);
        QTest::newRow("label_46") << "label_46" << QSize(20, 0) << QSize(20, M);
        QTest::newRow("label_47") << "label_47" << QSize(20, 0) << QSize(20, M);
        QTest::newRow("frame_cards") << "frame_cards" << QSize(0, 0) << QSize(500, M);
        QTest::newRow("line_4") << "line_4" << QSize(0, 5) << QSize(M, M);
        // INPUTS and OUTPUTS are fixed at 14 pixels high but free to widen.
        QTest::newRow("INPUTS") << "label_16" << QSize(0, 14) << QSize(M, 14);
        QTest::newRow("OUTPUTS") << "label_45" << QSize(0, 14) << QSize(M, 14);
        QTest::newRow("frame_power") << "frame_power" << QSize(0, 0) << QSize(M, 40);
        QTest::newRow("powerLeftLab") << "powerLeftLab" << QSize(40, 0) << QSize(M, M);
        QTest::newRow("powerRightLab") << "powerRightLab" << QSize(40, 0) << QSize(M, M);
    }

    void sizes()
    {
        QFETCH(QString, object);
        QFETCH(QSize, minimum);
        QFETCH(QSize, maximum);
        Form form;
        // one<QWidget> accepts labels and frames alike, so the sizes are checked through the
        // QWidget interface.
        auto* widget = form.one<QWidget>(object);
        QVERIFY(widget);
        QCOMPARE(widget->minimumSize(), minimum);
        QCOMPARE(widget->maximumSize(), maximum);
    }

    void policiesAndShapes()
    {
        Form form;
        // The lamp images and their captions are fixed both ways.
        for (QLabel* label : { form.ui.label_120, form.ui.label_121, form.ui.label_122, form.ui.label_123 }) {
            QCOMPARE(label->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            QCOMPARE(label->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        }
        // These widgets can widen but keep their height when the panels grow.
        for (QWidget* widget : QList<QWidget*>{ form.ui.frame, form.ui.frame_2, form.ui.frame_3, form.ui.label_2,
                                                form.ui.label_3, form.ui.label_4, form.ui.label_16, form.ui.label_45 }) {
            QCOMPARE(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
            QCOMPARE(widget->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        }
        for (QLabel* label : { form.ui.label_121, form.ui.label_123, form.ui.label_2, form.ui.label_3, form.ui.label_4,
                               form.ui.label_16, form.ui.label_45 })
            QCOMPARE(label->alignment(), Qt::AlignCenter);
        const QSet<QString> lines{ "line", "line_2", "line_3", "line_4" };
        // findChildren<QFrame*> also returns labels, because QLabel derives from QFrame.
        for (QFrame* frame : form.view->findChildren<QFrame*>()) {
            // This keeps only objects whose exact class is QFrame, so the label frame settings are
            // not checked here.
            if (qstrcmp(frame->metaObject()->className(), "QFrame") != 0)
                continue;
            const bool line = lines.contains(frame->objectName());
            // The four lines are horizontal and sunken; every other plain frame is a raised,
            // styled panel.
            QCOMPARE(frame->frameShape(), line ? QFrame::HLine : QFrame::StyledPanel);
            QCOMPARE(frame->frameShadow(), line ? QFrame::Sunken : QFrame::Raised);
        }
        // The size the view is given when setupUi builds it, before any layout pass.
        QCOMPARE(form.view->size(), QSize(756, 721));
        QCOMPARE(form.view->minimumSize(), QSize(0, 0));
        QCOMPARE(form.view->objectName(), QString("CM72FanWidget"));
        // Built on a view that has a name, the form keeps it.
        QWidget named;
        // With a name set before setupUi, the test expects setupUi to keep it rather than put the
        // form's own name on the view.
        named.setObjectName("mine");
        Ui_CM72FanWidget ui;
        ui.setupUi(&named);
        QCOMPARE(named.objectName(), QString("mine"));
    }

    // Every style sheet of the form, exactly; all other widgets have none.
    void styleSheets()
    {
        Form form;
        // Any widget missing from this map must have an empty sheet, since value() returns an
        // empty QString for a missing key.
        const QMap<QString, QString> sheets{
            { "CM72FanWidget",
              "\nQFrame#line,#line_2,#line_3 {\n\tborder-image: url(:/images/fan_line.png);\n}\n\n\n\n\nQFrame#frame_power {\n"
              "\tborder-image: url(:/images/M7200Power.png);\n}\n\nQLabel#powerLeftLab {\n\tborder-image: url(:/images/M7200power_ok.png);\n"
              "}\nQLabel#powerRightLab {\n\tborder-image: url(:/images/M7200power_ok.png);\n}\n\nQLabel {\n\tfont: 55 9pt \"Arial\";\n"
              "\tcolor: rgb(1, 207, 255);\n}" },
            { "label_6", "border-image: url(:/images/m7200_card_left.png);" },
            { "label_7", "border-image: url(:/images/m7200_card_right.png);" },
            { "label_46", "border-image: url(:/images/m7200_card_left.png);" },
            { "label_47", "border-image: url(:/images/m7200_card_right.png);" },
            { "frame_6", "QFrame#frame_6 { \n\tborder-image: url(:/images/m7200_cards.png);\n}" },
            { "label", "border-image: url(:/images/logo.png);" },
            { "label_120", "border-image: url(:/images/status_red.png);" },
            { "label_122", "border-image: url(:/images/status_green.png);" },
            { "label_5", "font: 9pt \"Arial\";" },
            { "frame_right", "font: 6pt \"Arial\";" },
            { "line_4", "\nbackground-color: rgb(1, 207, 255);" },
            { "label_16", "background-color: rgb(1, 178, 223);\ncolor: rgb(0, 0, 0);" },
            { "label_45", "background-color: rgb(1, 178, 223);\ncolor: rgb(0, 0, 0);" },
            { "widget_in",
              "QFrame#frame_in_1,#frame_in_2,#frame_in_3,#frame_in_4,#frame_in_5,#frame_in_6,#frame_in_7,#frame_in_8 { \n"
              "\tborder-image: url(:/images/card1.png);\n}\n\n"
              "QFrame#frame_in_9,#frame_in_10,#frame_in_11,#frame_in_12,#frame_in_13,#frame_in_14,#frame_in_15,#frame_in_16 {\n"
              "\tborder-image: url(:/images/card1.png);\n}\n\n"
              "QFrame#frame_in_17,#frame_in_18 {\n\tborder-image: url(:/images/card1.png);\n}\n\n" },
            { "widget_out",
              "QFrame#frame_out_1,#frame_out_2,#frame_out_3,#frame_out_4,#frame_out_5,#frame_out_6,#frame_out_7,#frame_out_8 { \n"
              "\t\n    border-image: url(:/images/card1.png);\n}\n\n"
              "QFrame#frame_out_9,#frame_out_10,#frame_out_11,#frame_out_12,#frame_out_13,#frame_out_14,#frame_out_15,#frame_out_16 {\n"
              "\t\n    border-image: url(:/images/card1.png);\n}\n\n"
              "QFrame#frame_out_17,#frame_out_18 { \n\t\n    border-image: url(:/images/card1.png);\n}\n" },
        };
        // The view's own sheet is checked here because findChildren below does not include the
        // view.
        QCOMPARE(form.view->styleSheet(), sheets.value("CM72FanWidget"));
        int cards = 0, images = 0;
        for (QWidget* widget : form.view->findChildren<QWidget*>()) {
            const QString objectName = widget->objectName();
            // Card frames are told apart by name, matching the 36 frames of the cards test.
            if (objectName.startsWith("frame_in_") || objectName.startsWith("frame_out_")) {
                QCOMPARE(widget->styleSheet(), QString::fromLatin1(kCardSheet));
                ++cards;
            } else if (widget->styleSheet() == "border-image: url(:/images/M7200_1.png);") {
                ++images;
            } else {
                // The object name is given as the failure message, so a failing check names the
                // widget.
                QVERIFY2(widget->styleSheet() == sheets.value(objectName), qPrintable(objectName));
            }
        }
        // 18 cards on each of two rows.
        QCOMPARE(cards, 36);
        // 36 cards, two end images each.
        QCOMPARE(images, 72);
    }

    // 44 texts, the window title, and an empty text on the 233 other labels.
    void texts()
    {
        Form form;
        // These eight fixed texts sit beside the 36 card captions added below.
        QMap<QString, QString> texts{ { "label_121", "POWER" },
                                      { "label_123", "STATUS" },
                                      { "label_3", "顶 部 风 扇" },
                                      { "label_2", "背 板 风 扇" },
                                      { "label_4", "底 部 风 扇" },
                                      { "label_5", "Modular Digital Matrix Switcher" },
                                      { "label_16", "INPUTS" },
                                      { "label_45", "OUTPUTS" } };
        // The input and output cards with the same number share the same caption text.
        for (int card = 1; card <= 18; ++card) {
            const QString caption = QStringLiteral("%1~%2").arg(4 * card - 3).arg(4 * card);
            // The same rule as captionName in cards, stepping over label_16.
            texts.insert(name("label_", card <= 8 ? card + 7 : card + 8), caption);
            texts.insert(name("label_", card + 26), caption);
        }
        // 8 fixed texts plus 36 captions gives 44, so no caption name collides with a fixed one.
        QCOMPARE(texts.size(), 44);
        QCOMPARE(form.view->windowTitle(), QString("Form"));
        int empty = 0;
        // There are 277 labels, as counted in census.
        const QList<QLabel*> labels = form.view->findChildren<QLabel*>();
        for (QLabel* label : labels) {
            // Labels missing from the map are looked up as an empty string, so every other label
            // must be empty.
            QVERIFY2(label->text() == texts.value(label->objectName()), qPrintable(label->objectName()));
            // All pictures come from style sheets; no label may hold a pixmap or a movie.
            QVERIFY(label->pixmap(Qt::ReturnByValue).isNull() && !label->movie());
            // 277 labels minus the 44 with text leaves 233.
            empty += label->text().isEmpty();
        }
        QCOMPARE(empty, 233);

        // Translating again changes no text, sheet or size.
        const QString sheet = form.ui.frame_in_5->styleSheet();
        // retranslateUi sets the text of each label again, even an empty one, so the "x" must be
        // replaced by an empty string.
        form.ui.in_5->setText("x");
        form.ui.retranslateUi(form.view.get());
        QCOMPARE(form.ui.in_5->text(), QString());
        // Translating must touch only texts, not sheets or sizes.
        QCOMPARE(form.ui.frame_in_5->styleSheet(), sheet);
        QCOMPARE(form.ui.fan_0->size(), QSize(64, 64));
    }

    // Every widget belongs to the view; the members are the objects of their names.
    void membersAndParents()
    {
        Form form;
        // isAncestorOf follows the parent chain up, so every widget found must lead back to the
        // view.
        for (QWidget* widget : form.view->findChildren<QWidget*>())
            QVERIFY(form.view->isAncestorOf(widget));
        // Each fan row sits inside its own frame: the top fans in frame, the back fans in frame_2,
        // and the bottom fans in frame_3.
        QCOMPARE(form.ui.fan_0->parentWidget(), form.ui.frame);
        QCOMPARE(form.ui.fan_6->parentWidget(), form.ui.frame_2);
        QCOMPARE(form.ui.fan_3->parentWidget(), form.ui.frame_3);
        QCOMPARE(form.ui.label_120->parentWidget(), form.ui.frame_4);
        QCOMPARE(form.ui.powerLeftLab->parentWidget(), form.ui.frame_power);
        // A sample of generated members of each kind: fans, ports, card frames, holders, labels
        // and layouts.
        const QList<QPair<QObject*, const char*>> members{
            { form.ui.fan_7, "fan_7" },           { form.ui.in_37, "in_37" },         { form.ui.out_72, "out_72" },
            { form.ui.frame_in_18, "frame_in_18" }, { form.ui.frame_44, "frame_44" },   { form.ui.frame_8, "frame_8" },
            { form.ui.label_53, "label_53" },     { form.ui.label_119, "label_119" }, { form.ui.label_44, "label_44" },
            { form.ui.verticalLayout_7, "verticalLayout_7" }, { form.ui.verticalLayout_80, "verticalLayout_80" },
            { form.ui.verticalLayout_86, "verticalLayout_86" }, { form.ui.horizontalLayout_14, "horizontalLayout_14" },
        };
        // A member whose name differs from its object name fails here.
        for (const auto& member : members)
            QCOMPARE(member.first->objectName(), QString::fromLatin1(member.second));
        // Spacers are plain QSpacerItem members, not QObjects, so their size hints and policies
        // are read directly.
        QCOMPARE(form.ui.horizontalSpacer_4->sizeHint(), QSize(30, 8));
        QCOMPARE(form.ui.horizontalSpacer_4->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(form.ui.horizontalSpacer->sizeHint(), QSize(40, 20));
    }
};

// QTEST_MAIN supplies main() and the application object the widgets need. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestM72Form)
#include "tst_m72form.moc"
