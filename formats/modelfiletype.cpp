#include "formats/modelfiletype.h"

int modelFileTypeForSuffix(const QString &suffix)
{
    if (suffix.compare(QLatin1String("obj"), Qt::CaseInsensitive) == 0)
        return modelfile::Obj;
    if (suffix.compare(QLatin1String("ply"), Qt::CaseInsensitive) == 0)
        return modelfile::Ply;
    if (suffix.compare(QLatin1String("stl"), Qt::CaseInsensitive) == 0)
        return modelfile::Stl;
    return modelfile::None;
}
