#include "status/vi144fanwidget.h"

#include "forms/uivi144fanwidget.h"
#include "link/matrixcatalogue.h"

#include <QDebug>
#include <QLabel>
#include <QMovie>

namespace {

// Pictures of a port by card type: the whole style sheet with a signal (lit) and without (dark),
// and the fixed size the label takes on each side; an empty size leaves the label's size as it
// was. The SDI card fixes its size on the input side only, the IPHM card on the output side only.
struct PortLook
{
    const char* lit;
    const char* dark;
    QSize inSize;
    QSize outSize;
};

const char kBlank[] = "border-image: url(:/images/XXX.png);";
const char kPreviewBlank[] = "border-image: url(:/images/Z800/xxx.png);";
const char kNetworkLit[] = "border-image: url(:/images/V144_11.png);";
const char kNetworkDark[] = "border-image: url(:/images/V144_18.png);";
const QSize kNone;
const QSize kWide(26, 8);
const QSize kNarrow(12, 5);
const QSize kSquare(12, 10);

const PortLook kNoPicture = { kBlank, kBlank, kNone, kNone };
const PortLook kVga = { "border-image: url(:/images/cards/Z800/VGA_A.png);",
                        "border-image: url(:/images/cards/Z800/VGA_B.png);", kWide, kWide };
const PortLook kDvi = { "border-image: url(:/images/V144_15.png);", "border-image: url(:/images/V144_22.png);", kWide, kWide };
const PortLook kHdmi = { "border-image: url(:/images/V144_16.png);", "border-image: url(:/images/V144_23.png);", kNarrow, kNarrow };
const PortLook kSdi = { "border-image: url(:/images/cards/Z800/SDI_H_A.png);",
                        "border-image: url(:/images/cards/Z800/SDI_H_B.png);", kWide, kNone };
const PortLook kIp = { kNetworkLit, kNetworkDark, kSquare, kSquare };
const PortLook kFiber = { "border-image: url(:/images/V144_12.png);", "border-image: url(:/images/V144_19.png);", kSquare, kSquare };
const PortLook kCvbsm = { "border-image: url(:/images/cards/Z800/CVBVS_H_A.png);",
                          "border-image: url(:/images/cards/Z800/CVBVS_H_B.png);", kWide, kWide };
const PortLook kSdim = { "border-image: url(:/images/V144_13.png);", "border-image: url(:/images/V144_20.png);",
                         QSize(10, 10), QSize(10, 10) };
const PortLook kIphm = { "border-image: url(:/images/cards/Z800/IPHM_A.png);",
                         "border-image: url(:/images/cards/Z800/IPHM_B.png);", kNone, kWide };
const PortLook kPreview = { nullptr, nullptr, kSquare, kSquare };
const PortLook kDp = { "border-image: url(:/images/V144_DP_16.png);", "border-image: url(:/images/V144_DP_23.png);",
                       kNarrow, kNarrow };

// Indexed by card type 0 to 32; every other type has no picture.
const PortLook* const kPortLooks[] = {
    &kNoPicture, &kVga,       &kVga,   &kVga,       &kVga,  &kNoPicture, &kDvi,    &kHdmi, &kSdi,
    &kIp,        &kNoPicture, &kNoPicture, &kNoPicture, &kNoPicture, &kNoPicture, &kFiber, &kDvi, &kDvi,
    &kVga,       &kVga,       &kCvbsm, &kSdim,      &kHdmi, &kIp,        &kNoPicture, &kIphm, &kHdmi,
    &kHdmi,      &kPreview,   &kIp,    &kIp,        &kDp,   &kDp,
};
static_assert(sizeof kPortLooks / sizeof kPortLooks[0] == BAN_CARD_TYPE_DPM + 1, "one look per named card type");

const PortLook& portLook(BAN_CARD_TYPE type)
{
    const unsigned index = unsigned(type);
    return index < sizeof kPortLooks / sizeof kPortLooks[0] ? *kPortLooks[index] : kNoPicture;
}

const char kWhiteGround[] = "background-color: rgb(255, 255, 255);";

// Like the style sheet and size setters: a text that is already shown is not set again.
void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

VI144FanWidget::VI144FanWidget(QWidget* parent)
    : CChassisView(MATRIX_MODEL_VAR14400, parent), ui(new Ui_VI144FanWidget)
{
    ui->setupUi(this);
    // A caption's border makes the label indent its text by half an "x", and then the last digit
    // of a port range such as "        1~4" no longer fits the 34 pixels: no indent.
    for (int r = 0; r < Ui_VI144FanWidget::Cards; ++r) {
        ui->inRows[r].caption->setIndent(0);
        ui->outRows[r].caption->setIndent(0);
    }
    // The chassis has no rules row: its fans show the 64- and 30-pixel movies. It has no fans 28
    // to 31: those slots stay empty.
    setUpChassis(*ui, { ChassisFanSize::Px64, ChassisFanSize::Px30 });
}

VI144FanWidget::~VI144FanWidget()
{
    delete ui;
}

void VI144FanWidget::drawRecord(const _BAN_CARD_PARAM_T& rec)
{
    for (int i = 0; i < MATRIX_FAN_COUNT; ++i)
        if (i < 28 || i > 31)
            setFanState(fanSlot(i), rec.fan[i].state);

    for (int i = 0; i < MATRIX_MAX_PORTS; ++i) {
        setInCardImage(i, rec.in[i].cardType, rec.in[i].state);
        setOutCardImage(i, rec.out[i].cardType, rec.out[i].state);
    }

    static const QString normal = QStringLiteral("border-image:url(:/images/power_normal.png)");
    static const QString failed = QStringLiteral("border-image:url(:/images/power_error.png)");
    QLabel* const supplies[MATRIX_POWER_COUNT] = { ui->power_0, ui->power_1, ui->power_2, ui->power_3 };
    for (int k = 0; k < MATRIX_POWER_COUNT; ++k)
        setStyleSheetIfChanged(supplies[k], rec.power[k] == 6 ? normal : failed);

    static const QString mainCard = QStringLiteral("主控制卡");
    static const QString standbyCard = QStringLiteral("备控制卡");
    const bool firstIsMain = rec.ctrlMain == 5;
    setTextIfChanged(ui->ctrl1, firstIsMain ? mainCard : standbyCard);
    setTextIfChanged(ui->ctrl2, firstIsMain ? standbyCard : mainCard);

    static const QString healthy = QStringLiteral("border-image:url(:/images/ctrl_ok.png)");
    static const QString faulty = QStringLiteral("border-image:url(:/images/ctrl_error.png)");
    setStyleSheetIfChanged(ui->ctrl1, rec.ctrl1Error != 0 ? faulty : healthy);
    setStyleSheetIfChanged(ui->ctrl2, rec.ctrl2Error != 0 ? faulty : healthy);
}

void VI144FanWidget::setFanState(QLabel* label, int state)
{
    if (!label)
        return;
    const bool large = label->objectName() == QLatin1String("fan_32") || label->objectName() == QLatin1String("fan_33")
                       || label->objectName() == QLatin1String("fan_34") || label->objectName() == QLatin1String("fan_35");
    // A state with no look (no reading) leaves the fan as it was.
    QMovie* movie = movies().movie(chassisFanLook(state), large ? ChassisFanSize::Px64 : ChassisFanSize::Px30);
    if (!movie)
        return;
    static const QString white = QString::fromLatin1(kWhiteGround);
    setStyleSheetIfChanged(label, white);
    if (label->movie() != movie)
        label->setMovie(movie);
}

void VI144FanWidget::setInCardImage(int index, BAN_CARD_TYPE type, BAN_CARD_STATE state)
{
    if (index < 0 || index >= MATRIX_MAX_PORTS)
        return;
    if (!inSlot(index)) {
        qDebug() << " in card is NULL " << index;
        return;
    }
    setCardImage(inSlot(index), MATRIX_INPUT, index, type, state);
}

void VI144FanWidget::setOutCardImage(int index, BAN_CARD_TYPE type, BAN_CARD_STATE state)
{
    if (index < 0 || index >= MATRIX_MAX_PORTS || !outSlot(index))
        return;
    setCardImage(outSlot(index), MATRIX_OUTPUT, index, type, state);
}

void VI144FanWidget::setCardImage(QLabel* label, MATRIX_IS_IO side, int index, BAN_CARD_TYPE type, BAN_CARD_STATE state)
{
    // The sheets are made once: a record compares 288 of them and builds none.
    struct Sheets
    {
        QString lit[BAN_CARD_TYPE_DPM + 1];
        QString dark[BAN_CARD_TYPE_DPM + 1];
        QString blank = QString::fromLatin1(kBlank);
        QString previewBlank = QString::fromLatin1(kPreviewBlank);
        QString networkLit = QString::fromLatin1(kNetworkLit);
        QString networkDark = QString::fromLatin1(kNetworkDark);
        Sheets()
        {
            for (int t = 0; t <= BAN_CARD_TYPE_DPM; ++t) {
                if (kPortLooks[t]->lit) {
                    lit[t] = QString::fromLatin1(kPortLooks[t]->lit);
                    dark[t] = QString::fromLatin1(kPortLooks[t]->dark);
                }
            }
        }
    };
    static const Sheets sheets;

    const bool lit = state == BAN_CARD_STATE_SIGNAL;
    const PortLook& look = portLook(type);
    const QString* sheet;
    if (&look == &kPreview)
        sheet = previewPortIsBlank(index) ? &sheets.previewBlank : lit ? &sheets.networkLit : &sheets.networkDark;
    else if (&look == &kNoPicture)
        sheet = &sheets.blank;
    else
        sheet = lit ? &sheets.lit[type] : &sheets.dark[type];
    setStyleSheetIfChanged(label, *sheet);

    const QSize& size = side == MATRIX_INPUT ? look.inSize : look.outSize;
    if (size.isValid())
        setFixedSizeIfChanged(label, size);
}
