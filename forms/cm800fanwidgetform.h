#pragma once

// Form of the 8-port chassis view: the fan band (logo, lamps, three fans) above the card band
// (two input and two output cards of four ports, the control-card strip). Written in C++ in the
// shape uic gives a form class, as forms/formbuilder.h says: the card rows come from a table of
// their names into row structs.

#include <QtCore/QVariant>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

class Ui_CM800FanWidget
{
public:
    enum { Fans = 3, Ports = 8, Cards = 2 };

    QVBoxLayout* verticalLayout_4;
    QFrame* frame_6;
    QHBoxLayout* horizontalLayout_15;
    QLabel* label_17;
    QFrame* frame_top;
    QVBoxLayout* verticalLayout_3;
    QFrame* frame_2;
    QVBoxLayout* verticalLayout_9;
    QLabel* label_10;
    QHBoxLayout* horizontalLayout_17;
    QVBoxLayout* verticalLayout_43;
    QHBoxLayout* horizontalLayout_18;
    QLabel* label_26;
    QLabel* label_33;
    QVBoxLayout* verticalLayout_44;
    QHBoxLayout* horizontalLayout_19;
    QLabel* label_32;
    QLabel* label_34;
    QSpacerItem* horizontalSpacer;
    QFrame* frame_3;
    QHBoxLayout* horizontalLayout_2;
    QSpacerItem* horizontalSpacer_2;
    QVBoxLayout* verticalLayout_6;
    QSpacerItem* verticalSpacer;
    QLabel* fan_2;
    QLabel* label_23;
    QSpacerItem* verticalSpacer_2;
    QSpacerItem* horizontalSpacer_3;
    QVBoxLayout* verticalLayout_7;
    QLabel* fan_1;
    QLabel* label_24;
    QSpacerItem* horizontalSpacer_4;
    QVBoxLayout* verticalLayout_8;
    QSpacerItem* verticalSpacer_3;
    QLabel* fan_0;
    QLabel* label_25;
    QSpacerItem* verticalSpacer_4;
    QSpacerItem* horizontalSpacer_5;
    QFrame* frame;
    QHBoxLayout* horizontalLayout_3;
    QLabel* label_9;
    QLabel* label_18;
    QFrame* frame_bottom;
    QHBoxLayout* horizontalLayout_14;
    QLabel* label_19;
    QFrame* frame_4;
    QVBoxLayout* verticalLayout_5;
    QFrame* frame_in;
    QHBoxLayout* horizontalLayout_13;
    QVBoxLayout* verticalLayout_2;
    QLabel* label_15;
    QFrame* frame_out;
    QHBoxLayout* horizontalLayout_10;
    QVBoxLayout* verticalLayout;
    QLabel* label_16;
    QFrame* frame_7;
    QHBoxLayout* horizontalLayout_16;
    QLabel* label_21;
    QFrame* frame_5;
    QLabel* label_20;

    // One card row: the card frame (end caps around four ports) and its caption beside it.
    struct CardRow
    {
        QHBoxLayout* row;      // the card frame and its caption
        QFrame* card;          // frame_in_1 ...
        QHBoxLayout* cardLayout;
        QLabel* leftCap;
        QLabel* ports[4];      // in_1 .. in_4 ...
        QLabel* rightCap;
        QLabel* caption;
    };
    CardRow inCards[Cards];  // top to bottom; card c holds in_(4c+1) to in_(4c+4)
    CardRow outCards[Cards]; // and out_(4c+1) to out_(4c+4)

    void setupUi(QWidget* CM800FanWidget);
    void retranslateUi(QWidget* CM800FanWidget);

    // Fan label `fan_<n>` and port labels `in_<n>`, `out_<n>` (n from 1); null for any other n.
    QLabel* fan(int n) const;
    QLabel* inPort(int n) const;
    QLabel* outPort(int n) const;
};

namespace Ui {
class CM800FanWidget : public Ui_CM800FanWidget
{
};
} // namespace Ui
