#pragma once

// Form of the 36-port chassis view: the fan panel (logo, lamps, three top fans, the back-plane
// fan) left of the card cage (nine input and nine output cards of four ports standing upright)
// above the power strip. Written in C++ in the shape uic gives a form class, as forms/formbuilder.h
// says: the cards, whose names follow rules, come from one loop into row structs.

#include <QtCore/QVariant>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

class Ui_CM36FanWidget
{
public:
    enum { Fans = 4, Ports = 36, Cards = 9 };

    QHBoxLayout* horizontalLayout_9;
    QFrame* frame_19;
    QHBoxLayout* horizontalLayout_6;
    QLabel* label_25;
    QFrame* frame_left;
    QVBoxLayout* verticalLayout_3;
    QFrame* frame_20;
    QVBoxLayout* verticalLayout_45;
    QLabel* label_29;
    QHBoxLayout* horizontalLayout_12;
    QVBoxLayout* verticalLayout_43;
    QHBoxLayout* horizontalLayout_10;
    QLabel* label_5;
    QLabel* label_33;
    QVBoxLayout* verticalLayout_44;
    QHBoxLayout* horizontalLayout_11;
    QLabel* label_32;
    QLabel* label_34;
    QSpacerItem* horizontalSpacer_5;
    QFrame* frame_top;
    QVBoxLayout* verticalLayout_2;
    QHBoxLayout* horizontalLayout_2;
    QSpacerItem* horizontalSpacer;
    QLabel* fan_1;
    QLabel* fan_2;
    QLabel* fan_3;
    QSpacerItem* horizontalSpacer_2;
    QFrame* line_2;
    QLabel* label_2;
    QFrame* frame_bottom;
    QVBoxLayout* verticalLayout;
    QSpacerItem* verticalSpacer;
    QHBoxLayout* horizontalLayout;
    QSpacerItem* horizontalSpacer_3;
    QLabel* fan_0;
    QSpacerItem* horizontalSpacer_4;
    QFrame* line;
    QLabel* label;
    QSpacerItem* verticalSpacer_2;
    QLabel* label_30;
    QLabel* label_26;
    QFrame* frame_right;
    QVBoxLayout* verticalLayout_42;
    QHBoxLayout* horizontalLayout_8;
    QLabel* label_27;
    QFrame* frame_cards;
    QHBoxLayout* horizontalLayout_7;
    QFrame* frame_in;
    QVBoxLayout* verticalLayout_31;
    QLabel* label_14;
    QHBoxLayout* horizontalLayout_4;
    QFrame* frame_out;
    QVBoxLayout* verticalLayout_41;
    QLabel* label_24;
    QHBoxLayout* horizontalLayout_5;
    QLabel* label_28;
    QFrame* frame_power;
    QHBoxLayout* horizontalLayout_3;
    QSpacerItem* horizontalSpacer_6;
    QLabel* label_3;
    QSpacerItem* horizontalSpacer_7;
    QLabel* label_4;
    QSpacerItem* horizontalSpacer_8;

    // One upright card: its wrapper holds the caption above the card frame, which holds a top
    // mark, the four ports from the top and a bottom mark.
    struct Card
    {
        QFrame* wrapper;
        QVBoxLayout* wrapperLayout;
        QLabel* caption;
        QFrame* card;          // frame_in_c, frame_out_c
        QVBoxLayout* cardLayout;
        QLabel* top;
        QLabel* ports[4];
        QLabel* bottom;
    };
    Card inCards[Cards];  // card c holds in_(4c+1) to in_(4c+4)
    Card outCards[Cards]; // and out_(4c+1) to out_(4c+4)

    void setupUi(QWidget* CM36FanWidget);
    void retranslateUi(QWidget* CM36FanWidget);

    // Fan label `fan_<n>` and port labels `in_<n>`, `out_<n>` (n from 1); null for any other n.
    QLabel* fan(int n) const;
    QLabel* inPort(int n) const;
    QLabel* outPort(int n) const;
};

namespace Ui {
class CM36FanWidget : public Ui_CM36FanWidget
{
};
} // namespace Ui
