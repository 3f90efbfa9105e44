/*
 * Builds the CM800FanWidget form in code. setupUi stacks a fan band over a card band, each 220 px
 * tall, in a widget fixed at 780 x 480. It then calls retranslateUi for the texts and lets Qt
 * connect slots by object name. The input and output card rows come from buildRows, which reads
 * their object names from kInputRows and kOutputRows and fills one CardRow per row; port labels
 * are named from the row and the slot. The frame_in and frame_out sheets pick the card frames out
 * by those names. fan, inPort and outPort map a number to its label once setupUi has run.
 */
#include "forms/cm800fanwidgetform.h"

#include "forms/formbuilder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

using namespace formbuild;

namespace {

// Object names of one card row: its row layout, the card frame and its layout, the two end caps
// and the caption.
struct CardRowNames
{
    const char* row;
    const char* card;
    const char* cardLayout;
    const char* leftCap;
    const char* rightCap;
    const char* caption;
};

// Cards 1 and 2 of each side, top to bottom. The first output card's caption is label_14.
const CardRowNames kInputRows[2] = {
    { "horizontalLayout_11", "frame_in_1", "horizontalLayout", "label", "label_2", "label_11" },
    { "horizontalLayout_12", "frame_in_2", "horizontalLayout_4", "label_3", "label_4", "label_12" },
};
const CardRowNames kOutputRows[2] = {
    { "horizontalLayout_8", "frame_out_1", "horizontalLayout_5", "label_5", "label_6", "label_14" },
    { "horizontalLayout_9", "frame_out_2", "horizontalLayout_6", "label_7", "label_8", "label_13" },
};

// kColourStyle colours the vertical INPUTS and OUTPUTS labels; kBorderStyle frames each row's
// caption.
const char kColourStyle[] = "color: rgb(1, 207, 255);";
const char kBorderStyle[] = "border:2px solid rgb(1, 207, 255);";

// A 23 x 24 end cap showing its image, placed at both ends of each card.
QLabel* endCap(QWidget* parent, const char* name)
{
    QLabel* cap = fixedLabel(parent, name, 23, 24);
    cap->setStyleSheet(image(":/images/Z800_4.png"));
    return cap;
}

// Each row: the card frame (end cap, four ports, end cap) and its caption beside it.
void buildRows(QWidget* section, QVBoxLayout* column, const CardRowNames (&names)[2], bool output,
               Ui_CM800FanWidget::CardRow (&rows)[2])
{
    // Row c goes to rows[c], and its layout is appended to column, so row 0 is on top. Each row
    // layout has no parent until column->addLayout takes it.
    for (int c = 0; c < 2; ++c) {
        const CardRowNames& n = names[c];
        Ui_CM800FanWidget::CardRow& row = rows[c];
        row.row = hbox(nullptr, n.row, 0);
        row.card = formbuild::frame(section, n.card);
        row.cardLayout = hbox(row.card, n.cardLayout, 5);
        margins(row.cardLayout, 2, 0, 2, 0);
        row.leftCap = endCap(row.card, n.leftCap);
        row.cardLayout->addWidget(row.leftCap);
        for (int k = 0; k < 4; ++k) {
            // The port number is 4c+k+1, so row 1, slot 2 gives in_7 or out_7, the label inPort
            // and outPort return for n = 7.
            QLabel* l = label(row.card, numbered(output ? "out_" : "in_", 4 * c + k + 1));
            // Four 87 px ports make 348 px of card width, besides the two 23 px caps.
            fixedWidth(l, 87);
            row.cardLayout->addWidget(l);
            row.ports[k] = l;
        }
        row.rightCap = endCap(row.card, n.rightCap);
        row.cardLayout->addWidget(row.rightCap);
        row.row->addWidget(row.card);
        // The caption is a child of the section frame, not of the card frame, and sits right of
        // the card in the row.
        row.caption = captionLabel(section, n.caption, kBorderStyle);
        row.row->addWidget(row.caption);
        column->addLayout(row.row);
    }
}

#define M(member) FORM_MEMBER(Ui_CM800FanWidget, member)
// Members and settings for the logo panel of this form. setupUi passes them to logoPanel together
// with the form object, and the panel lands in frame_top.
const LogoPanel<Ui_CM800FanWidget> kLogoPanel = {
    M(frame_2), M(verticalLayout_9), M(label_10), M(horizontalLayout_17),
    M(verticalLayout_43), M(horizontalLayout_18), M(label_26), M(label_33),
    M(verticalLayout_44), M(horizontalLayout_19), M(label_32), M(label_34), &Ui_CM800FanWidget::horizontalSpacer,
    6, true, QSize(120, 18), "Arial", 15, false, // 6 apart, no margins; logo in Arial 15, centred
};
#undef M

} // namespace

void Ui_CM800FanWidget::setupUi(QWidget* CM800FanWidget)
{
    // An object name set by the caller is kept; only an unnamed widget is named CM800FanWidget.
    if (CM800FanWidget->objectName().isEmpty())
        CM800FanWidget->setObjectName(QString::fromUtf8("CM800FanWidget"));
    CM800FanWidget->resize(780, 480);
    // fixedSize pins the widget at 780 x 480. The two 220 px bands take 440 px of that height.
    fixedSize(CM800FanWidget, 780, 480);
    CM800FanWidget->setStyleSheet(QString());
    verticalLayout_4 = vbox(CM800FanWidget, "verticalLayout_4");

    // Fan band.
    frame_6 = formbuild::frame(CM800FanWidget, "frame_6");
    fixedHeight(frame_6, 220);
    horizontalLayout_15 = hbox(frame_6, "horizontalLayout_15", 0);
    margins(horizontalLayout_15, 0, 0, 0, 0);
    label_17 = label(frame_6, "label_17");
    fixedWidth(label_17, 57);
    label_17->setStyleSheet(image(":/images/z800_fan_left.png"));
    horizontalLayout_15->addWidget(label_17);

    frame_top = formbuild::frame(frame_6, "frame_top");
    frame_top->setMaximumSize(QSize(kUnbounded, 600));
    // The ID selector keeps the main fan image on frame_top alone, not on the QFrames inside it
    // such as frame_3 and frame.
    frame_top->setStyleSheet(QString::fromUtf8("QFrame#frame_top {\n\tborder-image: url(:/images/z800_fan_main.png);\n}"));
    verticalLayout_3 = vbox(frame_top, "verticalLayout_3");

    // The panel returned by logoPanel goes first in frame_top's column, above the fan row.
    verticalLayout_3->addWidget(logoPanel(this, frame_top, kLogoPanel));

    // The fan row: the front-chamber fan left, the card fan in the middle, the back-plane fan right.
    frame_3 = formbuild::frame(frame_top, "frame_3");
    horizontalLayout_2 = hbox(frame_3, "horizontalLayout_2");
    horizontalSpacer_2 = hspacer();
    horizontalLayout_2->addItem(horizontalSpacer_2);
    verticalLayout_6 = vbox(nullptr, "verticalLayout_6");
    verticalSpacer = vspacer();
    verticalLayout_6->addItem(verticalSpacer);
    // The front-chamber fan is 30 x 30, with a 30 px wide caption below it. The spacers above and
    // below centre the pair vertically; the back-plane fan on the right is built the same way.
    fan_2 = fixedLabel(frame_3, "fan_2", 30, 30);
    verticalLayout_6->addWidget(fan_2);
    label_23 = label(frame_3, "label_23");
    fixedWidth(label_23, 30);
    policy(label_23, QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_23->setAlignment(Qt::AlignCenter);
    verticalLayout_6->addWidget(label_23);
    verticalSpacer_2 = vspacer();
    verticalLayout_6->addItem(verticalSpacer_2);
    horizontalLayout_2->addLayout(verticalLayout_6);
    horizontalSpacer_3 = hspacer();
    horizontalLayout_2->addItem(horizontalSpacer_3);
    verticalLayout_7 = vbox(nullptr, "verticalLayout_7");
    // The card fan is 64 x 64. Its caption can range from 30 to 64 px wide, so it never gets wider
    // than the fan.
    fan_1 = fixedLabel(frame_3, "fan_1", 64, 64);
    verticalLayout_7->addWidget(fan_1);
    label_24 = label(frame_3, "label_24");
    label_24->setMinimumSize(QSize(30, 0));
    label_24->setMaximumSize(QSize(64, kUnbounded));
    policy(label_24, QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_24->setAlignment(Qt::AlignCenter);
    verticalLayout_7->addWidget(label_24);
    horizontalLayout_2->addLayout(verticalLayout_7);
    horizontalSpacer_4 = hspacer();
    horizontalLayout_2->addItem(horizontalSpacer_4);
    verticalLayout_8 = vbox(nullptr, "verticalLayout_8");
    verticalSpacer_3 = vspacer();
    verticalLayout_8->addItem(verticalSpacer_3);
    fan_0 = fixedLabel(frame_3, "fan_0", 30, 30);
    verticalLayout_8->addWidget(fan_0);
    label_25 = label(frame_3, "label_25");
    fixedWidth(label_25, 30);
    policy(label_25, QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_25->setAlignment(Qt::AlignCenter);
    verticalLayout_8->addWidget(label_25);
    verticalSpacer_4 = vspacer();
    verticalLayout_8->addItem(verticalSpacer_4);
    horizontalLayout_2->addLayout(verticalLayout_8);
    horizontalSpacer_5 = hspacer();
    horizontalLayout_2->addItem(horizontalSpacer_5);
    verticalLayout_3->addWidget(frame_3);

    frame = formbuild::frame(frame_top, "frame");
    horizontalLayout_3 = hbox(frame, "horizontalLayout_3", 0);
    margins(horizontalLayout_3, 0, 0, 0, 0);
    label_9 = label(frame, "label_9");
    {
        // Only the italic attribute is set, so label_9 keeps the rest of its inherited font while
        // italic is forced off.
        QFont font;
        font.setItalic(false);
        label_9->setFont(font);
    }
    label_9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout_3->addWidget(label_9);
    verticalLayout_3->addWidget(frame);
    // The logo panel, the fan row and the frame holding label_9 share extra height 1 : 10 : 1.
    verticalLayout_3->setStretch(0, 1);
    verticalLayout_3->setStretch(1, 10);
    verticalLayout_3->setStretch(2, 1);
    horizontalLayout_15->addWidget(frame_top);

    label_18 = label(frame_6, "label_18");
    fixedWidth(label_18, 57);
    label_18->setStyleSheet(image(":/images/z800_fan_right.png"));
    horizontalLayout_15->addWidget(label_18);
    verticalLayout_4->addWidget(frame_6);

    // Card band.
    frame_bottom = formbuild::frame(CM800FanWidget, "frame_bottom");
    fixedHeight(frame_bottom, 220);
    horizontalLayout_14 = hbox(frame_bottom, "horizontalLayout_14", 0);
    margins(horizontalLayout_14, 0, 0, 0, 0);
    label_19 = label(frame_bottom, "label_19");
    fixedWidth(label_19, 57);
    label_19->setStyleSheet(image(":/images/z800_fan_left.png"));
    horizontalLayout_14->addWidget(label_19);

    frame_4 = formbuild::frame(frame_bottom, "frame_4");
    frame_4->setStyleSheet(image(":/images/z800_card_left.png"));
    verticalLayout_5 = vbox(frame_4, "verticalLayout_5");

    frame_in = formbuild::frame(frame_4, "frame_in");
    // The section sheets name frame_in_1 and frame_in_2, and below frame_out_1 and frame_out_2.
    // The card images therefore depend on the names in kInputRows and kOutputRows.
    frame_in->setStyleSheet(QString::fromUtf8("QFrame#frame_in_1,#frame_in_2 {\n\n\tborder-image: url(:/images/Z800_3.png);\n}"));
    horizontalLayout_13 = hbox(frame_in, "horizontalLayout_13", 0);
    margins(horizontalLayout_13, 0, 0, 6, 0);
    // A parentless column for the input rows. buildRows fills it before it joins
    // horizontalLayout_13.
    verticalLayout_2 = vbox(nullptr, "verticalLayout_2", 0);
    margins(verticalLayout_2, -1, -1, 6, -1);

    frame_out = formbuild::frame(frame_4, "frame_out");
    frame_out->setStyleSheet(QString::fromUtf8("QFrame#frame_out_1,#frame_out_2 {\n\n\tborder-image: url(:/images/Z800_3.png);\n}"));
    horizontalLayout_10 = hbox(frame_out, "horizontalLayout_10", 0);
    margins(horizontalLayout_10, 0, 0, 6, 0);
    verticalLayout = vbox(nullptr, "verticalLayout");
    margins(verticalLayout, -1, -1, 6, -1);

    // Rows are built only after both sections and their columns exist. Each column is then placed
    // left of its vertical section caption.
    buildRows(frame_in, verticalLayout_2, kInputRows, false, inCards);
    buildRows(frame_out, verticalLayout, kOutputRows, true, outCards);

    horizontalLayout_13->addLayout(verticalLayout_2);
    label_15 = captionLabel(frame_in, "label_15", kColourStyle);
    horizontalLayout_13->addWidget(label_15);
    verticalLayout_5->addWidget(frame_in);

    horizontalLayout_10->addLayout(verticalLayout);
    label_16 = captionLabel(frame_out, "label_16", kColourStyle);
    horizontalLayout_10->addWidget(label_16);
    // The output rows' column takes ten shares of extra width to the caption's one;
    // horizontalLayout_13 sets no stretches.
    horizontalLayout_10->setStretch(0, 10);
    horizontalLayout_10->setStretch(1, 1);
    verticalLayout_5->addWidget(frame_out);

    frame_7 = formbuild::frame(frame_4, "frame_7");
    policy(frame_7, QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout_16 = hbox(frame_7, "horizontalLayout_16", 0);
    margins(horizontalLayout_16, 0, 0, 0, 0);
    label_21 = label(frame_7, "label_21");
    policy(label_21, QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The card control strip is at most 30 px high.
    label_21->setMaximumSize(QSize(kUnbounded, 30));
    label_21->setStyleSheet(image(":/images/z800_card_ctrl.png"));
    horizontalLayout_16->addWidget(label_21);
    horizontalLayout_16->setStretch(0, 10);
    verticalLayout_5->addWidget(frame_7);
    horizontalLayout_14->addWidget(frame_4);

    frame_5 = formbuild::frame(frame_bottom, "frame_5");
    frame_5->setStyleSheet(image(":/images/z800_card_right.png"));
    horizontalLayout_14->addWidget(frame_5);

    label_20 = label(frame_bottom, "label_20");
    fixedWidth(label_20, 57);
    label_20->setStyleSheet(image(":/images/z800_fan_right.png"));
    horizontalLayout_14->addWidget(label_20);
    // The items are label_19, frame_4, frame_5 and label_20. The two side labels are fixed at 57
    // px, so the 1 and 3 stretches leave the extra width split between frame_4 and frame_5, ten to
    // three.
    horizontalLayout_14->setStretch(0, 1);
    horizontalLayout_14->setStretch(1, 10);
    horizontalLayout_14->setStretch(2, 3);
    horizontalLayout_14->setStretch(3, 1);
    verticalLayout_4->addWidget(frame_bottom);

    // Texts are set only after every widget exists, because retranslateUi dereferences them all.
    // connectSlotsByName then relies on the object names set above.
    retranslateUi(CM800FanWidget);
    QMetaObject::connectSlotsByName(CM800FanWidget);
}

void Ui_CM800FanWidget::retranslateUi(QWidget* CM800FanWidget)
{
    // Every string is looked up under the translation context CM800FanWidget.
    const auto tr = [](const char* text) { return QCoreApplication::translate("CM800FanWidget", text, nullptr); };
    CM800FanWidget->setWindowTitle(tr("Form"));
    for (QLabel* l : { label_17, label_10, label_26, label_32, fan_2, fan_1, fan_0, label_18, label_19, label_21, label_20 })
        l->setText(QString());
    label_33->setText(tr("POWER"));
    label_34->setText(tr("STATUS"));
    // Captions under the three fans, in the left-to-right order of the fan row.
    label_23->setText(tr("前腔"));
    label_24->setText(tr("板卡"));
    label_25->setText(tr("背板"));
    label_9->setText(tr("Modular Digital Matrix Switcher"));
    // One caption per row, padded with spaces: row c covers ports 4c+1 to 4c+4. Both sides use the
    // same captions.
    static const char* const captions[Cards] = { " 1~4 ", " 5~8 " };
    for (CardRow* rows : { inCards, outCards }) {
        for (int c = 0; c < Cards; ++c) {
            rows[c].leftCap->setText(QString());
            rows[c].rightCap->setText(QString());
            for (QLabel* port : rows[c].ports)
                port->setText(QString());
            rows[c].caption->setText(tr(captions[c]));
        }
    }
    // One letter per line, so each section caption reads downward beside its rows.
    label_15->setText(tr("I\nN\nP\nU\nT\nS"));
    label_16->setText(tr("O\nU\nT\nP\nU\nT\nS"));
}

QLabel* Ui_CM800FanWidget::fan(int n) const
{
    // The table is indexed by fan number: n = 0 gives fan_0, the back-plane fan at the right, 1
    // the card fan, and 2 the front-chamber fan. An n outside 0 to Fans-1 gives null.
    QLabel* const fans[Fans] = { fan_0, fan_1, fan_2 };
    return n >= 0 && n < Fans ? fans[n] : nullptr;
}

QLabel* Ui_CM800FanWidget::inPort(int n) const
{
    // Port n sits in row (n-1)/4 at slot (n-1)%4, so n = 6 gives row 1, slot 1, the label in_6. An
    // n outside 1 to Ports gives null.
    return n >= 1 && n <= Ports ? inCards[(n - 1) / 4].ports[(n - 1) % 4] : nullptr;
}

QLabel* Ui_CM800FanWidget::outPort(int n) const
{
    // Same mapping as inPort, over the output rows.
    return n >= 1 && n <= Ports ? outCards[(n - 1) / 4].ports[(n - 1) % 4] : nullptr;
}
