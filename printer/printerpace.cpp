/*
 * Scales a delay in milliseconds by a factor read from the environment on first use and then kept
 * for the life of the process.
 */
#include "printer/printerpace.h"

#include "app/logging.h"

#include <QString>
#include <QtGlobal>

#include <cmath>

namespace printerpace {

double parseFactor(const QString &text, bool *valid)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    ok = ok && std::isfinite(value) && value > 0.0 && value <= 1.0;
    if (valid)
        *valid = ok;
    return ok ? value : 1.0;
}

double factor()
{
    static const double value = [] {
        if (!qEnvironmentVariableIsSet("VELASCA_PRINTER_PACE"))
            return 1.0;
        bool valid = false;
        const double f = parseFactor(qEnvironmentVariable("VELASCA_PRINTER_PACE"), &valid);
        if (!valid)
            qCWarning(lcPrinter) << "VELASCA_PRINTER_PACE is no number above 0 and at most 1; the printer road keeps its pace";
        return f;
    }();
    return value;
}

int scaled(int ms)
{
    if (ms <= 0)
        return ms;
    // At factor 0.05 a delay of 5 ms comes to 0.25 and rounds to 0; the lower bound makes it 1, so
    // a positive delay never turns into none.
    return qMax(1, int(std::lround(ms * factor())));
}

}
