#pragma once

// Form of the 72-port chassis picture, written in C++ the way uic writes a form: one public pointer
// per object, named after the object, built by setupUi and given its texts by retranslateUi.
//
// Most of its 473 objects belong to the 36 cards, whose names follow rules with a table of
// exceptions; the numbered members are therefore declared from lists of their numbers, and setupUi
// builds the cards in a loop. The style sheets select widgets by these names, so every name,
// including the numbers the rules step around, matters.

#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

// Lists of the numbers that end the names of numbered objects.
#define M72_1_TO_18(X) \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) \
    X(18)

#define M72_1_TO_72(X) \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) \
    X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33) \
    X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) X(49) \
    X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) X(61) X(62) X(63) X(64) X(65) \
    X(66) X(67) X(68) X(69) X(70) X(71) X(72)

// frame_8 .. frame_44 and label_8 .. label_44: the card holders and captions, with frame_13 (the
// input row) and label_16 (the "INPUTS" bar) among them.
#define M72_8_TO_44(X) \
    X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23) \
    X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) \
    X(40) X(41) X(42) X(43) X(44)

// label_48 .. label_119: the small images at the top and bottom of every card.
#define M72_48_TO_119(X) \
    X(48) X(49) X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) X(61) X(62) X(63) \
    X(64) X(65) X(66) X(67) X(68) X(69) X(70) X(71) X(72) X(73) X(74) X(75) X(76) X(77) X(78) X(79) \
    X(80) X(81) X(82) X(83) X(84) X(85) X(86) X(87) X(88) X(89) X(90) X(91) X(92) X(93) X(94) X(95) \
    X(96) X(97) X(98) X(99) X(100) X(101) X(102) X(103) X(104) X(105) X(106) X(107) X(108) X(109) \
    X(110) X(111) X(112) X(113) X(114) X(115) X(116) X(117) X(118) X(119)

// verticalLayout_7 .. verticalLayout_80: the layouts of the card holders and card frames, with the
// input row's verticalLayout_51 and verticalLayout_62 among them.
#define M72_7_TO_80(X) \
    X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) X(21) X(22) \
    X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33) X(34) X(35) X(36) X(37) X(38) \
    X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) X(49) X(50) X(51) X(52) X(53) X(54) \
    X(55) X(56) X(57) X(58) X(59) X(60) X(61) X(62) X(63) X(64) X(65) X(66) X(67) X(68) X(69) X(70) \
    X(71) X(72) X(73) X(74) X(75) X(76) X(77) X(78) X(79) X(80)

#define M72_DECLARE_IN_PORT(n) QLabel* in_##n;
#define M72_DECLARE_OUT_PORT(n) QLabel* out_##n;
#define M72_DECLARE_IN_CARD(n) QFrame* frame_in_##n;
#define M72_DECLARE_OUT_CARD(n) QFrame* frame_out_##n;
#define M72_DECLARE_FRAME(n) QFrame* frame_##n;
#define M72_DECLARE_LABEL(n) QLabel* label_##n;
#define M72_DECLARE_VLAYOUT(n) QVBoxLayout* verticalLayout_##n;

QT_BEGIN_NAMESPACE

class Ui_CM72FanWidget
{
public:
    enum { Fans = 8, Ports = 72 };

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
    // The cards: holders frame_8 .. frame_44 (frame_13 is the input row), card frames, their
    // layouts verticalLayout_7 .. verticalLayout_80, captions label_8 .. label_44 (label_16 is the
    // "INPUTS" bar), top and bottom images label_48 .. label_119, and the ports.
    M72_8_TO_44(M72_DECLARE_FRAME)
    M72_1_TO_18(M72_DECLARE_IN_CARD)
    M72_1_TO_18(M72_DECLARE_OUT_CARD)
    M72_7_TO_80(M72_DECLARE_VLAYOUT)
    M72_8_TO_44(M72_DECLARE_LABEL)
    M72_48_TO_119(M72_DECLARE_LABEL)
    M72_1_TO_72(M72_DECLARE_IN_PORT)
    M72_1_TO_72(M72_DECLARE_OUT_PORT)

    void setupUi(QWidget* CM72FanWidget);
    void retranslateUi(QWidget* CM72FanWidget);

    // Fan label `fan_<n>` and port labels `in_<n>`, `out_<n>` (n from 1); null for any other n.
    QLabel* fan(int n) const;
    QLabel* inPort(int n) const;
    QLabel* outPort(int n) const;

private:
    void setupFanPanel(QWidget* CM72FanWidget);
    void setupCardPanel(QWidget* CM72FanWidget);
    void setupCard(bool input, int card, QWidget* parent, QHBoxLayout* row);
};

namespace Ui {
class CM72FanWidget : public Ui_CM72FanWidget
{
};
} // namespace Ui

QT_END_NAMESPACE
