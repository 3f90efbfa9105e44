/*
 * Builds the 36-port chassis form in code. setupUi creates the fan panel on the left and the card
 * cage with its power strip on the right, and stores every widget and layout in the form's
 * members. It then calls retranslateUi for the texts and lets Qt connect slots by object name. The
 * nine input and nine output cards come from one loop, buildCards, which takes each card's object
 * names from cardNames and fills one Card struct per card. cardFramesSheet gives the two cage
 * sections style rules that pick the card frames out by those names, so names and sheets must
 * change together. fan, inPort and outPort map a number to its label once setupUi has run.
 */
#include "forms/cm36fanwidgetform.h"

#include "forms/formbuilder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QStringList>

using namespace formbuild;

namespace {

// Names of card c (1 to 9) of one side, by the rules of the form.
struct CardNames
{
    // The wrapper frame and its layout, the caption, the card frame and its layout, and the top
    // and bottom marks, in the order cardNames fills them.
    QString wrapper, wrapperLayout, caption, card, cardLayout, top, bottom;
};

// Builds the seven names from c with a fixed offset per name, so the two sides never share a name.
// Output card 3, for example, gives frame_12, verticalLayout_34, label_17, frame_out_3,
// verticalLayout_16, intop_12 and inbottom_12. The output marks reuse the intop and inbottom
// stems, shifted 9 past the input ones.
CardNames cardNames(int c, bool output)
{
    if (output)
        return { numbered("frame_", c + 9), numbered("verticalLayout_", c + 31), numbered("label_", c + 14),
                 numbered("frame_out_", c), numbered("verticalLayout_", c + 13), numbered("intop_", c + 9),
                 numbered("inbottom_", c + 9) };
    // Input card 1 takes names outside the pattern (frame, verticalLayout_4, label_31, intop,
    // inbottom). Cards 2 to 9 follow the offsets, so input card 2 gives frame_2,
    // verticalLayout_23, label_6, frame_in_2, verticalLayout_6, intop_2 and inbottom_2.
    return { c == 1 ? QStringLiteral("frame") : numbered("frame_", c),
             c == 1 ? QStringLiteral("verticalLayout_4") : numbered("verticalLayout_", c + 21),
             c == 1 ? QStringLiteral("label_31") : numbered("label_", c + 4),
             numbered("frame_in_", c),
             numbered("verticalLayout_", c + 4),
             c == 1 ? QStringLiteral("intop") : numbered("intop_", c),
             c == 1 ? QStringLiteral("inbottom") : numbered("inbottom_", c) };
}

// The style sheet of frame_in or frame_out: one rule block for each six card frames.
QString cardFramesSheet(const char* stem)
{
    QStringList blocks;
    // first runs 1, 7, 13, 19, 25 and 31, so the six blocks list #stem_1 through #stem_36 between
    // them. For stem frame_in, the first block starts QFrame#frame_in_1,#frame_in_2 and ends at
    // #frame_in_6.
    for (int first = 1; first <= 31; first += 6) {
        QStringList names;
        for (int k = first; k < first + 6; ++k)
            names << QStringLiteral("#%1_%2").arg(QLatin1String(stem)).arg(k);
        // Each block sets the card image as border-image on the frames it lists. The ID selectors
        // keep the image off the section frame itself and off the port labels inside the cards.
        blocks << QStringLiteral("QFrame%1{\n\n\tborder-image: url(:/images/M3600_5.png);\n}").arg(names.join(QLatin1Char(',')));
    }
    return blocks.join(QLatin1Char('\n'));
}

// Style of the INPUTS and OUTPUTS headings, label_14 and label_24.
const char kHeadingStyle[] = "background-color: rgb(1, 178, 223);\ncolor: rgb(0, 0, 0);";
// Style of each card's caption, a bordered 6 pt label above the card; its font overrides the 7 pt
// font of frame_cards.
const char kCaptionStyle[] = "border:1px solid rgb(1, 207, 255);\nfont: 6pt \"Arial\";";

// A 13 x 13 label showing the mark image, placed above and below the ports of each card.
QLabel* endMark(QWidget* parent, const QString& name)
{
    QLabel* mark = fixedLabel(parent, name, 13, 13);
    mark->setStyleSheet(image(":/images/M3600_6.png"));
    return mark;
}

// Fills cards[0] to cards[8] for one side. Card c goes to cards[c - 1], and its wrapper is
// appended to row, so the cards stand left to right in card order. Each card frame holds its top
// mark, then ports 4c-3 to 4c downward, then its bottom mark; the wrapper holds the caption above
// the card frame.
void buildCards(QWidget* section, QHBoxLayout* row, bool output, Ui_CM36FanWidget::Card (&cards)[9])
{
    for (int c = 1; c <= 9; ++c) {
        const CardNames n = cardNames(c, output);
        Ui_CM36FanWidget::Card& card = cards[c - 1];
        card.wrapper = formbuild::frame(section, n.wrapper);
        // Passes 6 as the third argument for input cards 1 and 2, and -1 for every other card.
        card.wrapperLayout = vbox(card.wrapper, n.wrapperLayout, !output && c <= 2 ? 6 : -1);
        margins(card.wrapperLayout, 0, 0, 0, 0);
        card.caption = label(card.wrapper, n.caption);
        policy(card.caption, QSizePolicy::Preferred, QSizePolicy::Fixed);
        card.caption->setStyleSheet(QString::fromUtf8(kCaptionStyle));
        card.caption->setAlignment(Qt::AlignCenter);
        card.wrapperLayout->addWidget(card.caption);
        card.card = formbuild::frame(card.wrapper, n.card);
        // Only input cards get a 25 px minimum width.
        if (!output)
            card.card->setMinimumSize(QSize(25, 0));
        // The card frame gets an empty sheet of its own. Its image comes from the section's
        // cardFramesSheet rule, which matches it by the name from cardNames.
        card.card->setStyleSheet(QString());
        card.cardLayout = vbox(card.card, n.cardLayout);
        margins(card.cardLayout, 5, 0, 0, 0);
        card.top = endMark(card.card, n.top);
        card.cardLayout->addWidget(card.top);
        for (int k = 0; k < 4; ++k) {
            // Port number from card and slot: card 5, slot 0 gives 4*5-3+0 = 17. So in_17 or
            // out_17 lands in cards[4].ports[0], the place inPort and outPort read for n = 17.
            const int port = 4 * c - 3 + k;
            QLabel* l = label(card.card, numbered(output ? "out_" : "in_", port));
            // Four ports at 83 px take 332 px of the card's height, before the two 13 px marks.
            fixedHeight(l, 83);
            card.cardLayout->addWidget(l);
            card.ports[k] = l;
        }
        card.bottom = endMark(card.card, n.bottom);
        card.cardLayout->addWidget(card.bottom);
        card.wrapperLayout->addWidget(card.card);
        row->addWidget(card.wrapper);
    }
}

#define M(member) FORM_MEMBER(Ui_CM36FanWidget, member)
// Lists, as members of this form class, the logo panel's frame, layouts, labels and spacer,
// followed by its settings. setupUi passes this table to logoPanel together with the form object.
const LogoPanel<Ui_CM36FanWidget> kLogoPanel = {
    M(frame_20), M(verticalLayout_45), M(label_29), M(horizontalLayout_12),
    M(verticalLayout_43), M(horizontalLayout_10), M(label_5), M(label_33),
    M(verticalLayout_44), M(horizontalLayout_11), M(label_32), M(label_34), &Ui_CM36FanWidget::horizontalSpacer_5,
    20, false, QSize(100, 15), nullptr, 0, false, // logo 100 x 15 with the parent's font
};
#undef M

} // namespace

void Ui_CM36FanWidget::setupUi(QWidget* CM36FanWidget)
{
    // An object name set by the caller is kept; only an unnamed widget is named CM36FanWidget.
    if (CM36FanWidget->objectName().isEmpty())
        CM36FanWidget->setObjectName(QString::fromUtf8("CM36FanWidget"));
    // The form starts at 905 x 540. It can widen without limit but never grows taller than 540.
    CM36FanWidget->resize(905, 540);
    CM36FanWidget->setMaximumSize(QSize(kUnbounded, 540));
    // The top widget's sheet reaches frame_power by object name, so renaming that frame drops its
    // background.
    CM36FanWidget->setStyleSheet(QString::fromUtf8("\n\nQFrame#frame_power {\n\tborder-image: url(:/images/M3600_3.png);\n}\n"));
    horizontalLayout_9 = hbox(CM36FanWidget, "horizontalLayout_9");

    // Fan panel.
    frame_19 = formbuild::frame(CM36FanWidget, "frame_19");
    horizontalLayout_6 = hbox(frame_19, "horizontalLayout_6", 0);
    margins(horizontalLayout_6, 0, 0, 0, 0);
    label_25 = formbuild::label(frame_19, "label_25");
    fixedWidth(label_25, 30);
    label_25->setStyleSheet(image(":/images/M3600_card_left.png"));
    horizontalLayout_6->addWidget(label_25);

    frame_left = formbuild::frame(frame_19, "frame_left");
    // The ID selector puts the fans image on frame_left alone, not on every QFrame inside it such
    // as frame_top and frame_bottom.
    frame_left->setStyleSheet(QString::fromUtf8("QFrame#frame_left {\n\tborder-image: url(:/images/M3600_fans.png);\n}"));
    verticalLayout_3 = vbox(frame_left, "verticalLayout_3");
    margins(verticalLayout_3, 0, -1, 0, -1);

    // logoPanel receives this form and kLogoPanel. The widget it returns goes first in
    // frame_left's column, above the top fans.
    verticalLayout_3->addWidget(logoPanel(this, frame_left, kLogoPanel));

    frame_top = formbuild::frame(frame_left, "frame_top");
    verticalLayout_2 = vbox(frame_top, "verticalLayout_2");
    margins(verticalLayout_2, -1, 35, -1, -1);
    // The layout is created without a parent. addLayout below makes it part of verticalLayout_2,
    // as happens with each parentless layout in this method.
    horizontalLayout_2 = hbox(nullptr, "horizontalLayout_2");
    horizontalSpacer = hspacer();
    horizontalLayout_2->addItem(horizontalSpacer);
    // The three top fans are 64 x 64 and sit between two spacers, which keep the row centred.
    fan_1 = fixedLabel(frame_top, "fan_1", 64, 64);
    horizontalLayout_2->addWidget(fan_1);
    fan_2 = fixedLabel(frame_top, "fan_2", 64, 64);
    horizontalLayout_2->addWidget(fan_2);
    fan_3 = fixedLabel(frame_top, "fan_3", 64, 64);
    horizontalLayout_2->addWidget(fan_3);
    horizontalSpacer_2 = hspacer();
    horizontalLayout_2->addItem(horizontalSpacer_2);
    verticalLayout_2->addLayout(horizontalLayout_2);
    line_2 = fanLine(frame_top, "line_2");
    verticalLayout_2->addWidget(line_2);
    label_2 = formbuild::label(frame_top, "label_2");
    label_2->setAlignment(Qt::AlignCenter);
    verticalLayout_2->addWidget(label_2);
    verticalLayout_3->addWidget(frame_top);

    frame_bottom = formbuild::frame(frame_left, "frame_bottom");
    verticalLayout = vbox(frame_bottom, "verticalLayout");
    verticalSpacer = vspacer();
    verticalLayout->addItem(verticalSpacer);
    horizontalLayout = hbox(nullptr, "horizontalLayout");
    horizontalSpacer_3 = hspacer();
    horizontalLayout->addItem(horizontalSpacer_3);
    // The back-plane fan is smaller, 30 x 30, and is centred the same way between two spacers.
    fan_0 = fixedLabel(frame_bottom, "fan_0", 30, 30);
    horizontalLayout->addWidget(fan_0);
    horizontalSpacer_4 = hspacer();
    horizontalLayout->addItem(horizontalSpacer_4);
    verticalLayout->addLayout(horizontalLayout);
    line = fanLine(frame_bottom, "line");
    verticalLayout->addWidget(line);
    label = formbuild::label(frame_bottom, "label");
    label->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(label);
    // The item order is spacer, fan row, line, caption. With stretches 0, 10, 1 and 1, extra
    // height goes to the fan row in ten of twelve shares and to the line and the caption in one
    // share each.
    verticalLayout->setStretch(0, 0);
    verticalLayout->setStretch(1, 10);
    verticalLayout->setStretch(2, 1);
    verticalLayout->setStretch(3, 1);
    verticalLayout_3->addWidget(frame_bottom);
    verticalSpacer_2 = vspacer();
    verticalLayout_3->addItem(verticalSpacer_2);
    label_30 = formbuild::label(frame_left, "label_30");
    label_30->setStyleSheet(QString::fromUtf8("font: 9pt \"Arial\";"));
    label_30->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    verticalLayout_3->addWidget(label_30);
    horizontalLayout_6->addWidget(frame_left);

    label_26 = formbuild::label(frame_19, "label_26");
    fixedWidth(label_26, 30);
    label_26->setStyleSheet(image(":/images/M3600_card_right.png"));
    horizontalLayout_6->addWidget(label_26);
    horizontalLayout_9->addWidget(frame_19);

    // Card cage and power strip.
    frame_right = formbuild::frame(CM36FanWidget, "frame_right");
    verticalLayout_42 = vbox(frame_right, "verticalLayout_42", 0);
    margins(verticalLayout_42, 0, 0, 0, 0);
    horizontalLayout_8 = hbox(nullptr, "horizontalLayout_8", 0);
    label_27 = formbuild::label(frame_right, "label_27");
    fixedWidth(label_27, 30);
    label_27->setStyleSheet(image(":/images/M3600_card_left.png"));
    horizontalLayout_8->addWidget(label_27);

    frame_cards = formbuild::frame(frame_right, "frame_cards");
    {
        // A font set on frame_cards is inherited by the headings, captions and ports inside it,
        // unless their own sheet sets a font, as kCaptionStyle does.
        QFont font;
        font.setFamily(QString::fromUtf8("Arial"));
        font.setPointSize(7);
        font.setBold(false);
        font.setItalic(false);
        font.setWeight(50);
        frame_cards->setFont(font);
    }
    frame_cards->setStyleSheet(QString::fromUtf8(
        "QFrame#frame_cards { \n\tborder-image: url(:/images/M3600_cards.png);\n\t\n\tfont: 7pt \"Arial\";\n}"));
    horizontalLayout_7 = hbox(frame_cards, "horizontalLayout_7", 10);
    margins(horizontalLayout_7, 0, 0, 0, 9);

    frame_in = formbuild::frame(frame_cards, "frame_in");
    // The section's sheet holds the rules for the card frames inside it, so frame_in_1 to
    // frame_in_9 get their image from here; frame_out uses the same pattern below.
    frame_in->setStyleSheet(cardFramesSheet("frame_in"));
    verticalLayout_31 = vbox(frame_in, "verticalLayout_31");
    margins(verticalLayout_31, 0, 0, 0, 0);
    label_14 = formbuild::label(frame_in, "label_14");
    policy(label_14, QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_14->setStyleSheet(QString::fromLatin1(kHeadingStyle));
    label_14->setAlignment(Qt::AlignCenter);
    verticalLayout_31->addWidget(label_14);
    horizontalLayout_4 = hbox(nullptr, "horizontalLayout_4", 0);
    // Builds the nine input cards into horizontalLayout_4, which then goes under the INPUTS
    // heading.
    buildCards(frame_in, horizontalLayout_4, false, inCards);
    verticalLayout_31->addLayout(horizontalLayout_4);
    horizontalLayout_7->addWidget(frame_in);

    frame_out = formbuild::frame(frame_cards, "frame_out");
    frame_out->setStyleSheet(cardFramesSheet("frame_out"));
    verticalLayout_41 = vbox(frame_out, "verticalLayout_41");
    margins(verticalLayout_41, 0, 0, 0, 0);
    label_24 = formbuild::label(frame_out, "label_24");
    policy(label_24, QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_24->setStyleSheet(QString::fromLatin1(kHeadingStyle));
    label_24->setAlignment(Qt::AlignCenter);
    verticalLayout_41->addWidget(label_24);
    horizontalLayout_5 = hbox(nullptr, "horizontalLayout_5", 0);
    // Same build for the outputs, with output names and no minimum card width.
    buildCards(frame_out, horizontalLayout_5, true, outCards);
    verticalLayout_41->addLayout(horizontalLayout_5);
    horizontalLayout_7->addWidget(frame_out);
    horizontalLayout_8->addWidget(frame_cards);

    label_28 = formbuild::label(frame_right, "label_28");
    fixedWidth(label_28, 30);
    label_28->setStyleSheet(image(":/images/M3600_card_right.png"));
    horizontalLayout_8->addWidget(label_28);
    verticalLayout_42->addLayout(horizontalLayout_8);

    frame_power = formbuild::frame(frame_right, "frame_power");
    horizontalLayout_3 = hbox(frame_power, "horizontalLayout_3");
    horizontalSpacer_6 = hspacer();
    horizontalLayout_3->addItem(horizontalSpacer_6);
    // label_3 and label_4, each at least 108 x 60, sit between three spacers so they spread evenly
    // across the strip.
    label_3 = formbuild::label(frame_power, "label_3");
    label_3->setMinimumSize(QSize(108, 60));
    label_3->setStyleSheet(image(":/images/M3600_2.png"));
    horizontalLayout_3->addWidget(label_3);
    horizontalSpacer_7 = hspacer();
    horizontalLayout_3->addItem(horizontalSpacer_7);
    label_4 = formbuild::label(frame_power, "label_4");
    label_4->setMinimumSize(QSize(108, 60));
    label_4->setStyleSheet(image(":/images/M3600_2.png"));
    horizontalLayout_3->addWidget(label_4);
    horizontalSpacer_8 = hspacer();
    horizontalLayout_3->addItem(horizontalSpacer_8);
    verticalLayout_42->addWidget(frame_power);
    // The cage row and the power strip share extra height 10 to 1.
    verticalLayout_42->setStretch(0, 10);
    verticalLayout_42->setStretch(1, 1);
    horizontalLayout_9->addWidget(frame_right);

    // Texts are set only after every widget exists, because retranslateUi dereferences them all.
    // connectSlotsByName then ties slots named after child objects to their signals, which relies
    // on the object names set above.
    retranslateUi(CM36FanWidget);
    QMetaObject::connectSlotsByName(CM36FanWidget);
}

void Ui_CM36FanWidget::retranslateUi(QWidget* CM36FanWidget)
{
    // Every string is looked up under the translation context CM36FanWidget, so a second call
    // resets each text in the current language.
    const auto tr = [](const char* text) { return QCoreApplication::translate("CM36FanWidget", text, nullptr); };
    CM36FanWidget->setWindowTitle(tr("Form"));
    // Image labels and fan labels are given empty text.
    for (QLabel* l : { label_25, label_29, label_5, label_32, fan_1, fan_2, fan_3, fan_0, label_26, label_27, label_28,
                       label_3, label_4 })
        l->setText(QString());
    label_33->setText(tr("POWER"));
    label_34->setText(tr("STATUS"));
    // Captions under the top fans and under the back-plane fan.
    label_2->setText(tr("顶部风扇"));
    label->setText(tr("背板风扇"));
    // The trailing spaces keep the right-aligned text off the panel's edge.
    label_30->setText(tr("Modular Digital Matrix Switcher    "));
    label_14->setText(tr("INPUTS"));
    label_24->setText(tr("OUTPUTS"));
    // Caption c names the ports of card c, 4c+1 to 4c+4 counting c from 0, so index 4 reads 17~20.
    // The same caption goes on the input and the output card.
    static const char* const captions[Cards] = { "1~4",   "5~8",   "9~12",  "13~16", "17~20",
                                                      "21~24", "25~28", "29~32", "33~36" };
    // One body walks both sides. Each card's caption is set, and its marks and ports are cleared.
    for (Card* cards : { inCards, outCards }) {
        for (int c = 0; c < Cards; ++c) {
            cards[c].caption->setText(tr(captions[c]));
            cards[c].top->setText(QString());
            cards[c].bottom->setText(QString());
            for (QLabel* port : cards[c].ports)
                port->setText(QString());
        }
    }
}

QLabel* Ui_CM36FanWidget::fan(int n) const
{
    // The table is indexed by fan number: n = 0 gives fan_0, the back-plane fan, and 1 to 3 give
    // the top fans. n = 4 or any negative n gives null.
    QLabel* const fans[Fans] = { fan_0, fan_1, fan_2, fan_3 };
    return n >= 0 && n < Fans ? fans[n] : nullptr;
}

QLabel* Ui_CM36FanWidget::inPort(int n) const
{
    // Port n sits in card (n-1)/4 at slot (n-1)%4, so n = 36 gives card 8, slot 3. n = 0 or 37
    // gives null. The result is valid only after setupUi has filled the cards.
    return n >= 1 && n <= Ports ? inCards[(n - 1) / 4].ports[(n - 1) % 4] : nullptr;
}

QLabel* Ui_CM36FanWidget::outPort(int n) const
{
    // Same mapping as inPort, over the output cards.
    return n >= 1 && n <= Ports ? outCards[(n - 1) / 4].ports[(n - 1) % 4] : nullptr;
}
