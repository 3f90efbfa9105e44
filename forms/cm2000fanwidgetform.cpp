/*
 * Builds the CM2000 fan page by hand with the formbuild helpers, in the shape of a uic setup
 * class. setupUi makes every widget and layout and keeps each in a member of Ui_CM2000FanWidget,
 * then calls retranslateUi for the texts and connectSlotsByName. The left half is the fan panel: a
 * logo, three fan groups of 30 by 30 labels and a footer. The right half is the card cage, with
 * five input and five output cards of four port labels each. After setup, fan, inPort and outPort
 * look labels up by number and give null outside their range.
 */
#include "forms/cm2000fanwidgetform.h"

#include "forms/formbuilder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

using namespace formbuild;

namespace {

// Object names of the parts of one card row: its holder frame and layout, the card's layout, the
// two end caps and the caption. The card frame itself is not named here; buildRows builds its name
// from its side and number.
struct CardRowNames
{
    const char* holder;
    const char* holderLayout;
    const char* cardLayout;
    const char* leftCap;
    const char* rightCap;
    const char* caption;
};

// Cards 1 to 5 of each side, top to bottom.
const CardRowNames kInputRows[5] = {
    { "frame_7", "horizontalLayout_15", "horizontalLayout_3", "label", "label_4", "label_23" },
    { "frame_11", "horizontalLayout_17", "horizontalLayout_4", "label_2", "label_5", "label_24" },
    { "frame_8", "horizontalLayout_18", "horizontalLayout_5", "label_3", "label_6", "label_25" },
    { "frame_9", "horizontalLayout_19", "horizontalLayout_6", "label_7", "label_8", "label_26" },
    { "frame_10", "horizontalLayout_20", "horizontalLayout_7", "label_9", "label_10", "label_27" },
};
const CardRowNames kOutputRows[5] = {
    { "frame_12", "horizontalLayout_22", "horizontalLayout_8", "label_11", "label_14", "label_29" },
    { "frame_13", "horizontalLayout_23", "horizontalLayout_9", "label_15", "label_16", "label_30" },
    { "frame_14", "horizontalLayout_24", "horizontalLayout_10", "label_17", "label_18", "label_31" },
    { "frame_15", "horizontalLayout_25", "horizontalLayout_11", "label_19", "label_20", "label_32" },
    { "frame_16", "horizontalLayout_26", "horizontalLayout_12", "label_21", "label_22", "label_33" },
};

// The captions keep their blanks.
const char* const kCaptions[5] = { " 1~4 ", " 5~8 ", " 9~12", "13~16", "17~20" };

// Cells of the left-side fans: fan number, row, column.
const int kLeftFans[6][3] = { { 0, 0, 0 }, { 1, 0, 1 }, { 9, 1, 0 }, { 10, 1, 1 }, { 2, 2, 0 }, { 3, 2, 1 } };

// Style of the upright INPUTS and OUTPUTS headings beside each section.
const char kHeadingStyle[] = "background-color: rgb(1, 178, 223);\ncolor: rgb(0, 0, 0);";
const char kCaptionStyle[] = "border:2px solid rgb(1, 207, 255);";

// A fixed 30 by 30 label whose name is built from "fan_" and n. Each caller stores it at fans[n],
// which is where fan(n) finds it.
QLabel* fanLabel(QWidget* parent, int n)
{
    return fixedLabel(parent, numbered("fan_", n), 30, 30);
}

// Builds the five card rows of one section into column and fills rows[c]. Each holder frame puts
// the card and its caption side by side; each card holds a cap, four 50-pixel port labels and a
// cap. Ports are numbered through the cards as 4c + k + 1: card c = 2, slot k = 1 is port 10.
void buildRows(QWidget* section, QVBoxLayout* column, const CardRowNames (&names)[5], bool output,
               Ui_CM2000FanWidget::CardRow (&rows)[5])
{
    for (int c = 0; c < 5; ++c) {
        const CardRowNames& n = names[c];
        Ui_CM2000FanWidget::CardRow& row = rows[c];
        row.holder = formbuild::frame(section, n.holder);
        row.holderLayout = hbox(row.holder, n.holderLayout, 0);
        margins(row.holderLayout, 0, 0, 0, 0);
        // The name built from "frame_in_" or "frame_out_" and c + 1 must match the selectors in
        // the section's style sheet in setupUi, or the card gets no picture.
        row.card = formbuild::frame(row.holder, numbered(output ? "frame_out_" : "frame_in_", c + 1));
        row.cardLayout = hbox(row.card, n.cardLayout, 0);
        margins(row.cardLayout, -1, 0, 9, 0);
        row.leftCap = fixedLabel(row.card, n.leftCap, 13, 13);
        row.leftCap->setStyleSheet(image(":/images/M2000_3.png"));
        row.cardLayout->addWidget(row.leftCap);
        for (int k = 0; k < 4; ++k) {
            const int port = 4 * c + k + 1;
            QLabel* l = label(row.card, numbered(output ? "out_" : "in_", port));
            fixedWidth(l, 50);
            row.cardLayout->addWidget(l);
            row.ports[k] = l;
        }
        row.rightCap = fixedLabel(row.card, n.rightCap, 13, 13);
        row.rightCap->setStyleSheet(image(":/images/M2000_3.png"));
        row.cardLayout->addWidget(row.rightCap);
        // Only the second input card gets stretch factors: 1 for the caps (items 0 and 5) and 10
        // for each port (items 1 to 4). Every other card keeps the layout's defaults.
        if (!output && c == 1) {
            row.cardLayout->setStretch(0, 1);
            for (int k = 1; k <= 4; ++k)
                row.cardLayout->setStretch(k, 10);
            row.cardLayout->setStretch(5, 1);
        }
        row.holderLayout->addWidget(row.card);
        row.caption = captionLabel(row.holder, n.caption, kCaptionStyle);
        row.holderLayout->addWidget(row.caption);
        column->addWidget(row.holder);
    }
}

#define M(member) FORM_MEMBER(Ui_CM2000FanWidget, member)
// The logo panel's widgets and layouts, named as members of this form, followed by its size and
// font settings.
const LogoPanel<Ui_CM2000FanWidget> kLogoPanel = {
    M(frame_5), M(verticalLayout_6), M(label_13), M(horizontalLayout_31),
    M(verticalLayout_43), M(horizontalLayout_32), M(label_42), M(label_43),
    M(verticalLayout_44), M(horizontalLayout_33), M(label_44), M(label_45), &Ui_CM2000FanWidget::horizontalSpacer,
    20, false, QSize(90, 15), nullptr, 12, false, // logo 90 x 15, 12 points, centred
};
#undef M

} // namespace

void Ui_CM2000FanWidget::setupUi(QWidget* CM2000FanWidget)
{
    // A name the widget already has is kept.
    if (CM2000FanWidget->objectName().isEmpty())
        CM2000FanWidget->setObjectName(QString::fromUtf8("CM2000FanWidget"));
    CM2000FanWidget->resize(730, 400);
    CM2000FanWidget->setMaximumSize(QSize(730, 400));
    CM2000FanWidget->setStyleSheet(QString());
    // The page's one row holds the fan panel and then the card cage; they are stretched 2 to 3 at
    // the end of setupUi.
    horizontalLayout_2 = hbox(CM2000FanWidget, "horizontalLayout_2", 10);
    margins(horizontalLayout_2, 10, 10, 10, 10);

    // Fan panel.
    widget_left = widget(CM2000FanWidget, "widget_left");
    // With a fixed horizontal policy and a 350-pixel minimum, the fan panel does not grow or
    // shrink with the page.
    policy(widget_left, QSizePolicy::Fixed, QSizePolicy::Preferred);
    widget_left->setMinimumSize(QSize(350, 0));
    horizontalLayout_16 = hbox(widget_left, "horizontalLayout_16", 0);
    margins(horizontalLayout_16, 0, 0, 0, 0);
    // label_35 and label_36 are the panel's left and right edge pictures, each at least 32 pixels
    // wide; the card cage uses the same pictures at a fixed 32.
    label_35 = label(widget_left, "label_35");
    label_35->setMinimumSize(QSize(32, 0));
    label_35->setStyleSheet(image(":/images/m2000_left.png"));
    horizontalLayout_16->addWidget(label_35);

    frame_6 = formbuild::frame(widget_left, "frame_6");
    frame_6->setStyleSheet(QString::fromUtf8("QFrame#frame_6 { \n\tborder-image: url(:/images/m2000_fans.png);\n}"));
    horizontalLayout_14 = hbox(frame_6, "horizontalLayout_14", 0);
    margins(horizontalLayout_14, 0, 0, 0, 0);
    // Layouts made here without a parent are placed later with addLayout, which gives them their
    // parent.
    verticalLayout_5 = vbox(nullptr, "verticalLayout_5");

    frame_3 = formbuild::frame(frame_6, "frame_3", QFrame::NoFrame);
    verticalLayout_9 = vbox(frame_3, "verticalLayout_9");
    // The logo panel heads the fan groups inside frame_3.
    verticalLayout_9->addWidget(logoPanel(this, frame_3, kLogoPanel));

    // The three fan groups: back panel, front chamber, left side.
    horizontalLayout_29 = hbox(nullptr, "horizontalLayout_29");
    // Back panel: fans 7 and 8 side by side above a line and the caption, with spacers above and
    // below.
    frame = formbuild::frame(frame_3, "frame", QFrame::NoFrame);
    verticalLayout_8 = vbox(frame, "verticalLayout_8");
    verticalSpacer = vspacer();
    verticalLayout_8->addItem(verticalSpacer);
    horizontalLayout_13 = hbox(nullptr, "horizontalLayout_13");
    fans[7] = fanLabel(frame, 7);
    horizontalLayout_13->addWidget(fans[7]);
    fans[8] = fanLabel(frame, 8);
    horizontalLayout_13->addWidget(fans[8]);
    verticalLayout_8->addLayout(horizontalLayout_13);
    line = fanLine(frame, "line");
    verticalLayout_8->addWidget(line);
    label_39 = label(frame, "label_39");
    policy(label_39, QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_39->setAlignment(Qt::AlignCenter);
    verticalLayout_8->addWidget(label_39);
    verticalSpacer_2 = vspacer();
    verticalLayout_8->addItem(verticalSpacer_2);
    horizontalLayout_29->addWidget(frame);

    frame_4 = formbuild::frame(frame_3, "frame_4");
    policy(frame_4, QSizePolicy::Fixed, QSizePolicy::Preferred);
    verticalLayout = vbox(frame_4, "verticalLayout");
    margins(verticalLayout, 0, 0, 0, 0);
    verticalSpacer_3 = vspacer();
    verticalLayout->addItem(verticalSpacer_3);
    // Front chamber: fans 4, 5 and 6 stacked, then a line and the caption.
    for (int n : { 4, 5, 6 }) {
        fans[n] = fanLabel(frame_4, n);
        verticalLayout->addWidget(fans[n]);
    }
    line_2 = fanLine(frame_4, "line_2");
    verticalLayout->addWidget(line_2);
    label_40 = label(frame_4, "label_40");
    label_40->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(label_40);
    verticalSpacer_4 = vspacer();
    verticalLayout->addItem(verticalSpacer_4);
    horizontalLayout_29->addWidget(frame_4);

    frame_18 = formbuild::frame(frame_3, "frame_18");
    verticalLayout_10 = vbox(frame_18, "verticalLayout_10");
    verticalSpacer_5 = vspacer();
    verticalLayout_10->addItem(verticalSpacer_5);
    frame_19 = formbuild::frame(frame_18, "frame_19");
    horizontalLayout_30 = hbox(frame_19, "horizontalLayout_30", 0);
    margins(horizontalLayout_30, 0, 0, 0, 0);
    horizontalSpacer_2 = hspacer();
    horizontalLayout_30->addItem(horizontalSpacer_2);
    verticalLayout_7 = vbox(nullptr, "verticalLayout_7", 5);
    gridLayout_2 = grid(nullptr, "gridLayout_2", 20);
    // Left side: kLeftFans places six fans in a two-column grid, with fans 0 and 1 in row 0, fans
    // 9 and 10 in row 1 and fans 2 and 3 in row 2.
    for (const auto& cell : kLeftFans) {
        fans[cell[0]] = fanLabel(frame_19, cell[0]);
        gridLayout_2->addWidget(fans[cell[0]], cell[1], cell[2], 1, 1);
    }
    verticalLayout_7->addLayout(gridLayout_2);
    line_3 = fanLine(frame_19, "line_3");
    verticalLayout_7->addWidget(line_3);
    label_41 = label(frame_19, "label_41");
    label_41->setAlignment(Qt::AlignCenter);
    verticalLayout_7->addWidget(label_41);
    horizontalLayout_30->addLayout(verticalLayout_7);
    horizontalSpacer_3 = hspacer();
    horizontalLayout_30->addItem(horizontalSpacer_3);
    verticalLayout_10->addWidget(frame_19);
    verticalSpacer_6 = vspacer();
    verticalLayout_10->addItem(verticalSpacer_6);
    horizontalLayout_29->addWidget(frame_18);
    // The three groups share the width equally.
    horizontalLayout_29->setStretch(0, 1);
    horizontalLayout_29->setStretch(1, 1);
    horizontalLayout_29->setStretch(2, 1);
    verticalLayout_9->addLayout(horizontalLayout_29);
    verticalLayout_5->addWidget(frame_3);

    // Footer strip holding the right-aligned product line, with a fixed height and 10 pixels of
    // margin below.
    frame_2 = formbuild::frame(frame_6, "frame_2");
    policy(frame_2, QSizePolicy::Preferred, QSizePolicy::Fixed);
    {
        QFont font;
        font.setItalic(false);
        frame_2->setFont(font);
    }
    horizontalLayout = hbox(frame_2, "horizontalLayout", 0);
    margins(horizontalLayout, 0, 0, 0, 10);
    label_12 = label(frame_2, "label_12");
    label_12->setStyleSheet(QString::fromUtf8("font: 9pt \"Arial\";"));
    label_12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout->addWidget(label_12);
    verticalLayout_5->addWidget(frame_2);
    horizontalLayout_14->addLayout(verticalLayout_5);
    horizontalLayout_14->setStretch(0, 10);
    horizontalLayout_16->addWidget(frame_6);

    label_36 = label(widget_left, "label_36");
    label_36->setMinimumSize(QSize(32, 0));
    label_36->setStyleSheet(image(":/images/m2000_right.png"));
    horizontalLayout_16->addWidget(label_36);
    horizontalLayout_2->addWidget(widget_left);

    // Card cage.
    frame_right = formbuild::frame(CM2000FanWidget, "frame_right");
    frame_right->setMinimumSize(QSize(350, 0));
    horizontalLayout_28 = hbox(frame_right, "horizontalLayout_28", 0);
    margins(horizontalLayout_28, 0, 0, 0, 0);
    label_37 = label(frame_right, "label_37");
    fixedWidth(label_37, 32);
    label_37->setStyleSheet(image(":/images/m2000_left.png"));
    horizontalLayout_28->addWidget(label_37);

    frame_17 = formbuild::frame(frame_right, "frame_17");
    frame_17->setStyleSheet(image(":/images/m2000_card.png"));
    // The input and output sections are stacked 10 pixels apart over the card picture.
    verticalLayout_4 = vbox(frame_17, "verticalLayout_4", 10);
    margins(verticalLayout_4, 0, 0, 0, 0);

    frame_in = formbuild::frame(frame_17, "frame_in");
    // Gives the card picture to the five input card frames by object name, so buildRows must name
    // them to match.
    frame_in->setStyleSheet(QString::fromUtf8(
        "QFrame#frame_in_1,#frame_in_2,#frame_in_3,#frame_in_4,#frame_in_5 { \n\tborder-image: url(:/images/M2000_5.png);\n}"));
    horizontalLayout_21 = hbox(frame_in, "horizontalLayout_21", 0);
    margins(horizontalLayout_21, 0, 0, 0, 0);
    verticalLayout_2 = vbox(nullptr, "verticalLayout_2");
    // Fills inCards; the heading label_28 sits to the right of the rows.
    buildRows(frame_in, verticalLayout_2, kInputRows, false, inCards);
    horizontalLayout_21->addLayout(verticalLayout_2);
    label_28 = label(frame_in, "label_28");
    policy(label_28, QSizePolicy::Fixed, QSizePolicy::Preferred);
    label_28->setStyleSheet(QString::fromLatin1(kHeadingStyle));
    horizontalLayout_21->addWidget(label_28);
    verticalLayout_4->addWidget(frame_in);

    frame_out = formbuild::frame(frame_17, "frame_out");
    frame_out->setStyleSheet(QString::fromUtf8(
        "QFrame#frame_out_1,#frame_out_2,#frame_out_3,#frame_out_4,#frame_out_5 \n{ \n\tborder-image: url(:/images/M2000_5.png);\n}"));
    horizontalLayout_27 = hbox(frame_out, "horizontalLayout_27", 0);
    margins(horizontalLayout_27, 0, 0, 0, 0);
    verticalLayout_3 = vbox(nullptr, "verticalLayout_3");
    // Fills outCards the same way, with label_34 as the heading.
    buildRows(frame_out, verticalLayout_3, kOutputRows, true, outCards);
    horizontalLayout_27->addLayout(verticalLayout_3);
    label_34 = label(frame_out, "label_34");
    policy(label_34, QSizePolicy::Fixed, QSizePolicy::Preferred);
    label_34->setStyleSheet(QString::fromLatin1(kHeadingStyle));
    horizontalLayout_27->addWidget(label_34);
    verticalLayout_4->addWidget(frame_out);
    horizontalLayout_28->addWidget(frame_17);

    label_38 = label(frame_right, "label_38");
    fixedWidth(label_38, 32);
    label_38->setStyleSheet(image(":/images/m2000_right.png"));
    horizontalLayout_28->addWidget(label_38);
    horizontalLayout_2->addWidget(frame_right);
    // The fan panel and the card cage share the width 2 to 3.
    horizontalLayout_2->setStretch(0, 2);
    horizontalLayout_2->setStretch(1, 3);

    retranslateUi(CM2000FanWidget);
    // Connects every slot of the widget named on_<object name>_<signal>, so the object names set
    // above are part of that match.
    QMetaObject::connectSlotsByName(CM2000FanWidget);
}

void Ui_CM2000FanWidget::retranslateUi(QWidget* CM2000FanWidget)
{
    // Every text is looked up under the context CM2000FanWidget.
    const auto tr = [](const char* text) { return QCoreApplication::translate("CM2000FanWidget", text, nullptr); };
    CM2000FanWidget->setWindowTitle(tr("Form"));
    // Labels that show only a picture get empty text.
    for (QLabel* l : { label_35, label_13, label_42, label_44, label_36, label_37, label_38 })
        l->setText(QString());
    for (QLabel* fan : fans)
        fan->setText(QString());
    label_43->setText(tr("POWER"));
    label_45->setText(tr("STATUS"));
    label_39->setText(tr("背板"));
    label_40->setText(tr("前腔"));
    label_41->setText(tr("左边"));
    // The trailing blanks are part of the text and of its translation key.
    label_12->setText(tr("Divoze Digital Matrix Switcher      "));
    for (CardRow* rows : { inCards, outCards }) {
        for (int c = 0; c < Cards; ++c) {
            rows[c].leftCap->setText(QString());
            rows[c].rightCap->setText(QString());
            for (QLabel* port : rows[c].ports)
                port->setText(QString());
            // Each caption names the ports its card holds (" 1~4 " for the first), passed through
            // tr with its blanks.
            rows[c].caption->setText(tr(kCaptions[c]));
        }
    }
    // One letter per line, so the heading reads downward in its narrow label.
    label_28->setText(tr("I\nN\nP\nU\nT\nS"));
    label_34->setText(tr("O\nU\nT\nP\nU\nT\nS"));
}

QLabel* Ui_CM2000FanWidget::fan(int n) const
{
    // Fan numbers outside 0 to Fans - 1 give null.
    return n >= 0 && n < Fans ? fans[n] : nullptr;
}

QLabel* Ui_CM2000FanWidget::inPort(int n) const
{
    // Port n (counted from 1) is on card (n - 1) / 4 in slot (n - 1) % 4. Port 6 is card 1, slot
    // 1, the label buildRows named for port 6. Any n out of range gives null.
    return n >= 1 && n <= Ports ? inCards[(n - 1) / 4].ports[(n - 1) % 4] : nullptr;
}

QLabel* Ui_CM2000FanWidget::outPort(int n) const
{
    // Same mapping over outCards.
    return n >= 1 && n <= Ports ? outCards[(n - 1) / 4].ports[(n - 1) % 4] : nullptr;
}
