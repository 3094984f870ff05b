#include "printer/siblingprogram.h"

QString siblingProgramPath()
{
    return QStringLiteral("C:/Program Files (x86)/Trevanta/Velasca/Velasca.exe");
}
