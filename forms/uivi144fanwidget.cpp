/*
 * Builds the 144-port chassis form the way uic does: setupUi sizes and styles the top widget, then
 * lays out, left to right in horizontalLayout_2, a side panel, a fan tray and a right frame that
 * holds the input and output card columns above the control and power strips. The card rows are
 * made in loops, and small tables and formulas map each row number onto the object names the style
 * sheets select. Each row's pointers are kept in inRows and outRows. retranslateUi reads those
 * rows and every other member, so it only works after all of setupUi's build steps have run.
 * inPort, outPort and fan look up the labels that were built.
 */
#include "forms/uivi144fanwidget.h"

#include "forms/formbuilder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>

#include <algorithm>
#include <iterator>

using namespace formbuild;

namespace {

using Form = Ui_VI144FanWidget;

// Translation context passed to QCoreApplication::translate for every text of this form.
const char* const kContext = "VI144FanWidget";

// Set on the top widget, so these selectors reach frame_mid, frame_power and frame_1 wherever they
// sit below it; the static_assert further down pins this text's length, so any edit here must
// update that count.
const char kTopSheet[] =
    "\n"
    "\n"
    "QFrame#frame_mid {\n"
    "\tborder-image: url(:/images/V144_3.png);\n"
    "}\n"
    "\n"
    "\n"
    "QFrame#frame_power {\n"
    "\tborder-image: url(:/images/V144_6.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_1 {\n"
    "\tborder-image: url(:/images/V144_4.png);\n"
    "}\n"
    "\n";

// The card bodies of the input column pick up the card picture through these rules (the last one
// opens with an empty declaration, which the style sheet parser skips).
const char kInputColumnSheet[] =
    "QFrame#frame_in1,#frame_in1_2,#frame_in1_3,#frame_in1_4,#frame_in1_5,#frame_in1_6,#frame_in1_7 {\n"
    "\n"
    "\tborder-image: url(:/images/V144_9.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_in1_8,#frame_in1_9,#frame_in1_10,#frame_in1_11,#frame_in1_12,#frame_in1_13,#frame_in1_14 {\n"
    "\n"
    "\tborder-image: url(:/images/V144_9.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_in1_15,#frame_in1_16,#frame_in1_17,#frame_in1_18,#frame_in1_19,#frame_in1_20,#frame_in1_21{\n"
    "\n"
    "\tborder-image: url(:/images/V144_9.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_in1_22,#frame_in1_23,#frame_in1_24,#frame_in1_25,#frame_in1_26,#frame_in1_27,#frame_in1_28{\n"
    "\n"
    "\tborder-image: url(:/images/V144_9.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_in1_29,#frame_in1_30,#frame_in1_31,#frame_in1_32,#frame_in1_33,#frame_in1_34,#frame_in1_35,#frame_in1_36{;\n"
    "\n"
    "\tborder-image: url(:/images/V144_9.png);\n"
    "}";

// Output bodies are named frame_in1_38 to frame_in1_72, and frame_in1_73 for row 1, so these rules
// never overlap the input column's selectors for bodies 1 to 36.
const char kOutputColumnSheet[] =
    "QFrame#frame_in1_38,#frame_in1_39,#frame_in1_40,#frame_in1_41,#frame_in1_42,#frame_in1_43,#frame_in1_44 {\n"
    "\tborder-image: url(:/images/V144_9.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_in1_45,#frame_in1_46,#frame_in1_47,#frame_in1_48,#frame_in1_49,#frame_in1_50,#frame_in1_51 {\n"
    "\tborder-image: url(:/images/V144_9.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_in1_52,#frame_in1_53,#frame_in1_54,#frame_in1_55,#frame_in1_56,#frame_in1_57,#frame_in1_58{\n"
    "\tborder-image: url(:/images/V144_9.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_in1_59,#frame_in1_60,#frame_in1_61,#frame_in1_62,#frame_in1_63,#frame_in1_64,#frame_in1_65{\n"
    "\tborder-image: url(:/images/V144_9.png);\n"
    "}\n"
    "\n"
    "QFrame#frame_in1_66,#frame_in1_67,#frame_in1_68,#frame_in1_69,#frame_in1_70,#frame_in1_71,#frame_in1_72,#frame_in1_73{;\n"
    "\tborder-image: url(:/images/V144_9.png);\n"
    "}";

// Border given to every card caption in both columns.
const char kCaptionSheet[] = "border:1px solid rgb(1, 207, 255);";
// Picture for both end caps of every card body.
const char kEndCapSheet[] = "border-image: url(:/images/V144_10.png);";

// Body numbers of the input rows 16 to 36: the card bodies of the lower rows were numbered out
// of row order, and their names (body, body layout, end caps, port frame, port layout) follow
// the number while the rest of the row follows the row.
const int kInputBodyFrom16[] = { 23, 28, 24, 26, 22, 20, 27, 18, 19, 25, 17, 21, 16, 36, 32, 30, 33, 34, 31, 35, 29 };

// Output rows whose caption stands beside the card body instead of inside it.
const int kCaptionBesideRows[] = { 1, 9, 13, 14, 17, 23, 28, 33, 34, 36 };

// Blanks before the port range of each card row's caption, rows 1 to 36.
const int kInputCaptionBlanks[] = { 8, 8, 6, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3,
                                    3, 3, 3, 3, 4, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
// Same layout as the input table; row 1's output caption also gets a trailing blank in
// retranslateUi.
const int kOutputCaptionBlanks[] = { 6, 7, 5, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                     4, 4, 4, 4, 4, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };

// These asserts fix the exact lengths of the style sheet texts, so an accidental edit to them
// stops the build.
static_assert(sizeof kTopSheet - 1 == 192, "top widget's style sheet");
static_assert(sizeof kInputColumnSheet - 1 == 754, "input column's style sheet");
static_assert(sizeof kOutputColumnSheet - 1 == 760, "output column's style sheet");
// Rows 16 to 36 index this table with r - 16, so it must hold exactly 21 entries.
static_assert(sizeof kInputBodyFrom16 / sizeof(int) == 21, "rows 16 to 36");

// Each entry made with M carries an object name and a pointer to the matching member; setupFanTray
// reads them as .name and .pointer.
#define M(member) FORM_MEMBER(Ui_VI144FanWidget, member)
// Handed to logoPanel in setupSidePanel, whose result goes into row 0 of gridLayout_2; the entries
// must follow the order of LogoPanel's fields.
const LogoPanel<Form> kLogoPanel = {
    M(frame_78), M(verticalLayout_14), M(label_3), M(horizontalLayout_223),
    M(verticalLayout_43), M(horizontalLayout_224), M(label_221), M(label_222),
    M(verticalLayout_44), M(horizontalLayout_225), M(label_223), M(label_224), &Form::horizontalSpacer,
    20, false, QSize(100, 16), nullptr, 0, false, // logo 100 x 16 with the parent's font
};

// The tray's 24 fans in the order they are made; fan n sits in row (n - 4) / 2, column n % 2.
struct TrayFan
{
    // Label member the fan is stored into, with the object name it is given.
    Member<Form, QLabel> fan;
    // Fan number; it alone decides the grid cell.
    int number;
};
// The numbers 4 to 27 each appear once, so the 12 x 2 grid is filled without overlap; for example
// fan_4 lands at row 0, column 0, fan_5 at row 0, column 1, and fan_27 at row 11, column 1.
const TrayFan kTrayFans[] = {
    { M(fan_8), 8 },   { M(fan_12), 12 }, { M(fan_6), 6 },   { M(fan_22), 22 }, { M(fan_4), 4 },   { M(fan_16), 16 },
    { M(fan_5), 5 },   { M(fan_20), 20 }, { M(fan_18), 18 }, { M(fan_24), 24 }, { M(fan_10), 10 }, { M(fan_14), 14 },
    { M(fan_15), 15 }, { M(fan_11), 11 }, { M(fan_7), 7 },   { M(fan_9), 9 },   { M(fan_13), 13 }, { M(fan_21), 21 },
    { M(fan_23), 23 }, { M(fan_19), 19 }, { M(fan_17), 17 }, { M(fan_25), 25 }, { M(fan_26), 26 }, { M(fan_27), 27 },
};
#undef M

// A layout that holds a row of a card, with no margins.
QHBoxLayout* rowLayout(QWidget* on, const QString& name, int spacing)
{
    QHBoxLayout* layout = hbox(on, name, spacing);
    // Zero margins on every side, so the card pictures meet the frame edges.
    margins(layout, 0, 0, 0, 0);
    return layout;
}

// Fixed 9 by 8 label showing the end-cap picture; each card body gets two, numbered n and n + 1.
QLabel* endCap(QWidget* parent, const QString& name)
{
    QLabel* cap = fixedLabel(parent, name, 9, 8);
    cap->setStyleSheet(QString::fromUtf8(kEndCapSheet));
    return cap;
}

// Fixed horizontally at 34 pixels. Its text, the port range, is set later by retranslateUi.
QLabel* newCaption(QWidget* parent, const QString& objectName)
{
    QLabel* caption = label(parent, objectName);
    policy(caption, QSizePolicy::Fixed, QSizePolicy::Preferred);
    fixedWidth(caption, 34);
    caption->setStyleSheet(QString::fromUtf8(kCaptionSheet));
    return caption;
}

// The card body's picture, its four ports and its end caps; the caption is the caller's.
void buildCardBody(VI144CardRow& row, int bodyLayoutNumber, int leftCapNumber, int portFrameNumber,
                   int portLayoutNumber, int portSpacing, const char* portPrefix, int firstPort, int portWidth)
{
    // Items go in as left cap, port frame, right cap, so the callers' stretch indices 0, 1 and 2
    // refer to these three; output captions added inside the body come fourth and get no stretch.
    row.bodyLayout = rowLayout(row.body, numbered("horizontalLayout_", bodyLayoutNumber), 0);
    row.leftCap = endCap(row.body, numbered("label_", leftCapNumber));
    row.bodyLayout->addWidget(row.leftCap);

    // Named frame_in_<n> in both columns; output rows pass r + 37, giving frame_in_38 to
    // frame_in_73.
    row.portFrame = formbuild::frame(row.body, numbered("frame_in_", portFrameNumber));
    row.portLayout = rowLayout(row.portFrame, numbered("horizontalLayout_", portLayoutNumber), portSpacing);
    // Four ports per card, numbered from firstPort, so row r holds ports 4r - 3 to 4r; inPort and
    // outPort depend on this count and order.
    for (int k = 0; k < 4; ++k) {
        QLabel* port = label(row.portFrame, numbered(portPrefix, firstPort + k));
        fixedWidth(port, portWidth);
        row.portLayout->addWidget(port);
        row.ports[k] = port;
    }
    row.bodyLayout->addWidget(row.portFrame);

    row.rightCap = endCap(row.body, numbered("label_", leftCapNumber + 1));
    row.bodyLayout->addWidget(row.rightCap);
}

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text, nullptr);
}

// Builds the caption from the row number. For row 5 with 4 blanks this gives "    17~20", which is
// the range of ports built for that row.
QString captionText(int blanks, int row, bool trailingBlank)
{
    QByteArray text(blanks, ' ');
    text += QByteArray::number(4 * row - 3) + '~' + QByteArray::number(4 * row);
    if (trailingBlank)
        text += ' ';
    return translated(text.constData());
}

} // namespace

void Ui_VI144FanWidget::setupUi(QWidget* VI144FanWidget)
{
    // A name the caller has already given the widget is kept.
    if (VI144FanWidget->objectName().isEmpty())
        VI144FanWidget->setObjectName(QString::fromUtf8("VI144FanWidget"));
    VI144FanWidget->resize(980, 766);
    VI144FanWidget->setMaximumSize(QSize(980, kUnbounded));
    VI144FanWidget->setStyleSheet(QString::fromUtf8(kTopSheet));
    // Holds the side panel, the fan tray and frame_right in the order the setup steps below add
    // them, and the stretch indices set at the end of setupUi depend on that order.
    horizontalLayout_2 = hbox(VI144FanWidget, "horizontalLayout_2", 20);

    setupSidePanel(VI144FanWidget);
    setupFanTray(VI144FanWidget);

    frame_right = formbuild::frame(VI144FanWidget, "frame_right");
    verticalLayout_8 = vbox(frame_right, "verticalLayout_8", 0);
    margins(verticalLayout_8, 0, 0, 0, 0);
    // Its 6pt Arial style sheet cascades to every card row of both columns.
    frame = formbuild::frame(frame_right, "frame");
    frame->setStyleSheet(QString::fromUtf8("font: 6pt \"Arial\";"));
    horizontalLayout_222 = hbox(frame, "horizontalLayout_222", 0);
    margins(horizontalLayout_222, 0, 0, 0, 0);
    // Both columns are parented to frame and added to horizontalLayout_222, so they must follow
    // their creation; the input column comes first and sits on the left.
    setupInputColumn();
    setupOutputColumn();
    verticalLayout_8->addWidget(frame);

    // Adds frame_ctrl and frame_power to verticalLayout_8 after frame, making them items 1 and 2
    // for the 10:1:1 stretch below.
    setupStrips();

    verticalLayout_8->setStretch(0, 10);
    verticalLayout_8->setStretch(1, 1);
    verticalLayout_8->setStretch(2, 1);
    horizontalLayout_2->addWidget(frame_right);
    // Side panel and fan tray share width 2:1; frame_right, item 2, keeps the default stretch.
    horizontalLayout_2->setStretch(0, 2);
    horizontalLayout_2->setStretch(1, 1);

    // Needs every row's caption, end caps and ports built, since it dereferences them all.
    retranslateUi(VI144FanWidget);

    // Connects any slots on the top widget named on_<object>_<signal> to the objects made here.
    QMetaObject::connectSlotsByName(VI144FanWidget);
}

void Ui_VI144FanWidget::setupSidePanel(QWidget* VI144FanWidget)
{
    frame_left = formbuild::frame(VI144FanWidget, "frame_left");
    policy(frame_left, QSizePolicy::Fixed, QSizePolicy::Preferred);
    verticalLayout_6 = vbox(frame_left, "verticalLayout_6", 0);
    margins(verticalLayout_6, 0, 0, 0, 0);
    frame_2 = formbuild::frame(frame_left, "frame_2");
    frame_2->setStyleSheet(QString::fromUtf8("QFrame#frame_2 { \n"
                                             "\tborder-image: url(:/images/R14400_left.png);\n"
                                             "}"));
    gridLayout_2 = grid(frame_2, "gridLayout_2");
    // Only the top margin is set, pushing the logo 50 pixels down.
    margins(gridLayout_2, -1, 50, -1, -1);

    label_4 = formbuild::label(frame_2, "label_4");
    QFont titleFont;
    titleFont.setFamily(QString::fromUtf8("Arial"));
    titleFont.setPointSize(9);
    titleFont.setBold(false);
    titleFont.setItalic(false);
    titleFont.setWeight(50);
    label_4->setFont(titleFont);
    label_4->setStyleSheet(QString::fromUtf8("font:  9pt \"Arial\";"));
    label_4->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    // Made first but placed in grid row 7. The rows from the top are: 0 logo, 1 spacer, 2 and 3
    // backplane fans, 4 line, 5 caption, 6 spacer, 7 title.
    gridLayout_2->addWidget(label_4, 7, 0, 1, 1);

    gridLayout_2->addWidget(logoPanel(this, frame_2, kLogoPanel), 0, 0, 1, 1);

    verticalSpacer = vspacer();
    gridLayout_2->addItem(verticalSpacer, 6, 0, 1, 1);
    verticalSpacer_2 = vspacer();
    gridLayout_2->addItem(verticalSpacer_2, 1, 0, 1, 1);

    // The four backplane fans; their maximum height lies below their minimum, as built.
    horizontalLayout_3 = hbox(nullptr, "horizontalLayout_3");
    horizontalSpacer_2 = hspacer();
    horizontalLayout_3->addItem(horizontalSpacer_2);
    // Each fan is parented to frame_2 but positioned through the nested layouts built below.
    const auto backplaneFan = [this](const char* objectName) {
        QLabel* fan = formbuild::label(frame_2, objectName);
        fan->setMinimumSize(QSize(64, 64));
        fan->setMaximumSize(QSize(64, 60));
        return fan;
    };
    // fan_32 and fan_33 are stacked in one column and fan_34 and fan_35 in a second, with a spacer
    // on each side to centre the pair.
    verticalLayout_4 = vbox(nullptr, "verticalLayout_4");
    fan_32 = backplaneFan("fan_32");
    verticalLayout_4->addWidget(fan_32);
    fan_33 = backplaneFan("fan_33");
    verticalLayout_4->addWidget(fan_33);
    horizontalLayout_3->addLayout(verticalLayout_4);
    verticalLayout_5 = vbox(nullptr, "verticalLayout_5");
    fan_34 = backplaneFan("fan_34");
    verticalLayout_5->addWidget(fan_34);
    fan_35 = backplaneFan("fan_35");
    verticalLayout_5->addWidget(fan_35);
    horizontalLayout_3->addLayout(verticalLayout_5);
    horizontalSpacer_3 = hspacer();
    horizontalLayout_3->addItem(horizontalSpacer_3);
    // Spans grid rows 2 and 3.
    gridLayout_2->addLayout(horizontalLayout_3, 2, 0, 2, 1);

    label = formbuild::label(frame_2, "label");
    // A 2-pixel-high strip showing the fan line picture.
    label->setMaximumSize(QSize(kUnbounded, 2));
    label->setStyleSheet(image(":/images/fan_line.png"));
    gridLayout_2->addWidget(label, 4, 0, 1, 1);

    label_2 = formbuild::label(frame_2, "label_2");
    QFont captionFont;
    captionFont.setFamily(QString::fromUtf8("Arial"));
    captionFont.setBold(false);
    captionFont.setWeight(50);
    label_2->setFont(captionFont);
    label_2->setAlignment(Qt::AlignCenter);
    gridLayout_2->addWidget(label_2, 5, 0, 1, 1);

    verticalLayout_6->addWidget(frame_2);
    verticalLayout_6->setStretch(0, 10);
    horizontalLayout_2->addWidget(frame_left);
}

void Ui_VI144FanWidget::setupFanTray(QWidget* VI144FanWidget)
{
    frame_mid = formbuild::frame(VI144FanWidget, "frame_mid");
    policy(frame_mid, QSizePolicy::Fixed, QSizePolicy::Preferred);
    verticalLayout_7 = vbox(frame_mid, "verticalLayout_7", 0);
    margins(verticalLayout_7, 0, 0, 0, 0);
    horizontalLayout = hbox(nullptr, "horizontalLayout");
    // Top, right and bottom are 15 pixels; the left side is passed as -1.
    margins(horizontalLayout, -1, 15, 15, 15);

    frame_4 = formbuild::frame(frame_mid, "frame_4");
    verticalLayout_10 = vbox(frame_4, "verticalLayout_10");
    // This spacer and the matching one below are both expanding, which centres the four-fan column
    // vertically in frame_4.
    verticalSpacer_3 = new QSpacerItem(20, 270, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_10->addItem(verticalSpacer_3);
    verticalLayout = vbox(nullptr, "verticalLayout");
    // Addresses of the members let the loop store each new label straight into fan_0 to fan_3.
    QLabel** column[] = { &fan_0, &fan_1, &fan_2, &fan_3 };
    for (int k = 0; k < 4; ++k) {
        *column[k] = fixedLabel(frame_4, numbered("fan_", k), 30, 30);
        // Only fan_0 is centred.
        if (k == 0)
            fan_0->setAlignment(Qt::AlignCenter);
        verticalLayout->addWidget(*column[k]);
    }
    verticalLayout_10->addLayout(verticalLayout);
    verticalSpacer_4 = new QSpacerItem(20, 270, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_10->addItem(verticalSpacer_4);
    horizontalLayout->addWidget(frame_4);

    frame_5 = formbuild::frame(frame_mid, "frame_5");
    verticalLayout_2 = vbox(frame_5, "verticalLayout_2", 15);
    margins(verticalLayout_2, 0, 0, 0, 0);
    frame_6 = formbuild::frame(frame_5, "frame_6");
    verticalLayout_3 = vbox(frame_6, "verticalLayout_3", 6);
    margins(verticalLayout_3, 0, 0, 0, 0);
    gridLayout = grid(nullptr, "gridLayout");
    for (const TrayFan& tray : kTrayFans) {
        QLabel* fan = fixedLabel(frame_6, tray.fan.name, 30, 30);
        // Stores the label into the member named by the table entry, so fan() and retranslateUi
        // find it.
        this->*tray.fan.pointer = fan;
        gridLayout->addWidget(fan, (tray.number - 4) / 2, tray.number % 2, 1, 1);
    }
    verticalLayout_3->addLayout(gridLayout);
    verticalLayout_2->addWidget(frame_6);
    verticalLayout_2->setStretch(0, 1);
    horizontalLayout->addWidget(frame_5);

    verticalLayout_7->addLayout(horizontalLayout);
    // The only item in verticalLayout_7.
    verticalLayout_7->setStretch(0, 10);
    horizontalLayout_2->addWidget(frame_mid);
}

void Ui_VI144FanWidget::setupInputColumn()
{
    frame_in = formbuild::frame(frame, "frame_in");
    frame_in->setStyleSheet(QString::fromUtf8(kInputColumnSheet));
    verticalLayout_12 = vbox(frame_in, "verticalLayout_12", 0);
    margins(verticalLayout_12, 0, 0, 0, 0);
    verticalLayout_9 = vbox(nullptr, "verticalLayout_9", 0);
    margins(verticalLayout_9, -1, -1, -1, 0);

    // Frame numbers of input rows 2 to 7, which the formula below does not cover.
    static const int kRowFrames2to7[] = { 3, 7, 10, 8, 9, 11 };
    for (int r = 1; r <= Cards; ++r) {
        VI144CardRow& row = inRows[r - 1];
        // Examples: row 1 gives frame_32, row 2 frame_3, row 8 frame_12, row 27 frame_31, and row
        // 28 frame_33, skipping the 32 that row 1 uses; output rows start at frame_42, so no name
        // is reused.
        const int frameNumber = r == 1 ? 32 : r <= 7 ? kRowFrames2to7[r - 2] : r <= 27 ? r + 4 : r + 5;
        // The body number stands in for the row number in the card body's names. Row 16, for
        // instance, uses body 23: frame_in1_23, horizontalLayout_51, label_49 and label_50,
        // frame_in_23 and horizontalLayout_52, while its ports are still in_61 to in_64.
        const int body = r <= 15 ? r : kInputBodyFrom16[r - 16];
        // Row 16's ports stand apart by the style's spacing, row 17's touch, the others 2 apart.
        const int portSpacing = r == 16 ? -1 : r == 17 ? 0 : 2;

        row.rowFrame = formbuild::frame(frame_in, numbered("frame_", frameNumber));
        // Row 1 takes horizontalLayout_4; rows 2 to 36 take 151 to 185, just below the output
        // rows' 186 and up.
        row.rowLayout = rowLayout(row.rowFrame, numbered("horizontalLayout_", r == 1 ? 4 : 149 + r), 0);
        // Captions label_149 to label_184; in the input column each stands left of its card body.
        row.caption = newCaption(row.rowFrame, numbered("label_", 148 + r));
        row.rowLayout->addWidget(row.caption);

        // Body 1 has no suffix, matching the first selector of kInputColumnSheet.
        row.body = formbuild::frame(row.rowFrame,
                                    body == 1 ? QStringLiteral("frame_in1") : numbered("frame_in1_", body));
        // For row 3 this gives horizontalLayout_11, label_9 and label_10, frame_in_3,
        // horizontalLayout_12, and ports in_9 to in_12, each 48 pixels wide.
        buildCardBody(row, 2 * body + 5, 2 * body + 3, body, 2 * body + 6, portSpacing, "in_", 4 * r - 3, 48);
        // End caps get 1 share each and the port frame 10.
        row.bodyLayout->setStretch(0, 1);
        row.bodyLayout->setStretch(1, 10);
        row.bodyLayout->setStretch(2, 1);
        row.rowLayout->addWidget(row.body);
        verticalLayout_9->addWidget(row.rowFrame);
    }

    verticalLayout_12->addLayout(verticalLayout_9);
    horizontalLayout_222->addWidget(frame_in);
}

void Ui_VI144FanWidget::setupOutputColumn()
{
    frame_out = formbuild::frame(frame, "frame_out");
    frame_out->setStyleSheet(QString::fromUtf8(kOutputColumnSheet));
    verticalLayout_13 = vbox(frame_out, "verticalLayout_13", 0);
    margins(verticalLayout_13, 0, 0, 0, 0);
    verticalLayout_11 = vbox(nullptr, "verticalLayout_11", 0);
    margins(verticalLayout_11, -1, -1, -1, 0);

    for (int r = 1; r <= Cards; ++r) {
        VI144CardRow& row = outRows[r - 1];
        // Rows listed in kCaptionBesideRows put the caption in the row layout after the body;
        // every other row puts it inside the body, after the right cap.
        const bool beside = std::find(std::begin(kCaptionBesideRows), std::end(kCaptionBesideRows), r)
                            != std::end(kCaptionBesideRows);

        row.rowFrame = formbuild::frame(frame_out, numbered("frame_", r + 41));
        row.rowLayout = rowLayout(row.rowFrame, numbered("horizontalLayout_", r + 185), 0);
        // Row 1 takes frame_in1_73 and rows 2 to 36 take frame_in1_38 to frame_in1_72, all matched
        // by kOutputColumnSheet.
        row.body = formbuild::frame(row.rowFrame, numbered("frame_in1_", r == 1 ? 73 : r + 36));
        // The body gets an empty style sheet of its own; its picture comes from the column's
        // rules.
        row.body->setStyleSheet(QString());
        // For row 2 this gives horizontalLayout_81, label_79 and label_80, frame_in_39,
        // horizontalLayout_82, and ports out_5 to out_8, 47 pixels wide. Row 34's ports touch; the
        // others are 2 apart.
        buildCardBody(row, 2 * r + 77, 2 * r + 75, r + 37, 2 * r + 78, r == 34 ? 0 : 2, "out_", 4 * r - 3, 47);
        if (!beside) {
            // Captions are label_185 to label_220, numbered r + 184 in either placement.
            row.caption = newCaption(row.body, numbered("label_", r + 184));
            row.bodyLayout->addWidget(row.caption);
        }
        row.bodyLayout->setStretch(0, 1);
        row.bodyLayout->setStretch(1, 10);
        row.bodyLayout->setStretch(2, 1);
        row.rowLayout->addWidget(row.body);
        if (beside) {
            row.caption = newCaption(row.rowFrame, numbered("label_", r + 184));
            row.rowLayout->addWidget(row.caption);
        }
        verticalLayout_11->addWidget(row.rowFrame);
    }

    verticalLayout_13->addLayout(verticalLayout_11);
    horizontalLayout_222->addWidget(frame_out);
}

void Ui_VI144FanWidget::setupStrips()
{
    frame_ctrl = formbuild::frame(frame_right, "frame_ctrl");
    // Fixed vertically, like frame_power, so the card columns take the spare height.
    policy(frame_ctrl, QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout_6 = hbox(frame_ctrl, "horizontalLayout_6");
    margins(horizontalLayout_6, 0, 0, 0, 0);
    // Both control labels are 15 pixels high with a 10pt Arial font and their own picture; only
    // the vertical size policy differs between them.
    const auto controlCard = [this](const char* objectName, QSizePolicy::Policy vertical, const char* picture) {
        QLabel* card = formbuild::label(frame_ctrl, objectName);
        policy(card, QSizePolicy::Preferred, vertical);
        fixedHeight(card, 15);
        QFont font;
        font.setFamily(QString::fromUtf8("Arial"));
        font.setPointSize(10);
        font.setBold(false);
        font.setWeight(50);
        card->setFont(font);
        card->setStyleSheet(image(picture));
        card->setAlignment(Qt::AlignCenter);
        return card;
    };
    ctrl1 = controlCard("ctrl1", QSizePolicy::Preferred, ":/images/ctrl_ok.png");
    horizontalLayout_6->addWidget(ctrl1);
    ctrl2 = controlCard("ctrl2", QSizePolicy::Fixed, ":/images/ctrl_error.png");
    horizontalLayout_6->addWidget(ctrl2);
    verticalLayout_8->addWidget(frame_ctrl);

    frame_power = formbuild::frame(frame_right, "frame_power");
    policy(frame_power, QSizePolicy::Preferred, QSizePolicy::Fixed);
    frame_power->setStyleSheet(QString::fromUtf8("color: rgb(1, 207, 255);"));
    horizontalLayout_5 = hbox(frame_power, "horizontalLayout_5", 30);
    margins(horizontalLayout_5, 20, 5, 0, 5);
    // Five spacers alternate with four supply labels: spacer, power_0, spacer, power_1 and so on,
    // ending with a spacer.
    QSpacerItem** spacers[] = { &horizontalSpacer_4, &horizontalSpacer_5, &horizontalSpacer_6, &horizontalSpacer_7,
                                &horizontalSpacer_8 };
    QLabel** supplies[] = { &power_0, &power_1, &power_2, &power_3 };
    for (int k = 0; k < 5; ++k) {
        *spacers[k] = hspacer();
        horizontalLayout_5->addItem(*spacers[k]);
        // After the fifth spacer no supply label follows, so the loop stops.
        if (k == 4)
            break;
        QLabel* supply = formbuild::label(frame_power, numbered("power_", k));
        supply->setMaximumSize(QSize(62, 42));
        // Only power_0 repeats the text colour in its own sheet; the other three rely on
        // frame_power's sheet for it.
        supply->setStyleSheet(QString::fromUtf8(k == 0 ? "border-image: url(:/images/V144_8.png);\n"
                                                         "color: rgb(1, 207, 255);"
                                                       : "border-image: url(:/images/V144_8.png);"));
        supply->setAlignment(Qt::AlignCenter);
        horizontalLayout_5->addWidget(supply);
        *supplies[k] = supply;
    }
    verticalLayout_8->addWidget(frame_power);
}

void Ui_VI144FanWidget::retranslateUi(QWidget* VI144FanWidget)
{
    VI144FanWidget->setWindowTitle(translated("Form"));

    // Side panel, in the order its labels are made.
    label_4->setText(translated("Divoze Digital Matrix Switcher    "));
    label_3->setText(QString());
    label_221->setText(QString());
    label_222->setText(translated("POWER"));
    label_223->setText(QString());
    label_224->setText(translated("STATUS"));
    fan_32->setText(QString());
    fan_33->setText(QString());
    fan_34->setText(QString());
    fan_35->setText(QString());
    label->setText(QString());
    label_2->setText(translated("背板风扇"));

    // Fan tray: the column, then the grid in the order of making.
    for (QLabel* fan : { fan_0, fan_1, fan_2, fan_3, fan_8, fan_12, fan_6, fan_22, fan_4, fan_16, fan_5, fan_20,
                         fan_18, fan_24, fan_10, fan_14, fan_15, fan_11, fan_7, fan_9, fan_13, fan_21, fan_23,
                         fan_19, fan_17, fan_25, fan_26, fan_27 })
        fan->setText(QString());

    // Input captions start the row here, matching their place left of the body.
    for (int r = 1; r <= Cards; ++r) {
        const VI144CardRow& row = inRows[r - 1];
        row.caption->setText(captionText(kInputCaptionBlanks[r - 1], r, false));
        row.leftCap->setText(QString());
        for (QLabel* port : row.ports)
            port->setText(QString());
        row.rightCap->setText(QString());
    }
    for (int r = 1; r <= Cards; ++r) {
        const VI144CardRow& row = outRows[r - 1];
        row.leftCap->setText(QString());
        for (QLabel* port : row.ports)
            port->setText(QString());
        row.rightCap->setText(QString());
        // Output captions come last, after the ports; only row 1 gets the trailing blank.
        row.caption->setText(captionText(kOutputCaptionBlanks[r - 1], r, r == 1));
    }

    ctrl1->setText(translated("控制卡1"));
    ctrl2->setText(translated("控制卡2"));
    power_0->setText(translated("电源1"));
    power_1->setText(translated("电源2"));
    power_2->setText(translated("电源3"));
    power_3->setText(translated("电源4"));
}

QLabel* Ui_VI144FanWidget::inPort(int n) const
{
    // Row and slot follow from the four-per-card numbering. For example, n = 6 gives
    // inRows[1].ports[1], which is in_6. Any n outside 1 to Ports returns null.
    return n >= 1 && n <= Ports ? inRows[(n - 1) / 4].ports[(n - 1) % 4] : nullptr;
}

QLabel* Ui_VI144FanWidget::outPort(int n) const
{
    // Same mapping over outRows; for example, n = 72 gives outRows[17].ports[3].
    return n >= 1 && n <= Ports ? outRows[(n - 1) / 4].ports[(n - 1) % 4] : nullptr;
}

QLabel* Ui_VI144FanWidget::fan(int n) const
{
    // Indexed by fan number. Slots 28 to 31 hold null because no fan_28 to fan_31 exist, and 32 to
    // 35 are the backplane fans.
    QLabel* const fans[] = { fan_0,  fan_1,  fan_2,  fan_3,  fan_4,  fan_5,  fan_6,  fan_7,  fan_8,  fan_9,
                             fan_10, fan_11, fan_12, fan_13, fan_14, fan_15, fan_16, fan_17, fan_18, fan_19,
                             fan_20, fan_21, fan_22, fan_23, fan_24, fan_25, fan_26, fan_27, nullptr, nullptr,
                             nullptr, nullptr, fan_32, fan_33, fan_34, fan_35 };
    // Negative numbers, or numbers past fan_35, return null; for example, fan(30) is null and
    // fan(33) is fan_33.
    return n >= 0 && n < int(sizeof fans / sizeof fans[0]) ? fans[n] : nullptr;
}
