#include "app/resourceinit.h"

#include <QtGlobal>

void initKorvaneResources()
{
    initKorvaneResourcesButFirstPageStates();
    initFirstPageButtonStates();
}

void initKorvaneResourcesButFirstPageStates()
{
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(translations);
    // A resource object linked into the program registers itself as the program loads: the
    // states are taken back here until initFirstPageButtonStates().
    Q_CLEANUP_RESOURCE(buttonstates);
}

void initFirstPageButtonStates()
{
    Q_INIT_RESOURCE(buttonstates);
}
