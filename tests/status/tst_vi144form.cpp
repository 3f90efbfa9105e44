// The 144-port chassis form: objects, names, places, sizes, style sheets and texts.
#include "forms/uivi144fanwidget.h"

#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Each test builds its own Form, so no test sees widgets left by another. The constructor runs
// setupUi at once, so every ui pointer and helper is ready when a test body starts.
struct Form
{
    // The widget that setupUi fills; every lookup below searches its descendants, and all the
    // form's objects are destroyed with it.
    QWidget host;
    // The generated form object; tests use its named pointers and its helpers fan(), inPort(),
    // outPort(), inRows and outRows.
    Ui_VI144FanWidget ui;
    Form() { ui.setupUi(&host); }

    // Looks up a descendant by object name and type. On a miss it logs the name and returns null,
    // so the log shows which name failed before a later check trips on the null.
    template <typename T = QObject>
    T* find(const QString& name) const
    {
        // findChild searches all levels below host, not just direct children. census proves no
        // name occurs twice, so the match is unambiguous.
        T* object = host.findChild<T*>(name);
        if (!object)
            qWarning("no object %s", qPrintable(name));
        return object;
    }
};

// Lists a layout's direct items in index order: a widget or sub-layout by its object name, and a
// spacer as "<spacer>". Nested layouts are not descended, so each nesting level is checked with
// its own call.
QStringList itemNames(QLayout* layout)
{
    QStringList names;
    // Index order is the order items were added. For a grid this can differ from row and column
    // order, which fanTray relies on.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // A widget item is tested first, then a layout item. Anything else is treated as a spacer,
        // because the form holds only these three kinds of item.
        if (item->widget())
            names << item->widget()->objectName();
        else if (item->layout())
            names << item->layout()->objectName();
        else
            names << QStringLiteral("<spacer>");
    }
    return names;
}

// The layout that holds a widget or layout as a direct item, searched from the top.
QLayout* holderOf(QLayout* root, const QString& name)
{
    for (int i = 0; i < root->count(); ++i) {
        QLayoutItem* item = root->itemAt(i);
        if ((item->widget() && item->widget()->objectName() == name) || (item->layout() && item->layout()->objectName() == name))
            return root;
        if (item->layout())
            if (QLayout* found = holderOf(item->layout(), name))
                return found;
    }
    return nullptr;
}

// Names for one input row. The row frame holds the caption and the body. The body holds the left
// cap, the port frame and the right cap. The port frame holds four in_ labels.
struct InputRow
{
    // The row number starts at 1 and picks the ports 4*row-3 to 4*row; for example, row 16 holds
    // in_61 to in_64.
    int row;
    const char* rowFrame;
    const char* rowLayout;
    const char* caption;
    const char* body;
    const char* bodyLayout;
    const char* leftCap;
    const char* portFrame;
    const char* portLayout;
    const char* rightCap;
};

// Entries are in the top-to-bottom order of verticalLayout_9. From row 16 on, the body and
// port-frame numbers no longer follow the row number: row 16 uses frame_in1_23 and frame_in_23.
// This table is therefore the only map from a row to its widgets.
const InputRow kInputRows[] = {
        { 1, "frame_32", "horizontalLayout_4", "label_149", "frame_in1", "horizontalLayout_7", "label_5", "frame_in_1", "horizontalLayout_8", "label_6" },
        { 2, "frame_3", "horizontalLayout_151", "label_150", "frame_in1_2", "horizontalLayout_9", "label_7", "frame_in_2", "horizontalLayout_10", "label_8" },
        { 3, "frame_7", "horizontalLayout_152", "label_151", "frame_in1_3", "horizontalLayout_11", "label_9", "frame_in_3", "horizontalLayout_12", "label_10" },
        { 4, "frame_10", "horizontalLayout_153", "label_152", "frame_in1_4", "horizontalLayout_13", "label_11", "frame_in_4", "horizontalLayout_14", "label_12" },
        { 5, "frame_8", "horizontalLayout_154", "label_153", "frame_in1_5", "horizontalLayout_15", "label_13", "frame_in_5", "horizontalLayout_16", "label_14" },
        { 6, "frame_9", "horizontalLayout_155", "label_154", "frame_in1_6", "horizontalLayout_17", "label_15", "frame_in_6", "horizontalLayout_18", "label_16" },
        { 7, "frame_11", "horizontalLayout_156", "label_155", "frame_in1_7", "horizontalLayout_19", "label_17", "frame_in_7", "horizontalLayout_20", "label_18" },
        { 8, "frame_12", "horizontalLayout_157", "label_156", "frame_in1_8", "horizontalLayout_21", "label_19", "frame_in_8", "horizontalLayout_22", "label_20" },
        { 9, "frame_13", "horizontalLayout_158", "label_157", "frame_in1_9", "horizontalLayout_23", "label_21", "frame_in_9", "horizontalLayout_24", "label_22" },
        { 10, "frame_14", "horizontalLayout_159", "label_158", "frame_in1_10", "horizontalLayout_25", "label_23", "frame_in_10", "horizontalLayout_26", "label_24" },
        { 11, "frame_15", "horizontalLayout_160", "label_159", "frame_in1_11", "horizontalLayout_27", "label_25", "frame_in_11", "horizontalLayout_28", "label_26" },
        { 12, "frame_16", "horizontalLayout_161", "label_160", "frame_in1_12", "horizontalLayout_29", "label_27", "frame_in_12", "horizontalLayout_30", "label_28" },
        { 13, "frame_17", "horizontalLayout_162", "label_161", "frame_in1_13", "horizontalLayout_31", "label_29", "frame_in_13", "horizontalLayout_32", "label_30" },
        { 14, "frame_18", "horizontalLayout_163", "label_162", "frame_in1_14", "horizontalLayout_33", "label_31", "frame_in_14", "horizontalLayout_34", "label_32" },
        { 15, "frame_19", "horizontalLayout_164", "label_163", "frame_in1_15", "horizontalLayout_35", "label_33", "frame_in_15", "horizontalLayout_36", "label_34" },
        { 16, "frame_20", "horizontalLayout_165", "label_164", "frame_in1_23", "horizontalLayout_51", "label_49", "frame_in_23", "horizontalLayout_52", "label_50" },
        { 17, "frame_21", "horizontalLayout_166", "label_165", "frame_in1_28", "horizontalLayout_61", "label_59", "frame_in_28", "horizontalLayout_62", "label_60" },
        { 18, "frame_22", "horizontalLayout_167", "label_166", "frame_in1_24", "horizontalLayout_53", "label_51", "frame_in_24", "horizontalLayout_54", "label_52" },
        { 19, "frame_23", "horizontalLayout_168", "label_167", "frame_in1_26", "horizontalLayout_57", "label_55", "frame_in_26", "horizontalLayout_58", "label_56" },
        { 20, "frame_24", "horizontalLayout_169", "label_168", "frame_in1_22", "horizontalLayout_49", "label_47", "frame_in_22", "horizontalLayout_50", "label_48" },
        { 21, "frame_25", "horizontalLayout_170", "label_169", "frame_in1_20", "horizontalLayout_45", "label_43", "frame_in_20", "horizontalLayout_46", "label_44" },
        { 22, "frame_26", "horizontalLayout_171", "label_170", "frame_in1_27", "horizontalLayout_59", "label_57", "frame_in_27", "horizontalLayout_60", "label_58" },
        { 23, "frame_27", "horizontalLayout_172", "label_171", "frame_in1_18", "horizontalLayout_41", "label_39", "frame_in_18", "horizontalLayout_42", "label_40" },
        { 24, "frame_28", "horizontalLayout_173", "label_172", "frame_in1_19", "horizontalLayout_43", "label_41", "frame_in_19", "horizontalLayout_44", "label_42" },
        { 25, "frame_29", "horizontalLayout_174", "label_173", "frame_in1_25", "horizontalLayout_55", "label_53", "frame_in_25", "horizontalLayout_56", "label_54" },
        { 26, "frame_30", "horizontalLayout_175", "label_174", "frame_in1_17", "horizontalLayout_39", "label_37", "frame_in_17", "horizontalLayout_40", "label_38" },
        { 27, "frame_31", "horizontalLayout_176", "label_175", "frame_in1_21", "horizontalLayout_47", "label_45", "frame_in_21", "horizontalLayout_48", "label_46" },
        { 28, "frame_33", "horizontalLayout_177", "label_176", "frame_in1_16", "horizontalLayout_37", "label_35", "frame_in_16", "horizontalLayout_38", "label_36" },
        { 29, "frame_34", "horizontalLayout_178", "label_177", "frame_in1_36", "horizontalLayout_77", "label_75", "frame_in_36", "horizontalLayout_78", "label_76" },
        { 30, "frame_35", "horizontalLayout_179", "label_178", "frame_in1_32", "horizontalLayout_69", "label_67", "frame_in_32", "horizontalLayout_70", "label_68" },
        { 31, "frame_36", "horizontalLayout_180", "label_179", "frame_in1_30", "horizontalLayout_65", "label_63", "frame_in_30", "horizontalLayout_66", "label_64" },
        { 32, "frame_37", "horizontalLayout_181", "label_180", "frame_in1_33", "horizontalLayout_71", "label_69", "frame_in_33", "horizontalLayout_72", "label_70" },
        { 33, "frame_38", "horizontalLayout_182", "label_181", "frame_in1_34", "horizontalLayout_73", "label_71", "frame_in_34", "horizontalLayout_74", "label_72" },
        { 34, "frame_39", "horizontalLayout_183", "label_182", "frame_in1_31", "horizontalLayout_67", "label_65", "frame_in_31", "horizontalLayout_68", "label_66" },
        { 35, "frame_40", "horizontalLayout_184", "label_183", "frame_in1_35", "horizontalLayout_75", "label_73", "frame_in_35", "horizontalLayout_76", "label_74" },
        { 36, "frame_41", "horizontalLayout_185", "label_184", "frame_in1_29", "horizontalLayout_63", "label_61", "frame_in_29", "horizontalLayout_64", "label_62" },
};

// Names for one output row, with the same nesting as an input row. The caption is listed last
// because it follows the right cap when it sits inside the body.
struct OutputRow
{
    int row;
    const char* rowFrame;
    const char* rowLayout;
    const char* body;
    const char* bodyLayout;
    const char* leftCap;
    const char* portFrame;
    const char* portLayout;
    const char* rightCap;
    const char* caption;
    // When true, the caption is the second item of the row frame's layout and a child of the row
    // frame. When false, it is the fourth item of the body's layout and a child of the body. Ten
    // of the 36 rows are true.
    bool beside;
};

// The port frames run in order from frame_in_38 to frame_in_73. The bodies start at frame_in1_73
// for row 1, then run from frame_in1_38. For example, row 34 pairs frame_in1_70 with frame_in_71
// and holds out_133 to out_136.
const OutputRow kOutputRows[] = {
        { 1, "frame_42", "horizontalLayout_186", "frame_in1_73", "horizontalLayout_79", "label_77", "frame_in_38", "horizontalLayout_80", "label_78", "label_185", true },
        { 2, "frame_43", "horizontalLayout_187", "frame_in1_38", "horizontalLayout_81", "label_79", "frame_in_39", "horizontalLayout_82", "label_80", "label_186", false },
        { 3, "frame_44", "horizontalLayout_188", "frame_in1_39", "horizontalLayout_83", "label_81", "frame_in_40", "horizontalLayout_84", "label_82", "label_187", false },
        { 4, "frame_45", "horizontalLayout_189", "frame_in1_40", "horizontalLayout_85", "label_83", "frame_in_41", "horizontalLayout_86", "label_84", "label_188", false },
        { 5, "frame_46", "horizontalLayout_190", "frame_in1_41", "horizontalLayout_87", "label_85", "frame_in_42", "horizontalLayout_88", "label_86", "label_189", false },
        { 6, "frame_47", "horizontalLayout_191", "frame_in1_42", "horizontalLayout_89", "label_87", "frame_in_43", "horizontalLayout_90", "label_88", "label_190", false },
        { 7, "frame_48", "horizontalLayout_192", "frame_in1_43", "horizontalLayout_91", "label_89", "frame_in_44", "horizontalLayout_92", "label_90", "label_191", false },
        { 8, "frame_49", "horizontalLayout_193", "frame_in1_44", "horizontalLayout_93", "label_91", "frame_in_45", "horizontalLayout_94", "label_92", "label_192", false },
        { 9, "frame_50", "horizontalLayout_194", "frame_in1_45", "horizontalLayout_95", "label_93", "frame_in_46", "horizontalLayout_96", "label_94", "label_193", true },
        { 10, "frame_51", "horizontalLayout_195", "frame_in1_46", "horizontalLayout_97", "label_95", "frame_in_47", "horizontalLayout_98", "label_96", "label_194", false },
        { 11, "frame_52", "horizontalLayout_196", "frame_in1_47", "horizontalLayout_99", "label_97", "frame_in_48", "horizontalLayout_100", "label_98", "label_195", false },
        { 12, "frame_53", "horizontalLayout_197", "frame_in1_48", "horizontalLayout_101", "label_99", "frame_in_49", "horizontalLayout_102", "label_100", "label_196", false },
        { 13, "frame_54", "horizontalLayout_198", "frame_in1_49", "horizontalLayout_103", "label_101", "frame_in_50", "horizontalLayout_104", "label_102", "label_197", true },
        { 14, "frame_55", "horizontalLayout_199", "frame_in1_50", "horizontalLayout_105", "label_103", "frame_in_51", "horizontalLayout_106", "label_104", "label_198", true },
        { 15, "frame_56", "horizontalLayout_200", "frame_in1_51", "horizontalLayout_107", "label_105", "frame_in_52", "horizontalLayout_108", "label_106", "label_199", false },
        { 16, "frame_57", "horizontalLayout_201", "frame_in1_52", "horizontalLayout_109", "label_107", "frame_in_53", "horizontalLayout_110", "label_108", "label_200", false },
        { 17, "frame_58", "horizontalLayout_202", "frame_in1_53", "horizontalLayout_111", "label_109", "frame_in_54", "horizontalLayout_112", "label_110", "label_201", true },
        { 18, "frame_59", "horizontalLayout_203", "frame_in1_54", "horizontalLayout_113", "label_111", "frame_in_55", "horizontalLayout_114", "label_112", "label_202", false },
        { 19, "frame_60", "horizontalLayout_204", "frame_in1_55", "horizontalLayout_115", "label_113", "frame_in_56", "horizontalLayout_116", "label_114", "label_203", false },
        { 20, "frame_61", "horizontalLayout_205", "frame_in1_56", "horizontalLayout_117", "label_115", "frame_in_57", "horizontalLayout_118", "label_116", "label_204", false },
        { 21, "frame_62", "horizontalLayout_206", "frame_in1_57", "horizontalLayout_119", "label_117", "frame_in_58", "horizontalLayout_120", "label_118", "label_205", false },
        { 22, "frame_63", "horizontalLayout_207", "frame_in1_58", "horizontalLayout_121", "label_119", "frame_in_59", "horizontalLayout_122", "label_120", "label_206", false },
        { 23, "frame_64", "horizontalLayout_208", "frame_in1_59", "horizontalLayout_123", "label_121", "frame_in_60", "horizontalLayout_124", "label_122", "label_207", true },
        { 24, "frame_65", "horizontalLayout_209", "frame_in1_60", "horizontalLayout_125", "label_123", "frame_in_61", "horizontalLayout_126", "label_124", "label_208", false },
        { 25, "frame_66", "horizontalLayout_210", "frame_in1_61", "horizontalLayout_127", "label_125", "frame_in_62", "horizontalLayout_128", "label_126", "label_209", false },
        { 26, "frame_67", "horizontalLayout_211", "frame_in1_62", "horizontalLayout_129", "label_127", "frame_in_63", "horizontalLayout_130", "label_128", "label_210", false },
        { 27, "frame_68", "horizontalLayout_212", "frame_in1_63", "horizontalLayout_131", "label_129", "frame_in_64", "horizontalLayout_132", "label_130", "label_211", false },
        { 28, "frame_69", "horizontalLayout_213", "frame_in1_64", "horizontalLayout_133", "label_131", "frame_in_65", "horizontalLayout_134", "label_132", "label_212", true },
        { 29, "frame_70", "horizontalLayout_214", "frame_in1_65", "horizontalLayout_135", "label_133", "frame_in_66", "horizontalLayout_136", "label_134", "label_213", false },
        { 30, "frame_71", "horizontalLayout_215", "frame_in1_66", "horizontalLayout_137", "label_135", "frame_in_67", "horizontalLayout_138", "label_136", "label_214", false },
        { 31, "frame_72", "horizontalLayout_216", "frame_in1_67", "horizontalLayout_139", "label_137", "frame_in_68", "horizontalLayout_140", "label_138", "label_215", false },
        { 32, "frame_73", "horizontalLayout_217", "frame_in1_68", "horizontalLayout_141", "label_139", "frame_in_69", "horizontalLayout_142", "label_140", "label_216", false },
        { 33, "frame_74", "horizontalLayout_218", "frame_in1_69", "horizontalLayout_143", "label_141", "frame_in_70", "horizontalLayout_144", "label_142", "label_217", true },
        { 34, "frame_75", "horizontalLayout_219", "frame_in1_70", "horizontalLayout_145", "label_143", "frame_in_71", "horizontalLayout_146", "label_144", "label_218", true },
        { 35, "frame_76", "horizontalLayout_220", "frame_in1_71", "horizontalLayout_147", "label_145", "frame_in_72", "horizontalLayout_148", "label_146", "label_219", false },
        { 36, "frame_77", "horizontalLayout_221", "frame_in1_72", "horizontalLayout_149", "label_147", "frame_in_73", "horizontalLayout_150", "label_148", "label_220", true },
};

// One expected label text: the label's object name and its text as UTF-8 source bytes, decoded
// with fromUtf8 in texts().
struct Text
{
    // Object name of the label whose text is checked.
    const char* label;
    // Exact expected text, including leading and trailing spaces.
    const char* text;
};

// The 82 labels that carry words or numbers; every other label of the form is empty.
const Text kTexts[] = {
        { "label_4", "Divoze Digital Matrix Switcher    " },
        { "label_222", "POWER" },
        { "label_224", "STATUS" },
        { "label_2", "背板风扇" },
        { "ctrl1", "控制卡1" },
        { "ctrl2", "控制卡2" },
        { "power_0", "电源1" },
        { "power_1", "电源2" },
        { "power_2", "电源3" },
        { "power_3", "电源4" },
        { "label_149", "        1~4" }, { "label_185", "      1~4 " },
        { "label_150", "        5~8" }, { "label_186", "       5~8" },
        { "label_151", "      9~12" }, { "label_187", "     9~12" },
        { "label_152", "    13~16" }, { "label_188", "   13~16" },
        { "label_153", "    17~20" }, { "label_189", "    17~20" },
        { "label_154", "    21~24" }, { "label_190", "    21~24" },
        { "label_155", "    25~28" }, { "label_191", "    25~28" },
        { "label_156", "    29~32" }, { "label_192", "    29~32" },
        { "label_157", "    33~36" }, { "label_193", "    33~36" },
        { "label_158", "    37~40" }, { "label_194", "    37~40" },
        { "label_159", "    41~44" }, { "label_195", "    41~44" },
        { "label_160", "   45~48" }, { "label_196", "    45~48" },
        { "label_161", "   49~52" }, { "label_197", "    49~52" },
        { "label_162", "   53~56" }, { "label_198", "    53~56" },
        { "label_163", "   57~60" }, { "label_199", "    57~60" },
        { "label_164", "   61~64" }, { "label_200", "    61~64" },
        { "label_165", "   65~68" }, { "label_201", "    65~68" },
        { "label_166", "   69~72" }, { "label_202", "    69~72" },
        { "label_167", "   73~76" }, { "label_203", "    73~76" },
        { "label_168", "   77~80" }, { "label_204", "    77~80" },
        { "label_169", "   81~84" }, { "label_205", "    81~84" },
        { "label_170", "   85~88" }, { "label_206", "    85~88" },
        { "label_171", "    89~92" }, { "label_207", "    89~92" },
        { "label_172", "    93~96" }, { "label_208", "    93~96" },
        { "label_173", "  97~100" }, { "label_209", "  97~100" },
        { "label_174", "101~104" }, { "label_210", "101~104" },
        { "label_175", "105~108" }, { "label_211", "105~108" },
        { "label_176", "109~112" }, { "label_212", "109~112" },
        { "label_177", "113~116" }, { "label_213", "113~116" },
        { "label_178", "117~120" }, { "label_214", "117~120" },
        { "label_179", "121~124" }, { "label_215", "121~124" },
        { "label_180", "125~128" }, { "label_216", "125~128" },
        { "label_181", "129~132" }, { "label_217", "129~132" },
        { "label_182", "133~136" }, { "label_218", "133~136" },
        { "label_183", "137~140" }, { "label_219", "137~140" },
        { "label_184", "141~144" }, { "label_220", "141~144" },
};

// Builds the names of the 468 labels whose text must be empty: 4 named labels, 32 fans, 288 ports
// and 144 caps. Together with the 82 entries of kTexts this accounts for all 550 labels.
QStringList emptyLabels()
{
    QStringList names = { "label_3", "label_221", "label_223", "label" };
    // fan_28 to fan_31 are skipped because the form has no such labels, as fanTray checks against
    // ui.fan().
    for (int n = 0; n <= 35; ++n)
        if (n < 28 || n > 31)
            names << QStringLiteral("fan_%1").arg(n);
    // Each step adds one input and one output port label, 288 names in all.
    for (int n = 1; n <= 144; ++n)
        names << QStringLiteral("in_%1").arg(n) << QStringLiteral("out_%1").arg(n);
    // label_5 to label_76 are the input rows' left and right caps, and label_77 to label_148 are
    // the output rows' caps.
    for (int n = 5; n <= 148; ++n)
        names << QStringLiteral("label_%1").arg(n);
    return names;
}

// Object names that a style sheet's selectors pick out ("QFrame#a,#b {" ...).
QStringList selectedNames(const QString& sheet)
{
    // Collects every "#name" in the sheet in order of appearance, keeping duplicates. A name
    // listed twice therefore raises the count above 36 in columnStyleSheets.
    QStringList names;
    // \w+ stops at the comma, space or brace after a name, so "#frame_in1_21{" yields
    // frame_in1_21.
    const QRegularExpression selector(QStringLiteral("#(\\w+)"));
    auto it = selector.globalMatch(sheet);
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

// A translator that marks every text of the form's context, to see which texts are looked up.
class MarkingTranslator : public QTranslator
{
public:
    // Wraps the source text in brackets for the form's context. For any other context it returns
    // an empty string, which QCoreApplication::translate treats as no translation, so those texts
    // stay untouched.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // The context must equal the one the generated code passes; textsAreTranslated shows that
        // is "VI144FanWidget".
        if (qstrcmp(context, "VI144FanWidget") == 0)
            return QStringLiteral("[") + QString::fromUtf8(source) + QStringLiteral("]");
        return QString();
    }
    // A QTranslator with nothing loaded reports itself empty. Overriding this makes the
    // application treat this translator as one that holds translations.
    bool isEmpty() const override { return false; }
};

} // namespace

// Each private slot is one test, run in declaration order by QTEST_MAIN. Each builds a fresh Form,
// so no slot depends on another.
class TestVI144Form : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // 1034 objects of exactly these classes, each widget and layout named, no name twice.
    void census()
    {
        // The count covers everything setupUi creates under host; host itself is not among its own
        // children.
        Form form;
        QMap<QString, int> counts;
        QSet<QString> names;
        QStringList twice;
        // Each widget and layout is a QObject child somewhere under host, and each must carry a
        // non-empty name. Names seen before go into twice, so a name used three times appears
        // there twice.
        for (QObject* object : form.host.findChildren<QObject*>()) {
            counts[QString::fromLatin1(object->metaObject()->className())]++;
            // The failure message is the class name, telling which kind of object was left
            // unnamed.
            QVERIFY2(!object->objectName().isEmpty(), object->metaObject()->className());
            if (names.contains(object->objectName()))
                twice << object->objectName();
            names.insert(object->objectName());
        }
        // Spacers are layout items, not QObjects, so findChildren misses them; they are counted by
        // walking every layout's items.
        for (QLayout* layout : form.host.findChildren<QLayout*>())
            for (int i = 0; i < layout->count(); ++i)
                if (layout->itemAt(i)->spacerItem())
                    counts[QStringLiteral("QSpacerItem")]++;

        // 229 frames, 550 labels, 243 layouts and 12 spacers make the 1034 objects that the test's
        // comment names.
        QMap<QString, int> expected;
        expected["QFrame"] = 229;
        expected["QLabel"] = 550;
        expected["QHBoxLayout"] = 225;
        expected["QVBoxLayout"] = 16;
        expected["QGridLayout"] = 2;
        expected["QSpacerItem"] = 12;
        // Comparing the sorted key lists first fails on any extra class, such as an unexpected
        // widget type, even if all listed counts match.
        QCOMPARE(counts.keys(), expected.keys());
        // The message gives the class and its actual count, for example "QLabel: 549".
        for (const QString& cls : expected.keys())
            QVERIFY2(counts[cls] == expected[cls], qPrintable(QStringLiteral("%1: %2").arg(cls).arg(counts[cls])));
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(", ")));
        // The host had no name before setupUi. Together with topWidget, this shows setupUi names
        // the host only when it has none.
        QCOMPARE(form.host.objectName(), QString("VI144FanWidget"));
    }

    void topWidget()
    {
        // A host named before setupUi must keep its own name.
        QWidget named;
        named.setObjectName("chassis");
        Ui_VI144FanWidget ui;
        ui.setupUi(&named);
        QCOMPARE(named.objectName(), QString("chassis"));

        Form form;
        // 980 is also the maximum width, while height is unbounded; growing relies on both.
        QCOMPARE(form.host.size(), QSize(980, 766));
        QCOMPARE(form.host.maximumSize(), QSize(980, QWIDGETSIZE_MAX));
        QCOMPARE(form.host.windowTitle(), QString("Form"));
        // The length is checked first, so a difference in invisible newlines or tabs shows up as a
        // number before the full text comparison.
        QCOMPARE(form.host.styleSheet().size(), 192);
        QCOMPARE(form.host.styleSheet(),
                 QString("\n\nQFrame#frame_mid {\n\tborder-image: url(:/images/V144_3.png);\n}\n\n\n"
                         "QFrame#frame_power {\n\tborder-image: url(:/images/V144_6.png);\n}\n\n"
                         "QFrame#frame_1 {\n\tborder-image: url(:/images/V144_4.png);\n}\n\n"));
        // The host's top layout splits the form into left, middle and right panels.
        QCOMPARE(form.host.layout(), form.ui.horizontalLayout_2);
        QCOMPARE(itemNames(form.ui.horizontalLayout_2), QStringList({ "frame_left", "frame_mid", "frame_right" }));
        QCOMPARE(form.ui.horizontalLayout_2->spacing(), 20);
        // Stretch factors are 2, 1 and 0 for frame_left, frame_mid and frame_right.
        QCOMPARE(form.ui.horizontalLayout_2->stretch(0), 2);
        QCOMPARE(form.ui.horizontalLayout_2->stretch(1), 1);
        QCOMPARE(form.ui.horizontalLayout_2->stretch(2), 0);
        // The card area, control strip and power strip share extra height in the ratio 10:1:1.
        QCOMPARE(itemNames(form.ui.verticalLayout_8), QStringList({ "frame", "frame_ctrl", "frame_power" }));
        QCOMPARE(form.ui.verticalLayout_8->stretch(0), 10);
        QCOMPARE(form.ui.verticalLayout_8->stretch(1), 1);
        QCOMPARE(form.ui.verticalLayout_8->stretch(2), 1);
        // The card area splits into the input column and the output column.
        QCOMPARE(itemNames(form.ui.horizontalLayout_222), QStringList({ "frame_in", "frame_out" }));
        // Child widgets of frame pick up this font through the style sheet cascade.
        QCOMPARE(form.ui.frame->styleSheet(), QString("font: 6pt \"Arial\";"));
        // QLabel derives from QFrame, so the exact class name is compared. This limits the shape
        // and shadow check to plain frames.
        for (QFrame* frame : form.host.findChildren<QFrame*>()) {
            if (qstrcmp(frame->metaObject()->className(), "QFrame") != 0)
                continue;
            QCOMPARE(frame->frameShape(), QFrame::StyledPanel);
            QCOMPARE(frame->frameShadow(), QFrame::Raised);
        }
    }

    void sidePanel()
    {
        Form form;
        Ui_VI144FanWidget& ui = form.ui;
        // Both panels keep a fixed width while the host is resized.
        QCOMPARE(ui.frame_left->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(ui.frame_mid->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(ui.frame_2->styleSheet(), QString("QFrame#frame_2 { \n\tborder-image: url(:/images/R14400_left.png);\n}"));
        // The same top margin is read through both margin getters, 50 either way.
        QCOMPARE(ui.gridLayout_2->contentsMargins().top(), 50);
        int left, top, right, bottom;
        ui.gridLayout_2->getContentsMargins(&left, &top, &right, &bottom);
        QCOMPARE(top, 50);

        // One column: (row, row span) of each item.
        const QList<QPair<QString, QPair<int, int>>> cells = {
            { "label_4", { 7, 1 } }, { "frame_78", { 0, 1 } }, { "<spacer>", { 6, 1 } }, { "<spacer>", { 1, 1 } },
            { "horizontalLayout_3", { 2, 2 } }, { "label", { 4, 1 } }, { "label_2", { 5, 1 } },
        };
        // The grid must hold exactly these seven items, two of them spacers.
        QCOMPARE(itemNames(ui.gridLayout_2).size(), cells.size());
        for (int i = 0; i < cells.size(); ++i) {
            int row, column, rowSpan, columnSpan;
            // getItemPosition takes the same index as itemAt, so position i belongs to the name at
            // index i. The cells list follows insertion order, not row order: label_4 was added
            // first but sits in row 7.
            ui.gridLayout_2->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(itemNames(ui.gridLayout_2).at(i), cells[i].first);
            QCOMPARE(qMakePair(row, rowSpan), cells[i].second);
            QCOMPARE(column, 0);
            QCOMPARE(columnSpan, 1);
        }
        // Alignment is compared as a raw flag value.
        QCOMPARE(ui.label_4->alignment(), Qt::Alignment(130));
        QCOMPARE(ui.label_4->styleSheet(), QString("font:  9pt \"Arial\";"));
        QCOMPARE(ui.label_4->font().family(), QString("Arial"));
        QCOMPARE(ui.label_2->alignment(), Qt::Alignment(132));
        // The maximum height of 2 keeps this label a thin bar in its grid row.
        QCOMPARE(ui.label->maximumSize(), QSize(QWIDGETSIZE_MAX, 2));
        // Equal minimum and maximum pin label_3 at 100 by 16.
        QCOMPARE(ui.label_3->minimumSize(), QSize(100, 16));
        QCOMPARE(ui.label_3->maximumSize(), QSize(100, 16));
        // The two status lamps: label_221 shows the red image and label_223 the green one.
        QCOMPARE(ui.label_221->maximumSize(), QSize(10, 10));
        QCOMPARE(ui.label_221->styleSheet(), QString("border-image: url(:/images/status_red.png);"));
        QCOMPARE(ui.label_223->styleSheet(), QString("border-image: url(:/images/status_green.png);"));
        // Nesting of the POWER and STATUS lamps: each vertical layout stacks a lamp row above its
        // caption label.
        QCOMPARE(itemNames(ui.verticalLayout_14), QStringList({ "label_3", "horizontalLayout_223" }));
        QCOMPARE(itemNames(ui.horizontalLayout_223), QStringList({ "verticalLayout_43", "verticalLayout_44", "<spacer>" }));
        QCOMPARE(itemNames(ui.verticalLayout_43), QStringList({ "horizontalLayout_224", "label_222" }));
        QCOMPARE(itemNames(ui.verticalLayout_44), QStringList({ "horizontalLayout_225", "label_224" }));
        // The four large fans sit in two columns of two, centred by the spacers on either side.
        QCOMPARE(itemNames(ui.horizontalLayout_3), QStringList({ "<spacer>", "verticalLayout_4", "verticalLayout_5", "<spacer>" }));
        QCOMPARE(itemNames(ui.verticalLayout_4), QStringList({ "fan_32", "fan_33" }));
        QCOMPARE(itemNames(ui.verticalLayout_5), QStringList({ "fan_34", "fan_35" }));
        // These fans are children of frame_2, not of the tray frame frame_6 that holds fan_4 to
        // fan_27.
        for (QLabel* fan : { ui.fan_32, ui.fan_33, ui.fan_34, ui.fan_35 }) {
            QCOMPARE(fan->parentWidget(), ui.frame_2);
            QCOMPARE(fan->minimumSize(), QSize(64, 64));
            QCOMPARE(fan->maximumSize(), QSize(64, 60));
        }
    }

    // The tray shows fan_4 to fan_27 two per row in numeric order, whatever order they were made in.
    void fanTray()
    {
        Form form;
        Ui_VI144FanWidget& ui = form.ui;
        // fan_0 to fan_3 form their own column, separate from the grid.
        QCOMPARE(itemNames(ui.verticalLayout), QStringList({ "fan_0", "fan_1", "fan_2", "fan_3" }));
        QCOMPARE(itemNames(ui.verticalLayout_10), QStringList({ "<spacer>", "verticalLayout", "<spacer>" }));
        // The first spacer's size hint of 20 by 270 pushes that column down.
        QCOMPARE(ui.verticalLayout_10->itemAt(0)->spacerItem()->sizeHint(), QSize(20, 270));
        QCOMPARE(ui.fan_0->alignment(), Qt::Alignment(132));
        QCOMPARE(ui.fan_1->alignment(), Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(itemNames(ui.horizontalLayout), QStringList({ "frame_4", "frame_5" }));
        int left, top, right, bottom;
        ui.horizontalLayout->getContentsMargins(&left, &top, &right, &bottom);
        // Only the top, right and bottom margins are pinned; the left margin is not checked.
        QCOMPARE(QList<int>({ top, right, bottom }), QList<int>({ 15, 15, 15 }));

        // 24 items: fan_4 to fan_27.
        QCOMPARE(ui.gridLayout->count(), 24);
        QStringList madeInOrder;
        for (int i = 0; i < ui.gridLayout->count(); ++i) {
            QWidget* fan = ui.gridLayout->itemAt(i)->widget();
            madeInOrder << fan->objectName();
            // mid(4) drops the "fan_" prefix. For fan_13 this gives 13: row (13-4)/2 = 4 and
            // column 13%2 = 1, while fan_4 lands at row 0, column 0.
            const int n = fan->objectName().mid(4).toInt();
            int row, column, rowSpan, columnSpan;
            ui.gridLayout->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(row, (n - 4) / 2);
            QCOMPARE(column, n % 2);
            QCOMPARE(qMakePair(rowSpan, columnSpan), qMakePair(1, 1));
            QCOMPARE(fan->parentWidget(), ui.frame_6);
            QCOMPARE(fan->minimumSize(), QSize(30, 30));
            QCOMPARE(fan->maximumSize(), QSize(30, 30));
        }
        // The insertion order is pinned separately, showing the tray's look comes from the grid
        // positions, not from the order items were added.
        QCOMPARE(madeInOrder.join(' '), QString("fan_8 fan_12 fan_6 fan_22 fan_4 fan_16 fan_5 fan_20 fan_18 fan_24 fan_10 "
                                                "fan_14 fan_15 fan_11 fan_7 fan_9 fan_13 fan_21 fan_23 fan_19 fan_17 "
                                                "fan_25 fan_26 fan_27"));
        // ui.fan() must agree with a name lookup for 0 to 39, returning null for the missing
        // fan_28 to fan_31 and for 36 and above.
        for (int n = 0; n < 40; ++n) {
            QLabel* fan = form.host.findChild<QLabel*>(QStringLiteral("fan_%1").arg(n));
            QCOMPARE(ui.fan(n), fan);
            QCOMPARE(fan != nullptr, n < 28 || (n >= 32 && n <= 35));
        }
        // A negative index also yields null.
        QCOMPARE(ui.fan(-1), nullptr);

        // Laid out, the grid reads in numeric order.
        form.host.show();
        // Geometry exists only once the window is shown and exposed, so positions are read after
        // the wait.
        QVERIFY(QTest::qWaitForWindowExposed(&form.host));
        // Walking n from 4 to 25 compares each fan with the next one. From an even n the next fan
        // is to the right on the same line; from an odd n it is on a lower line. For example,
        // fan_4 to fan_5 moves right, and fan_5 to fan_6 moves down.
        for (int n = 4; n < 26; ++n) {
            const QPoint here = ui.fan(n)->pos(), next = ui.fan(n + 1)->pos();
            if (n % 2 == 0)
                QVERIFY(next.x() > here.x() && next.y() == here.y());
            else
                QVERIFY(next.y() > here.y());
        }
    }

    void inputColumn()
    {
        Form form;
        Ui_VI144FanWidget& ui = form.ui;
        // verticalLayout_12 wraps only verticalLayout_9, which holds the 36 row frames.
        QCOMPARE(itemNames(ui.verticalLayout_12), QStringList({ "verticalLayout_9" }));
        QStringList rowFrames;
        for (const InputRow& row : kInputRows)
            rowFrames << row.rowFrame;
        // The row frames must appear in exactly the order of kInputRows.
        QCOMPARE(itemNames(ui.verticalLayout_9), rowFrames);
        int left, top, right, bottom;
        ui.verticalLayout_9->getContentsMargins(&left, &top, &right, &bottom);
        // Only the bottom margin is pinned, at 0.
        QCOMPARE(bottom, 0);

        for (const InputRow& row : kInputRows) {
            // The row number goes into the failure message, because the lookups for all 36 rows
            // share one check.
            const QByteArray where = QByteArray("row ") + QByteArray::number(row.row);
            auto* rowFrame = form.find<QFrame>(row.rowFrame);
            auto* body = form.find<QFrame>(row.body);
            auto* portFrame = form.find<QFrame>(row.portFrame);
            auto* caption = form.find<QLabel>(row.caption);
            // All four lookups are verified before any is dereferenced.
            QVERIFY2(rowFrame && body && portFrame && caption, where);
            QCOMPARE(rowFrame->parentWidget(), ui.frame_in);
            QCOMPARE(rowFrame->layout()->objectName(), QString(row.rowLayout));
            // The caption comes first, then the body.
            QCOMPARE(itemNames(rowFrame->layout()), QStringList({ row.caption, row.body }));
            QCOMPARE(body->layout()->objectName(), QString(row.bodyLayout));
            QCOMPARE(itemNames(body->layout()), QStringList({ row.leftCap, row.portFrame, row.rightCap }));
            // The body's layout is cast to QBoxLayout to read its stretch factors. Caps take 1
            // part each and the port frame 10, so the ports take most of the width.
            auto* bodyLayout = static_cast<QBoxLayout*>(body->layout());
            QCOMPARE(QList<int>({ bodyLayout->stretch(0), bodyLayout->stretch(1), bodyLayout->stretch(2) }),
                     QList<int>({ 1, 10, 1 }));
            QCOMPARE(portFrame->layout()->objectName(), QString(row.portLayout));
            QStringList ports;
            // For row r the ports are in_(4r-3) to in_(4r); for example, row 36 gives in_141 to
            // in_144.
            for (int k = 4 * row.row - 3; k <= 4 * row.row; ++k)
                ports << QStringLiteral("in_%1").arg(k);
            QCOMPARE(itemNames(portFrame->layout()), ports);
            // inRows is indexed from 0 while row numbers start at 1.
            QCOMPARE(ui.inRows[row.row - 1].body, body);
            // inPort takes a port number from 1 to 144; here it must return the row's first port.
            QCOMPARE(ui.inPort(4 * row.row - 3), form.find<QLabel>(ports[0]));

            // Equal minimum and maximum widths of 34, with a fixed policy, keep the caption from
            // stretching.
            QCOMPARE(caption->minimumSize(), QSize(34, 0));
            QCOMPARE(caption->maximumSize(), QSize(34, QWIDGETSIZE_MAX));
            QCOMPARE(caption->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            QCOMPARE(caption->styleSheet(), QString("border:1px solid rgb(1, 207, 255);"));
            // Both caps are children of the body, pinned at 9 by 8 and drawn with the same image.
            for (const char* cap : { row.leftCap, row.rightCap }) {
                QLabel* label = form.find<QLabel>(cap);
                QCOMPARE(label->parentWidget(), body);
                QCOMPARE(label->minimumSize(), QSize(9, 8));
                QCOMPARE(label->maximumSize(), QSize(9, 8));
                QCOMPARE(label->styleSheet(), QString("border-image: url(:/images/V144_10.png);"));
            }
            // Port labels are pinned to a width of 48 and carry no sheet of their own.
            for (const QString& port : ports) {
                QLabel* label = form.find<QLabel>(port);
                QCOMPARE(label->parentWidget(), portFrame);
                QCOMPARE(label->minimumSize(), QSize(48, 0));
                QCOMPARE(label->maximumSize(), QSize(48, QWIDGETSIZE_MAX));
                QVERIFY(label->styleSheet().isEmpty());
            }
            QVERIFY(body->styleSheet().isEmpty());
        }
        // Port numbers outside 1 to 144 yield null.
        QCOMPARE(ui.inPort(0), nullptr);
        QCOMPARE(ui.inPort(145), nullptr);
    }

    void outputColumn()
    {
        Form form;
        Ui_VI144FanWidget& ui = form.ui;
        // verticalLayout_13 wraps only verticalLayout_11, which holds the 36 output row frames.
        QCOMPARE(itemNames(ui.verticalLayout_13), QStringList({ "verticalLayout_11" }));
        QStringList rowFrames;
        for (const OutputRow& row : kOutputRows)
            rowFrames << row.rowFrame;
        // The output row frames must appear in exactly the order of kOutputRows.
        QCOMPARE(itemNames(ui.verticalLayout_11), rowFrames);

        for (const OutputRow& row : kOutputRows) {
            auto* rowFrame = form.find<QFrame>(row.rowFrame);
            auto* body = form.find<QFrame>(row.body);
            auto* portFrame = form.find<QFrame>(row.portFrame);
            auto* caption = form.find<QLabel>(row.caption);
            // All four lookups are verified before any is dereferenced.
            QVERIFY(rowFrame && body && portFrame && caption);
            QCOMPARE(rowFrame->parentWidget(), ui.frame_out);
            QCOMPARE(rowFrame->layout()->objectName(), QString(row.rowLayout));
            QCOMPARE(body->layout()->objectName(), QString(row.bodyLayout));
            QCOMPARE(portFrame->layout()->objectName(), QString(row.portLayout));
            // Beside the card body the caption sits on the row frame; inside, on the body.
            if (row.beside) {
                QCOMPARE(itemNames(rowFrame->layout()), QStringList({ row.body, row.caption }));
                QCOMPARE(itemNames(body->layout()), QStringList({ row.leftCap, row.portFrame, row.rightCap }));
                QCOMPARE(caption->parentWidget(), rowFrame);
            } else {
                QCOMPARE(itemNames(rowFrame->layout()), QStringList({ row.body }));
                QCOMPARE(itemNames(body->layout()), QStringList({ row.leftCap, row.portFrame, row.rightCap, row.caption }));
                QCOMPARE(caption->parentWidget(), body);
                // An inside caption gets stretch 0, so only the port frame takes the body's extra
                // width.
                QCOMPARE(static_cast<QBoxLayout*>(body->layout())->stretch(3), 0);
            }
            // The 1:10:1 stretch applies to the first three items whatever the caption's place.
            auto* bodyLayout = static_cast<QBoxLayout*>(body->layout());
            QCOMPARE(QList<int>({ bodyLayout->stretch(0), bodyLayout->stretch(1), bodyLayout->stretch(2) }),
                     QList<int>({ 1, 10, 1 }));
            QCOMPARE(caption->maximumSize(), QSize(34, QWIDGETSIZE_MAX));
            QCOMPARE(caption->styleSheet(), QString("border:1px solid rgb(1, 207, 255);"));
            QStringList ports;
            for (int k = 4 * row.row - 3; k <= 4 * row.row; ++k)
                ports << QStringLiteral("out_%1").arg(k);
            // For row r the ports are out_(4r-3) to out_(4r), in order.
            QCOMPARE(itemNames(portFrame->layout()), ports);
            for (const QString& port : ports) {
                QLabel* label = form.find<QLabel>(port);
                // Output ports are one pixel narrower than the 48 of input ports.
                QCOMPARE(label->minimumSize(), QSize(47, 0));
                QCOMPARE(label->maximumSize(), QSize(47, QWIDGETSIZE_MAX));
            }
            // Only the left cap's maximum size is pinned in this column.
            QCOMPARE(form.find<QLabel>(row.leftCap)->maximumSize(), QSize(9, 8));
            // outPort must return the row's last port, for example out_8 for row 2.
            QCOMPARE(ui.outPort(4 * row.row), form.find<QLabel>(ports[3]));
            QVERIFY(body->styleSheet().isEmpty());
        }
        // As for inputs, port numbers outside 1 to 144 yield null.
        QCOMPARE(ui.outPort(0), nullptr);
        QCOMPARE(ui.outPort(145), nullptr);
    }

    // Spot checks across the two columns, as an operator would look for a port.
    void containment_data()
    {
        // Each case gives a port label and the names of its three enclosing widgets, innermost
        // first.
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("portFrame");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("rowFrame");
        // Cases sit where the names jump. in_60 is the last row with matching numbers and in_61
        // the first without. out_1 pairs body frame_in1_73 with port frame frame_in_38.
        QTest::newRow("in_1") << "in_1" << "frame_in_1" << "frame_in1" << "frame_32";
        QTest::newRow("in_60") << "in_60" << "frame_in_15" << "frame_in1_15" << "frame_19";
        QTest::newRow("in_61") << "in_61" << "frame_in_23" << "frame_in1_23" << "frame_20";
        QTest::newRow("in_66") << "in_66" << "frame_in_28" << "frame_in1_28" << "frame_21";
        QTest::newRow("in_113") << "in_113" << "frame_in_36" << "frame_in1_36" << "frame_34";
        QTest::newRow("in_144") << "in_144" << "frame_in_29" << "frame_in1_29" << "frame_41";
        QTest::newRow("out_1") << "out_1" << "frame_in_38" << "frame_in1_73" << "frame_42";
        QTest::newRow("out_5") << "out_5" << "frame_in_39" << "frame_in1_38" << "frame_43";
        QTest::newRow("out_136") << "out_136" << "frame_in_71" << "frame_in1_70" << "frame_75";
        QTest::newRow("out_144") << "out_144" << "frame_in_73" << "frame_in1_72" << "frame_77";
    }

    // Walks up three parent widgets from the port label: port frame, then body, then row frame.
    // This holds for output rows whether their caption sits beside or inside.
    void containment()
    {
        QFETCH(QString, port);
        QFETCH(QString, portFrame);
        QFETCH(QString, body);
        QFETCH(QString, rowFrame);
        Form form;
        QWidget* label = form.find<QLabel>(port);
        // If the port is missing, the test stops here, before any parent is read.
        QVERIFY(label);
        QCOMPARE(label->parentWidget()->objectName(), portFrame);
        QCOMPARE(label->parentWidget()->parentWidget()->objectName(), body);
        QCOMPARE(label->parentWidget()->parentWidget()->parentWidget()->objectName(), rowFrame);
    }

    // Port spacing: row 16 of the inputs by the style, row 17 of the inputs and row 34 of the
    // outputs touching, every other row 2 pixels.
    void portSpacing()
    {
        // Each row's spacing is read from the ui's row structs, not looked up by name.
        Form form;
        QWidget styled;
        // A new layout with no spacing set reports the style's default spacing. Passing styled
        // makes it styled's layout, so it is destroyed with styled.
        const int styleSpacing = (new QHBoxLayout(&styled))->spacing();
        // A positive default keeps row 16 distinct from row 17, whose spacing is 0.
        QVERIFY(styleSpacing > 0);
        for (int r = 1; r <= 36; ++r) {
            // Input row 16 uses the style default and row 17 uses 0; every other row uses 2.
            QCOMPARE(form.ui.inRows[r - 1].portLayout->spacing(), r == 16 ? styleSpacing : r == 17 ? 0 : 2);
            QCOMPARE(form.ui.outRows[r - 1].portLayout->spacing(), r == 34 ? 0 : 2);
        }
    }

    // The two column sheets, byte for byte, and each card body named by exactly one selector.
    void columnStyleSheets()
    {
        // Each column's frame carries one sheet that styles all 36 of its card bodies.
        Form form;
        const QString in = form.ui.frame_in->styleSheet();
        const QString out = form.ui.frame_out->styleSheet();
        // The exact lengths catch any added or lost character that the prefix and suffix checks
        // below would miss.
        QCOMPARE(in.size(), 754);
        QCOMPARE(out.size(), 760);
        // The input sheet's first and last rules are pinned with their exact spacing, including
        // the "{;" in the last rule and the missing space before it.
        QVERIFY(in.startsWith("QFrame#frame_in1,#frame_in1_2,#frame_in1_3,#frame_in1_4,#frame_in1_5,#frame_in1_6,#frame_in1_7 {\n\n\tborder-image: url(:/images/V144_9.png);\n}\n\n"));
        QVERIFY(in.endsWith("QFrame#frame_in1_29,#frame_in1_30,#frame_in1_31,#frame_in1_32,#frame_in1_33,#frame_in1_34,#frame_in1_35,#frame_in1_36{;\n\n\tborder-image: url(:/images/V144_9.png);\n}"));
        // Rules differ in whether a space comes before the brace, and these two checks pin both
        // forms.
        QVERIFY(in.contains("#frame_in1_21{\n\n\tborder"));
        QVERIFY(in.contains("#frame_in1_14 {\n\n\tborder"));
        // The output sheet uses a single newline inside each rule where the input sheet uses two.
        QVERIFY(out.startsWith("QFrame#frame_in1_38,#frame_in1_39,#frame_in1_40,#frame_in1_41,#frame_in1_42,#frame_in1_43,#frame_in1_44 {\n\tborder-image: url(:/images/V144_9.png);\n}\n\n"));
        QVERIFY(out.endsWith("#frame_in1_72,#frame_in1_73{;\n\tborder-image: url(:/images/V144_9.png);\n}"));
        // Each sheet has five rules, each drawing the same card image.
        QCOMPARE(in.count("border-image: url(:/images/V144_9.png);"), 5);
        QCOMPARE(out.count("border-image: url(:/images/V144_9.png);"), 5);

        // Each pair holds a sheet and a pointer to the first row struct. Indexing through the
        // pointer treats inRows and outRows as 36 adjacent structs.
        for (const auto& column : { qMakePair(in, &form.ui.inRows[0]), qMakePair(out, &form.ui.outRows[0]) }) {
            QStringList bodies;
            for (int r = 0; r < 36; ++r)
                bodies << column.second[r].body->objectName();
            // Exactly 36 selected names, sorted and equal to the sorted body names, means each
            // body is named once and nothing else is selected.
            QStringList selected = selectedNames(column.first);
            QCOMPARE(selected.size(), 36);
            selected.sort();
            bodies.sort();
            QCOMPARE(selected, bodies);
        }
    }

    void strips()
    {
        Form form;
        Ui_VI144FanWidget& ui = form.ui;
        // The control strip holds both card labels; ctrl1 shows the ok image and ctrl2 the error
        // image.
        QCOMPARE(itemNames(ui.horizontalLayout_6), QStringList({ "ctrl1", "ctrl2" }));
        QCOMPARE(ui.ctrl1->styleSheet(), QString("border-image: url(:/images/ctrl_ok.png);"));
        QCOMPARE(ui.ctrl2->styleSheet(), QString("border-image: url(:/images/ctrl_error.png);"));
        for (QLabel* ctrl : { ui.ctrl1, ui.ctrl2 }) {
            // Minimum and maximum height of 15 fix the strip's labels at that height.
            QCOMPARE(ctrl->minimumSize(), QSize(0, 15));
            QCOMPARE(ctrl->maximumSize(), QSize(QWIDGETSIZE_MAX, 15));
            QCOMPARE(ctrl->font().pointSize(), 10);
            QCOMPARE(ctrl->alignment(), Qt::Alignment(132));
        }
        // The two labels differ in vertical size policy, Preferred for ctrl1 and Fixed for ctrl2.
        QCOMPARE(ui.ctrl1->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(ui.ctrl2->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(ui.frame_power->styleSheet(), QString("color: rgb(1, 207, 255);"));
        // Five spacers separate and frame the four supply labels, nine items in all.
        QCOMPARE(itemNames(ui.horizontalLayout_5),
                 QStringList({ "<spacer>", "power_0", "<spacer>", "power_1", "<spacer>", "power_2", "<spacer>", "power_3", "<spacer>" }));
        QCOMPARE(ui.horizontalLayout_5->spacing(), 30);
        // Margins are left 20, top 5, right 0 and bottom 5.
        QCOMPARE(ui.horizontalLayout_5->contentsMargins(), QMargins(20, 5, 0, 5));
        // Only power_0 adds the colour line to its sheet; the others rely on frame_power's colour.
        QCOMPARE(ui.power_0->styleSheet(), QString("border-image: url(:/images/V144_8.png);\ncolor: rgb(1, 207, 255);"));
        for (QLabel* power : { ui.power_1, ui.power_2, ui.power_3 })
            QCOMPARE(power->styleSheet(), QString("border-image: url(:/images/V144_8.png);"));
        for (QLabel* power : { ui.power_0, ui.power_1, ui.power_2, ui.power_3 }) {
            QCOMPARE(power->maximumSize(), QSize(62, 42));
            QCOMPARE(power->alignment(), Qt::Alignment(132));
        }
    }

    // Captions keep their width, the strips their height; the card area takes the extra height.
    void growing()
    {
        Form form;
        // Starting from the designed size gives baseline heights to compare against.
        form.host.resize(980, 766);
        form.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.host));
        const int ctrl = form.ui.frame_ctrl->height(), power = form.ui.frame_power->height(), cards = form.ui.frame->height();
        // The requested width of 1400 exceeds the host's maximum width of 980, so only the height
        // change takes effect.
        form.host.resize(1400, 1300);
        // The window system may apply the resize later, so the height is polled until it arrives.
        QTRY_COMPARE(form.host.height(), 1300);
        // Processing pending events lets the layouts settle at the new size before the heights are
        // read.
        QCoreApplication::processEvents();
        QCOMPARE(form.host.width(), 980);
        QCOMPARE(form.ui.frame_ctrl->height(), ctrl);
        QCOMPARE(form.ui.frame_power->height(), power);
        // The card area must absorb the added height while both strips keep theirs.
        QVERIFY(form.ui.frame->height() > cards);
        for (int r = 0; r < 36; ++r) {
            // Fixed sizes must hold after the resize: captions 34 wide, caps 9 by 8, input ports
            // 48 and output ports 47.
            QCOMPARE(form.ui.inRows[r].caption->width(), 34);
            QCOMPARE(form.ui.outRows[r].caption->width(), 34);
            QCOMPARE(form.ui.inRows[r].leftCap->size(), QSize(9, 8));
            QCOMPARE(form.ui.inRows[r].ports[0]->width(), 48);
            QCOMPARE(form.ui.outRows[r].ports[0]->width(), 47);
        }
    }

    // Every one of the 550 labels gets exactly its text: 82 with words or numbers, 468 empty.
    void texts()
    {
        Form form;
        QMap<QString, QString> expected;
        // QMap keeps one entry per key, so a size of 82 shows kTexts names no label twice.
        for (const Text& text : kTexts)
            expected.insert(text.label, QString::fromUtf8(text.text));
        QCOMPARE(expected.size(), 82);
        // Reaching 550 after adding the 468 empty names shows the two lists do not overlap.
        for (const QString& name : emptyLabels())
            expected.insert(name, QString());
        QCOMPARE(expected.size(), 550);

        // Keyed by object name, so comparing whole maps fails on any missing label, extra label or
        // wrong text.
        QMap<QString, QString> shown;
        for (QLabel* label : form.host.findChildren<QLabel*>())
            shown.insert(label->objectName(), label->text());
        QCOMPARE(shown, expected);
        QCOMPARE(form.host.windowTitle(), QString("Form"));
        // The lengths pin the padding: the output caption "      1~4 " has six spaces before and
        // one after (10), and the input caption has eight leading spaces (11).
        QCOMPARE(form.ui.outRows[0].caption->text().size(), 10);
        QCOMPARE(form.ui.inRows[0].caption->text().size(), 11);
        // label_4's length of 34 includes its four trailing spaces.
        QCOMPARE(form.ui.label_4->text().size(), 34);
    }

    // Texts with words are looked up in the form's own context; empty texts are not.
    void textsAreTranslated()
    {
        // The translator is installed only while the form is built. Texts resolved during setupUi
        // keep their bracketed form after it is removed.
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        Form form;
        QCoreApplication::removeTranslator(&translator);
        // Even the window title goes through the form's context.
        QCOMPARE(form.host.windowTitle(), QString("[Form]"));
        QCOMPARE(form.ui.ctrl1->text(), QString("[控制卡1]"));
        QCOMPARE(form.ui.outRows[0].caption->text(), QString("[      1~4 ]"));
        // Empty texts come back empty, not as "[]", so they are not passed through this
        // translator.
        QCOMPARE(form.ui.inPort(1)->text(), QString());
        QCOMPARE(form.ui.label_3->text(), QString());

        // A second run sets the same texts again.
        form.ui.ctrl1->setText("主控制卡");
        // With the translator gone, the lookup returns the source text, so ctrl1 shows its text
        // without brackets.
        form.ui.retranslateUi(&form.host);
        QCOMPARE(form.ui.ctrl1->text(), QString("控制卡1"));
    }
};

// Creates the application object that the widget tests need, then runs every slot of
// TestVI144Form.
QTEST_MAIN(TestVI144Form)
#include "tst_vi144form.moc"
