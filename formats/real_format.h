#pragma once
// Real numbers as the model writers put them in text: at most six significant
// digits, trailing zeros dropped, exponent form below 1e-4 and from 1e6 on
// ("0.5", "100", "1.23457e+06", "1e-05").
#include <QByteArray>
#include <cstdio>

namespace realfmt {

inline void append(QByteArray &out, double v)
{
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.6g", v);
    if (n > 0)
        out.append(buf, n < int(sizeof buf) ? n : int(sizeof buf) - 1);
}

} // namespace realfmt
