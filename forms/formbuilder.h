#pragma once

// Small builders for the forms written in C++ (the chassis views, whose hundreds of objects
// follow rules and tables). Each does what uic writes for one object: create it with its final
// parent, name it and set the properties a form gives most often. Sizes follow the forms' words:
// fixed w x h (minimum and maximum), fixed width (height free), fixed height (width free).
//
// Every chassis form is written the same way: its unique objects one after the other with these
// builders, in the order uic would create them; its repeated card rows by one loop over a table
// (or rule) of their names into row structs; the logo and lamps of its fan panel by logoPanel()
// from a table of their names.

#include <QBoxLayout>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QWidget>

namespace formbuild {

constexpr int kUnbounded = 16777215; // QWIDGETSIZE_MAX

inline QWidget* widget(QWidget* parent, const char* name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QFrame* frame(QWidget* parent, const char* name, QFrame::Shape shape = QFrame::StyledPanel,
                     QFrame::Shadow shadow = QFrame::Raised)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(shape);
    f->setFrameShadow(shadow);
    return f;
}

inline QFrame* frame(QWidget* parent, const QString& name, QFrame::Shape shape = QFrame::StyledPanel,
                     QFrame::Shadow shadow = QFrame::Raised)
{
    QFrame* f = frame(parent, "", shape, shadow);
    f->setObjectName(name);
    return f;
}

inline QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

inline QLabel* label(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// A box (or grid) layout on a widget (its top layout) or, with a null widget, one to nest in
// another.
template <class Box>
Box* box(QWidget* on, const QString& name, int spacing = -1)
{
    Box* b = on ? new Box(on) : new Box();
    b->setObjectName(name);
    if (spacing >= 0)
        b->setSpacing(spacing);
    return b;
}

inline QHBoxLayout* hbox(QWidget* on, const char* name, int spacing = -1)
{
    return box<QHBoxLayout>(on, QString::fromLatin1(name), spacing);
}

inline QVBoxLayout* vbox(QWidget* on, const char* name, int spacing = -1)
{
    return box<QVBoxLayout>(on, QString::fromLatin1(name), spacing);
}

inline QHBoxLayout* hbox(QWidget* on, const QString& name, int spacing = -1) { return box<QHBoxLayout>(on, name, spacing); }
inline QVBoxLayout* vbox(QWidget* on, const QString& name, int spacing = -1) { return box<QVBoxLayout>(on, name, spacing); }

inline QGridLayout* grid(QWidget* on, const char* name, int spacing = -1)
{
    return box<QGridLayout>(on, QString::fromLatin1(name), spacing);
}

// A name of a numbered object: numbered("frame_in_", 3) is "frame_in_3".
inline QString numbered(const char* prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

// Margins left, top, right, bottom; -1 keeps the style's default for that side, as uic does.
inline void margins(QLayout* layout, int left, int top, int right, int bottom)
{
    layout->setContentsMargins(left, top, right, bottom);
}

inline QSpacerItem* hspacer() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }
inline QSpacerItem* vspacer() { return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding); }

inline void fixedSize(QWidget* w, int width, int height)
{
    w->setMinimumSize(QSize(width, height));
    w->setMaximumSize(QSize(width, height));
}

inline void fixedWidth(QWidget* w, int width)
{
    w->setMinimumSize(QSize(width, 0));
    w->setMaximumSize(QSize(width, kUnbounded));
}

inline void fixedHeight(QWidget* w, int height)
{
    w->setMinimumSize(QSize(0, height));
    w->setMaximumSize(QSize(kUnbounded, height));
}

// A label of fixed w x h: a fan, a lamp, an end cap.
inline QLabel* fixedLabel(QWidget* parent, const QString& name, int width, int height)
{
    QLabel* l = label(parent, name);
    fixedSize(l, width, height);
    return l;
}

inline QLabel* fixedLabel(QWidget* parent, const char* name, int width, int height)
{
    return fixedLabel(parent, QString::fromLatin1(name), width, height);
}

inline void policy(QWidget* w, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    QSizePolicy p(horizontal, vertical);
    p.setHorizontalStretch(0);
    p.setVerticalStretch(0);
    p.setHeightForWidth(w->sizePolicy().hasHeightForWidth());
    w->setSizePolicy(p);
}

// A caption beside a row of cards: as wide as its text, centred, in the given sheet.
inline QLabel* captionLabel(QWidget* parent, const char* name, const char* sheet)
{
    QLabel* l = label(parent, name);
    policy(l, QSizePolicy::Fixed, QSizePolicy::Preferred);
    l->setStyleSheet(QString::fromLatin1(sheet));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The style sheet of a picture shown as a border image: "border-image: url(<path>);".
inline QString image(const char* path)
{
    return QStringLiteral("border-image: url(%1);").arg(QLatin1String(path));
}

// The line under a group of fans, at most 2 high, drawn by its picture.
inline QFrame* fanLine(QWidget* parent, const char* name)
{
    QFrame* line = frame(parent, name, QFrame::HLine, QFrame::Sunken);
    line->setMaximumSize(QSize(kUnbounded, 2));
    line->setStyleSheet(image(":/images/fan_line.png"));
    return line;
}

// A member of a form class with the name of the object it holds, so that a table of a form's
// objects writes each name once: FORM_MEMBER(Ui_CM72FanWidget, label_53) is the member label_53
// and the object name "label_53".
template <class Form, class T>
struct Member
{
    T* Form::*pointer;
    const char* name;
};
#define FORM_MEMBER(Form, member) { &Form::member, #member }

// The builders above, storing the object in its member and naming it after the member.
template <class Form>
QFrame* frame(Form* form, QWidget* parent, const Member<Form, QFrame>& member,
              QFrame::Shape shape = QFrame::StyledPanel, QFrame::Shadow shadow = QFrame::Raised)
{
    return form->*member.pointer = frame(parent, member.name, shape, shadow);
}

template <class Form>
QLabel* label(Form* form, QWidget* parent, const Member<Form, QLabel>& member)
{
    return form->*member.pointer = label(parent, member.name);
}

template <class Form, class Box>
Box* box(Form* form, QWidget* on, const Member<Form, Box>& member, int spacing = -1)
{
    return form->*member.pointer = box<Box>(on, QString::fromLatin1(member.name), spacing);
}

// The logo above the POWER and STATUS lamps at the top of every chassis form's fan panel: a frame
// whose layout holds the logo and a row of two lamps, each lamp a 10 x 10 light above its caption,
// and a spacer after them. A form's row names the objects and gives what differs between forms.
template <class Form>
struct LogoPanel
{
    Member<Form, QFrame> frame;
    Member<Form, QVBoxLayout> layout;
    Member<Form, QLabel> logo;
    Member<Form, QHBoxLayout> lamps;
    Member<Form, QVBoxLayout> powerColumn;
    Member<Form, QHBoxLayout> powerRow;
    Member<Form, QLabel> powerLight;   // red
    Member<Form, QLabel> powerCaption; // "POWER"
    Member<Form, QVBoxLayout> statusColumn;
    Member<Form, QHBoxLayout> statusRow;
    Member<Form, QLabel> statusLight;   // green
    Member<Form, QLabel> statusCaption; // "STATUS"
    QSpacerItem* Form::*spacer;

    int spacing;            // between the logo and the lamps
    bool noMargins;         // the frame's layout has no margins (the style's otherwise)
    QSize logoSize;         // fixed
    // The logo's own font, bold italic, and then the logo is centred: a family (null: the
    // parent's) and a size; a size of 0 gives the logo no font of its own.
    const char* logoFamily;
    int logoPointSize;
    bool fixedLamps;        // lights and captions keep their size hint (size policy Fixed, Fixed)
};

// Builds the panel on `parent` into the form's members; the caller places the frame.
template <class Form>
QFrame* logoPanel(Form* form, QWidget* parent, const LogoPanel<Form>& panel)
{
    QFrame* f = frame(form, parent, panel.frame);
    QVBoxLayout* column = box(form, f, panel.layout, panel.spacing);
    if (panel.noMargins)
        margins(column, 0, 0, 0, 0);
    QLabel* logo = label(form, f, panel.logo);
    fixedSize(logo, panel.logoSize.width(), panel.logoSize.height());
    if (panel.logoPointSize > 0) {
        QFont font;
        if (panel.logoFamily)
            font.setFamily(QString::fromLatin1(panel.logoFamily));
        font.setPointSize(panel.logoPointSize);
        font.setBold(true);
        font.setItalic(true);
        font.setWeight(75);
        logo->setFont(font);
    }
    logo->setStyleSheet(image(":/images/logo.png"));
    if (panel.logoPointSize > 0)
        logo->setAlignment(Qt::AlignCenter);
    column->addWidget(logo);

    QHBoxLayout* lamps = box(form, nullptr, panel.lamps, 15);
    const auto lamp = [&](const Member<Form, QVBoxLayout>& columnName, const Member<Form, QHBoxLayout>& rowName,
                          const Member<Form, QLabel>& lightName, const char* picture,
                          const Member<Form, QLabel>& captionName) {
        QVBoxLayout* lampColumn = box(form, nullptr, columnName, 5);
        QHBoxLayout* row = box(form, nullptr, rowName, 0);
        QLabel* light = label(form, f, lightName);
        if (panel.fixedLamps)
            policy(light, QSizePolicy::Fixed, QSizePolicy::Fixed);
        fixedSize(light, 10, 10);
        light->setStyleSheet(image(picture));
        row->addWidget(light);
        lampColumn->addLayout(row);
        QLabel* caption = label(form, f, captionName);
        if (panel.fixedLamps)
            policy(caption, QSizePolicy::Fixed, QSizePolicy::Fixed);
        caption->setAlignment(Qt::AlignCenter);
        lampColumn->addWidget(caption);
        lamps->addLayout(lampColumn);
    };
    lamp(panel.powerColumn, panel.powerRow, panel.powerLight, ":/images/status_red.png", panel.powerCaption);
    lamp(panel.statusColumn, panel.statusRow, panel.statusLight, ":/images/status_green.png", panel.statusCaption);
    form->*panel.spacer = hspacer();
    lamps->addItem(form->*panel.spacer);
    column->addLayout(lamps);
    return f;
}

} // namespace formbuild
