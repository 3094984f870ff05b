#pragma once
// The pace of the printer road. Every pause between printer commands, every
// status poll interval and every delay of the link is multiplied by one
// factor, 1 in use. Tests set VELASCA_PRINTER_PACE (a number above 0, for
// example 0.05) so that a whole hand-shake with the printer simulator runs in
// a second; the variable is read once, on first use.
#include <QString>

namespace printerpace {

// The factor in force: VELASCA_PRINTER_PACE when it holds a number above 0
// and at most 1, else 1.
double factor();

// `ms` scaled by the factor, at least 1 ms for any positive `ms`.
int scaled(int ms);

// Reads a factor from its text: a number above 0 and at most 1; anything
// else gives 1 and, when `valid` is given, false there.
double parseFactor(const QString &text, bool *valid = nullptr);

}
