#include "forms/uicm72fanwidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

namespace {

using Form = Ui_CM72FanWidget;

constexpr int kCards = 18;      // cards per row
constexpr int kPortsPerCard = 4;

// Members of the numbered objects, reached by number.
#define M72_MEMBER_IN_PORT(n) &Form::in_##n,
#define M72_MEMBER_OUT_PORT(n) &Form::out_##n,
#define M72_MEMBER_IN_CARD(n) &Form::frame_in_##n,
#define M72_MEMBER_OUT_CARD(n) &Form::frame_out_##n,
#define M72_MEMBER_FRAME(n) &Form::frame_##n,
#define M72_MEMBER_LABEL(n) &Form::label_##n,
#define M72_MEMBER_VLAYOUT(n) &Form::verticalLayout_##n,

QLabel* Form::* const kInPorts[] = { M72_1_TO_72(M72_MEMBER_IN_PORT) };
QLabel* Form::* const kOutPorts[] = { M72_1_TO_72(M72_MEMBER_OUT_PORT) };
QFrame* Form::* const kInCards[] = { M72_1_TO_18(M72_MEMBER_IN_CARD) };
QFrame* Form::* const kOutCards[] = { M72_1_TO_18(M72_MEMBER_OUT_CARD) };
QFrame* Form::* const kFrames8[] = { M72_8_TO_44(M72_MEMBER_FRAME) };
QLabel* Form::* const kLabels8[] = { M72_8_TO_44(M72_MEMBER_LABEL) };
QLabel* Form::* const kLabels48[] = { M72_48_TO_119(M72_MEMBER_LABEL) };
QVBoxLayout* Form::* const kVLayouts7[] = { M72_7_TO_80(M72_MEMBER_VLAYOUT) };

static_assert(sizeof kInPorts / sizeof kInPorts[0] == kCards * kPortsPerCard, "72 input ports");
static_assert(sizeof kFrames8 / sizeof kFrames8[0] == 37, "frame_8 to frame_44");
static_assert(sizeof kLabels48 / sizeof kLabels48[0] == 72, "label_48 to label_119");
static_assert(sizeof kVLayouts7 / sizeof kVLayouts7[0] == 74, "verticalLayout_7 to verticalLayout_80");

QFrame*& frameNumber(Form* form, int n)
{
    Q_ASSERT(n >= 8 && n <= 44);
    return form->*kFrames8[n - 8];
}

QLabel*& labelNumber(Form* form, int n)
{
    Q_ASSERT((n >= 8 && n <= 44) || (n >= 48 && n <= 119));
    return n <= 44 ? form->*kLabels8[n - 8] : form->*kLabels48[n - 48];
}

QVBoxLayout*& verticalLayoutNumber(Form* form, int n)
{
    Q_ASSERT(n >= 7 && n <= 80);
    return form->*kVLayouts7[n - 7];
}

// The names of the card objects that follow no rule, card by card.
struct IrregularNames
{
    int inHolderLayout, inTop, inBottom, outHolderLayout, outTop, outBottom;
};

const IrregularNames kIrregular[kCards] = {
    { 7, 53, 52, 63, 85, 81 },
    { 8, 51, 50, 65, 87, 86 },
    { 45, 48, 49, 64, 89, 88 },
    { 46, 55, 54, 66, 91, 90 },
    { 47, 57, 56, 67, 92, 93 },
    { 48, 72, 73, 68, 95, 94 },
    { 49, 70, 71, 69, 97, 96 },
    { 50, 69, 67, 70, 99, 98 },
    { 52, 66, 68, 71, 101, 100 },
    { 53, 65, 83, 72, 111, 104 },
    { 54, 64, 84, 73, 112, 103 },
    { 55, 63, 82, 74, 113, 102 },
    { 56, 62, 76, 75, 114, 105 },
    { 57, 61, 75, 76, 115, 106 },
    { 58, 60, 74, 77, 116, 107 },
    { 59, 59, 77, 78, 117, 108 },
    { 60, 80, 78, 79, 118, 109 },
    { 61, 79, 58, 80, 119, 110 },
};

// The caption of card K reads "a~b" with a = 4K-3 and b = 4K, the same on both rows.
const char* const kCaptions[kCards] = { "1~4",   "5~8",   "9~12",  "13~16", "17~20", "21~24",
                                        "25~28", "29~32", "33~36", "37~40", "41~44", "45~48",
                                        "49~52", "53~56", "57~60", "61~64", "65~68", "69~72" };

// Names by rule. The numbers the rules step around belong to other objects: frame_13 is the
// input row, label_16 its "INPUTS" bar.
int inHolderNumber(int card) { return card <= 5 ? card + 7 : card + 8; }
int outHolderNumber(int card) { return card + 26; }
int inCardLayoutNumber(int card) { return card + 8; }
int outCardLayoutNumber(int card) { return card + 26; }
int inCaptionNumber(int card) { return card <= 8 ? card + 7 : card + 8; }
int outCaptionNumber(int card) { return card + 26; }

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

const char kCardStyle[] = "QLabel {\n\tborder-image: url(:/images/DVI_V_A.png);\n}";
const char kHeadingStyle[] = "background-color: rgb(1, 178, 223);\ncolor: rgb(0, 0, 0);";
const char kCardImageStyle[] = "border-image: url(:/images/M7200_1.png);";
const char kLeftEndStyle[] = "border-image: url(:/images/m7200_card_left.png);";
const char kRightEndStyle[] = "border-image: url(:/images/m7200_card_right.png);";

const int kNoLimit = QWIDGETSIZE_MAX; // 16777215

void setPolicy(QWidget* widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
}

void setFixed(QWidget* widget, int width, int height)
{
    widget->setMinimumSize(QSize(width, height));
    widget->setMaximumSize(QSize(width, height));
}

void setFixedHeightBox(QWidget* widget, int height)
{
    widget->setMinimumSize(QSize(0, height));
    widget->setMaximumSize(QSize(kNoLimit, height));
}

void setFixedWidthBox(QWidget* widget, int width)
{
    widget->setMinimumSize(QSize(width, 0));
    widget->setMaximumSize(QSize(width, kNoLimit));
}

QFrame* newFrame(QWidget* parent, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

QFrame* newFrame(QWidget* parent, const char* name)
{
    return newFrame(parent, QString::fromUtf8(name));
}

void setPanel(QFrame* frame)
{
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
}

void setLine(QFrame* frame)
{
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
}

QLabel* newLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QLabel* newLabel(QWidget* parent, const char* name)
{
    return newLabel(parent, QString::fromUtf8(name));
}

template<class Layout>
Layout* newLayout(Layout* layout, const QString& name, int spacing = -1)
{
    if (spacing >= 0)
        layout->setSpacing(spacing);
    layout->setObjectName(name);
    return layout;
}

QLabel* newFan(QWidget* parent, const char* name, int size)
{
    QLabel* fan = newLabel(parent, name);
    setFixed(fan, size, size);
    return fan;
}

QSpacerItem* newHorizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QString numbered(const char* prefix, int n)
{
    return QString::fromUtf8(prefix) + QString::number(n);
}

QString tr(const char* text)
{
    return QCoreApplication::translate("CM72FanWidget", text, nullptr);
}

} // namespace

void Ui_CM72FanWidget::setupUi(QWidget* CM72FanWidget)
{
    if (CM72FanWidget->objectName().isEmpty())
        CM72FanWidget->setObjectName(QString::fromUtf8("CM72FanWidget"));
    CM72FanWidget->resize(756, 721);
    CM72FanWidget->setStyleSheet(QString::fromUtf8(kTopStyle));
    horizontalLayout_4 = newLayout(new QHBoxLayout(CM72FanWidget), QStringLiteral("horizontalLayout_4"));
    // The two rows of cards with their 15 x 50 ports need all the height the status page gives the
    // view: no margin around the panels.
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);

    setupFanPanel(CM72FanWidget);
    horizontalLayout_4->addWidget(frame_fan);
    setupCardPanel(CM72FanWidget);
    horizontalLayout_4->addWidget(frame_right);
    horizontalLayout_4->setStretch(0, 1);
    horizontalLayout_4->setStretch(1, 2);

    retranslateUi(CM72FanWidget);

    QMetaObject::connectSlotsByName(CM72FanWidget);
}

void Ui_CM72FanWidget::setupFanPanel(QWidget* CM72FanWidget)
{
    frame_fan = newFrame(CM72FanWidget, "frame_fan");
    frame_fan->setMaximumSize(QSize(280, kNoLimit));
    setPanel(frame_fan);
    horizontalLayout_10 = newLayout(new QHBoxLayout(frame_fan), QStringLiteral("horizontalLayout_10"), 0);
    horizontalLayout_10->setContentsMargins(0, 0, 0, 0);

    label_6 = newLabel(frame_fan, "label_6");
    label_6->setMinimumSize(QSize(20, 0));
    label_6->setMaximumSize(QSize(24, kNoLimit));
    label_6->setStyleSheet(QString::fromUtf8(kLeftEndStyle));
    horizontalLayout_10->addWidget(label_6);

    frame_6 = newFrame(frame_fan, "frame_6");
    frame_6->setStyleSheet(QString::fromUtf8("QFrame#frame_6 { \n\tborder-image: url(:/images/m7200_cards.png);\n}"));
    setPanel(frame_6);
    verticalLayout_6 = newLayout(new QVBoxLayout(frame_6), QStringLiteral("verticalLayout_6"), 20);
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);

    // Logo and the two lamps.
    frame_4 = newFrame(frame_6, "frame_4");
    setPanel(frame_4);
    verticalLayout_86 = newLayout(new QVBoxLayout(frame_4), QStringLiteral("verticalLayout_86"), 20);
    label = newLabel(frame_4, "label");
    setFixed(label, 100, 15);
    label->setStyleSheet(QString::fromUtf8("border-image: url(:/images/logo.png);"));
    verticalLayout_86->addWidget(label);

    horizontalLayout_12 = newLayout(new QHBoxLayout(), QStringLiteral("horizontalLayout_12"), 15);
    verticalLayout_82 = newLayout(new QVBoxLayout(), QStringLiteral("verticalLayout_82"), 5);
    horizontalLayout_13 = newLayout(new QHBoxLayout(), QStringLiteral("horizontalLayout_13"), 0);
    label_120 = newLabel(frame_4, "label_120");
    setPolicy(label_120, QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixed(label_120, 10, 10);
    label_120->setStyleSheet(QString::fromUtf8("border-image: url(:/images/status_red.png);"));
    horizontalLayout_13->addWidget(label_120);
    verticalLayout_82->addLayout(horizontalLayout_13);
    label_121 = newLabel(frame_4, "label_121");
    setPolicy(label_121, QSizePolicy::Fixed, QSizePolicy::Fixed);
    label_121->setAlignment(Qt::AlignCenter);
    verticalLayout_82->addWidget(label_121);
    horizontalLayout_12->addLayout(verticalLayout_82);

    verticalLayout_85 = newLayout(new QVBoxLayout(), QStringLiteral("verticalLayout_85"), 5);
    horizontalLayout_14 = newLayout(new QHBoxLayout(), QStringLiteral("horizontalLayout_14"), 0);
    label_122 = newLabel(frame_4, "label_122");
    setPolicy(label_122, QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixed(label_122, 10, 10);
    label_122->setStyleSheet(QString::fromUtf8("border-image: url(:/images/status_green.png);"));
    horizontalLayout_14->addWidget(label_122);
    verticalLayout_85->addLayout(horizontalLayout_14);
    label_123 = newLabel(frame_4, "label_123");
    setPolicy(label_123, QSizePolicy::Fixed, QSizePolicy::Fixed);
    label_123->setAlignment(Qt::AlignCenter);
    verticalLayout_85->addWidget(label_123);
    horizontalLayout_12->addLayout(verticalLayout_85);

    horizontalSpacer = newHorizontalSpacer();
    horizontalLayout_12->addItem(horizontalSpacer);
    verticalLayout_86->addLayout(horizontalLayout_12);
    verticalLayout_6->addWidget(frame_4);

    // Top fans.
    frame = newFrame(frame_6, "frame");
    setPolicy(frame, QSizePolicy::Preferred, QSizePolicy::Fixed);
    setPanel(frame);
    verticalLayout_4 = newLayout(new QVBoxLayout(frame), QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    horizontalLayout = newLayout(new QHBoxLayout(), QStringLiteral("horizontalLayout"));
    fan_0 = newFan(frame, "fan_0", 64);
    horizontalLayout->addWidget(fan_0);
    fan_1 = newFan(frame, "fan_1", 64);
    horizontalLayout->addWidget(fan_1);
    fan_2 = newFan(frame, "fan_2", 64);
    horizontalLayout->addWidget(fan_2);
    verticalLayout_4->addLayout(horizontalLayout);
    line_2 = newFrame(frame, "line_2");
    setLine(line_2);
    verticalLayout_4->addWidget(line_2);
    label_3 = newLabel(frame, "label_3");
    setPolicy(label_3, QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_3->setAlignment(Qt::AlignCenter);
    verticalLayout_4->addWidget(label_3);
    verticalLayout_4->setStretch(0, 10);
    verticalLayout_4->setStretch(1, 1);
    verticalLayout_4->setStretch(2, 1);
    verticalLayout_6->addWidget(frame);

    // Back-plane fans, centred between two spacers.
    frame_2 = newFrame(frame_6, "frame_2");
    setPolicy(frame_2, QSizePolicy::Preferred, QSizePolicy::Fixed);
    setPanel(frame_2);
    verticalLayout_3 = newLayout(new QVBoxLayout(frame_2), QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_3 = newLayout(new QHBoxLayout(), QStringLiteral("horizontalLayout_3"));
    horizontalSpacer_2 = newHorizontalSpacer();
    horizontalLayout_3->addItem(horizontalSpacer_2);
    verticalLayout_2 = newLayout(new QVBoxLayout(), QStringLiteral("verticalLayout_2"));
    fan_6 = newFan(frame_2, "fan_6", 30);
    verticalLayout_2->addWidget(fan_6);
    horizontalLayout_3->addLayout(verticalLayout_2);
    verticalLayout = newLayout(new QVBoxLayout(), QStringLiteral("verticalLayout"));
    fan_7 = newFan(frame_2, "fan_7", 30);
    verticalLayout->addWidget(fan_7);
    horizontalLayout_3->addLayout(verticalLayout);
    horizontalSpacer_3 = newHorizontalSpacer();
    horizontalLayout_3->addItem(horizontalSpacer_3);
    verticalLayout_3->addLayout(horizontalLayout_3);
    line = newFrame(frame_2, "line");
    setLine(line);
    verticalLayout_3->addWidget(line);
    label_2 = newLabel(frame_2, "label_2");
    setPolicy(label_2, QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_2->setAlignment(Qt::AlignCenter);
    verticalLayout_3->addWidget(label_2);
    verticalLayout_6->addWidget(frame_2);

    // Bottom fans.
    frame_3 = newFrame(frame_6, "frame_3");
    setPolicy(frame_3, QSizePolicy::Preferred, QSizePolicy::Fixed);
    setPanel(frame_3);
    verticalLayout_5 = newLayout(new QVBoxLayout(frame_3), QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setContentsMargins(0, -1, 0, -1);
    horizontalLayout_2 = newLayout(new QHBoxLayout(), QStringLiteral("horizontalLayout_2"));
    fan_3 = newFan(frame_3, "fan_3", 64);
    horizontalLayout_2->addWidget(fan_3);
    fan_4 = newFan(frame_3, "fan_4", 64);
    horizontalLayout_2->addWidget(fan_4);
    fan_5 = newFan(frame_3, "fan_5", 64);
    horizontalLayout_2->addWidget(fan_5);
    verticalLayout_5->addLayout(horizontalLayout_2);
    line_3 = newFrame(frame_3, "line_3");
    setLine(line_3);
    verticalLayout_5->addWidget(line_3);
    label_4 = newLabel(frame_3, "label_4");
    setPolicy(label_4, QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_4->setAlignment(Qt::AlignCenter);
    verticalLayout_5->addWidget(label_4);
    verticalLayout_6->addWidget(frame_3);

    // Product line.
    frame_5 = newFrame(frame_6, "frame_5");
    setPanel(frame_5);
    horizontalLayout_9 = newLayout(new QHBoxLayout(frame_5), QStringLiteral("horizontalLayout_9"));
    horizontalLayout_9->setContentsMargins(0, -1, 10, -1);
    horizontalSpacer_4 = new QSpacerItem(30, 8, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_9->addItem(horizontalSpacer_4);
    label_5 = newLabel(frame_5, "label_5");
    label_5->setStyleSheet(QString::fromUtf8("font: 9pt \"Arial\";"));
    horizontalLayout_9->addWidget(label_5);
    verticalLayout_6->addWidget(frame_5);

    horizontalLayout_10->addWidget(frame_6);

    label_7 = newLabel(frame_fan, "label_7");
    label_7->setMinimumSize(QSize(20, 0));
    label_7->setMaximumSize(QSize(24, kNoLimit));
    label_7->setStyleSheet(QString::fromUtf8(kRightEndStyle));
    horizontalLayout_10->addWidget(label_7);

    horizontalLayout_10->setStretch(0, 0);
    horizontalLayout_10->setStretch(1, 10);
    horizontalLayout_10->setStretch(2, 0);
}

void Ui_CM72FanWidget::setupCardPanel(QWidget* CM72FanWidget)
{
    frame_right = newFrame(CM72FanWidget, "frame_right");
    frame_right->setMaximumSize(QSize(480, kNoLimit));
    frame_right->setStyleSheet(QString::fromUtf8("font: 6pt \"Arial\";"));
    setPanel(frame_right);
    verticalLayout_84 = newLayout(new QVBoxLayout(frame_right), QStringLiteral("verticalLayout_84"), 0);
    verticalLayout_84->setContentsMargins(0, 0, 0, 0);

    frame_7 = newFrame(frame_right, "frame_7");
    setPanel(frame_7);
    horizontalLayout_11 = newLayout(new QHBoxLayout(frame_7), QStringLiteral("horizontalLayout_11"), 0);
    horizontalLayout_11->setContentsMargins(0, 0, 0, 0);

    label_46 = newLabel(frame_7, "label_46");
    setFixedWidthBox(label_46, 20);
    label_46->setStyleSheet(QString::fromUtf8(kLeftEndStyle));
    horizontalLayout_11->addWidget(label_46);

    frame_cards = newFrame(frame_7, "frame_cards");
    frame_cards->setMaximumSize(QSize(500, kNoLimit));
    setPanel(frame_cards);
    verticalLayout_83 = newLayout(new QVBoxLayout(frame_cards), QStringLiteral("verticalLayout_83"), 8);
    verticalLayout_83->setContentsMargins(0, 0, 0, 0);

    // Input row: blue line, the cards with their captions below them, "INPUTS".
    widget_in = new QWidget(frame_cards);
    widget_in->setObjectName(QString::fromUtf8("widget_in"));
    widget_in->setStyleSheet(QString::fromUtf8(kInRowStyle));
    verticalLayout_62 = newLayout(new QVBoxLayout(widget_in), QStringLiteral("verticalLayout_62"), 0);
    verticalLayout_62->setContentsMargins(0, 0, 0, 0);
    frame_13 = newFrame(widget_in, "frame_13");
    setPanel(frame_13);
    verticalLayout_51 = newLayout(new QVBoxLayout(frame_13), QStringLiteral("verticalLayout_51"), 0);
    verticalLayout_51->setContentsMargins(0, 0, 0, 0);
    line_4 = newFrame(frame_13, "line_4");
    line_4->setMinimumSize(QSize(0, 5));
    line_4->setStyleSheet(QString::fromUtf8("\nbackground-color: rgb(1, 207, 255);"));
    setLine(line_4);
    verticalLayout_51->addWidget(line_4);
    horizontalLayout_6 = newLayout(new QHBoxLayout(), QStringLiteral("horizontalLayout_6"), 2);
    for (int card = 1; card <= kCards; ++card)
        setupCard(true, card, frame_13, horizontalLayout_6);
    for (int item = 1; item <= 14; ++item)
        horizontalLayout_6->setStretch(item, 1);
    verticalLayout_51->addLayout(horizontalLayout_6);
    verticalLayout_62->addWidget(frame_13);
    label_16 = newLabel(widget_in, "label_16");
    setPolicy(label_16, QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeightBox(label_16, 14);
    label_16->setStyleSheet(QString::fromUtf8(kHeadingStyle));
    label_16->setAlignment(Qt::AlignCenter);
    verticalLayout_62->addWidget(label_16);
    verticalLayout_83->addWidget(widget_in);

    // Output row: "OUTPUTS", then the cards with their captions above them.
    widget_out = new QWidget(frame_cards);
    widget_out->setObjectName(QString::fromUtf8("widget_out"));
    widget_out->setStyleSheet(QString::fromUtf8(kOutRowStyle));
    verticalLayout_81 = newLayout(new QVBoxLayout(widget_out), QStringLiteral("verticalLayout_81"), 0);
    verticalLayout_81->setContentsMargins(0, 0, 0, 0);
    label_45 = newLabel(widget_out, "label_45");
    setPolicy(label_45, QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeightBox(label_45, 14);
    label_45->setStyleSheet(QString::fromUtf8(kHeadingStyle));
    label_45->setAlignment(Qt::AlignCenter);
    verticalLayout_81->addWidget(label_45);
    horizontalLayout_7 = newLayout(new QHBoxLayout(), QStringLiteral("horizontalLayout_7"), 2);
    for (int card = 1; card <= kCards; ++card)
        setupCard(false, card, widget_out, horizontalLayout_7);
    verticalLayout_81->addLayout(horizontalLayout_7);
    verticalLayout_83->addWidget(widget_out);
    verticalLayout_83->setStretch(0, 1);
    verticalLayout_83->setStretch(1, 1);
    horizontalLayout_11->addWidget(frame_cards);

    label_47 = newLabel(frame_7, "label_47");
    setFixedWidthBox(label_47, 20);
    label_47->setStyleSheet(QString::fromUtf8(kRightEndStyle));
    horizontalLayout_11->addWidget(label_47);
    horizontalLayout_11->setStretch(0, 1);
    horizontalLayout_11->setStretch(1, 10);
    horizontalLayout_11->setStretch(2, 1);
    verticalLayout_84->addWidget(frame_7);

    // Power strip.
    frame_power = newFrame(frame_right, "frame_power");
    frame_power->setMaximumSize(QSize(kNoLimit, 40));
    setPanel(frame_power);
    horizontalLayout_5 = newLayout(new QHBoxLayout(frame_power), QStringLiteral("horizontalLayout_5"));
    horizontalSpacer_5 = newHorizontalSpacer();
    horizontalLayout_5->addItem(horizontalSpacer_5);
    powerLeftLab = newLabel(frame_power, "powerLeftLab");
    powerLeftLab->setMinimumSize(QSize(40, 0));
    horizontalLayout_5->addWidget(powerLeftLab);
    horizontalSpacer_6 = newHorizontalSpacer();
    horizontalLayout_5->addItem(horizontalSpacer_6);
    powerRightLab = newLabel(frame_power, "powerRightLab");
    powerRightLab->setMinimumSize(QSize(40, 0));
    horizontalLayout_5->addWidget(powerRightLab);
    horizontalSpacer_7 = newHorizontalSpacer();
    horizontalLayout_5->addItem(horizontalSpacer_7);
    verticalLayout_84->addWidget(frame_power);
    verticalLayout_84->setStretch(0, 10);
    verticalLayout_84->setStretch(1, 0);
}

// One card of a row: a holder with the card frame and its caption (caption below the card on the
// input row, above it on the output row); the card frame holds the top image, the four ports and
// the bottom image.
void Ui_CM72FanWidget::setupCard(bool input, int card, QWidget* parent, QHBoxLayout* row)
{
    const IrregularNames& names = kIrregular[card - 1];
    const int holderNumber = input ? inHolderNumber(card) : outHolderNumber(card);
    const int holderLayoutNumber = input ? names.inHolderLayout : names.outHolderLayout;
    const int cardLayoutNumber = input ? inCardLayoutNumber(card) : outCardLayoutNumber(card);
    const int captionNumber = input ? inCaptionNumber(card) : outCaptionNumber(card);
    const int topNumber = input ? names.inTop : names.outTop;
    const int bottomNumber = input ? names.inBottom : names.outBottom;
    QLabel* Form::* const* ports = input ? kInPorts : kOutPorts;

    QFrame*& holder = frameNumber(this, holderNumber);
    holder = newFrame(parent, numbered("frame_", holderNumber));
    if (input || card <= 3)
        holder->setMinimumSize(QSize(22, 0));
    setPanel(holder);
    QVBoxLayout*& holderLayout = verticalLayoutNumber(this, holderLayoutNumber);
    holderLayout = newLayout(new QVBoxLayout(holder), numbered("verticalLayout_", holderLayoutNumber), 0);
    holderLayout->setContentsMargins(0, 0, 0, 0);

    QLabel*& caption = labelNumber(this, captionNumber);
    auto addCaption = [&] {
        caption = newLabel(holder, numbered("label_", captionNumber));
        setPolicy(caption, QSizePolicy::Preferred, QSizePolicy::Fixed);
        caption->setAlignment(Qt::AlignCenter);
        holderLayout->addWidget(caption);
    };
    if (!input)
        addCaption();

    QFrame*& cardFrame = this->*(input ? kInCards : kOutCards)[card - 1];
    cardFrame = newFrame(holder, numbered(input ? "frame_in_" : "frame_out_", card));
    if (input && card == 2)
        cardFrame->setMinimumSize(QSize(23, 0));
    cardFrame->setStyleSheet(QString::fromUtf8(kCardStyle));
    setPanel(cardFrame);
    QVBoxLayout*& cardLayout = verticalLayoutNumber(this, cardLayoutNumber);
    cardLayout = newLayout(new QVBoxLayout(cardFrame), numbered("verticalLayout_", cardLayoutNumber), 2);
    cardLayout->setContentsMargins(0, 0, 0, 0);

    auto addCardImage = [&](int number) {
        QLabel*& image = labelNumber(this, number);
        image = newLabel(cardFrame, numbered("label_", number));
        setFixedHeightBox(image, 11);
        image->setStyleSheet(QString::fromUtf8(kCardImageStyle));
        image->setAlignment(Qt::AlignCenter);
        cardLayout->addWidget(image);
    };
    addCardImage(topNumber);
    for (int port = kPortsPerCard * card - 3; port <= kPortsPerCard * card; ++port) {
        QLabel*& label = this->*ports[port - 1];
        label = newLabel(cardFrame, numbered(input ? "in_" : "out_", port));
        setFixedHeightBox(label, 65);
        cardLayout->addWidget(label);
    }
    addCardImage(bottomNumber);
    holderLayout->addWidget(cardFrame);

    if (input)
        addCaption();
    row->addWidget(holder);
}

void Ui_CM72FanWidget::retranslateUi(QWidget* CM72FanWidget)
{
    CM72FanWidget->setWindowTitle(tr("Form"));
    label_6->setText(QString());
    label->setText(QString());
    label_120->setText(QString());
    label_121->setText(tr("POWER"));
    label_122->setText(QString());
    label_123->setText(tr("STATUS"));
    for (QLabel* fan : { fan_0, fan_1, fan_2 })
        fan->setText(QString());
    label_3->setText(tr("顶 部 风 扇"));
    fan_6->setText(QString());
    fan_7->setText(QString());
    label_2->setText(tr("背 板 风 扇"));
    for (QLabel* fan : { fan_3, fan_4, fan_5 })
        fan->setText(QString());
    label_4->setText(tr("底 部 风 扇"));
    label_5->setText(tr("Modular Digital Matrix Switcher"));
    label_7->setText(QString());
    label_46->setText(QString());
    for (int side = 0; side < 2; ++side) {
        const bool input = side == 0;
        if (!input)
            label_45->setText(tr("OUTPUTS"));
        for (int card = 1; card <= kCards; ++card) {
            const IrregularNames& names = kIrregular[card - 1];
            labelNumber(this, input ? names.inTop : names.outTop)->setText(QString());
            for (int port = kPortsPerCard * card - 3; port <= kPortsPerCard * card; ++port)
                (this->*(input ? kInPorts : kOutPorts)[port - 1])->setText(QString());
            labelNumber(this, input ? names.inBottom : names.outBottom)->setText(QString());
            labelNumber(this, input ? inCaptionNumber(card) : outCaptionNumber(card))->setText(tr(kCaptions[card - 1]));
        }
        if (input)
            label_16->setText(tr("INPUTS"));
    }
    label_47->setText(QString());
    powerLeftLab->setText(QString());
    powerRightLab->setText(QString());
}

QLabel* Ui_CM72FanWidget::fan(int n) const
{
    QLabel* const fans[Fans] = { fan_0, fan_1, fan_2, fan_3, fan_4, fan_5, fan_6, fan_7 };
    return n >= 0 && n < Fans ? fans[n] : nullptr;
}

QLabel* Ui_CM72FanWidget::inPort(int n) const
{
    return n >= 1 && n <= Ports ? this->*kInPorts[n - 1] : nullptr;
}

QLabel* Ui_CM72FanWidget::outPort(int n) const
{
    return n >= 1 && n <= Ports ? this->*kOutPorts[n - 1] : nullptr;
}
