/*
 * Builds the chassis view with many ports: a fan panel (logo and lamps, eight fan labels in top,
 * back-plane and bottom groups, a product line) beside a card panel (an input row and an output
 * row of 18 four-port cards each, and a power strip). Every card's member pointers and object
 * names sit in one table per row. setupUi, retranslateUi and the port lookups all index those same
 * tables, so a card's position in its table fixes its place in the row, its caption and its port
 * numbers. setupUi must run before retranslateUi or any lookup, because these only read members
 * that setupUi fills.
 */
#include "forms/uicm72fanwidget.h"

#include "forms/formbuilder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

using namespace formbuild;

namespace {

using Form = Ui_CM72FanWidget;

// One card's objects: the holder and its layout, the card frame and its layout, the picture at
// the card's top, its four ports from the top, the picture at its bottom, and its caption.
struct Card
{
    // The holder stacks the card frame and its caption. buildCard gives it a minimum width of 22
    // on every input card and on output cards 1 to 3.
    Member<Form, QFrame> holder;
    Member<Form, QVBoxLayout> holderLayout;
    Member<Form, QFrame> card;
    Member<Form, QVBoxLayout> cardLayout;
    Member<Form, QLabel> top;
    // Listed from the top of the card down. inPort and outPort count on this order to map port n
    // to entry (n-1)%4.
    Member<Form, QLabel> ports[4];
    Member<Form, QLabel> bottom;
    Member<Form, QLabel> caption;
};

// Each use writes a member once and yields both its pointer and its object name. The #undef after
// the logo panel keeps the macro out of the code below.
#define M(member) FORM_MEMBER(Ui_CM72FanWidget, member)
// Cards 1 to 18 of the input row, left to right. Card K holds in_(4K-3) to in_4K; the numbers of
// the holders and captions step around frame_13 (the row) and label_16 (its "INPUTS" bar).
const Card kInputCards[Form::Cards] = {
    { M(frame_8), M(verticalLayout_7), M(frame_in_1), M(verticalLayout_9), M(label_53),
      { M(in_1), M(in_2), M(in_3), M(in_4) }, M(label_52), M(label_8) },
    { M(frame_9), M(verticalLayout_8), M(frame_in_2), M(verticalLayout_10), M(label_51),
      { M(in_5), M(in_6), M(in_7), M(in_8) }, M(label_50), M(label_9) },
    { M(frame_10), M(verticalLayout_45), M(frame_in_3), M(verticalLayout_11), M(label_48),
      { M(in_9), M(in_10), M(in_11), M(in_12) }, M(label_49), M(label_10) },
    { M(frame_11), M(verticalLayout_46), M(frame_in_4), M(verticalLayout_12), M(label_55),
      { M(in_13), M(in_14), M(in_15), M(in_16) }, M(label_54), M(label_11) },
    { M(frame_12), M(verticalLayout_47), M(frame_in_5), M(verticalLayout_13), M(label_57),
      { M(in_17), M(in_18), M(in_19), M(in_20) }, M(label_56), M(label_12) },
    { M(frame_14), M(verticalLayout_48), M(frame_in_6), M(verticalLayout_14), M(label_72),
      { M(in_21), M(in_22), M(in_23), M(in_24) }, M(label_73), M(label_13) },
    { M(frame_15), M(verticalLayout_49), M(frame_in_7), M(verticalLayout_15), M(label_70),
      { M(in_25), M(in_26), M(in_27), M(in_28) }, M(label_71), M(label_14) },
    { M(frame_16), M(verticalLayout_50), M(frame_in_8), M(verticalLayout_16), M(label_69),
      { M(in_29), M(in_30), M(in_31), M(in_32) }, M(label_67), M(label_15) },
    { M(frame_17), M(verticalLayout_52), M(frame_in_9), M(verticalLayout_17), M(label_66),
      { M(in_33), M(in_34), M(in_35), M(in_36) }, M(label_68), M(label_17) },
    { M(frame_18), M(verticalLayout_53), M(frame_in_10), M(verticalLayout_18), M(label_65),
      { M(in_37), M(in_38), M(in_39), M(in_40) }, M(label_83), M(label_18) },
    { M(frame_19), M(verticalLayout_54), M(frame_in_11), M(verticalLayout_19), M(label_64),
      { M(in_41), M(in_42), M(in_43), M(in_44) }, M(label_84), M(label_19) },
    { M(frame_20), M(verticalLayout_55), M(frame_in_12), M(verticalLayout_20), M(label_63),
      { M(in_45), M(in_46), M(in_47), M(in_48) }, M(label_82), M(label_20) },
    { M(frame_21), M(verticalLayout_56), M(frame_in_13), M(verticalLayout_21), M(label_62),
      { M(in_49), M(in_50), M(in_51), M(in_52) }, M(label_76), M(label_21) },
    { M(frame_22), M(verticalLayout_57), M(frame_in_14), M(verticalLayout_22), M(label_61),
      { M(in_53), M(in_54), M(in_55), M(in_56) }, M(label_75), M(label_22) },
    { M(frame_23), M(verticalLayout_58), M(frame_in_15), M(verticalLayout_23), M(label_60),
      { M(in_57), M(in_58), M(in_59), M(in_60) }, M(label_74), M(label_23) },
    { M(frame_24), M(verticalLayout_59), M(frame_in_16), M(verticalLayout_24), M(label_59),
      { M(in_61), M(in_62), M(in_63), M(in_64) }, M(label_77), M(label_24) },
    { M(frame_25), M(verticalLayout_60), M(frame_in_17), M(verticalLayout_25), M(label_80),
      { M(in_65), M(in_66), M(in_67), M(in_68) }, M(label_78), M(label_25) },
    { M(frame_26), M(verticalLayout_61), M(frame_in_18), M(verticalLayout_26), M(label_79),
      { M(in_69), M(in_70), M(in_71), M(in_72) }, M(label_58), M(label_26) },
};

// Cards 1 to 18 of the output row, left to right.
const Card kOutputCards[Form::Cards] = {
    { M(frame_27), M(verticalLayout_63), M(frame_out_1), M(verticalLayout_27), M(label_85),
      { M(out_1), M(out_2), M(out_3), M(out_4) }, M(label_81), M(label_27) },
    { M(frame_28), M(verticalLayout_65), M(frame_out_2), M(verticalLayout_28), M(label_87),
      { M(out_5), M(out_6), M(out_7), M(out_8) }, M(label_86), M(label_28) },
    { M(frame_29), M(verticalLayout_64), M(frame_out_3), M(verticalLayout_29), M(label_89),
      { M(out_9), M(out_10), M(out_11), M(out_12) }, M(label_88), M(label_29) },
    { M(frame_30), M(verticalLayout_66), M(frame_out_4), M(verticalLayout_30), M(label_91),
      { M(out_13), M(out_14), M(out_15), M(out_16) }, M(label_90), M(label_30) },
    { M(frame_31), M(verticalLayout_67), M(frame_out_5), M(verticalLayout_31), M(label_92),
      { M(out_17), M(out_18), M(out_19), M(out_20) }, M(label_93), M(label_31) },
    { M(frame_32), M(verticalLayout_68), M(frame_out_6), M(verticalLayout_32), M(label_95),
      { M(out_21), M(out_22), M(out_23), M(out_24) }, M(label_94), M(label_32) },
    { M(frame_33), M(verticalLayout_69), M(frame_out_7), M(verticalLayout_33), M(label_97),
      { M(out_25), M(out_26), M(out_27), M(out_28) }, M(label_96), M(label_33) },
    { M(frame_34), M(verticalLayout_70), M(frame_out_8), M(verticalLayout_34), M(label_99),
      { M(out_29), M(out_30), M(out_31), M(out_32) }, M(label_98), M(label_34) },
    { M(frame_35), M(verticalLayout_71), M(frame_out_9), M(verticalLayout_35), M(label_101),
      { M(out_33), M(out_34), M(out_35), M(out_36) }, M(label_100), M(label_35) },
    { M(frame_36), M(verticalLayout_72), M(frame_out_10), M(verticalLayout_36), M(label_111),
      { M(out_37), M(out_38), M(out_39), M(out_40) }, M(label_104), M(label_36) },
    { M(frame_37), M(verticalLayout_73), M(frame_out_11), M(verticalLayout_37), M(label_112),
      { M(out_41), M(out_42), M(out_43), M(out_44) }, M(label_103), M(label_37) },
    { M(frame_38), M(verticalLayout_74), M(frame_out_12), M(verticalLayout_38), M(label_113),
      { M(out_45), M(out_46), M(out_47), M(out_48) }, M(label_102), M(label_38) },
    { M(frame_39), M(verticalLayout_75), M(frame_out_13), M(verticalLayout_39), M(label_114),
      { M(out_49), M(out_50), M(out_51), M(out_52) }, M(label_105), M(label_39) },
    { M(frame_40), M(verticalLayout_76), M(frame_out_14), M(verticalLayout_40), M(label_115),
      { M(out_53), M(out_54), M(out_55), M(out_56) }, M(label_106), M(label_40) },
    { M(frame_41), M(verticalLayout_77), M(frame_out_15), M(verticalLayout_41), M(label_116),
      { M(out_57), M(out_58), M(out_59), M(out_60) }, M(label_107), M(label_41) },
    { M(frame_42), M(verticalLayout_78), M(frame_out_16), M(verticalLayout_42), M(label_117),
      { M(out_61), M(out_62), M(out_63), M(out_64) }, M(label_108), M(label_42) },
    { M(frame_43), M(verticalLayout_79), M(frame_out_17), M(verticalLayout_43), M(label_118),
      { M(out_65), M(out_66), M(out_67), M(out_68) }, M(label_109), M(label_43) },
    { M(frame_44), M(verticalLayout_80), M(frame_out_18), M(verticalLayout_44), M(label_119),
      { M(out_69), M(out_70), M(out_71), M(out_72) }, M(label_110), M(label_44) },
};

// With these values the logo panel keeps its layout's style margins and leaves 20 between the logo
// and the lamps. The logo is fixed at 100 x 15. Its point size of 0 gives it no font of its own,
// and so it is not centred either.
const LogoPanel<Form> kLogoPanel = {
    M(frame_4), M(verticalLayout_86), M(label), M(horizontalLayout_12),
    M(verticalLayout_82), M(horizontalLayout_13), M(label_120), M(label_121),
    M(verticalLayout_85), M(horizontalLayout_14), M(label_122), M(label_123), &Form::horizontalSpacer,
    20, false, QSize(100, 15), nullptr, 0, true, // lights and captions of a fixed size
};
#undef M

// The caption of card K reads "a~b" with a = 4K-3 and b = 4K, the same on both rows.
const char* const kCaptions[Form::Cards] = { "1~4",   "5~8",   "9~12",  "13~16", "17~20", "21~24",
                                             "25~28", "29~32", "33~36", "37~40", "41~44", "45~48",
                                             "49~52", "53~56", "57~60", "61~64", "65~68", "69~72" };

// Set on the top widget, so it cascades to every descendant. The three fan lines and the power
// strip with its two lamps get their pictures by object name, and every QLabel in the view gets
// this font and colour unless a nearer sheet overrides them. Renaming any of those objects drops
// its picture.
const char kTopStyle[] =
    "\n"
    "QFrame#line,#line_2,#line_3 {\n"
    "\tborder-image: url(:/images/fan_line.png);\n"
    "}\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "QFrame#frame_power {\n"
    "\tborder-image: url(:/images/M7200Power.png);\n"
    "}\n"
    "\n"
    "QLabel#powerLeftLab {\n"
    "\tborder-image: url(:/images/M7200power_ok.png);\n"
    "}\n"
    "QLabel#powerRightLab {\n"
    "\tborder-image: url(:/images/M7200power_ok.png);\n"
    "}\n"
    "\n"
    "QLabel {\n"
    "\tfont: 55 9pt \"Arial\";\n"
    "\tcolor: rgb(1, 207, 255);\n"
    "}";

// Set on the input row's widget. The selectors reach the 18 card frames by object name, so each
// frame_in_K named in kInputCards must also appear here to get its picture.
const char kInRowStyle[] =
    "QFrame#frame_in_1,#frame_in_2,#frame_in_3,#frame_in_4,#frame_in_5,#frame_in_6,#frame_in_7,#frame_in_8 { \n"
    "\tborder-image: url(:/images/card1.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_in_9,#frame_in_10,#frame_in_11,#frame_in_12,#frame_in_13,#frame_in_14,#frame_in_15,#frame_in_16 {\n"
    "\tborder-image: url(:/images/card1.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_in_17,#frame_in_18 {\n"
    "\tborder-image: url(:/images/card1.png);\n"
    "}\n"
    "\n";

// The same for the output row's frames, set on widget_out.
const char kOutRowStyle[] =
    "QFrame#frame_out_1,#frame_out_2,#frame_out_3,#frame_out_4,#frame_out_5,#frame_out_6,#frame_out_7,#frame_out_8 { \n"
    "\t\n"
    "    border-image: url(:/images/card1.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_out_9,#frame_out_10,#frame_out_11,#frame_out_12,#frame_out_13,#frame_out_14,#frame_out_15,#frame_out_16 {\n"
    "\t\n"
    "    border-image: url(:/images/card1.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_out_17,#frame_out_18 { \n"
    "\t\n"
    "    border-image: url(:/images/card1.png);\n"
    "}\n";

// Set on each card frame. It gives every QLabel inside the card this picture, which the ports
// show. The top and bottom pictures override it with their own sheet.
const char kCardStyle[] = "QLabel {\n\tborder-image: url(:/images/DVI_V_A.png);\n}";
// The INPUTS and OUTPUTS bars.
const char kHeadingStyle[] = "background-color: rgb(1, 178, 223);\ncolor: rgb(0, 0, 0);";
const char kCardImageStyle[] = "border-image: url(:/images/M7200_1.png);";
// The end caps on both sides of the fan panel and of the card panel.
const char kLeftEndStyle[] = "border-image: url(:/images/m7200_card_left.png);";
const char kRightEndStyle[] = "border-image: url(:/images/m7200_card_right.png);";


// One card of a row: a holder with the card frame and its caption (caption below the card on the
// input row, above it on the output row); the card frame holds the top picture, the four ports and
// the bottom picture.
void buildCard(Form* form, const Card& names, bool input, int number, QWidget* parent, QHBoxLayout* row)
{
    QFrame* holder = frame(form, parent, names.holder);
    // number counts from 1. On the input row every holder gets the minimum width; on the output
    // row only cards 1 to 3 do.
    if (input || number <= 3)
        holder->setMinimumSize(QSize(22, 0));
    // The holder's layout is created before the caption or the card, so addCaption can add to it
    // on either row.
    QVBoxLayout* holderLayout = box(form, holder, names.holderLayout, 0);
    margins(holderLayout, 0, 0, 0, 0);

    // The caption's Fixed vertical policy keeps it at its size-hint height, so any spare height
    // goes to the card.
    const auto addCaption = [&] {
        QLabel* caption = label(form, holder, names.caption);
        policy(caption, QSizePolicy::Preferred, QSizePolicy::Fixed);
        caption->setAlignment(Qt::AlignCenter);
        holderLayout->addWidget(caption);
    };
    // On the output row the caption is added first and so sits above the card. The input row adds
    // it after the card, below.
    if (!input)
        addCaption();

    QFrame* card = frame(form, holder, names.card);
    // Only the second input card gets this minimum width.
    if (input && number == 2)
        card->setMinimumSize(QSize(23, 0));
    card->setStyleSheet(QString::fromUtf8(kCardStyle));
    QVBoxLayout* cardLayout = box(form, card, names.cardLayout, 2);
    margins(cardLayout, 0, 0, 0, 0);

    // The top and bottom pictures, each 11 high, with their own picture in place of the one
    // kCardStyle gives QLabels.
    const auto addPicture = [&](const Member<Form, QLabel>& name) {
        QLabel* picture = label(form, card, name);
        fixedHeight(picture, 11);
        picture->setStyleSheet(QString::fromUtf8(kCardImageStyle));
        picture->setAlignment(Qt::AlignCenter);
        cardLayout->addWidget(picture);
    };
    addPicture(names.top);
    // Four ports of fixed height 65, added between the two pictures in table order. The card's
    // layout spacing of 2 separates them.
    for (const Member<Form, QLabel>& name : names.ports) {
        QLabel* port = label(form, card, name);
        fixedHeight(port, 65);
        cardLayout->addWidget(port);
    }
    addPicture(names.bottom);
    // The card goes into the holder only after its contents are built. The caption then follows on
    // the input row, and last of all the holder is appended to the row, so cards line up left to
    // right in table order.
    holderLayout->addWidget(card);

    if (input)
        addCaption();
    row->addWidget(holder);
}

// A panel of fans: the frame, its layout with the row of fans, the line and the caption under it.
QFrame* fanFrame(QWidget* parent, const char* name)
{
    QFrame* f = formbuild::frame(parent, name);
    // A Fixed vertical policy holds each fan group at its size-hint height inside the column.
    policy(f, QSizePolicy::Preferred, QSizePolicy::Fixed);
    return f;
}

// The caption under a fan group, centred. Its Fixed vertical policy keeps it from taking spare
// height.
QLabel* fanCaption(QWidget* parent, const char* name)
{
    QLabel* caption = label(parent, name);
    policy(caption, QSizePolicy::Preferred, QSizePolicy::Fixed);
    caption->setAlignment(Qt::AlignCenter);
    return caption;
}

} // namespace

void Ui_CM72FanWidget::setupUi(QWidget* CM72FanWidget)
{
    // A name already given by the caller is kept.
    if (CM72FanWidget->objectName().isEmpty())
        CM72FanWidget->setObjectName(QString::fromUtf8("CM72FanWidget"));
    // The layout below can still change this size.
    CM72FanWidget->resize(756, 721);
    CM72FanWidget->setStyleSheet(QString::fromUtf8(kTopStyle));
    horizontalLayout_4 = hbox(CM72FanWidget, "horizontalLayout_4");
    // The two rows of cards with their 15 x 50 ports need all the height the status page gives the
    // view: no margin around the panels.
    margins(horizontalLayout_4, 0, 0, 0, 0);

    // Each panel's frame is built first and placed only afterwards, so the fan panel takes layout
    // item 0 and the card panel item 1, matching the stretches below.
    setupFanPanel(CM72FanWidget);
    horizontalLayout_4->addWidget(frame_fan);
    setupCardPanel(CM72FanWidget);
    horizontalLayout_4->addWidget(frame_right);
    // Spare width goes one part to the fan panel and two to the card panel, within their maximum
    // widths of 280 and 480.
    horizontalLayout_4->setStretch(0, 1);
    horizontalLayout_4->setStretch(1, 2);

    // Must follow both panels, because it sets text on labels that they create.
    retranslateUi(CM72FanWidget);

    // Runs last, so every named child exists when slots are matched to it by object name.
    QMetaObject::connectSlotsByName(CM72FanWidget);
}

void Ui_CM72FanWidget::setupFanPanel(QWidget* CM72FanWidget)
{
    frame_fan = formbuild::frame(CM72FanWidget, "frame_fan");
    frame_fan->setMaximumSize(QSize(280, kUnbounded));
    horizontalLayout_10 = hbox(frame_fan, "horizontalLayout_10", 0);
    margins(horizontalLayout_10, 0, 0, 0, 0);

    label_6 = formbuild::label(frame_fan, "label_6");
    label_6->setMinimumSize(QSize(20, 0));
    label_6->setMaximumSize(QSize(24, kUnbounded));
    // The left end cap, 20 to 24 wide; label_7 mirrors it on the right.
    label_6->setStyleSheet(QString::fromUtf8(kLeftEndStyle));
    horizontalLayout_10->addWidget(label_6);

    // The column between the two end caps. Its picture is selected by its own object name, so
    // child frames do not inherit it.
    frame_6 = formbuild::frame(frame_fan, "frame_6");
    frame_6->setStyleSheet(QString::fromUtf8("QFrame#frame_6 { \n\tborder-image: url(:/images/m7200_cards.png);\n}"));
    verticalLayout_6 = vbox(frame_6, "verticalLayout_6", 20);
    margins(verticalLayout_6, 0, 0, 0, 0);

    // logoPanel returns the frame it builds; it is placed here at the top of the column.
    verticalLayout_6->addWidget(logoPanel(this, frame_6, kLogoPanel));

    // Top fans.
    frame = fanFrame(frame_6, "frame");
    verticalLayout_4 = vbox(frame, "verticalLayout_4");
    margins(verticalLayout_4, 0, 0, 0, 0);
    horizontalLayout = hbox(nullptr, "horizontalLayout");
    // Top fans fan_0 to fan_2, each fixed at 64 x 64 and shown only by picture, since
    // retranslateUi clears their text.
    fan_0 = fixedLabel(frame, "fan_0", 64, 64);
    horizontalLayout->addWidget(fan_0);
    fan_1 = fixedLabel(frame, "fan_1", 64, 64);
    horizontalLayout->addWidget(fan_1);
    fan_2 = fixedLabel(frame, "fan_2", 64, 64);
    horizontalLayout->addWidget(fan_2);
    verticalLayout_4->addLayout(horizontalLayout);
    line_2 = formbuild::frame(frame, "line_2", QFrame::HLine, QFrame::Sunken);
    verticalLayout_4->addWidget(line_2);
    label_3 = fanCaption(frame, "label_3");
    verticalLayout_4->addWidget(label_3);
    // Spare height in this group goes ten parts to the fan row and one each to the line and the
    // caption.
    verticalLayout_4->setStretch(0, 10);
    verticalLayout_4->setStretch(1, 1);
    verticalLayout_4->setStretch(2, 1);
    verticalLayout_6->addWidget(frame);

    // Back-plane fans, centred between two spacers.
    frame_2 = fanFrame(frame_6, "frame_2");
    verticalLayout_3 = vbox(frame_2, "verticalLayout_3");
    margins(verticalLayout_3, 0, 0, 0, 0);
    horizontalLayout_3 = hbox(nullptr, "horizontalLayout_3");
    // The two expanding spacers take equal shares of the free width, which centres fan_6 and
    // fan_7, each 30 x 30.
    horizontalSpacer_2 = hspacer();
    horizontalLayout_3->addItem(horizontalSpacer_2);
    verticalLayout_2 = vbox(nullptr, "verticalLayout_2");
    fan_6 = fixedLabel(frame_2, "fan_6", 30, 30);
    verticalLayout_2->addWidget(fan_6);
    horizontalLayout_3->addLayout(verticalLayout_2);
    verticalLayout = vbox(nullptr, "verticalLayout");
    fan_7 = fixedLabel(frame_2, "fan_7", 30, 30);
    verticalLayout->addWidget(fan_7);
    horizontalLayout_3->addLayout(verticalLayout);
    horizontalSpacer_3 = hspacer();
    horizontalLayout_3->addItem(horizontalSpacer_3);
    verticalLayout_3->addLayout(horizontalLayout_3);
    line = formbuild::frame(frame_2, "line", QFrame::HLine, QFrame::Sunken);
    verticalLayout_3->addWidget(line);
    label_2 = fanCaption(frame_2, "label_2");
    verticalLayout_3->addWidget(label_2);
    verticalLayout_6->addWidget(frame_2);

    // Bottom fans.
    frame_3 = fanFrame(frame_6, "frame_3");
    verticalLayout_5 = vbox(frame_3, "verticalLayout_5");
    // -1 keeps the style's top and bottom margins while the sides have none.
    margins(verticalLayout_5, 0, -1, 0, -1);
    horizontalLayout_2 = hbox(nullptr, "horizontalLayout_2");
    fan_3 = fixedLabel(frame_3, "fan_3", 64, 64);
    horizontalLayout_2->addWidget(fan_3);
    fan_4 = fixedLabel(frame_3, "fan_4", 64, 64);
    horizontalLayout_2->addWidget(fan_4);
    fan_5 = fixedLabel(frame_3, "fan_5", 64, 64);
    horizontalLayout_2->addWidget(fan_5);
    verticalLayout_5->addLayout(horizontalLayout_2);
    line_3 = formbuild::frame(frame_3, "line_3", QFrame::HLine, QFrame::Sunken);
    verticalLayout_5->addWidget(line_3);
    label_4 = fanCaption(frame_3, "label_4");
    verticalLayout_5->addWidget(label_4);
    verticalLayout_6->addWidget(frame_3);

    // Product line.
    frame_5 = formbuild::frame(frame_6, "frame_5");
    horizontalLayout_9 = hbox(frame_5, "horizontalLayout_9");
    // The expanding spacer pushes the product line to the right, where it stops 10 short of the
    // frame's edge.
    margins(horizontalLayout_9, 0, -1, 10, -1);
    horizontalSpacer_4 = new QSpacerItem(30, 8, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_9->addItem(horizontalSpacer_4);
    label_5 = formbuild::label(frame_5, "label_5");
    label_5->setStyleSheet(QString::fromUtf8("font: 9pt \"Arial\";"));
    horizontalLayout_9->addWidget(label_5);
    verticalLayout_6->addWidget(frame_5);

    // frame_6 is added between the end caps, making it layout item 1 for the stretches below.
    horizontalLayout_10->addWidget(frame_6);

    label_7 = formbuild::label(frame_fan, "label_7");
    label_7->setMinimumSize(QSize(20, 0));
    label_7->setMaximumSize(QSize(24, kUnbounded));
    label_7->setStyleSheet(QString::fromUtf8(kRightEndStyle));
    horizontalLayout_10->addWidget(label_7);

    // The end caps take no spare width; frame_6 takes all of it.
    horizontalLayout_10->setStretch(0, 0);
    horizontalLayout_10->setStretch(1, 10);
    horizontalLayout_10->setStretch(2, 0);
}

void Ui_CM72FanWidget::setupCardPanel(QWidget* CM72FanWidget)
{
    frame_right = formbuild::frame(CM72FanWidget, "frame_right");
    frame_right->setMaximumSize(QSize(480, kUnbounded));
    // This font cascades to every label of the card panel, port captions included.
    frame_right->setStyleSheet(QString::fromUtf8("font: 6pt \"Arial\";"));
    verticalLayout_84 = vbox(frame_right, "verticalLayout_84", 0);
    margins(verticalLayout_84, 0, 0, 0, 0);

    frame_7 = formbuild::frame(frame_right, "frame_7");
    horizontalLayout_11 = hbox(frame_7, "horizontalLayout_11", 0);
    margins(horizontalLayout_11, 0, 0, 0, 0);

    label_46 = formbuild::label(frame_7, "label_46");
    // Fixed at 20 wide, label_46 and label_47 cap the card frame. The layout stretches further
    // down give them 1 part each against 10 for the cards.
    fixedWidth(label_46, 20);
    label_46->setStyleSheet(QString::fromUtf8(kLeftEndStyle));
    horizontalLayout_11->addWidget(label_46);

    frame_cards = formbuild::frame(frame_7, "frame_cards");
    frame_cards->setMaximumSize(QSize(500, kUnbounded));
    // Spacing of 8 between the input row and the output row.
    verticalLayout_83 = vbox(frame_cards, "verticalLayout_83", 8);
    margins(verticalLayout_83, 0, 0, 0, 0);

    // Input row: blue line, the cards with their captions below them, "INPUTS".
    widget_in = widget(frame_cards, "widget_in");
    widget_in->setStyleSheet(QString::fromUtf8(kInRowStyle));
    verticalLayout_62 = vbox(widget_in, "verticalLayout_62", 0);
    margins(verticalLayout_62, 0, 0, 0, 0);
    frame_13 = formbuild::frame(widget_in, "frame_13");
    verticalLayout_51 = vbox(frame_13, "verticalLayout_51", 0);
    margins(verticalLayout_51, 0, 0, 0, 0);
    // The line across the top of the input row, at least 5 high, in the bar colour.
    line_4 = formbuild::frame(frame_13, "line_4", QFrame::HLine, QFrame::Sunken);
    line_4->setMinimumSize(QSize(0, 5));
    line_4->setStyleSheet(QString::fromUtf8("\nbackground-color: rgb(1, 207, 255);"));
    verticalLayout_51->addWidget(line_4);
    horizontalLayout_6 = hbox(nullptr, "horizontalLayout_6", 2);
    // Cards are built in table order, so card K becomes item K-1 of horizontalLayout_6.
    for (int card = 1; card <= Cards; ++card)
        buildCard(this, kInputCards[card - 1], true, card, frame_13, horizontalLayout_6);
    // Runs after the cards are added, because setStretch has no effect on an index the layout does
    // not yet hold. Cards 2 to 15 share spare width equally; the first card and the last three get
    // none.
    for (int item = 1; item <= 14; ++item)
        horizontalLayout_6->setStretch(item, 1);
    verticalLayout_51->addLayout(horizontalLayout_6);
    verticalLayout_62->addWidget(frame_13);
    label_16 = formbuild::label(widget_in, "label_16");
    // The INPUTS bar: 14 high, in the heading colour, centred.
    policy(label_16, QSizePolicy::Preferred, QSizePolicy::Fixed);
    fixedHeight(label_16, 14);
    label_16->setStyleSheet(QString::fromUtf8(kHeadingStyle));
    label_16->setAlignment(Qt::AlignCenter);
    verticalLayout_62->addWidget(label_16);
    verticalLayout_83->addWidget(widget_in);

    // Output row: "OUTPUTS", then the cards with their captions above them.
    widget_out = widget(frame_cards, "widget_out");
    // The output row has no inner frame or line: its cards sit directly on widget_out.
    widget_out->setStyleSheet(QString::fromUtf8(kOutRowStyle));
    verticalLayout_81 = vbox(widget_out, "verticalLayout_81", 0);
    margins(verticalLayout_81, 0, 0, 0, 0);
    label_45 = formbuild::label(widget_out, "label_45");
    policy(label_45, QSizePolicy::Preferred, QSizePolicy::Fixed);
    fixedHeight(label_45, 14);
    label_45->setStyleSheet(QString::fromUtf8(kHeadingStyle));
    label_45->setAlignment(Qt::AlignCenter);
    verticalLayout_81->addWidget(label_45);
    horizontalLayout_7 = hbox(nullptr, "horizontalLayout_7", 2);
    // Unlike the input row, no stretches are set here, so the holders share width by their own
    // size policies.
    for (int card = 1; card <= Cards; ++card)
        buildCard(this, kOutputCards[card - 1], false, card, widget_out, horizontalLayout_7);
    verticalLayout_81->addLayout(horizontalLayout_7);
    verticalLayout_83->addWidget(widget_out);
    // The input row and the output row split spare height equally.
    verticalLayout_83->setStretch(0, 1);
    verticalLayout_83->setStretch(1, 1);
    horizontalLayout_11->addWidget(frame_cards);

    label_47 = formbuild::label(frame_7, "label_47");
    fixedWidth(label_47, 20);
    label_47->setStyleSheet(QString::fromUtf8(kRightEndStyle));
    horizontalLayout_11->addWidget(label_47);
    // Spare width goes ten parts to the cards and one to each end cap.
    horizontalLayout_11->setStretch(0, 1);
    horizontalLayout_11->setStretch(1, 10);
    horizontalLayout_11->setStretch(2, 1);
    verticalLayout_84->addWidget(frame_7);

    // Power strip.
    frame_power = formbuild::frame(frame_right, "frame_power");
    // The strip is at most 40 high. Its picture and the pictures of its two labels come from
    // kTopStyle by object name.
    frame_power->setMaximumSize(QSize(kUnbounded, 40));
    horizontalLayout_5 = hbox(frame_power, "horizontalLayout_5");
    // Three equal expanding spacers place the two labels, each at least 40 wide, at even gaps
    // across the strip.
    horizontalSpacer_5 = hspacer();
    horizontalLayout_5->addItem(horizontalSpacer_5);
    powerLeftLab = formbuild::label(frame_power, "powerLeftLab");
    powerLeftLab->setMinimumSize(QSize(40, 0));
    horizontalLayout_5->addWidget(powerLeftLab);
    horizontalSpacer_6 = hspacer();
    horizontalLayout_5->addItem(horizontalSpacer_6);
    powerRightLab = formbuild::label(frame_power, "powerRightLab");
    powerRightLab->setMinimumSize(QSize(40, 0));
    horizontalLayout_5->addWidget(powerRightLab);
    horizontalSpacer_7 = hspacer();
    horizontalLayout_5->addItem(horizontalSpacer_7);
    verticalLayout_84->addWidget(frame_power);
    // Spare height goes to the cards; the power strip keeps its own height.
    verticalLayout_84->setStretch(0, 10);
    verticalLayout_84->setStretch(1, 0);
}

void Ui_CM72FanWidget::retranslateUi(QWidget* CM72FanWidget)
{
    // Every text is looked up in the CM72FanWidget context, card captions included.
    const auto tr = [](const char* text) { return QCoreApplication::translate("CM72FanWidget", text, nullptr); };
    CM72FanWidget->setWindowTitle(tr("Form"));
    // These labels show only pictures from style sheets, so their text is set empty.
    for (QLabel* l : { label_6, label, label_120, label_122, fan_0, fan_1, fan_2, fan_6, fan_7, fan_3, fan_4, fan_5,
                       label_7, label_46, label_47, powerLeftLab, powerRightLab })
        l->setText(QString());
    label_121->setText(tr("POWER"));
    label_123->setText(tr("STATUS"));
    label_3->setText(tr("顶 部 风 扇"));
    label_2->setText(tr("背 板 风 扇"));
    label_4->setText(tr("底 部 风 扇"));
    label_5->setText(tr("Modular Digital Matrix Switcher"));
    label_16->setText(tr("INPUTS"));
    label_45->setText(tr("OUTPUTS"));
    // Both tables share kCaptions, so card c reads the same caption on the input row and the
    // output row.
    for (const Card* cards : { kInputCards, kOutputCards }) {
        for (int c = 0; c < Cards; ++c) {
            (this->*cards[c].top.pointer)->setText(QString());
            for (const Member<Form, QLabel>& port : cards[c].ports)
                (this->*port.pointer)->setText(QString());
            (this->*cards[c].bottom.pointer)->setText(QString());
            (this->*cards[c].caption.pointer)->setText(tr(kCaptions[c]));
        }
    }
}

QLabel* Ui_CM72FanWidget::fan(int n) const
{
    // The array lists the fan labels in the order of their number n.
    QLabel* const fans[Fans] = { fan_0, fan_1, fan_2, fan_3, fan_4, fan_5, fan_6, fan_7 };
    // Returns fans[n] only for n from 0 up to Fans-1; any other n gives null.
    return n >= 0 && n < Fans ? fans[n] : nullptr;
}

QLabel* Ui_CM72FanWidget::inPort(int n) const
{
    // Port n maps to card (n-1)/4 and port (n-1)%4 of that card. For example, n = 7 gives card
    // entry 1, port 2, which is in_7. n outside 1 to Ports gives null.
    return n >= 1 && n <= Ports ? this->*kInputCards[(n - 1) / 4].ports[(n - 1) % 4].pointer : nullptr;
}

QLabel* Ui_CM72FanWidget::outPort(int n) const
{
    // The same mapping on the output table. For example, n = 70 gives card entry 17, port 1, which
    // is out_70.
    return n >= 1 && n <= Ports ? this->*kOutputCards[(n - 1) / 4].ports[(n - 1) % 4].pointer : nullptr;
}
