/*
 * Maps file name suffixes to model types and uses that mapping to decide whether a typed name
 * still needs the dialog filter's suffix.
 */
#include "formats/modelfiletype.h"

#include <QFileInfo>
#include <QRegularExpression>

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

QString filterSuffix(const QString &nameFilter)
{
    // Only the first pattern counts: "(*.obj *.ply)" gives "obj", while "*.*" has no word
    // character after its dot and gives nothing.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString withFilterSuffix(const QString &path, const QString &nameFilter)
{
    // A known suffix wins over the filter: "scan.stl" stays so under "*.obj".
    if (path.isEmpty() || modelFileTypeForSuffix(QFileInfo(path).suffix()) != modelfile::None)
        return path;
    const QString suffix = filterSuffix(nameFilter);
    return suffix.isEmpty() ? path : path + QLatin1Char('.') + suffix;
}
