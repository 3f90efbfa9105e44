// The layout builder of the switching widget: one routine for all five chassis models, driven by
// the model table of matrixlayout.h.
#include "matrix/matrixwidget.h"

#include "matrix/cardchnframe.h"
#include "matrix/chnnumlab.h"
#include "matrix/elidedlabel.h"
#include "matrix/iocardlabel.h"
#include "matrix/keptframe.h"
#include "matrix/matrixlayout.h"
#include "matrix/scrollarea.h"
#include "matrix/scrollareastyle.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const QString kRangeSheet = QStringLiteral("color: rgb(1, 194, 240);");
const QString kHeaderSheet = QStringLiteral("background-color:rgb(1,178,223); color:black; font:bold");
const QString kSeparatorSheet = QStringLiteral("border-top: 1px solid rgb(2,173,219); background-color: rgb(2,173,219); ");
constexpr int kUprightNameLength = 55; // the box of an upright name
constexpr int kRangeWidth = 50;  // "1~4" and its kind: a fixed 50x20 box
constexpr int kRangeHeight = 20;
constexpr qreal kSmallestPoints = 6.0;

// The face `base`, made smaller where needed so that every one of `texts` fits `width` pixels:
// half a point at a time down to six points, then letters set closer together.
QFont fittingFont(QFont base, const QStringList& texts, int width)
{
    const auto widest = [&texts](const QFont& font) {
        const QFontMetrics metrics(font);
        int most = 0;
        for (const QString& text : texts)
            most = qMax(most, metrics.horizontalAdvance(text));
        return most;
    };
    while (widest(base) > width && base.pointSizeF() > kSmallestPoints)
        base.setPointSizeF(base.pointSizeF() - 0.5);
    for (int tighter = 1; widest(base) > width && tighter <= 3; ++tighter)
        base.setLetterSpacing(QFont::AbsoluteSpacing, -0.5 * tighter);
    return base;
}

// Every layout below `root` keeps the spacing and margins its style gives it now. Left to the
// style, a layout asks the style sheet's style for them at every pass, and the channels' layouts
// do so thousands of times per state record: a tenth of the record's time. Only for widgets that
// are never windows: the style gives a window's layout other margins, and the switching widget
// itself is built before it is put in its page.
void pinSpacings(QWidget* root)
{
    for (QLayout* layout : root->findChildren<QLayout*>()) {
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            if (grid->horizontalSpacing() >= 0)
                grid->setHorizontalSpacing(grid->horizontalSpacing());
            if (grid->verticalSpacing() >= 0)
                grid->setVerticalSpacing(grid->verticalSpacing());
        } else if (layout->spacing() >= 0) {
            layout->setSpacing(layout->spacing());
        }
        layout->setContentsMargins(layout->contentsMargins());
    }
}

// The holder of an upright name: a frame that draws nothing of its own (its style sheet's
// background is drawn before the paint event), so it skips readying a painter for nothing.
class NameHolder : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (frameShape() != QFrame::NoFrame)
            QFrame::paintEvent(event);
    }
};

QBoxLayout* newBox(bool vertical)
{
    if (vertical)
        return new QVBoxLayout;
    return new QHBoxLayout;
}

// One letter per line for a header that stands beside its side.
QString headerText(const char* word, bool beside)
{
    const QString text = QString::fromLatin1(word);
    if (!beside)
        return text;
    QStringList letters;
    for (const QChar c : text)
        letters << QString(c);
    return letters.join(QLatin1Char('\n'));
}

// The room beside a lying card: a fixed box that the grid lays out exactly as a visible widget of
// that size (it counts as occupied, so the grid's spacing stands before it), without being one.
// A widget here would cost each of the 288 channels of the largest model a styled widget of its
// own that draws nothing.
class OccupiedRoom : public QSpacerItem
{
public:
    OccupiedRoom(int w, int h) : QSpacerItem(w, h, QSizePolicy::Fixed, QSizePolicy::Fixed) {}
    bool isEmpty() const override { return false; }
};

} // namespace

QFont CMatrixWidget::channelFont() const
{
    // The pixel sizes of names and range labels are made for a 9-point face; the desktop's
    // default here is often larger and would cut even "输入10". Given to each label itself:
    // a widget with a style sheet of its own does not take its parent's font.
    QFont f = font();
    f.setPointSize(VIEW_FONT_POINTS);
    return f;
}

void CMatrixWidget::buildLayout(int model)
{
    switch (model) {
    case MATRIX_MODEL_VAR14400: buildLayout144(); break;
    case MATRIX_MODEL_ZMX7200: buildLayout72(); break;
    case MATRIX_MODEL_ZMX3600: buildLayout36(); break;
    case MATRIX_MODEL_ZMX2000: buildLayout20(); break;
    case MATRIX_MODEL_ZMX800: buildLayout8(); break;
    default: break; // no recognised model: an empty widget
    }
}

void CMatrixWidget::buildLayout144() { buildFromTable(*matrixModelLayout(MATRIX_MODEL_VAR14400)); }
void CMatrixWidget::buildLayout72() { buildFromTable(*matrixModelLayout(MATRIX_MODEL_ZMX7200)); }
void CMatrixWidget::buildLayout36() { buildFromTable(*matrixModelLayout(MATRIX_MODEL_ZMX3600)); }
void CMatrixWidget::buildLayout20() { buildFromTable(*matrixModelLayout(MATRIX_MODEL_ZMX2000)); }
void CMatrixWidget::buildLayout8() { buildFromTable(*matrixModelLayout(MATRIX_MODEL_ZMX800)); }

// Widgets are created straight into their final parents, top down: a widget that joins a
// styled parent is re-polished with its whole subtree, so adopting finished subtrees level by
// level would style every channel several times over.
void CMatrixWidget::buildFromTable(const MatrixModelLayout& shape)
{
    m_modelName = matrixModelName(shape.model);
    m_portCount = matrixPortCount(shape.model);
    const bool vertical = shape.inputsAboveOutputs;

    m_scrollArea = new CScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    connect(m_scrollArea, &CScrollArea::sig_openAllinAllChn, this, &CMatrixWidget::sl_openAllInAllChn);
    connect(m_scrollArea, &CScrollArea::sig_closeAllChn, this, &CMatrixWidget::sl_closeAllChn);
    connect(m_scrollArea, &CScrollArea::sig_redoCmd, this, &CMatrixWidget::sl_redoCmd);

    auto* outArea = new QScrollArea(this);
    applyScrollAreaStyle(outArea);
    outArea->setFrameShape(QFrame::NoFrame);

    for (QScrollArea* area : { static_cast<QScrollArea*>(m_scrollArea), outArea }) {
        area->setAlignment(Qt::AlignCenter);
        area->setWidgetResizable(false);
    }
    buildSide(shape, MATRIX_INPUT, m_scrollArea);
    buildSide(shape, MATRIX_OUTPUT, outArea);

    auto* inHeader = new QLabel(headerText("INPUTS", !vertical), this);
    auto* outHeader = new QLabel(headerText("OUTPUTS", !vertical), this);
    for (QLabel* header : { inHeader, outHeader }) {
        header->setStyleSheet(kHeaderSheet);
        header->setAlignment(Qt::AlignCenter);
    }

    QBoxLayout* inSide = newBox(vertical);
    inSide->addWidget(inHeader);
    inSide->addWidget(m_scrollArea);
    QBoxLayout* outSide = newBox(vertical);
    outSide->addWidget(outArea);
    outSide->addWidget(outHeader);

    auto* separator = new QFrame(this);
    separator->setFrameShape(vertical ? QFrame::HLine : QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setStyleSheet(kSeparatorSheet);

    QBoxLayout* main = newBox(vertical);
    main->addLayout(inSide);
    main->addWidget(separator);
    main->addLayout(outSide);
    setLayout(main);
    separator->raise();
}

void CMatrixWidget::buildSide(const MatrixModelLayout& shape, MATRIX_IS_IO io, QScrollArea* area)
{
    const bool input = io == MATRIX_INPUT;
    auto* content = new QWidget(area->viewport());
    area->setWidget(content);
    content->setStyleSheet(scrollContentStyleSheet());

    // Card rows stack vertically; card columns stand side by side.
    QBoxLayout* cards = newBox(!shape.cardColumns);
    if (shape.cardColumns)
        cards->setContentsMargins(0, 0, 0, 0);

    // Every range text fits its 50x20 box, and every default name ("输入144") shows whole within
    // the model's name width and within the width a loaded or renamed name gets; names typed by
    // the operator are cut with an ellipsis as before.
    QStringList ranges;
    QStringList defaultNames;
    for (int i = 0; i < m_portCount; ++i) {
        defaultNames << (input ? tr("输入%1") : tr("输出%1")).arg(i + 1);
        if (i % 4 == 3)
            ranges << tr("%1~%2").arg(i - 2).arg(i + 1);
    }
    const QFont rangeFont = fittingFont(channelFont(), ranges, kRangeWidth);
    const QFont nameFont = fittingFont(channelFont(), defaultNames,
                                       qMin(NAME_LIMIT, input ? shape.inputNameLimit : shape.outputNameLimit));

    const QString frameName = input ? QStringLiteral("in_frame") : QStringLiteral("out_frame");
    const QString frameSheet = QStringLiteral("QFrame#%1{ border-image: url(%2);}")
                                   .arg(frameName, shape.cardColumns ? QStringLiteral(":/images/bancard_V.png")
                                                                    : QStringLiteral(":/images/bancard.png"));

    for (int c = 0; c < shape.cardCount(); ++c) {
        const int last = 4 * (c + 1);
        const QString range = tr("%1~%2").arg(last - 3).arg(last);
        QLabel* rangeLabel;
        if (input) {
            rangeLabel = new QLabel(range, content);
        } else {
            auto* numLab = new CChnNumLab(range, content);
            numLab->m_firstChannel = 4 * c;
            connect(numLab, &CChnNumLab::sig_clicked, this, &CMatrixWidget::sl_chnLabSelected);
            m_cardNumLab[c] = numLab;
            rangeLabel = numLab;
        }
        rangeLabel->setFont(rangeFont);
        rangeLabel->setStyleSheet(kRangeSheet);
        rangeLabel->setFixedSize(kRangeWidth, kRangeHeight);
        if (shape.centreRangeLabels)
            rangeLabel->setAlignment(Qt::AlignCenter);

        auto* cardFrame = new CKeptFrame(content);
        cardFrame->setObjectName(frameName);
        cardFrame->setStyleSheet(frameSheet);
        QBoxLayout* channels = newBox(shape.cardColumns);
        // Only the frame's own margins: the layout keeps its margins, so the card picture shows
        // around the channels as it does on the output side.
        if (input && shape.zeroInputCardMargins)
            cardFrame->setContentsMargins(0, 0, 0, 0);
        for (int i = 4 * c; i < 4 * c + 4; ++i)
            channels->addWidget(buildChannel(shape, io, i, cardFrame, nameFont));
        cardFrame->setLayout(channels);
        m_heldLayouts << channels;

        QBoxLayout* card = newBox(shape.cardColumns);
        card->addWidget(rangeLabel);
        card->addWidget(cardFrame);
        if (input && shape.zeroInputColumnMargins)
            card->setContentsMargins(0, 0, 0, 0);
        cards->addLayout(card);
    }

    QBoxLayout* outer = newBox(!shape.cardColumns);
    outer->addLayout(cards);
    // The area does not resize its content, so the content follows its layout: card images
    // and names change size with every state record and every rename.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    content->setLayout(outer);
    m_sideLayouts[input ? 0 : 1] = outer;
    m_heldLayouts << outer;
    pinSpacings(content);
}

QWidget* CMatrixWidget::buildChannel(const MatrixModelLayout& shape, MATRIX_IS_IO io, int i, QWidget* cardFrame,
                                     const QFont& nameFont)
{
    const bool input = io == MATRIX_INPUT;
    auto* frame = new CCardChnFrame(i, io, m_inputMenu, cardFrame);
    connect(frame, &CCardChnFrame::sig_clicked_id, this, &CMatrixWidget::sl_cardFrame_clicked);
    connect(frame, &CCardChnFrame::sig_doubleClicked, this, &CMatrixWidget::sl_cardFrame_doubleClicked);
    connect(frame, &CCardChnFrame::sig_showCardEditDlg, this, [this, io, i] { relayCardEditRequest(io, i); });
    if (input) {
        connect(frame, &CCardChnFrame::sig_rightClicked, this,
                [this, frame](int id, MATRIX_IS_IO ioType) { onInputRightClicked(frame, id, ioType); });
        connect(frame, &CCardChnFrame::sig_closeChn, this, &CMatrixWidget::sl_closeInChn);
        connect(frame, &CCardChnFrame::sig_oneToAllChn, this, &CMatrixWidget::sl_oneToAllChn);
        m_inFrame[i] = frame;
    } else {
        m_outFrame[i] = frame;
    }

    // Upright names stand in a holder beside the card, the others under the card in the frame.
    // Either name gets its font before its width is measured.
    QFrame* holder = nullptr;
    if (shape.cardColumns) {
        holder = new NameHolder(frame);
        holder->setFrameShape(QFrame::NoFrame);
        holder->setMinimumSize(15, 60);
        holder->setContentsMargins(0, 0, 0, 0);
    }
    auto* name = new CElidedLabel(shape.cardColumns ? static_cast<QWidget*>(holder) : frame);
    name->setFont(nameFont);
    name->m_index = i;
    name->setFullTextLimited((input ? tr("输入%1") : tr("输出%1")).arg(i + 1),
                             input ? shape.inputNameLimit : shape.outputNameLimit);
    name->setAlignment(shape.centreNamesVertically ? Qt::AlignCenter : Qt::AlignHCenter);

    // Built in the channel: a label adopted afterwards is a window first and costs a reparenting.
    auto* card = new CIOCardLabel(QString(), i, BAN_CARD_TYPE_DVI, io, shape.model, m_toolTip, frame);
    if (input && shape.inputCardMaxHeight > 0)
        card->setMaximumHeight(shape.inputCardMaxHeight);
    connect(card, &CIOCardLabel::sig_clicked, this, &CMatrixWidget::sl_cardSelected);

    if (input)
        m_inChn[i] = { card, name };
    else
        m_outChn[i] = { card, name };

    if (!shape.cardColumns) {
        auto* grid = new QGridLayout(frame);
        grid->addWidget(card, 0, 0);
        grid->addWidget(name, 1, 0);
        // Room to the right of the card. It draws nothing: the channel frame's background
        // shows through.
        grid->addItem(new OccupiedRoom(10, 10), 0, 2);
        return frame;
    }

    // Upright cards: the name is turned by 90 degrees and reads from top to bottom, in a box as
    // wide as one line of text and as high as the longest name may be.
    const int lineHeight = name->fontMetrics().height() + 2;
    name->setUpright(QSize(lineHeight, kUprightNameLength));
    holder->setMinimumWidth(qMax(15, lineHeight));

    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    frame->setContentsMargins(0, 0, 0, 0);
    row->addWidget(holder);
    row->addWidget(card);
    return frame;
}
