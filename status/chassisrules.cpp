/*
 * Applies a view's ChassisViewRules row to its labels for each state record. create loads the
 * shared fan movies for the chosen sizes, and movie picks one by look and size.
 * applyChassisFanState and applyChassisPortImage each set one label, and drawChassisRecord runs
 * them over a whole record. The IfChanged setters keep a repeated record from setting style sheets
 * and sizes again.
 */
#include "status/chassisrules.h"

#include <QLabel>
#include <QMovie>

namespace {

const QString kFanGround = QStringLiteral("background-color: rgb(255, 255, 255);");

} // namespace

void ChassisFanMovies::create(QObject* owner, const QVector<ChassisFanSize>& sizes)
{
    struct SizeSet
    {
        ChassisFanSize size;
        QMovie** movies[3]; // ok, low, error
        const char* files[3];
    };
    // Each row ties one size to its three movie fields and three files, both in ok, low, error
    // order, so index i pairs a field with its file.
    const SizeSet sets[] = {
        { ChassisFanSize::Px64, { &okMovie64, &lowMovie64, &errorMovie64 },
          { ":/images/fan_ok.gif", ":/images/fan_low.gif", ":/images/fan_error.png" } },
        { ChassisFanSize::Px30, { &okMovie30, &lowMovie30, &errorMovie30 },
          { ":/images/fan30_ok.gif", ":/images/fan30_low.gif", ":/images/fan_error_30.png" } },
        { ChassisFanSize::Px25, { &okMovie25, &lowMovie25, &errorMovie25 },
          { ":/images/fan25_ok.gif", ":/images/fan25_low.gif", ":/images/fan_error_25.png" } },
    };
    for (const SizeSet& set : sets) {
        if (!sizes.contains(set.size))
            continue;
        for (int i = 0; i < 3; ++i) {
            *set.movies[i] = new QMovie(QLatin1String(set.files[i]), QByteArray(), owner);
            (*set.movies[i])->start();
        }
    }
}

QList<QMovie*> ChassisFanMovies::loaded() const
{
    QList<QMovie*> movies;
    // The order is 64, then 30, then 25 px, each as ok, low, error, matching the order of create.
    // Sizes never loaded are null and are left out.
    for (QMovie* m : { okMovie64, lowMovie64, errorMovie64, okMovie30, lowMovie30, errorMovie30, okMovie25,
                       lowMovie25, errorMovie25 })
        if (m)
            movies << m;
    return movies;
}

QMovie* ChassisFanMovies::movie(ChassisFanLook look, ChassisFanSize size) const
{
    // The lambda takes the movies in 25, 30, 64 order, and size None yields null.
    const auto pick = [size](QMovie* m25, QMovie* m30, QMovie* m64) -> QMovie* {
        switch (size) {
        case ChassisFanSize::Px25: return m25;
        case ChassisFanSize::Px30: return m30;
        case ChassisFanSize::Px64: return m64;
        case ChassisFanSize::None: break;
        }
        return nullptr;
    };
    switch (look) {
    case ChassisFanLook::Ok: return pick(okMovie25, okMovie30, okMovie64);
    case ChassisFanLook::Low: return pick(lowMovie25, lowMovie30, lowMovie64);
    case ChassisFanLook::Error: return pick(errorMovie25, errorMovie30, errorMovie64);
    case ChassisFanLook::Unchanged: break;
    }
    return nullptr;
}

void applyChassisFanState(const ChassisViewRules& rules, const ChassisFanMovies& movies, QLabel* label, int state)
{
    if (!label)
        return;
    // Only views that hide absent fans treat 255 specially; elsewhere 255 goes through the look
    // rule like any other state.
    if (rules.hideAbsentFans) {
        if (state == 255) {
            // Checking visibility first avoids hide or show calls when the label is already in
            // that state.
            if (!label->isHidden())
                label->hide();
            return;
        }
        if (label->isHidden())
            label->show();
    }
    // The size class comes from the label's object name, so a label whose name matches no class
    // gets no movie.
    QMovie* movie = movies.movie(chassisFanLook(state), chassisFanSize(rules, label->objectName()));
    // With no movie, the label keeps its style and current movie, though it may already have been
    // shown above.
    if (!movie)
        return;
    setStyleSheetIfChanged(label, kFanGround);
    // Setting the movie again would restart the label's frame connection: only on a change.
    if (label->movie() != movie)
        label->setMovie(movie);
}

void applyChassisPortImage(const ChassisViewRules& rules, QLabel* const* labels, MATRIX_IS_IO side, int index,
                           int type, int state)
{
    // The labels array must hold at least the row's portCount entries, since only this bound is
    // checked.
    if (index < 0 || index >= rules.portCount)
        return;
    QLabel* label = labels[index];
    if (!label)
        return;
    setFixedSizeIfChanged(label, rules.portSize);
    setStyleSheetIfChanged(label, chassisPortStyleSheet(rules, side, index, type, state));
}

void drawChassisRecord(const ChassisViewRules& rules, const ChassisFanMovies& movies, QLabel* const* fanLabels,
                       QLabel* const* inLabels, QLabel* const* outLabels, const _BAN_CARD_PARAM_T& rec)
{
    // The loops are bounded by both the row's counts and the record's array sizes. For example, if
    // portCount exceeded MATRIX_MAX_PORTS, only the first MATRIX_MAX_PORTS ports would be drawn
    // and rec's arrays are never read past their end.
    const int fans = qMin(rules.fanCount, MATRIX_FAN_COUNT);
    for (int i = 0; i < fans; ++i)
        applyChassisFanState(rules, movies, fanLabels[i], rec.fan[i].state);
    const int ports = qMin(rules.portCount, MATRIX_MAX_PORTS);
    for (int i = 0; i < ports; ++i) {
        applyChassisPortImage(rules, inLabels, MATRIX_INPUT, i, rec.in[i].cardType, rec.in[i].state);
        applyChassisPortImage(rules, outLabels, MATRIX_OUTPUT, i, rec.out[i].cardType, rec.out[i].state);
    }
}

void setStyleSheetIfChanged(QWidget* widget, const QString& sheet)
{
    // setStyleSheet re-polishes the widget even for an equal sheet; the comparison avoids that.
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

void setFixedSizeIfChanged(QWidget* widget, const QSize& size)
{
    // Both bounds are compared, since a fixed size means the minimum and maximum are both equal to
    // it.
    if (widget->minimumSize() != size || widget->maximumSize() != size)
        widget->setFixedSize(size);
}
