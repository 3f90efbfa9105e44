#pragma once

#include "status/chassisrules.h"

#include <QVector>
#include <QWidget>

class QLabel;

// A chassis view of the status page: the picture of one model's chassis, redrawn from each state
// record. The views differ by their form and by their row of the chassis rules; this class holds
// what they share: the fan movies, the form's fan and port slots, the drawing of a record by the
// rules row and the running and pausing of the movies. The status page makes the view of a model
// with create() and needs no view's own class.
class CChassisView : public QWidget
{
    Q_OBJECT

public:
    // The view of model 0 to 4 (144, 72, 36, 20 and 8 ports), built with its final parent; null for
    // any other value.
    static CChassisView* create(int model, QWidget* parent = nullptr);

    // Draws a record; keeps no pointer to it. A null pointer draws nothing.
    void updateBanCard(const _BAN_CARD_PARAM_T* param);

    // Runs the fan movies, or pauses them. Only movies that are turning pause, and only paused ones
    // run again: a movie of one picture has ended and stays so.
    void setAnimated(bool animated);

    const ChassisFanMovies& movies() const { return m_movies; }

protected:
    // `model` picks the rules row; the 144-port view has none and draws by its own table.
    CChassisView(int model, QWidget* parent);

    // Called once by a view's constructor, after its form is set up: loads and starts the fan
    // movies of the sizes its labels show (by default those its rules row gives), then fan slot i
    // takes form.fan(i) and port slot i of each side form.inPort(i + 1) and form.outPort(i + 1),
    // for the form's Fans and Ports.
    template <class Form>
    void setUpChassis(const Form& form) { setUpChassis(form, rowFanSizes()); }
    template <class Form>
    void setUpChassis(const Form& form, const QVector<ChassisFanSize>& fanSizes)
    {
        m_movies.create(this, fanSizes);
        m_fans.resize(Form::Fans);
        for (int i = 0; i < Form::Fans; ++i)
            m_fans[i] = form.fan(i);
        m_ins.resize(Form::Ports);
        m_outs.resize(Form::Ports);
        for (int i = 0; i < Form::Ports; ++i) {
            m_ins[i] = form.inPort(i + 1);
            m_outs[i] = form.outPort(i + 1);
        }
        fitSlotsToRules();
    }

    // Draws a record by the rules row: fan i of the record into fan slot i, then the ports from the
    // first to the last. A view with more to draw does that after calling this one.
    virtual void drawRecord(const _BAN_CARD_PARAM_T& rec);

    // The label in a slot; null for an empty slot or an index outside the form's slots.
    QLabel* fanSlot(int i) const { return i >= 0 && i < m_fans.size() ? m_fans[i] : nullptr; }
    QLabel* inSlot(int i) const { return i >= 0 && i < m_ins.size() ? m_ins[i] : nullptr; }
    QLabel* outSlot(int i) const { return i >= 0 && i < m_outs.size() ? m_outs[i] : nullptr; }

private:
    // The fan sizes the rules row shows.
    QVector<ChassisFanSize> rowFanSizes() const;
    // The rules draw as many slots as their row counts: a form with fewer leaves the rest empty.
    void fitSlotsToRules();

    const ChassisViewRules* m_rules;
    ChassisFanMovies m_movies;
    QVector<QLabel*> m_fans;
    QVector<QLabel*> m_ins;
    QVector<QLabel*> m_outs;
};
