#include "matrix/chntooltip.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CChnToolTip::CChnToolTip(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_StyledBackground); // a plain QWidget draws its sheet only with this
    resize(220, 100);
    setObjectName(QStringLiteral("CChnToolTip"));
    setStyleSheet(QStringLiteral(
        "QWidget#CChnToolTip {border: 2px solid green; background-color: rgb(4, 49, 88);  }"));
}

CChnToolTip::~CChnToolTip() = default;

void CChnToolTip::initUi()
{
    if (m_groupBox)
        return;
    m_groupBox = new QGroupBox(this);
    m_groupBox->setGeometry(10, 10, 200, 80);
    m_groupBox->setTitle(QStringLiteral("概览"));
    m_groupBox->setStyleSheet(QStringLiteral("color: rgb(1, 207, 255);"));
    // Three lines in 80 pixels: a 9-point face, as the switching view's names. Given to each
    // widget itself: under a style sheet the application's font is not overridden by a parent's.
    QFont small = m_groupBox->font();
    small.setPointSize(9);
    m_groupBox->setFont(small);

    m_sideLab = new QLabel(m_groupBox);
    m_titleLab = new QLabel(m_groupBox);
    m_textLab = new QLabel(m_groupBox);
    for (QLabel* label : { m_sideLab, m_titleLab, m_textLab }) {
        label->setTextFormat(Qt::PlainText);
        label->setFont(small);
    }

    auto* row = new QHBoxLayout(m_groupBox);
    // Ten pixels at the sides; less above and below, or the third line would not fit.
    row->setContentsMargins(10, 2, 10, 2);
    row->addWidget(m_sideLab, 1, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    lines->addWidget(m_titleLab);
    lines->addWidget(m_textLab);
    row->addLayout(lines, 4);
}

QPoint CChnToolTip::tipPosition(int x, int y)
{
    return x < 200 ? QPoint(x + 10, y) : QPoint(x - 240, y);
}

void CChnToolTip::showTip(const QString& title, const QString& text, int x, int y)
{
    initUi();
    m_titleLab->setText(title);
    m_textLab->setText(text);
    move(tipPosition(x, y));
    show();
}
