#pragma once

// The form of the 144-port chassis view, built in code from the tables of its card rows rather
// than from a .ui file (forms/formbuilder.h): 1034 objects whose names follow rules, set up and
// named as uic would do it. Style sheets select frames by their object names, so every name is
// exact.

#include <QtCore/QVariant>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

// One card row of a card column: a caption and a card body that holds an end cap, a port frame
// with four port labels and a second end cap. On the input side the caption comes first; on the
// output side it comes last, inside the card body or beside it.
struct VI144CardRow
{
    QFrame* rowFrame;
    QHBoxLayout* rowLayout;
    QLabel* caption;
    QFrame* body;
    QHBoxLayout* bodyLayout;
    QLabel* leftCap;
    QFrame* portFrame;
    QHBoxLayout* portLayout;
    QLabel* ports[4];
    QLabel* rightCap;
};

class Ui_VI144FanWidget
{
public:
    enum { Fans = 36, Ports = 144, Cards = 36 };

    // Outline, in the order of creation.
    QHBoxLayout* horizontalLayout_2;

    // Side panel.
    QFrame* frame_left;
    QVBoxLayout* verticalLayout_6;
    QFrame* frame_2;
    QGridLayout* gridLayout_2;
    QLabel* label_4;
    QFrame* frame_78;
    QVBoxLayout* verticalLayout_14;
    QLabel* label_3;
    QHBoxLayout* horizontalLayout_223;
    QVBoxLayout* verticalLayout_43;
    QHBoxLayout* horizontalLayout_224;
    QLabel* label_221;
    QLabel* label_222;
    QVBoxLayout* verticalLayout_44;
    QHBoxLayout* horizontalLayout_225;
    QLabel* label_223;
    QLabel* label_224;
    QSpacerItem* horizontalSpacer;
    QSpacerItem* verticalSpacer;
    QSpacerItem* verticalSpacer_2;
    QHBoxLayout* horizontalLayout_3;
    QSpacerItem* horizontalSpacer_2;
    QVBoxLayout* verticalLayout_4;
    QLabel* fan_32;
    QLabel* fan_33;
    QVBoxLayout* verticalLayout_5;
    QLabel* fan_34;
    QLabel* fan_35;
    QSpacerItem* horizontalSpacer_3;
    QLabel* label;
    QLabel* label_2;

    // Fan tray.
    QFrame* frame_mid;
    QVBoxLayout* verticalLayout_7;
    QHBoxLayout* horizontalLayout;
    QFrame* frame_4;
    QVBoxLayout* verticalLayout_10;
    QSpacerItem* verticalSpacer_3;
    QVBoxLayout* verticalLayout;
    QLabel* fan_0;
    QLabel* fan_1;
    QLabel* fan_2;
    QLabel* fan_3;
    QSpacerItem* verticalSpacer_4;
    QFrame* frame_5;
    QVBoxLayout* verticalLayout_2;
    QFrame* frame_6;
    QVBoxLayout* verticalLayout_3;
    QGridLayout* gridLayout;
    QLabel* fan_8;
    QLabel* fan_12;
    QLabel* fan_6;
    QLabel* fan_22;
    QLabel* fan_4;
    QLabel* fan_16;
    QLabel* fan_5;
    QLabel* fan_20;
    QLabel* fan_18;
    QLabel* fan_24;
    QLabel* fan_10;
    QLabel* fan_14;
    QLabel* fan_15;
    QLabel* fan_11;
    QLabel* fan_7;
    QLabel* fan_9;
    QLabel* fan_13;
    QLabel* fan_21;
    QLabel* fan_23;
    QLabel* fan_19;
    QLabel* fan_17;
    QLabel* fan_25;
    QLabel* fan_26;
    QLabel* fan_27;

    // Card area.
    QFrame* frame_right;
    QVBoxLayout* verticalLayout_8;
    QFrame* frame;
    QHBoxLayout* horizontalLayout_222;
    QFrame* frame_in;
    QVBoxLayout* verticalLayout_12;
    QVBoxLayout* verticalLayout_9;
    VI144CardRow inRows[Cards];   // top to bottom; row r holds in_(4r-3) to in_(4r)
    QFrame* frame_out;
    QVBoxLayout* verticalLayout_13;
    QVBoxLayout* verticalLayout_11;
    VI144CardRow outRows[Cards];  // top to bottom; row r holds out_(4r-3) to out_(4r)

    // Control-card strip.
    QFrame* frame_ctrl;
    QHBoxLayout* horizontalLayout_6;
    QLabel* ctrl1;
    QLabel* ctrl2;

    // Power-supply strip.
    QFrame* frame_power;
    QHBoxLayout* horizontalLayout_5;
    QSpacerItem* horizontalSpacer_4;
    QLabel* power_0;
    QSpacerItem* horizontalSpacer_5;
    QLabel* power_1;
    QSpacerItem* horizontalSpacer_6;
    QLabel* power_2;
    QSpacerItem* horizontalSpacer_7;
    QLabel* power_3;
    QSpacerItem* horizontalSpacer_8;

    void setupUi(QWidget* VI144FanWidget);
    void retranslateUi(QWidget* VI144FanWidget);

    // Port label `in_<n>` or `out_<n>`, n from 1 to 144; null for any other n.
    QLabel* inPort(int n) const;
    QLabel* outPort(int n) const;
    // Fan label `fan_<n>`: 0 to 27 and 32 to 35; null for 28 to 31 and any other n.
    QLabel* fan(int n) const;

private:
    void setupSidePanel(QWidget* VI144FanWidget);
    void setupFanTray(QWidget* VI144FanWidget);
    void setupInputColumn();
    void setupOutputColumn();
    void setupStrips();
};

namespace Ui {
class VI144FanWidget : public Ui_VI144FanWidget
{
};
} // namespace Ui
