#include "forms/uivi144fanwidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>

#include <algorithm>
#include <iterator>

namespace {

const char* const kContext = "VI144FanWidget";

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

const char kCaptionSheet[] = "border:1px solid rgb(1, 207, 255);";
const char kEndCapSheet[] = "border-image: url(:/images/V144_10.png);";
constexpr int kMax = QWIDGETSIZE_MAX;

// Body numbers of the input rows 16 to 36: the card bodies of the lower rows were numbered out
// of row order, and their names (body, body layout, end caps, port frame, port layout) follow
// the number while the rest of the row follows the row.
const int kInputBodyFrom16[] = { 23, 28, 24, 26, 22, 20, 27, 18, 19, 25, 17, 21, 16, 36, 32, 30, 33, 34, 31, 35, 29 };

// Output rows whose caption stands beside the card body instead of inside it.
const int kCaptionBesideRows[] = { 1, 9, 13, 14, 17, 23, 28, 33, 34, 36 };

// Blanks before the port range of each card row's caption, rows 1 to 36.
const int kInputCaptionBlanks[] = { 8, 8, 6, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3,
                                    3, 3, 3, 3, 4, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
const int kOutputCaptionBlanks[] = { 6, 7, 5, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                     4, 4, 4, 4, 4, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };

static_assert(sizeof kTopSheet - 1 == 192, "top widget's style sheet");
static_assert(sizeof kInputColumnSheet - 1 == 754, "input column's style sheet");
static_assert(sizeof kOutputColumnSheet - 1 == 760, "output column's style sheet");
static_assert(sizeof kInputBodyFrom16 / sizeof(int) == 21, "rows 16 to 36");

QString name(const char* prefix, int number)
{
    return QLatin1String(prefix) + QString::number(number);
}

QFrame* newFrame(QWidget* parent, const QString& objectName)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

QHBoxLayout* newRowLayout(QWidget* on, const QString& objectName, int spacing)
{
    auto* layout = new QHBoxLayout(on);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    layout->setObjectName(objectName);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

void setSizePolicy(QWidget* widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
}

QLabel* newFixedLabel(QWidget* parent, const QString& objectName, int w, int h, const char* sheet)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setMinimumSize(QSize(w, h));
    label->setMaximumSize(QSize(w, h));
    if (sheet)
        label->setStyleSheet(QString::fromUtf8(sheet));
    return label;
}

QLabel* newCaption(QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    setSizePolicy(label, QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setMinimumSize(QSize(34, 0));
    label->setMaximumSize(QSize(34, kMax));
    label->setStyleSheet(QString::fromUtf8(kCaptionSheet));
    return label;
}

// The card body's picture, its four ports and its end caps; the caption is the caller's.
void buildCardBody(VI144CardRow& row, int bodyLayoutNumber, int leftCapNumber, int portFrameNumber,
                   int portLayoutNumber, int portSpacing, const char* portPrefix, int firstPort, int portWidth)
{
    row.bodyLayout = newRowLayout(row.body, name("horizontalLayout_", bodyLayoutNumber), 0);
    row.leftCap = newFixedLabel(row.body, name("label_", leftCapNumber), 9, 8, kEndCapSheet);
    row.bodyLayout->addWidget(row.leftCap);

    row.portFrame = newFrame(row.body, name("frame_in_", portFrameNumber));
    row.portLayout = newRowLayout(row.portFrame, name("horizontalLayout_", portLayoutNumber), portSpacing);
    for (int k = 0; k < 4; ++k) {
        QLabel* port = new QLabel(row.portFrame);
        port->setObjectName(name(portPrefix, firstPort + k));
        port->setMinimumSize(QSize(portWidth, 0));
        port->setMaximumSize(QSize(portWidth, kMax));
        row.portLayout->addWidget(port);
        row.ports[k] = port;
    }
    row.bodyLayout->addWidget(row.portFrame);

    row.rightCap = newFixedLabel(row.body, name("label_", leftCapNumber + 1), 9, 8, kEndCapSheet);
    row.bodyLayout->addWidget(row.rightCap);
}

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text, nullptr);
}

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
    if (VI144FanWidget->objectName().isEmpty())
        VI144FanWidget->setObjectName(QString::fromUtf8("VI144FanWidget"));
    VI144FanWidget->resize(980, 766);
    VI144FanWidget->setMaximumSize(QSize(980, kMax));
    VI144FanWidget->setStyleSheet(QString::fromUtf8(kTopSheet));
    horizontalLayout_2 = new QHBoxLayout(VI144FanWidget);
    horizontalLayout_2->setSpacing(20);
    horizontalLayout_2->setObjectName(QString::fromUtf8("horizontalLayout_2"));

    setupSidePanel(VI144FanWidget);
    setupFanTray(VI144FanWidget);

    frame_right = newFrame(VI144FanWidget, QStringLiteral("frame_right"));
    verticalLayout_8 = new QVBoxLayout(frame_right);
    verticalLayout_8->setSpacing(0);
    verticalLayout_8->setObjectName(QString::fromUtf8("verticalLayout_8"));
    verticalLayout_8->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(frame_right);
    frame->setObjectName(QString::fromUtf8("frame"));
    frame->setStyleSheet(QString::fromUtf8("font: 6pt \"Arial\";"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    horizontalLayout_222 = new QHBoxLayout(frame);
    horizontalLayout_222->setSpacing(0);
    horizontalLayout_222->setObjectName(QString::fromUtf8("horizontalLayout_222"));
    horizontalLayout_222->setContentsMargins(0, 0, 0, 0);
    setupInputColumn();
    setupOutputColumn();
    verticalLayout_8->addWidget(frame);

    setupStrips();

    verticalLayout_8->setStretch(0, 10);
    verticalLayout_8->setStretch(1, 1);
    verticalLayout_8->setStretch(2, 1);
    horizontalLayout_2->addWidget(frame_right);
    horizontalLayout_2->setStretch(0, 2);
    horizontalLayout_2->setStretch(1, 1);

    retranslateUi(VI144FanWidget);

    QMetaObject::connectSlotsByName(VI144FanWidget);
}

void Ui_VI144FanWidget::setupSidePanel(QWidget* VI144FanWidget)
{
    frame_left = new QFrame(VI144FanWidget);
    frame_left->setObjectName(QString::fromUtf8("frame_left"));
    setSizePolicy(frame_left, QSizePolicy::Fixed, QSizePolicy::Preferred);
    frame_left->setFrameShape(QFrame::StyledPanel);
    frame_left->setFrameShadow(QFrame::Raised);
    verticalLayout_6 = new QVBoxLayout(frame_left);
    verticalLayout_6->setSpacing(0);
    verticalLayout_6->setObjectName(QString::fromUtf8("verticalLayout_6"));
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    frame_2 = new QFrame(frame_left);
    frame_2->setObjectName(QString::fromUtf8("frame_2"));
    frame_2->setStyleSheet(QString::fromUtf8("QFrame#frame_2 { \n"
                                             "\tborder-image: url(:/images/R14400_left.png);\n"
                                             "}"));
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    gridLayout_2 = new QGridLayout(frame_2);
    gridLayout_2->setObjectName(QString::fromUtf8("gridLayout_2"));
    gridLayout_2->setContentsMargins(-1, 50, -1, -1);

    label_4 = new QLabel(frame_2);
    label_4->setObjectName(QString::fromUtf8("label_4"));
    QFont titleFont;
    titleFont.setFamily(QString::fromUtf8("Arial"));
    titleFont.setPointSize(9);
    titleFont.setBold(false);
    titleFont.setItalic(false);
    titleFont.setWeight(50);
    label_4->setFont(titleFont);
    label_4->setStyleSheet(QString::fromUtf8("font:  9pt \"Arial\";"));
    label_4->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    gridLayout_2->addWidget(label_4, 7, 0, 1, 1);

    frame_78 = newFrame(frame_2, QStringLiteral("frame_78"));
    verticalLayout_14 = new QVBoxLayout(frame_78);
    verticalLayout_14->setSpacing(20);
    verticalLayout_14->setObjectName(QString::fromUtf8("verticalLayout_14"));
    label_3 = newFixedLabel(frame_78, QStringLiteral("label_3"), 100, 16, "border-image: url(:/images/logo.png);");
    verticalLayout_14->addWidget(label_3);
    horizontalLayout_223 = new QHBoxLayout();
    horizontalLayout_223->setSpacing(15);
    horizontalLayout_223->setObjectName(QString::fromUtf8("horizontalLayout_223"));

    verticalLayout_43 = new QVBoxLayout();
    verticalLayout_43->setSpacing(5);
    verticalLayout_43->setObjectName(QString::fromUtf8("verticalLayout_43"));
    horizontalLayout_224 = new QHBoxLayout();
    horizontalLayout_224->setSpacing(0);
    horizontalLayout_224->setObjectName(QString::fromUtf8("horizontalLayout_224"));
    label_221 = newFixedLabel(frame_78, QStringLiteral("label_221"), 10, 10, "border-image: url(:/images/status_red.png);");
    horizontalLayout_224->addWidget(label_221);
    verticalLayout_43->addLayout(horizontalLayout_224);
    label_222 = new QLabel(frame_78);
    label_222->setObjectName(QString::fromUtf8("label_222"));
    label_222->setAlignment(Qt::AlignCenter);
    verticalLayout_43->addWidget(label_222);
    horizontalLayout_223->addLayout(verticalLayout_43);

    verticalLayout_44 = new QVBoxLayout();
    verticalLayout_44->setSpacing(5);
    verticalLayout_44->setObjectName(QString::fromUtf8("verticalLayout_44"));
    horizontalLayout_225 = new QHBoxLayout();
    horizontalLayout_225->setSpacing(0);
    horizontalLayout_225->setObjectName(QString::fromUtf8("horizontalLayout_225"));
    label_223 = newFixedLabel(frame_78, QStringLiteral("label_223"), 10, 10, "border-image: url(:/images/status_green.png);");
    horizontalLayout_225->addWidget(label_223);
    verticalLayout_44->addLayout(horizontalLayout_225);
    label_224 = new QLabel(frame_78);
    label_224->setObjectName(QString::fromUtf8("label_224"));
    label_224->setAlignment(Qt::AlignCenter);
    verticalLayout_44->addWidget(label_224);
    horizontalLayout_223->addLayout(verticalLayout_44);

    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_223->addItem(horizontalSpacer);
    verticalLayout_14->addLayout(horizontalLayout_223);
    gridLayout_2->addWidget(frame_78, 0, 0, 1, 1);

    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout_2->addItem(verticalSpacer, 6, 0, 1, 1);
    verticalSpacer_2 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout_2->addItem(verticalSpacer_2, 1, 0, 1, 1);

    // The four backplane fans; their maximum height lies below their minimum, as built.
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QString::fromUtf8("horizontalLayout_3"));
    horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_3->addItem(horizontalSpacer_2);
    auto backplaneFan = [this](const char* objectName) {
        auto* label = new QLabel(frame_2);
        label->setObjectName(QString::fromUtf8(objectName));
        label->setMinimumSize(QSize(64, 64));
        label->setMaximumSize(QSize(64, 60));
        return label;
    };
    verticalLayout_4 = new QVBoxLayout();
    verticalLayout_4->setObjectName(QString::fromUtf8("verticalLayout_4"));
    fan_32 = backplaneFan("fan_32");
    verticalLayout_4->addWidget(fan_32);
    fan_33 = backplaneFan("fan_33");
    verticalLayout_4->addWidget(fan_33);
    horizontalLayout_3->addLayout(verticalLayout_4);
    verticalLayout_5 = new QVBoxLayout();
    verticalLayout_5->setObjectName(QString::fromUtf8("verticalLayout_5"));
    fan_34 = backplaneFan("fan_34");
    verticalLayout_5->addWidget(fan_34);
    fan_35 = backplaneFan("fan_35");
    verticalLayout_5->addWidget(fan_35);
    horizontalLayout_3->addLayout(verticalLayout_5);
    horizontalSpacer_3 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_3->addItem(horizontalSpacer_3);
    gridLayout_2->addLayout(horizontalLayout_3, 2, 0, 2, 1);

    label = new QLabel(frame_2);
    label->setObjectName(QString::fromUtf8("label"));
    label->setMaximumSize(QSize(kMax, 2));
    label->setStyleSheet(QString::fromUtf8("border-image: url(:/images/fan_line.png);"));
    gridLayout_2->addWidget(label, 4, 0, 1, 1);

    label_2 = new QLabel(frame_2);
    label_2->setObjectName(QString::fromUtf8("label_2"));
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
    frame_mid = new QFrame(VI144FanWidget);
    frame_mid->setObjectName(QString::fromUtf8("frame_mid"));
    setSizePolicy(frame_mid, QSizePolicy::Fixed, QSizePolicy::Preferred);
    frame_mid->setFrameShape(QFrame::StyledPanel);
    frame_mid->setFrameShadow(QFrame::Raised);
    verticalLayout_7 = new QVBoxLayout(frame_mid);
    verticalLayout_7->setSpacing(0);
    verticalLayout_7->setObjectName(QString::fromUtf8("verticalLayout_7"));
    verticalLayout_7->setContentsMargins(0, 0, 0, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QString::fromUtf8("horizontalLayout"));
    horizontalLayout->setContentsMargins(-1, 15, 15, 15);

    frame_4 = newFrame(frame_mid, QStringLiteral("frame_4"));
    verticalLayout_10 = new QVBoxLayout(frame_4);
    verticalLayout_10->setObjectName(QString::fromUtf8("verticalLayout_10"));
    verticalSpacer_3 = new QSpacerItem(20, 270, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_10->addItem(verticalSpacer_3);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QString::fromUtf8("verticalLayout"));
    QLabel** column[] = { &fan_0, &fan_1, &fan_2, &fan_3 };
    for (int k = 0; k < 4; ++k) {
        *column[k] = newFixedLabel(frame_4, name("fan_", k), 30, 30, nullptr);
        if (k == 0)
            fan_0->setAlignment(Qt::AlignCenter);
        verticalLayout->addWidget(*column[k]);
    }
    verticalLayout_10->addLayout(verticalLayout);
    verticalSpacer_4 = new QSpacerItem(20, 270, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_10->addItem(verticalSpacer_4);
    horizontalLayout->addWidget(frame_4);

    frame_5 = newFrame(frame_mid, QStringLiteral("frame_5"));
    verticalLayout_2 = new QVBoxLayout(frame_5);
    verticalLayout_2->setSpacing(15);
    verticalLayout_2->setObjectName(QString::fromUtf8("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    frame_6 = newFrame(frame_5, QStringLiteral("frame_6"));
    verticalLayout_3 = new QVBoxLayout(frame_6);
    verticalLayout_3->setSpacing(6);
    verticalLayout_3->setObjectName(QString::fromUtf8("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

    // The tray's 24 fans in the order they are made; fan n sits in row (n - 4) / 2, column n % 2.
    struct TrayFan { QLabel* Ui_VI144FanWidget::*member; int number; };
    static const TrayFan tray[] = {
        { &Ui_VI144FanWidget::fan_8, 8 },   { &Ui_VI144FanWidget::fan_12, 12 }, { &Ui_VI144FanWidget::fan_6, 6 },
        { &Ui_VI144FanWidget::fan_22, 22 }, { &Ui_VI144FanWidget::fan_4, 4 },   { &Ui_VI144FanWidget::fan_16, 16 },
        { &Ui_VI144FanWidget::fan_5, 5 },   { &Ui_VI144FanWidget::fan_20, 20 }, { &Ui_VI144FanWidget::fan_18, 18 },
        { &Ui_VI144FanWidget::fan_24, 24 }, { &Ui_VI144FanWidget::fan_10, 10 }, { &Ui_VI144FanWidget::fan_14, 14 },
        { &Ui_VI144FanWidget::fan_15, 15 }, { &Ui_VI144FanWidget::fan_11, 11 }, { &Ui_VI144FanWidget::fan_7, 7 },
        { &Ui_VI144FanWidget::fan_9, 9 },   { &Ui_VI144FanWidget::fan_13, 13 }, { &Ui_VI144FanWidget::fan_21, 21 },
        { &Ui_VI144FanWidget::fan_23, 23 }, { &Ui_VI144FanWidget::fan_19, 19 }, { &Ui_VI144FanWidget::fan_17, 17 },
        { &Ui_VI144FanWidget::fan_25, 25 }, { &Ui_VI144FanWidget::fan_26, 26 }, { &Ui_VI144FanWidget::fan_27, 27 },
    };
    for (const TrayFan& fan : tray) {
        QLabel* label = newFixedLabel(frame_6, name("fan_", fan.number), 30, 30, nullptr);
        this->*fan.member = label;
        gridLayout->addWidget(label, (fan.number - 4) / 2, fan.number % 2, 1, 1);
    }
    verticalLayout_3->addLayout(gridLayout);
    verticalLayout_2->addWidget(frame_6);
    verticalLayout_2->setStretch(0, 1);
    horizontalLayout->addWidget(frame_5);

    verticalLayout_7->addLayout(horizontalLayout);
    verticalLayout_7->setStretch(0, 10);
    horizontalLayout_2->addWidget(frame_mid);
}

void Ui_VI144FanWidget::setupInputColumn()
{
    frame_in = new QFrame(frame);
    frame_in->setObjectName(QString::fromUtf8("frame_in"));
    frame_in->setStyleSheet(QString::fromUtf8(kInputColumnSheet));
    frame_in->setFrameShape(QFrame::StyledPanel);
    frame_in->setFrameShadow(QFrame::Raised);
    verticalLayout_12 = new QVBoxLayout(frame_in);
    verticalLayout_12->setSpacing(0);
    verticalLayout_12->setObjectName(QString::fromUtf8("verticalLayout_12"));
    verticalLayout_12->setContentsMargins(0, 0, 0, 0);
    verticalLayout_9 = new QVBoxLayout();
    verticalLayout_9->setSpacing(0);
    verticalLayout_9->setObjectName(QString::fromUtf8("verticalLayout_9"));
    verticalLayout_9->setContentsMargins(-1, -1, -1, 0);

    static const int kRowFrames2to7[] = { 3, 7, 10, 8, 9, 11 };
    for (int r = 1; r <= Cards; ++r) {
        VI144CardRow& row = inRows[r - 1];
        const int frameNumber = r == 1 ? 32 : r <= 7 ? kRowFrames2to7[r - 2] : r <= 27 ? r + 4 : r + 5;
        const int body = r <= 15 ? r : kInputBodyFrom16[r - 16];
        // Row 16's ports stand apart by the style's spacing, row 17's touch, the others 2 apart.
        const int portSpacing = r == 16 ? -1 : r == 17 ? 0 : 2;

        row.rowFrame = newFrame(frame_in, name("frame_", frameNumber));
        row.rowLayout = newRowLayout(row.rowFrame, name("horizontalLayout_", r == 1 ? 4 : 149 + r), 0);
        row.caption = newCaption(row.rowFrame, name("label_", 148 + r));
        row.rowLayout->addWidget(row.caption);

        row.body = newFrame(row.rowFrame, body == 1 ? QStringLiteral("frame_in1") : name("frame_in1_", body));
        buildCardBody(row, 2 * body + 5, 2 * body + 3, body, 2 * body + 6, portSpacing, "in_", 4 * r - 3, 48);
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
    frame_out = new QFrame(frame);
    frame_out->setObjectName(QString::fromUtf8("frame_out"));
    frame_out->setStyleSheet(QString::fromUtf8(kOutputColumnSheet));
    frame_out->setFrameShape(QFrame::StyledPanel);
    frame_out->setFrameShadow(QFrame::Raised);
    verticalLayout_13 = new QVBoxLayout(frame_out);
    verticalLayout_13->setSpacing(0);
    verticalLayout_13->setObjectName(QString::fromUtf8("verticalLayout_13"));
    verticalLayout_13->setContentsMargins(0, 0, 0, 0);
    verticalLayout_11 = new QVBoxLayout();
    verticalLayout_11->setSpacing(0);
    verticalLayout_11->setObjectName(QString::fromUtf8("verticalLayout_11"));
    verticalLayout_11->setContentsMargins(-1, -1, -1, 0);

    for (int r = 1; r <= Cards; ++r) {
        VI144CardRow& row = outRows[r - 1];
        const bool beside = std::find(std::begin(kCaptionBesideRows), std::end(kCaptionBesideRows), r)
                            != std::end(kCaptionBesideRows);

        row.rowFrame = newFrame(frame_out, name("frame_", r + 41));
        row.rowLayout = newRowLayout(row.rowFrame, name("horizontalLayout_", r + 185), 0);
        row.body = new QFrame(row.rowFrame);
        row.body->setObjectName(name("frame_in1_", r == 1 ? 73 : r + 36));
        row.body->setStyleSheet(QString::fromUtf8(""));
        row.body->setFrameShape(QFrame::StyledPanel);
        row.body->setFrameShadow(QFrame::Raised);
        buildCardBody(row, 2 * r + 77, 2 * r + 75, r + 37, 2 * r + 78, r == 34 ? 0 : 2, "out_",
                      4 * r - 3, 47);
        if (!beside) {
            row.caption = newCaption(row.body, name("label_", r + 184));
            row.bodyLayout->addWidget(row.caption);
        }
        row.bodyLayout->setStretch(0, 1);
        row.bodyLayout->setStretch(1, 10);
        row.bodyLayout->setStretch(2, 1);
        row.rowLayout->addWidget(row.body);
        if (beside) {
            row.caption = newCaption(row.rowFrame, name("label_", r + 184));
            row.rowLayout->addWidget(row.caption);
        }
        verticalLayout_11->addWidget(row.rowFrame);
    }

    verticalLayout_13->addLayout(verticalLayout_11);
    horizontalLayout_222->addWidget(frame_out);
}

void Ui_VI144FanWidget::setupStrips()
{
    frame_ctrl = new QFrame(frame_right);
    frame_ctrl->setObjectName(QString::fromUtf8("frame_ctrl"));
    setSizePolicy(frame_ctrl, QSizePolicy::Preferred, QSizePolicy::Fixed);
    frame_ctrl->setFrameShape(QFrame::StyledPanel);
    frame_ctrl->setFrameShadow(QFrame::Raised);
    horizontalLayout_6 = new QHBoxLayout(frame_ctrl);
    horizontalLayout_6->setObjectName(QString::fromUtf8("horizontalLayout_6"));
    horizontalLayout_6->setContentsMargins(0, 0, 0, 0);
    auto controlCard = [this](const char* objectName, QSizePolicy::Policy vertical, const char* sheet) {
        auto* label = new QLabel(frame_ctrl);
        label->setObjectName(QString::fromUtf8(objectName));
        setSizePolicy(label, QSizePolicy::Preferred, vertical);
        label->setMinimumSize(QSize(0, 15));
        label->setMaximumSize(QSize(kMax, 15));
        QFont font;
        font.setFamily(QString::fromUtf8("Arial"));
        font.setPointSize(10);
        font.setBold(false);
        font.setWeight(50);
        label->setFont(font);
        label->setStyleSheet(QString::fromUtf8(sheet));
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    ctrl1 = controlCard("ctrl1", QSizePolicy::Preferred, "border-image: url(:/images/ctrl_ok.png);");
    horizontalLayout_6->addWidget(ctrl1);
    ctrl2 = controlCard("ctrl2", QSizePolicy::Fixed, "border-image: url(:/images/ctrl_error.png);");
    horizontalLayout_6->addWidget(ctrl2);
    verticalLayout_8->addWidget(frame_ctrl);

    frame_power = new QFrame(frame_right);
    frame_power->setObjectName(QString::fromUtf8("frame_power"));
    setSizePolicy(frame_power, QSizePolicy::Preferred, QSizePolicy::Fixed);
    frame_power->setStyleSheet(QString::fromUtf8("color: rgb(1, 207, 255);"));
    frame_power->setFrameShape(QFrame::StyledPanel);
    frame_power->setFrameShadow(QFrame::Raised);
    horizontalLayout_5 = new QHBoxLayout(frame_power);
    horizontalLayout_5->setSpacing(30);
    horizontalLayout_5->setObjectName(QString::fromUtf8("horizontalLayout_5"));
    horizontalLayout_5->setContentsMargins(20, 5, 0, 5);
    QSpacerItem** spacers[] = { &horizontalSpacer_4, &horizontalSpacer_5, &horizontalSpacer_6, &horizontalSpacer_7,
                                &horizontalSpacer_8 };
    QLabel** supplies[] = { &power_0, &power_1, &power_2, &power_3 };
    for (int k = 0; k < 5; ++k) {
        *spacers[k] = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        horizontalLayout_5->addItem(*spacers[k]);
        if (k == 4)
            break;
        auto* supply = new QLabel(frame_power);
        supply->setObjectName(name("power_", k));
        supply->setMaximumSize(QSize(62, 42));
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
    return n >= 1 && n <= Ports ? inRows[(n - 1) / 4].ports[(n - 1) % 4] : nullptr;
}

QLabel* Ui_VI144FanWidget::outPort(int n) const
{
    return n >= 1 && n <= Ports ? outRows[(n - 1) / 4].ports[(n - 1) % 4] : nullptr;
}

QLabel* Ui_VI144FanWidget::fan(int n) const
{
    QLabel* const fans[] = { fan_0,  fan_1,  fan_2,  fan_3,  fan_4,  fan_5,  fan_6,  fan_7,  fan_8,  fan_9,
                             fan_10, fan_11, fan_12, fan_13, fan_14, fan_15, fan_16, fan_17, fan_18, fan_19,
                             fan_20, fan_21, fan_22, fan_23, fan_24, fan_25, fan_26, fan_27, nullptr, nullptr,
                             nullptr, nullptr, fan_32, fan_33, fan_34, fan_35 };
    return n >= 0 && n < int(sizeof fans / sizeof fans[0]) ? fans[n] : nullptr;
}
