#include "status/cm800fanwidget.h"

#include "forms/cm800fanwidgetform.h"

#include <QFontMetrics>

CM800FanWidget::CM800FanWidget(QWidget* parent)
    : CChassisView(MATRIX_MODEL_ZMX800, parent), ui(new Ui::CM800FanWidget)
{
    ui->setupUi(this);
    setUpChassis(*ui);
    fitSideWords();
}

CM800FanWidget::~CM800FanWidget()
{
    delete ui;
}

void CM800FanWidget::fitSideWords()
{
    // "INPUTS" and "OUTPUTS" stand one letter a line beside two card rows: the letters get a size
    // whose seven lines fit the rows' height.
    const int lines = 7;
    const int height = 84; // two card rows of the card band
    QFont font = ui->label_16->font();
    int pixels = qMax(QFontMetrics(font).height(), 6);
    do {
        font.setPixelSize(pixels--);
    } while (pixels > 6 && QFontMetrics(font).lineSpacing() * lines > height);
    ui->label_15->setFont(font);
    ui->label_16->setFont(font);
}
