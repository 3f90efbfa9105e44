#include "app/resourceinit.h"

#include <QtGlobal>

void initKorvaneResources()
{
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(translations);
}
