/*
 * Registers the library's compiled-in Qt resources; the initializer of a function-local static
 * makes only the first call do so.
 */
#include "Resources.h"

#include <QtGlobal>

static void registerOnce()
{
    Q_INIT_RESOURCE(resources);
}

void registerResources()
{
    static const bool done = [] {
        registerOnce();
        return true;
    }();
    Q_UNUSED(done);
}
