#pragma once

// Form of the 72-port chassis picture, written in C++ the way uic writes a form: one public pointer
// per object, named after the object, built by setupUi and given its texts by retranslateUi.
//
// Most of its 473 objects belong to the 36 cards, whose numbers follow rules with many exceptions;
// a table in the source lists the members of each card's objects, and setupUi builds the cards in
// a loop over it (forms/formbuilder.h). The style sheets select widgets by these names, so every name, including the
// numbers the rules step around, matters.

#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

QT_BEGIN_NAMESPACE

class Ui_CM72FanWidget
{
public:
    enum { Fans = 8, Ports = 72, Cards = 18 };

    QHBoxLayout* horizontalLayout_4;
    // Fan panel.
    QFrame* frame_fan;
    QHBoxLayout* horizontalLayout_10;
    QLabel* label_6;
    QFrame* frame_6;
    QVBoxLayout* verticalLayout_6;
    QFrame* frame_4;
    QVBoxLayout* verticalLayout_86;
    QLabel* label;
    QHBoxLayout* horizontalLayout_12;
    QVBoxLayout* verticalLayout_82;
    QHBoxLayout* horizontalLayout_13;
    QLabel* label_120;
    QLabel* label_121;
    QVBoxLayout* verticalLayout_85;
    QHBoxLayout* horizontalLayout_14;
    QLabel* label_122;
    QLabel* label_123;
    QSpacerItem* horizontalSpacer;
    QFrame* frame;
    QVBoxLayout* verticalLayout_4;
    QHBoxLayout* horizontalLayout;
    QLabel* fan_0;
    QLabel* fan_1;
    QLabel* fan_2;
    QFrame* line_2;
    QLabel* label_3;
    QFrame* frame_2;
    QVBoxLayout* verticalLayout_3;
    QHBoxLayout* horizontalLayout_3;
    QSpacerItem* horizontalSpacer_2;
    QVBoxLayout* verticalLayout_2;
    QLabel* fan_6;
    QVBoxLayout* verticalLayout;
    QLabel* fan_7;
    QSpacerItem* horizontalSpacer_3;
    QFrame* line;
    QLabel* label_2;
    QFrame* frame_3;
    QVBoxLayout* verticalLayout_5;
    QHBoxLayout* horizontalLayout_2;
    QLabel* fan_3;
    QLabel* fan_4;
    QLabel* fan_5;
    QFrame* line_3;
    QLabel* label_4;
    QFrame* frame_5;
    QHBoxLayout* horizontalLayout_9;
    QSpacerItem* horizontalSpacer_4;
    QLabel* label_5;
    QLabel* label_7;
    // Card panel.
    QFrame* frame_right;
    QVBoxLayout* verticalLayout_84;
    QFrame* frame_7;
    QHBoxLayout* horizontalLayout_11;
    QLabel* label_46;
    QFrame* frame_cards;
    QVBoxLayout* verticalLayout_83;
    QWidget* widget_in;
    QFrame* line_4;
    QHBoxLayout* horizontalLayout_6;
    QWidget* widget_out;
    QVBoxLayout* verticalLayout_81;
    QLabel* label_45;
    QHBoxLayout* horizontalLayout_7;
    QLabel* label_47;
    QFrame* frame_power;
    QHBoxLayout* horizontalLayout_5;
    QSpacerItem* horizontalSpacer_5;
    QLabel* powerLeftLab;
    QSpacerItem* horizontalSpacer_6;
    QLabel* powerRightLab;
    QSpacerItem* horizontalSpacer_7;
    // The cards (the table in the source says which object of which card each is): holders
    // frame_8 .. frame_44 (frame_13 is the input row), card frames, their layouts verticalLayout_7
    // .. verticalLayout_80 (with the input row's verticalLayout_51 and verticalLayout_62), captions
    // label_8 .. label_44 (label_16 is the "INPUTS" bar), top and bottom pictures label_48 ..
    // label_119, and the ports.
    QFrame *frame_8, *frame_9, *frame_10, *frame_11, *frame_12, *frame_13, *frame_14, *frame_15, *frame_16,
        *frame_17, *frame_18, *frame_19, *frame_20, *frame_21, *frame_22, *frame_23, *frame_24, *frame_25,
        *frame_26, *frame_27, *frame_28, *frame_29, *frame_30, *frame_31, *frame_32, *frame_33, *frame_34,
        *frame_35, *frame_36, *frame_37, *frame_38, *frame_39, *frame_40, *frame_41, *frame_42, *frame_43,
        *frame_44;
    QFrame *frame_in_1, *frame_in_2, *frame_in_3, *frame_in_4, *frame_in_5, *frame_in_6, *frame_in_7,
        *frame_in_8, *frame_in_9, *frame_in_10, *frame_in_11, *frame_in_12, *frame_in_13, *frame_in_14,
        *frame_in_15, *frame_in_16, *frame_in_17, *frame_in_18;
    QFrame *frame_out_1, *frame_out_2, *frame_out_3, *frame_out_4, *frame_out_5, *frame_out_6, *frame_out_7,
        *frame_out_8, *frame_out_9, *frame_out_10, *frame_out_11, *frame_out_12, *frame_out_13,
        *frame_out_14, *frame_out_15, *frame_out_16, *frame_out_17, *frame_out_18;
    QVBoxLayout *verticalLayout_7, *verticalLayout_8, *verticalLayout_9, *verticalLayout_10,
        *verticalLayout_11, *verticalLayout_12, *verticalLayout_13, *verticalLayout_14, *verticalLayout_15,
        *verticalLayout_16, *verticalLayout_17, *verticalLayout_18, *verticalLayout_19, *verticalLayout_20,
        *verticalLayout_21, *verticalLayout_22, *verticalLayout_23, *verticalLayout_24, *verticalLayout_25,
        *verticalLayout_26, *verticalLayout_27, *verticalLayout_28, *verticalLayout_29, *verticalLayout_30,
        *verticalLayout_31, *verticalLayout_32, *verticalLayout_33, *verticalLayout_34, *verticalLayout_35,
        *verticalLayout_36, *verticalLayout_37, *verticalLayout_38, *verticalLayout_39, *verticalLayout_40,
        *verticalLayout_41, *verticalLayout_42, *verticalLayout_43, *verticalLayout_44, *verticalLayout_45,
        *verticalLayout_46, *verticalLayout_47, *verticalLayout_48, *verticalLayout_49, *verticalLayout_50,
        *verticalLayout_51, *verticalLayout_52, *verticalLayout_53, *verticalLayout_54, *verticalLayout_55,
        *verticalLayout_56, *verticalLayout_57, *verticalLayout_58, *verticalLayout_59, *verticalLayout_60,
        *verticalLayout_61, *verticalLayout_62, *verticalLayout_63, *verticalLayout_64, *verticalLayout_65,
        *verticalLayout_66, *verticalLayout_67, *verticalLayout_68, *verticalLayout_69, *verticalLayout_70,
        *verticalLayout_71, *verticalLayout_72, *verticalLayout_73, *verticalLayout_74, *verticalLayout_75,
        *verticalLayout_76, *verticalLayout_77, *verticalLayout_78, *verticalLayout_79, *verticalLayout_80;
    QLabel *label_8, *label_9, *label_10, *label_11, *label_12, *label_13, *label_14, *label_15, *label_16,
        *label_17, *label_18, *label_19, *label_20, *label_21, *label_22, *label_23, *label_24, *label_25,
        *label_26, *label_27, *label_28, *label_29, *label_30, *label_31, *label_32, *label_33, *label_34,
        *label_35, *label_36, *label_37, *label_38, *label_39, *label_40, *label_41, *label_42, *label_43,
        *label_44;
    QLabel *label_48, *label_49, *label_50, *label_51, *label_52, *label_53, *label_54, *label_55,
        *label_56, *label_57, *label_58, *label_59, *label_60, *label_61, *label_62, *label_63, *label_64,
        *label_65, *label_66, *label_67, *label_68, *label_69, *label_70, *label_71, *label_72, *label_73,
        *label_74, *label_75, *label_76, *label_77, *label_78, *label_79, *label_80, *label_81, *label_82,
        *label_83, *label_84, *label_85, *label_86, *label_87, *label_88, *label_89, *label_90, *label_91,
        *label_92, *label_93, *label_94, *label_95, *label_96, *label_97, *label_98, *label_99, *label_100,
        *label_101, *label_102, *label_103, *label_104, *label_105, *label_106, *label_107, *label_108,
        *label_109, *label_110, *label_111, *label_112, *label_113, *label_114, *label_115, *label_116,
        *label_117, *label_118, *label_119;
    QLabel *in_1, *in_2, *in_3, *in_4, *in_5, *in_6, *in_7, *in_8, *in_9, *in_10, *in_11, *in_12, *in_13,
        *in_14, *in_15, *in_16, *in_17, *in_18, *in_19, *in_20, *in_21, *in_22, *in_23, *in_24, *in_25,
        *in_26, *in_27, *in_28, *in_29, *in_30, *in_31, *in_32, *in_33, *in_34, *in_35, *in_36, *in_37,
        *in_38, *in_39, *in_40, *in_41, *in_42, *in_43, *in_44, *in_45, *in_46, *in_47, *in_48, *in_49,
        *in_50, *in_51, *in_52, *in_53, *in_54, *in_55, *in_56, *in_57, *in_58, *in_59, *in_60, *in_61,
        *in_62, *in_63, *in_64, *in_65, *in_66, *in_67, *in_68, *in_69, *in_70, *in_71, *in_72;
    QLabel *out_1, *out_2, *out_3, *out_4, *out_5, *out_6, *out_7, *out_8, *out_9, *out_10, *out_11,
        *out_12, *out_13, *out_14, *out_15, *out_16, *out_17, *out_18, *out_19, *out_20, *out_21, *out_22,
        *out_23, *out_24, *out_25, *out_26, *out_27, *out_28, *out_29, *out_30, *out_31, *out_32, *out_33,
        *out_34, *out_35, *out_36, *out_37, *out_38, *out_39, *out_40, *out_41, *out_42, *out_43, *out_44,
        *out_45, *out_46, *out_47, *out_48, *out_49, *out_50, *out_51, *out_52, *out_53, *out_54, *out_55,
        *out_56, *out_57, *out_58, *out_59, *out_60, *out_61, *out_62, *out_63, *out_64, *out_65, *out_66,
        *out_67, *out_68, *out_69, *out_70, *out_71, *out_72;

    void setupUi(QWidget* CM72FanWidget);
    void retranslateUi(QWidget* CM72FanWidget);

    // Fan label `fan_<n>` and port labels `in_<n>`, `out_<n>` (n from 1); null for any other n.
    QLabel* fan(int n) const;
    QLabel* inPort(int n) const;
    QLabel* outPort(int n) const;

private:
    void setupFanPanel(QWidget* CM72FanWidget);
    void setupCardPanel(QWidget* CM72FanWidget);
};

namespace Ui {
class CM72FanWidget : public Ui_CM72FanWidget
{
};
} // namespace Ui

QT_END_NAMESPACE
