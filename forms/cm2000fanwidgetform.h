#pragma once

// Form of the 20-port chassis view: the fan panel (logo, lamps, eleven fans in three groups) left
// of the card cage (five input and five output cards of four ports). Written in C++ in the shape
// uic gives a form class, as forms/formbuilder.h says: the card rows come from a table of their
// names into row structs.

#include <QtCore/QVariant>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

class Ui_CM2000FanWidget
{
public:
    enum { Fans = 11, Ports = 20, Cards = 5 };

    QHBoxLayout* horizontalLayout_2;
    QWidget* widget_left;
    QHBoxLayout* horizontalLayout_16;
    QLabel* label_35;
    QFrame* frame_6;
    QHBoxLayout* horizontalLayout_14;
    QVBoxLayout* verticalLayout_5;
    QFrame* frame_3;
    QVBoxLayout* verticalLayout_9;
    QFrame* frame_5;
    QVBoxLayout* verticalLayout_6;
    QLabel* label_13;
    QHBoxLayout* horizontalLayout_31;
    QVBoxLayout* verticalLayout_43;
    QHBoxLayout* horizontalLayout_32;
    QLabel* label_42;
    QLabel* label_43;
    QVBoxLayout* verticalLayout_44;
    QHBoxLayout* horizontalLayout_33;
    QLabel* label_44;
    QLabel* label_45;
    QSpacerItem* horizontalSpacer;
    QHBoxLayout* horizontalLayout_29;
    QFrame* frame;
    QVBoxLayout* verticalLayout_8;
    QSpacerItem* verticalSpacer;
    QHBoxLayout* horizontalLayout_13;
    QFrame* line;
    QLabel* label_39;
    QSpacerItem* verticalSpacer_2;
    QFrame* frame_4;
    QVBoxLayout* verticalLayout;
    QSpacerItem* verticalSpacer_3;
    QFrame* line_2;
    QLabel* label_40;
    QSpacerItem* verticalSpacer_4;
    QFrame* frame_18;
    QVBoxLayout* verticalLayout_10;
    QSpacerItem* verticalSpacer_5;
    QFrame* frame_19;
    QHBoxLayout* horizontalLayout_30;
    QSpacerItem* horizontalSpacer_2;
    QVBoxLayout* verticalLayout_7;
    QGridLayout* gridLayout_2;
    QFrame* line_3;
    QLabel* label_41;
    QSpacerItem* horizontalSpacer_3;
    QSpacerItem* verticalSpacer_6;
    QFrame* frame_2;
    QHBoxLayout* horizontalLayout;
    QLabel* label_12;
    QLabel* label_36;
    QFrame* frame_right;
    QHBoxLayout* horizontalLayout_28;
    QLabel* label_37;
    QFrame* frame_17;
    QVBoxLayout* verticalLayout_4;
    QFrame* frame_in;
    QHBoxLayout* horizontalLayout_21;
    QVBoxLayout* verticalLayout_2;
    QLabel* label_28;
    QFrame* frame_out;
    QHBoxLayout* horizontalLayout_27;
    QVBoxLayout* verticalLayout_3;
    QLabel* label_34;
    QLabel* label_38;

    QLabel* fans[Fans]; // fan_0 .. fan_10

    // One card row: the holder frame with the card frame and its caption beside it.
    struct CardRow
    {
        QFrame* holder;
        QHBoxLayout* holderLayout;
        QFrame* card;          // frame_in_K, frame_out_K
        QHBoxLayout* cardLayout;
        QLabel* leftCap;
        QLabel* ports[4];
        QLabel* rightCap;
        QLabel* caption;
    };
    CardRow inCards[Cards];  // top to bottom; card c holds in_(4c+1) to in_(4c+4)
    CardRow outCards[Cards]; // and out_(4c+1) to out_(4c+4)

    void setupUi(QWidget* CM2000FanWidget);
    void retranslateUi(QWidget* CM2000FanWidget);

    // Fan label `fan_<n>` and port labels `in_<n>`, `out_<n>` (n from 1); null for any other n.
    QLabel* fan(int n) const;
    QLabel* inPort(int n) const;
    QLabel* outPort(int n) const;
};

namespace Ui {
class CM2000FanWidget : public Ui_CM2000FanWidget
{
};
} // namespace Ui
