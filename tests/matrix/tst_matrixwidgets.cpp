// The small widgets of the switching view: card label, elided name, card number label, channel
// frame, input scroll area and overview window; the layout flush a state record ends with.
#include "link/matrixcatalogue.h"
#include "matrix/cardchnframe.h"
#include "matrix/chnnumlab.h"
#include "matrix/chntooltip.h"
#include "matrix/elidedlabel.h"
#include "matrix/flushlayout.h"
#include "matrix/iocardlabel.h"
#include "matrix/scrollarea.h"
#include "tests/support/drainevents.h"
#include "tests/support/modalcloser.h"
#include "tests/support/suitesetup.h"
#include "tests/support/tooltipshown.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

// Lets CIOCardLabel::SizeRule be held in a QVariant, which QTest data columns and QSignalSpy
// arguments need for any custom type.
Q_DECLARE_METATYPE(CIOCardLabel::SizeRule)

namespace {

// Builds the style sheet a card label is expected to carry for an image. For example,
// sheet("VGAA.png") gives "border-image: url(:/images/VGAA.png);" and sheet("cards/SDI2_H_A.png")
// points into the cards folder of the same resource root.
QString sheet(const char* name)
{
    return QStringLiteral("border-image: url(:/images/%1);").arg(QLatin1String(name));
}

// A window whose scroll area holds a box in a box around a leaf: a new size of the leaf reaches
// the scroll area level by level, each level asking the next for a layout when laid out itself.
struct NestedBoxes
{
    QWidget window;
    // Raw members are created before the constructor body runs. They have no parent until the body
    // places them in layouts, after which the window member owns and deletes them.
    QScrollArea* area = new QScrollArea;
    QFrame* box = new QFrame;
    QWidget* leaf = new QWidget;

    NestedBoxes()
    {
        auto* windowLayout = new QVBoxLayout(&window);
        windowLayout->addWidget(area);
        auto* content = new QWidget;
        auto* contentLayout = new QVBoxLayout(content);
        contentLayout->addWidget(box);
        auto* boxLayout = new QVBoxLayout(box);
        // A 50 pixel leaf fits easily in the 300x200 window, so a fresh instance starts without a
        // vertical scroll bar. Tests that need the bar raise this minimum before showing.
        leaf->setMinimumHeight(50);
        boxLayout->addWidget(leaf);
        // With a resizable widget, the scroll area sizes the content from its layout's minimum. A
        // larger leaf minimum therefore shows up as a taller content widget and a larger bar
        // range.
        area->setWidgetResizable(true);
        // Set after the content layout is complete, so the area takes over a widget whose size
        // hint already includes the box and leaf.
        area->setWidget(content);
        window.resize(300, 200);
    }
};

// Counts the paint passes of a window (its update requests).
struct PaintPasses : QObject
{
    int passes = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The bool converts to 0 or 1, so only UpdateRequest events add to the count.
        passes += event->type() == QEvent::UpdateRequest;
        // Returning false lets the event through, so counting never stops the window from
        // painting.
        return false;
    }
};

// Records the order in which signals of several objects arrive.
struct Journal
{
    QStringList entries;
    void add(const QString& e) { entries << e; }
};

} // namespace

// Each private slot below is run by QTest as one test function; a slot with a _data companion runs
// once per row of that table.
class TestMatrixWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before the first test, so every widget test starts from the same application
        // setup.
        startWidgetSuite();
    }

    // --- CIOCardLabel -------------------------------------------------------------------------

    void cardImage_data()
    {
        // Columns are type, side (0 or 1 cast to MATRIX_IS_IO), model number, selection request,
        // expected style sheet, expected fixed size and expected enabled state.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("io");
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("expectedSheet");
        QTest::addColumn<QSize>("expectedSize");
        QTest::addColumn<bool>("enabled");

        // Horizontal models (0, 3, 4): fixed sizes by type.
        struct H { int type; const char* a; const char* b; QSize size; };
        // Each entry gives a card type, its unselected image, its selected image and the fixed
        // size the label takes on the horizontal models.
        const H horizontal[] = {
            { 1, "VGAA.png", "VGAB.png", { 45, 16 } },   { 2, "VGAA.png", "VGAB.png", { 45, 16 } },
            { 3, "VGAA.png", "VGAB.png", { 45, 16 } },   { 4, "VGAA.png", "VGAB.png", { 45, 16 } },
            { 18, "VGAA.png", "VGAB.png", { 45, 16 } },  { 19, "VGAA.png", "VGAB.png", { 45, 16 } },
            { 6, "DVIA.png", "DVIB.png", { 50, 16 } },   { 16, "DVIA.png", "DVIB.png", { 50, 16 } },
            { 17, "DVIA.png", "DVIB.png", { 50, 16 } },  { 7, "HDMIA.png", "HDMIB.png", { 50, 16 } },
            { 22, "HDMIA.png", "HDMIB.png", { 50, 16 } }, { 26, "HDMIA.png", "HDMIB.png", { 50, 16 } },
            { 27, "HDMIA.png", "HDMIB.png", { 50, 16 } }, { 9, "RJ45A.png", "RJ45B.png", { 21, 15 } },
            { 23, "RJ45A.png", "RJ45B.png", { 21, 15 } }, { 29, "RJ45A.png", "RJ45B.png", { 21, 15 } },
            { 30, "RJ45A.png", "RJ45B.png", { 21, 15 } }, { 15, "FiberA.png", "FiberB.png", { 50, 20 } },
            { 20, "cards/CVBVS_H_A.png", "cards/CVBVS_H_B.png", { 35, 15 } },
            { 25, "cards/IPHM2_H_A.png", "cards/IPHM2_H_B.png", { 35, 15 } },
            { 28, "RJ45A.png", "RJ45A.png", { 21, 15 } }, { 31, "DPA.png", "DPB.png", { 50, 16 } },
            { 32, "DPA.png", "DPB.png", { 50, 16 } },
        };
        // Each horizontal entry yields six rows: three models, each unselected on side 0 and
        // selected on side 1. Both sides are covered without doubling the table. For example, type
        // 9 on model 3 "sel" expects RJ45B.png at 21x15.
        for (const H& h : horizontal) {
            for (int model : { 0, 3, 4 }) {
                // The unselected row uses side 0 and expects the A image.
                QTest::addRow("h type %d model %d", h.type, model) << h.type << 0 << model << false << sheet(h.a) << h.size << true;
                // The selected row uses side 1 and expects the B image at the same size as the
                // unselected one.
                QTest::addRow("h type %d model %d sel", h.type, model) << h.type << 1 << model << true << sheet(h.b) << h.size << true;
            }
        }
        // SDI depends on the side.
        for (int type : { 8, 21 }) {
            // On a horizontal input, both SDI types expect the wide cards image at 35x15.
            QTest::addRow("h sdi %d in", type) << type << 0 << 0 << false << sheet("cards/SDI2_H_A.png") << QSize(35, 15) << true;
            QTest::addRow("h sdi %d in sel", type) << type << 0 << 0 << true << sheet("cards/SDI2_H_B.png") << QSize(35, 15) << true;
            // An SDI output on model 4 expects the older square images at 20x20, not the input's
            // 35x15.
            QTest::addRow("h sdi %d out", type) << type << 1 << 4 << false << sheet("SDIA.png") << QSize(20, 20) << true;
            QTest::addRow("h sdi %d out sel", type) << type << 1 << 4 << true << sheet("SDIB.png") << QSize(20, 20) << true;
            // Vertical models 1 and 2 give SDI inputs an upright 15x35 image. Vertical outputs
            // shrink to 15x15 with the same square images used for horizontal outputs.
            QTest::addRow("v sdi %d in", type) << type << 0 << 1 << false << sheet("cards/SDI_V_A.png") << QSize(15, 35) << true;
            QTest::addRow("v sdi %d in sel", type) << type << 0 << 2 << true << sheet("cards/SDI_V_B.png") << QSize(15, 35) << true;
            QTest::addRow("v sdi %d out", type) << type << 1 << 1 << false << sheet("SDIA.png") << QSize(15, 15) << true;
            QTest::addRow("v sdi %d out sel", type) << type << 1 << 2 << true << sheet("SDIB.png") << QSize(15, 15) << true;
        }
        // Vertical models (1, 2).
        struct V { int type; const char* a; const char* b; QSize size; };
        // Same layout as the horizontal table, for the upright images used on models 1 and 2.
        // Widths and heights here are roughly the horizontal sizes turned on their side, e.g.
        // 21x15 becomes 15x21.
        const V vertical[] = {
            { 7, "HDMI_V_A.png", "HDMI_V_B.png", { 13, 34 } }, { 27, "HDMI_V_A.png", "HDMI_V_B.png", { 13, 34 } },
            { 9, "RJ45A_V.png", "RJ45B_V.png", { 15, 21 } },   { 30, "RJ45A_V.png", "RJ45B_V.png", { 15, 21 } },
            { 15, "FIBERA_V.png", "FIBERB_V.png", { 15, 35 } },
            { 20, "cards/CVBVS_V_A.png", "cards/CVBVS_V_B.png", { 15, 35 } },
            { 25, "cards/IPHM2_V_A.png", "cards/IPHM2_V_B.png", { 15, 35 } },
            { 28, "RJ45A_V.png", "RJ45A_V.png", { 15, 21 } },  { 31, "DP_V_A.png", "DP_V_B.png", { 13, 34 } },
            { 32, "DP_V_A.png", "DP_V_B.png", { 13, 34 } },
        };
        // Every vertical entry yields four rows: models 1 and 2, each unselected on side 0 and
        // selected on side 1.
        for (const V& v : vertical) {
            for (int model : { 1, 2 }) {
                QTest::addRow("v type %d model %d", v.type, model) << v.type << 0 << model << false << sheet(v.a) << v.size << true;
                QTest::addRow("v type %d model %d sel", v.type, model) << v.type << 1 << model << true << sheet(v.b) << v.size << true;
            }
        }
        // Upright VGA and DVI keep the unselected size when selected; a label built for the
        // DVI type starts at 15x35.
        for (int type : { 1, 4, 19 }) {
            // The VGA rows all use side 0 and model 1, so only the selection changes between the
            // pair.
            QTest::addRow("v vga %d", type) << type << 0 << 1 << false << sheet("VGA_V_A.png") << QSize(15, 35) << true;
            QTest::addRow("v vga %d sel", type) << type << 0 << 1 << true << sheet("VGA_V_B.png") << QSize(15, 35) << true;
        }
        for (int type : { 6, 16, 17 }) {
            // The DVI rows use side 1 and model 2. Since the label was built as DVI, these rows
            // also check that reapplying the same type keeps 15x35.
            QTest::addRow("v dvi %d", type) << type << 1 << 2 << false << sheet("DVI_V_A.png") << QSize(15, 35) << true;
            QTest::addRow("v dvi %d sel", type) << type << 1 << 2 << true << sheet("DVI_V_B.png") << QSize(15, 35) << true;
        }
        // No card and unknown types: no image, no selection.
        for (int type : { 0, 5, 10, 11, 14, 24, 33, 63 }) {
            // Blank rows expect the XXX.png sheet, an invalid size (so the size is not compared)
            // and enabled false. Selection is not requested here because another test covers it.
            QTest::addRow("h blank %d", type) << type << 0 << 0 << false << sheet("XXX.png") << QSize() << false;
            QTest::addRow("v blank %d", type) << type << 1 << 1 << false << sheet("XXX.png") << QSize() << false;
        }
    }

    // Every (type, side, orientation, selection) draws its image at its size.
    void cardImage()
    {
        QFETCH(int, type);
        QFETCH(int, io);
        QFETCH(int, model);
        QFETCH(bool, selected);
        QFETCH(QString, expectedSheet);
        QFETCH(QSize, expectedSize);
        QFETCH(bool, enabled);

        // Every label is built as DVI first and only then given the row's type. Each row therefore
        // also checks that the switch replaces the DVI image and size. The index 5 plays no part
        // in the expectations.
        CIOCardLabel label(QString(), 5, BAN_CARD_TYPE_DVI, MATRIX_IS_IO(io), MATRIX_MODEL(model));
        label.setCardType(BAN_CARD_TYPE(type));
        label.setSelected(selected);
        // The image is read back as the style sheet the label applied, which is what the sheet()
        // helper builds.
        QCOMPARE(label.imageStyleSheet(), expectedSheet);
        QCOMPARE(label.m_enabled, enabled);
        // A request to select only takes effect when the type left the label enabled. Blank types
        // therefore always end unselected.
        QCOMPARE(label.m_selected, selected && enabled);
        // Only rows with a valid size pin minimum and maximum. Both must equal that size, so the
        // label cannot grow or shrink in a layout.
        if (expectedSize.isValid()) {
            QCOMPARE(label.minimumSize(), expectedSize);
            QCOMPARE(label.maximumSize(), expectedSize);
        }
        // Every image the table names exists, except the blank.
        const QString path = CIOCardLabel::imageFor(type, MATRIX_IS_IO(io), CIOCardLabel::isVerticalModel(model), selected).path;
        // Every path except the blank one must name an existing resource that loads as a pixmap.
        // The blank one is expected to be absent, so a blank label draws nothing.
        if (!path.endsWith(QLatin1String("/XXX.png"))) {
            QVERIFY2(QFile::exists(path), qPrintable(path));
            QVERIFY2(!CIOCardLabel::cardPixmap(path).isNull(), qPrintable(path));
        } else {
            QVERIFY(!QFile::exists(path));
        }
    }

    void blankTypesKeepTheirSizeRules()
    {
        // A type without an image on a horizontal model is expected to keep a 20 pixel minimum
        // width rather than collapsing.
        CIOCardLabel h(QString(), 0, BAN_CARD_TYPE_DVI, MATRIX_INPUT, MATRIX_MODEL_VAR14400);
        h.setCardType(BAN_CARD_TYPE(33));
        QCOMPARE(h.minimumWidth(), 20);
        // The same check on a vertical model expects a 20 pixel minimum height instead of a width.
        CIOCardLabel v(QString(), 0, BAN_CARD_TYPE_DVI, MATRIX_INPUT, MATRIX_MODEL_ZMX7200);
        v.setCardType(BAN_CARD_TYPE(24));
        QCOMPARE(v.minimumHeight(), 20);
        // No card: the size stays that of the previous image.
        CIOCardLabel none(QString(), 0, BAN_CARD_TYPE_DVI, MATRIX_OUTPUT, MATRIX_MODEL_ZMX800);
        none.setCardType(BAN_CARD_TYPE_NONE);
        QCOMPARE(none.size(), QSize(50, 16));
    }

    void constructorDefaults_data()
    {
        // Maps each model number to the name the label stores and to the size of its initial DVI
        // image.
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("0") << 0 << "VAR14400" << QSize(50, 16);
        QTest::newRow("1") << 1 << "ZMX7200" << QSize(15, 35);
        QTest::newRow("2") << 2 << "ZMX3600" << QSize(15, 35);
        QTest::newRow("3") << 3 << "ZMX2000" << QSize(50, 16);
        QTest::newRow("4") << 4 << "ZMX800" << QSize(50, 16);
        // A model number beyond the named ones gets an empty name and falls back to the horizontal
        // 50x16 DVI size.
        QTest::newRow("5") << 5 << "" << QSize(50, 16);
    }

    void constructorDefaults()
    {
        QFETCH(int, model);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        // Index 7 and the output side are arbitrary. They must come back unchanged in the label's
        // fields.
        CIOCardLabel label(QStringLiteral("x"), 7, BAN_CARD_TYPE_DVI, MATRIX_OUTPUT, MATRIX_MODEL(model));
        QCOMPARE(label.m_modelName, name);
        QCOMPARE(label.m_index, 7);
        QCOMPARE(label.m_io, MATRIX_OUTPUT);
        QVERIFY(label.m_enabled);
        QVERIFY(!label.m_selected);
        // Mouse tracking is expected on from construction, so the label receives hover moves
        // without any button held.
        QVERIFY(label.hasMouseTracking());
        QCOMPARE(label.size(), size);
        QVERIFY(label.toolTip().isEmpty());
        // Each label owns its own overview window from construction. The window has no parent, so
        // it is a top-level window rather than a child drawn inside the label.
        QVERIFY(label.toolTipWindow());
        QVERIFY(!label.toolTipWindow()->parent());
    }

    void disabledTypesIgnoreSelection_data()
    {
        QTest::addColumn<int>("type");
        // This set includes types that the image table rows never use (12, 13, 40). Any type
        // without an image must refuse selection.
        for (int type : { 0, 5, 10, 12, 13, 24, 33, 40 })
            QTest::addRow("%d", type) << type;
    }

    void disabledTypesIgnoreSelection()
    {
        QFETCH(int, type);
        CIOCardLabel label(QString(), 0, BAN_CARD_TYPE_DVI, MATRIX_INPUT, MATRIX_MODEL_ZMX800);
        label.setCardType(BAN_CARD_TYPE(type));
        QSignalSpy clicked(&label, &CIOCardLabel::sig_clicked);
        // All three ways of selecting are tried: the silent setter, the toggle and the notifying
        // setter. None may select a disabled label or emit sig_clicked.
        label.setSelected(true);
        label.toggleSelected();
        label.setSelectedNotify(true);
        QVERIFY(!label.m_selected);
        QCOMPARE(clicked.count(), 0);
        // A later update with a real card enables it again.
        label.setCardType(BAN_CARD_TYPE_HDMI);
        label.toggleSelected();
        QVERIFY(label.m_selected);
        QCOMPARE(clicked.count(), 1);
    }

    // The signal goes out before the redraw: a slot that clears the selection wins.
    void clickSignalBeforeRedraw()
    {
        CIOCardLabel label(QString(), 0, BAN_CARD_TYPE_DVI, MATRIX_INPUT, MATRIX_MODEL_ZMX800);
        label.setCardType(BAN_CARD_TYPE_HDMI);
        // The connection is direct and in the same thread, so the lambda runs inside
        // toggleSelected. It checks that the flag is already set before the signal goes out, then
        // clears it.
        connect(&label, &CIOCardLabel::sig_clicked, &label, [&label] {
            QVERIFY(label.m_selected);
            label.setSelected(false);
        });
        label.toggleSelected();
        // Once toggleSelected returns, the state set by the slot stands. The image is the
        // unselected HDMIA.png, so the redraw used the state after the signal, not before it.
        QVERIFY(!label.m_selected);
        QCOMPARE(label.imageStyleSheet(), sheet("HDMIA.png"));
    }

    // Of each preview card only the second and third channel show: the blank ports of the
    // catalogue (tested against the matrices' list in tst_matrixtypes) hide their card picture,
    // over all 144 channels.
    void previewCardHiding()
    {
        QWidget parent;
        QHBoxLayout row(&parent);
        QList<CIOCardLabel*> labels;
        // 144 labels cover every channel the catalogue's blank-port rule is asked about. The row
        // layout gives each label the parent needed for hiding to be observable.
        for (int i = 0; i < 144; ++i) {
            auto* label = new CIOCardLabel(QString(), i, BAN_CARD_TYPE_DVI, MATRIX_INPUT, MATRIX_MODEL_VAR14400);
            row.addWidget(label);
            labels << label;
        }
        // The parent is shown first, so isHidden afterwards reflects only explicit hides by the
        // label.
        parent.show();
        for (int i = 0; i < 144; ++i) {
            labels[i]->setCardType(BAN_CARD_TYPE_PREVIEW);
            // A label must be hidden exactly when previewPortIsBlank reports its channel as blank,
            // and shown otherwise.
            QCOMPARE(labels[i]->isHidden(), previewPortIsBlank(i));
            // The image step still runs for a hidden label.
            QCOMPARE(labels[i]->imageStyleSheet(), sheet("RJ45A.png"));
        }
        // Selection does not change a preview image; the next type shows the label again.
        labels[5]->setSelected(true);
        QCOMPARE(labels[5]->imageStyleSheet(), sheet("RJ45A.png"));
        // Whatever its preview state was, a non-preview type must make the label visible again.
        labels[4]->setCardType(BAN_CARD_TYPE_HDMI);
        QVERIFY(!labels[4]->isHidden());
    }

    void overviewLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        // Only exactly two lines are joined with a newline. Zero, one or three lines are all
        // expected to give a lone "\n", so a tip never shows a partial or overlong overview.
        QTest::newRow("two") << QStringList{ "分辨率: 1920x1080p60Hz", "信号: 有" } << "分辨率: 1920x1080p60Hz\n信号: 有";
        QTest::newRow("none") << QStringList{} << "\n";
        QTest::newRow("one") << QStringList{ "a" } << "\n";
        QTest::newRow("three") << QStringList{ "a", "b", "c" } << "\n";
    }

    // Hovering shows the overview window with the type and the two lines; leaving hides it.
    void overviewLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        CIOCardLabel label(QString(), 0, BAN_CARD_TYPE_DVI, MATRIX_INPUT, MATRIX_MODEL_ZMX800);
        label.setCardType(BAN_CARD_TYPE_SDI);
        // The lines are written straight into the field the hover reads, which skips whatever
        // normally fills them.
        label.m_tipLines = lines;
        // The local position (1,1) is inside the label. The global position (150,300) is what
        // placement uses: below 200 the window goes 10 pixels to the right, giving (160,300).
        QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), QPoint(150, 300));
        QApplication::sendEvent(&label, &help);
        CChnToolTip* tip = label.toolTipWindow();
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->m_titleLab->text(), QStringLiteral("板卡类型: SDI"));
        QCOMPARE(tip->m_textLab->text(), text);
        QVERIFY(tip->m_sideLab->text().isEmpty());
        QCOMPARE(tip->pos(), QPoint(160, 300));
        // A Leave event alone must hide the window. No mouse move or timer is needed.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&label, &leave);
        QVERIFY(!tip->isVisible());
    }

    void overviewPlacement_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("expected");
        // Pointers with x below 200 put the window at x+10; from 200 on it goes to x-240, i.e. its
        // 220 width plus a 20 pixel gap to the left. For example, 199 gives 209, 200 gives -40 and
        // 800 gives 560. The y coordinate is kept as given.
        QTest::newRow("150") << QPoint(150, 300) << QPoint(160, 300);
        QTest::newRow("199") << QPoint(199, 20) << QPoint(209, 20);
        QTest::newRow("200") << QPoint(200, 20) << QPoint(-40, 20);
        QTest::newRow("800") << QPoint(800, 300) << QPoint(560, 300);
    }

    void overviewPlacement()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, expected);
        CChnToolTip tip;
        // A window made directly is set up with initUi before showTip is called.
        tip.initUi();
        tip.showTip(QStringLiteral("t"), QStringLiteral("x"), pointer.x(), pointer.y());
        QCOMPARE(tip.pos(), expected);
        // The window keeps a fixed 220x100 size whatever text it shows, which is why the left
        // offset above is a constant 240.
        QCOMPARE(tip.size(), QSize(220, 100));
    }

    void overviewWindowLook()
    {
        CChnToolTip tip;
        tip.initUi();
        QCOMPARE(tip.objectName(), QStringLiteral("CChnToolTip"));
        QVERIFY(!tip.parent());
        QVERIFY(tip.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(tip.m_groupBox->title(), QStringLiteral("概览"));
        // The 200x80 group box at (10,10) leaves a 10 pixel margin on every side of the 220x100
        // window.
        QCOMPARE(tip.m_groupBox->geometry(), QRect(10, 10, 200, 80));
        // A plain-text title means a card name containing markup is shown as typed.
        QCOMPARE(tip.m_titleLab->textFormat(), Qt::PlainText);
        QVERIFY(tip.styleSheet().contains("border: 2px solid green"));
    }

    // Moving from one label to the next: the first window hides, the second label shows its own.
    void overviewPerLabel()
    {
        CIOCardLabel a(QString(), 0, BAN_CARD_TYPE_DVI, MATRIX_INPUT, MATRIX_MODEL_ZMX800);
        CIOCardLabel b(QString(), 1, BAN_CARD_TYPE_DVI, MATRIX_INPUT, MATRIX_MODEL_ZMX800);
        // Each label has its own window, so hiding one cannot hide the other.
        QVERIFY(a.toolTipWindow() != b.toolTipWindow());
        QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), QPoint(10, 10));
        QApplication::sendEvent(&a, &help);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&a, &leave);
        // The same help event object is reused. Its global point (10,10) is below 200, so b's
        // window opens to the right.
        QApplication::sendEvent(&b, &help);
        QVERIFY(!a.toolTipWindow()->isVisible());
        QVERIFY(b.toolTipWindow()->isVisible());
    }

    void overviewWindowGoesWithItsLabel()
    {
        // QPointer becomes null when the object it watches is destroyed. This lets the test see
        // the window's fate after the label's scope ends.
        QPointer<CChnToolTip> tip;
        {
            CIOCardLabel label(QString(), 0, BAN_CARD_TYPE_DVI, MATRIX_INPUT, MATRIX_MODEL_ZMX800);
            tip = label.toolTipWindow();
            QVERIFY(tip);
        }
        // The window has no parent, yet it must be gone once its label is destroyed. The label
        // itself must delete it, or it would outlive the label as a stray top-level window.
        QVERIFY(!tip);
    }

    // --- CElidedLabel ------------------------------------------------------------------------

    void elidedLabelDefaults()
    {
        CElidedLabel a;
        // A fresh label has only the plain text color and no background.
        QCOMPARE(a.styleSheet(), QStringLiteral("color: rgb(1, 194, 240);"));
        QCOMPARE(a.textFormat(), Qt::PlainText);
        QVERIFY(a.fullText().isEmpty());
        // Markup handed to the constructor is kept as the full text and shown as typed, not
        // rendered, because the format is forced to plain text.
        CElidedLabel b(QStringLiteral("<b>x</b>"));
        QCOMPARE(b.fullText(), QStringLiteral("<b>x</b>"));
        QCOMPARE(b.text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(b.textFormat(), Qt::PlainText);
        // Highlighting switches to green text and adds a dark background.
        b.setHighlighted(true);
        QCOMPARE(b.styleSheet(), QStringLiteral("color:rgb(65,255,65);background-color:rgb(4,10,46);"));
        // Turning highlighting off restores the original text color. The expected sheet still
        // carries the dark background after it.
        b.setHighlighted(false);
        QCOMPARE(b.styleSheet(), QStringLiteral("color: rgb(1, 194, 240);background-color:rgb(4,10,46);"));
    }

    void limitedMinimumWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        // Rows cover text shorter than the limit, text longer than limits of 50 and 100, and empty
        // text with a wide limit.
        QTest::newRow("short") << "输入1" << 100;
        QTest::newRow("long 50") << "a very long channel name indeed" << 50;
        QTest::newRow("long 100") << "a very long channel name indeed, longer still" << 100;
        QTest::newRow("empty") << "" << 200;
    }

    void limitedMinimumWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        CElidedLabel label;
        label.setFullTextLimited(text, limit);
        // The minimum width is the smaller of the text's advance and the limit. For example, the
        // empty row gives min(0, 200) = 0, and a long name over a 50 limit gives 50.
        QCOMPARE(label.minimumWidth(), qMin(label.fontMetrics().horizontalAdvance(text), limit));
        QCOMPARE(label.fullText(), text);
    }

    // A name wider than its label is cut with an ellipsis, the whole name (up to 1024
    // characters) becomes the tool tip; when the label grows the tip goes away.
    void elision()
    {
        CElidedLabel label;
        // 2000 W characters are far wider than 60 pixels and longer than 1024. Both the cut and
        // the tooltip cap are exercised.
        const QString name = QString(2000, QLatin1Char('W'));
        label.setFullText(name);
        label.resize(60, 20);
        label.show();
        // grab() renders the label synchronously, so any cut tied to painting or resizing has
        // happened before the checks.
        label.grab();
        // The cut text ends with U+2026, the single ellipsis character, and must still fit the 60
        // pixel width.
        QVERIFY(label.text().endsWith(QChar(0x2026)));
        QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= 60);
        // The tooltip holds the first 1024 characters of the name, not all 2000.
        QCOMPARE(label.toolTip(), name.left(1024));

        // Text that fits is shown uncut, and any tooltip left from the long name is removed.
        label.setFullText(QStringLiteral("ab"));
        label.grab();
        QCOMPARE(label.text(), QStringLiteral("ab"));
        QVERIFY(label.toolTip().isEmpty());

        label.setFullText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWW"));
        label.grab();
        QVERIFY(!label.toolTip().isEmpty());
        // Four spare pixels beyond the full advance let the whole name fit. Growing the label must
        // restore the full text and clear the tip.
        label.resize(label.fontMetrics().horizontalAdvance(label.fullText()) + 4, 20);
        label.grab();
        QCOMPARE(label.text(), label.fullText());
        QVERIFY(label.toolTip().isEmpty());
    }

    // A new text on screen is already cut when the label is next painted, so it is painted once
    // and never shows the text before. A label scrolled out of sight is cut when it is painted.
    void newTextIsPaintedOnce()
    {
        // Records the text a watched label holds each time it receives a paint. This shows exactly
        // which texts reached the screen.
        struct PaintedTexts : QObject
        {
            QStringList texts;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    texts << static_cast<QLabel*>(watched)->text();
                return false;
            }
        } painted;
        QScrollArea area;
        auto* content = new QWidget;
        content->resize(100, 400);
        auto* shown = new CElidedLabel(content);
        // This label lies inside the 100 pixel high viewport. The one at y=300 is out of sight
        // until the area scrolls to it.
        shown->setGeometry(0, 0, 60, 20);
        auto* below = new CElidedLabel(content);
        below->setGeometry(0, 300, 60, 20);
        area.setWidget(content);
        area.resize(120, 100);
        area.show();
        // Waiting for exposure and draining events lets the first paints happen before the filters
        // are installed, so they are not counted.
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        drainEvents();
        shown->installEventFilter(&painted);
        below->installEventFilter(&painted);

        const QString name = QString(40, QLatin1Char('W'));
        // The cut must already be applied when setFullText returns, before any paint has run.
        shown->setFullText(name);
        QVERIFY(shown->text().endsWith(QChar(0x2026)));
        drainEvents();
        // Exactly one paint is expected, showing the cut text. The uncut name never reaches the
        // screen.
        QCOMPARE(painted.texts, QStringList{ shown->text() });

        painted.texts.clear();
        below->setFullText(QStringLiteral("ab"));
        // Scrolling the lower label into view is what causes its paint. Its text must be right at
        // that paint.
        area.ensureWidgetVisible(below);
        drainEvents();
        QVERIFY(!painted.texts.isEmpty());
        QCOMPARE(below->text(), QStringLiteral("ab"));
        // The last paint of the lower label must show "ab", so a label updated out of sight is
        // correct once it becomes visible.
        QCOMPARE(painted.texts.last(), QStringLiteral("ab"));
    }

    // Names come from the matrix, the operator and imported files: a name that looks like markup
    // shows as typed in its tool tip, never as rich text.
    void elidedToolTipIsPlain_data()
    {
        QTest::addColumn<QString>("name");
        // Each name gets 200 trailing W characters, so it overflows the 60 pixel label and a
        // tooltip is set.
        QTest::newRow("bold tags") << "<b>x</b>" + QString(200, QLatin1Char('W'));
        QTest::newRow("image tag") << "<img src=\"x.png\">" + QString(200, QLatin1Char('W'));
        QTest::newRow("entity and blanks") << "a  &amp;  <i>b</i>" + QString(200, QLatin1Char('W'));
        QTest::newRow("plain") << QString(200, QLatin1Char('W'));
    }

    void elidedToolTipIsPlain()
    {
        QFETCH(QString, name);
        CElidedLabel label;
        label.setFullText(name);
        label.resize(60, 20);
        label.show();
        label.grab();
        QVERIFY(label.text().endsWith(QChar(0x2026)));
        // Whatever form the tooltip takes, toolTipShown of it must give back the name exactly as
        // typed, markup characters and repeated blanks included.
        QCOMPARE(toolTipShown(label.toolTip()), name);
        // Names that Qt does not take for rich text must be their own tooltip unchanged. Only
        // names that look like markup may be stored in another form that still displays as typed.
        if (!Qt::mightBeRichText(name))
            QCOMPARE(label.toolTip(), name); // an ordinary name is its own tool tip
    }

    // --- CChnNumLab --------------------------------------------------------------------------

    void rangeLabelDoubleClick()
    {
        // The range text and m_firstChannel are set independently. The test only relies on the
        // label's click and selection behaviour.
        CChnNumLab label(QStringLiteral("5~8"));
        label.m_firstChannel = 4;
        QSignalSpy clicked(&label, &CChnNumLab::sig_clicked);
        QCOMPARE(label.styleSheet(), QStringLiteral("color: rgb(1, 194, 240);"));
        // A single click must not emit. Only a double click selects a range label.
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
        // Each double click toggles the selection and emits once, and the color follows the state:
        // green when selected, blue otherwise.
        QTest::mouseDClick(&label, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(label.m_selected);
        QCOMPARE(label.styleSheet(), QStringLiteral("color: rgb(65, 255, 65);"));
        QTest::mouseDClick(&label, Qt::LeftButton);
        QVERIFY(!label.m_selected);
        QCOMPARE(clicked.count(), 2);

        // With m_enabled off, neither a double click nor setSelectedNotify may change the
        // selection or emit.
        label.m_enabled = false;
        QTest::mouseDClick(&label, Qt::LeftButton);
        label.setSelectedNotify(true);
        QCOMPARE(clicked.count(), 2);
        QVERIFY(!label.m_selected);
        // Re-enabling lets setSelectedNotify select and emit, taking the count from 2 to 3.
        label.m_enabled = true;
        label.setSelectedNotify(true);
        QCOMPARE(clicked.count(), 3);
        QVERIFY(label.m_selected);
    }

    // --- CCardChnFrame -----------------------------------------------------------------------

    void frameDefaults()
    {
        CCardChnFrame frame(3, MATRIX_INPUT);
        QCOMPARE(frame.m_index, 3);
        QVERIFY(frame.m_menuEnabled);
        QVERIFY(frame.m_editEnabled);
        QVERIFY(!frame.m_selected);
        // The menu has no parent; frameMenuGoesWithTheFrame checks it is still deleted with the
        // frame.
        QVERIFY(!frame.m_menu->parent());
        QCOMPARE(frame.m_menu->styleSheet(), QStringLiteral("background-color:rgb(1,176,223)"));
        // Exactly two actions, in this order: close channel, then switch to all outputs.
        QCOMPARE(frame.m_menu->actions().size(), 2);
        QCOMPARE(frame.m_closeAct->text(), QStringLiteral("关闭通道"));
        QCOMPARE(frame.m_oneToAllAct->text(), QStringLiteral("切到所有输出"));
        QSignalSpy close(&frame, &CCardChnFrame::sig_closeChn);
        QSignalSpy all(&frame, &CCardChnFrame::sig_oneToAllChn);
        // Triggering each action directly must emit its own signal once, without opening the menu.
        frame.m_closeAct->trigger();
        frame.m_oneToAllAct->trigger();
        QCOMPARE(close.count(), 1);
        QCOMPARE(all.count(), 1);
    }

    void frameMenuGoesWithTheFrame()
    {
        QPointer<QMenu> menu;
        {
            CCardChnFrame frame(0, MATRIX_INPUT);
            menu = frame.m_menu;
        }
        QVERIFY(!menu);
    }

    // A double click on a channel in information mode: clicked, double clicked, edit request.
    void frameDoubleClickOrder()
    {
        CCardChnFrame frame(2, MATRIX_OUTPUT);
        QStringList order;
        // The lambdas format the id and side. MATRIX_OUTPUT prints as 1 here, as the expected list
        // shows.
        connect(&frame, &CCardChnFrame::sig_clicked_id, this, [&](int id, MATRIX_IS_IO io) { order << QStringLiteral("clicked %1 %2").arg(id).arg(io); });
        connect(&frame, &CCardChnFrame::sig_doubleClicked, this, [&](int id, MATRIX_IS_IO io) { order << QStringLiteral("double %1 %2").arg(id).arg(io); });
        connect(&frame, &CCardChnFrame::sig_showCardEditDlg, this, [&] { order << QStringLiteral("edit"); });
        // A press and release make one click. That click reports the id and selects the frame.
        QTest::mousePress(&frame, Qt::LeftButton);
        QTest::mouseRelease(&frame, Qt::LeftButton);
        QTest::mouseDClick(&frame, Qt::LeftButton);
        // The expected order has a single click report, then the double click, then the edit
        // request, with the edit request last.
        QCOMPARE(order, (QStringList{ "clicked 2 1", "double 2 1", "edit" }));
        // The frame is still selected afterwards: the double click does not toggle the selection
        // back.
        QVERIFY(frame.m_selected);

        // Switching mode: no edit request.
        order.clear();
        // With editing disabled, a double click reports only itself and no edit request.
        frame.m_editEnabled = false;
        QTest::mouseDClick(&frame, Qt::LeftButton);
        QCOMPARE(order, (QStringList{ "double 2 1" }));
    }

    // A left click always toggles and reports; a right click opens the menu only on an input
    // with the menu enabled, after reporting the right click.
    void frameClicks_data()
    {
        QTest::addColumn<int>("io");
        QTest::addColumn<bool>("menuEnabled");
        QTest::addColumn<bool>("menuOpens");
        QTest::newRow("input, menu on") << 0 << true << true;
        QTest::newRow("input, menu off") << 0 << false << false;
        QTest::newRow("output, menu on") << 1 << true << false;
        QTest::newRow("output, menu off") << 1 << false << false;
    }

    void frameClicks()
    {
        QFETCH(int, io);
        QFETCH(bool, menuEnabled);
        QFETCH(bool, menuOpens);
        CCardChnFrame frame(9, MATRIX_IS_IO(io));
        frame.m_menuEnabled = menuEnabled;
        // A real size and a shown window ensure the simulated clicks land inside the frame.
        frame.resize(40, 40);
        frame.show();
        QSignalSpy clicked(&frame, &CCardChnFrame::sig_clicked_id);
        QSignalSpy right(&frame, &CCardChnFrame::sig_rightClicked);

        // Each left click toggles the selection and reports once, whatever the side or menu
        // setting.
        QTest::mouseClick(&frame, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(frame.m_selected);
        QTest::mouseClick(&frame, Qt::LeftButton);
        QCOMPARE(clicked.count(), 2);
        QVERIFY(!frame.m_selected);

        // Stays -1 unless the closer callback runs, so the later check also shows that the menu
        // was seen.
        int rightCountWhenMenuOpened = -1;
        // The lambda records how many right clicks had been reported when a popup appeared, then
        // closes the popup so the test can go on. 300 is passed to the closer as a time.
        ModalCloser closer([&](QWidget* popup) {
            rightCountWhenMenuOpened = right.count();
            popup->close();
        }, 300);
        QTest::mouseClick(&frame, Qt::RightButton);
        // When no menu is expected, the 350 ms wait outlasts the 300 given to the closer, so a
        // late popup would still be caught.
        QTest::qWait(menuOpens ? 0 : 350);
        QCOMPARE(closer.seen(), menuOpens);
        // The right click signal is expected only in the case where the menu opens; otherwise
        // nothing is reported.
        QCOMPARE(right.count(), menuOpens ? 1 : 0);
        if (menuOpens) {
            // A count of 1 at the moment the popup appeared shows the right click was reported
            // before the menu opened.
            QCOMPARE(rightCountWhenMenuOpened, 1);
            // The signal's first argument is the frame's index, 9.
            QCOMPARE(right.at(0).at(0).toInt(), 9);
        }
        // A middle click must neither report nor toggle, so the count stays at 2.
        QTest::mouseClick(&frame, Qt::MiddleButton);
        QCOMPARE(clicked.count(), 2);
    }

    // A click on the card image acts as a click on its channel frame.
    void cardLabelLeavesClicksToTheFrame()
    {
        CCardChnFrame frame(1, MATRIX_INPUT);
        // The layout on the frame makes the label the frame's child. Clicks aimed at the label can
        // then reach the frame.
        auto* label = new CIOCardLabel(QString(), 1, BAN_CARD_TYPE_DVI, MATRIX_INPUT, MATRIX_MODEL_ZMX800);
        auto* layout = new QHBoxLayout(&frame);
        layout->addWidget(label);
        frame.show();
        QSignalSpy clicked(&frame, &CCardChnFrame::sig_clicked_id);
        QSignalSpy doubled(&frame, &CCardChnFrame::sig_doubleClicked);
        // Clicking the label must produce the frame's click and double-click signals, as if the
        // frame itself had been clicked.
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QTest::mouseDClick(label, Qt::LeftButton);
        QCOMPARE(doubled.count(), 1);
    }

    // --- CScrollArea -------------------------------------------------------------------------

    void scrollAreaMenu()
    {
        CScrollArea area;
        QVERIFY(!area.m_menu->parent());
        QCOMPARE(area.m_menu->styleSheet(), QStringLiteral("background-color:rgb(1,176,223)"));
        const QList<QAction*> actions = area.m_menu->actions();
        // Exactly three actions, and their order is fixed, because the triggers below are matched
        // to signals by index.
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions[0]->text(), QStringLiteral("打开直通"));
        QCOMPARE(actions[1]->text(), QStringLiteral("关闭所有"));
        QCOMPARE(actions[2]->text(), QStringLiteral("撤销指令"));
        QCOMPARE(area.styleSheet(), QStringLiteral("QScrollArea{ background-color:rgb(7,12,52); }"));
        // Both scroll bars carry style sheets that refer to arrow images in the resources.
        QVERIFY(area.verticalScrollBar()->styleSheet().contains(":/images/arrow_down.png"));
        QVERIFY(area.horizontalScrollBar()->styleSheet().contains(":/images/arrow_left_pressed.png"));

        // Each action is tied to its own signal. The third is checked against sig_redoCmd as
        // named.
        QSignalSpy through(&area, &CScrollArea::sig_openAllinAllChn);
        QSignalSpy closeAll(&area, &CScrollArea::sig_closeAllChn);
        QSignalSpy undo(&area, &CScrollArea::sig_redoCmd);
        actions[0]->trigger();
        actions[1]->trigger();
        actions[2]->trigger();
        QCOMPARE(through.count(), 1);
        QCOMPARE(closeAll.count(), 1);
        QCOMPARE(undo.count(), 1);
    }

    void scrollAreaRightClick_data()
    {
        QTest::addColumn<bool>("menuEnabled");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("menuOpens");
        QTest::newRow("switching, right") << true << int(Qt::RightButton) << true;
        QTest::newRow("switching, left") << true << int(Qt::LeftButton) << false;
        QTest::newRow("information, right") << false << int(Qt::RightButton) << false;
    }

    void scrollAreaRightClick()
    {
        QFETCH(bool, menuEnabled);
        QFETCH(int, button);
        QFETCH(bool, menuOpens);
        CScrollArea area;
        // Setting the flag directly stands in for the view's mode: true for the switching rows,
        // false for the information row.
        area.m_menuEnabled = menuEnabled;
        auto* content = new QWidget;
        content->resize(200, 200);
        area.setWidget(content);
        area.resize(100, 100);
        area.show();
        ModalCloser closer([](QWidget* popup) { popup->close(); }, 300);
        // The click goes to the content widget inside the area, not to the area itself. The menu
        // must open from a click on its content.
        QTest::mouseClick(content, Qt::MouseButton(button));
        // As in frameClicks, the longer wait when no menu is expected outlasts the closer's 300.
        QTest::qWait(menuOpens ? 0 : 350);
        QCOMPARE(closer.seen(), menuOpens);
    }

    void scrollAreaMenuGoesWithTheArea()
    {
        QPointer<QMenu> menu;
        {
            CScrollArea area;
            menu = area.m_menu;
        }
        QVERIFY(!menu);
    }

    // --- flushLayout -------------------------------------------------------------------------

    // A new size deep in a scroll area whose bar is up is laid out within the call, level by level,
    // and the bar's new range placed there too: the window is then painted once. Left to the event
    // loop, the paint would come between the levels and the window be painted twice.
    void flushLayoutWithinTheCall()
    {
        NestedBoxes boxes;
        QScrollBar* bar = boxes.area->verticalScrollBar();
        QWidget* content = boxes.area->widget();
        // The leaf is raised before the window is shown, so the vertical bar is already visible
        // when the test starts.
        boxes.leaf->setMinimumHeight(1000);
        boxes.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&boxes.window));
        drainEvents();
        QVERIFY(bar->isVisible());
        // Margins are whatever the layouts and frame add around the leaf. The checks measure that
        // remainder instead of assuming a style's values.
        const int margins = content->height() - 1000;
        // The filter is installed after the window has settled, so only paints caused by the new
        // size are counted.
        PaintPasses paints;
        boxes.window.installEventFilter(&paints);

        boxes.leaf->setMinimumHeight(2000);
        QCOMPARE(content->height(), 1000 + margins); // the request waits for the event loop
        // flushLayout is given the scroll areas to bring up to date, here just the one holding the
        // nested boxes.
        flushLayout({ boxes.area });
        QCOMPARE(content->height(), 2000 + margins);
        // The bar's maximum must already be the content height minus the viewport height. For
        // example, with a viewport of h pixels the range ends at 2000 + margins - h.
        QCOMPARE(bar->maximum(), content->height() - boxes.area->viewport()->height());
        // No paint may happen inside flushLayout; the single paint comes from the event loop
        // afterwards.
        QCOMPARE(paints.passes, 0);
        drainEvents();
        QCOMPARE(paints.passes, 1);
        // The event loop must not change the height again, so the flushed layout was final.
        QCOMPARE(content->height(), 2000 + margins);
    }

    // What the settle step changes is laid out in another round, until it changes nothing; a
    // step that never comes to rest is given four rounds.
    void flushLayoutSettles()
    {
        NestedBoxes boxes;
        QWidget* content = boxes.area->widget();
        boxes.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&boxes.window));
        drainEvents();

        QList<int> heights; // the content's height at each settle step
        // The leaf is raised before the flush, so the first round already lays out 400 plus
        // margins.
        boxes.leaf->setMinimumHeight(400);
        // On the first call the settle step records the height, raises the leaf by 200 and returns
        // true to ask for another round. On the second call it records the height and returns
        // false to stop.
        flushLayout({ boxes.area }, [&] {
            heights << content->height();
            if (heights.size() > 1)
                return false;
            boxes.leaf->setMinimumHeight(600);
            return true;
        });
        QCOMPARE(heights.size(), 2);
        // At least 400, because the layouts add their margins around the leaf.
        QVERIFY(heights[0] >= 400);
        // The second round saw exactly the 200 added in the first step.
        QCOMPARE(heights[1], heights[0] + 200);
        QCOMPARE(content->height(), heights[1]);

        int steps = 0;
        // A step that always reports a change is still called only four times.
        flushLayout({ boxes.area }, [&] {
            ++steps;
            return true;
        });
        QCOMPARE(steps, 4);
    }
};

// Creates the application object the widgets need and runs every private slot as a test. The moc
// include is required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMatrixWidgets)
#include "tst_matrixwidgets.moc"
