#pragma once
// Real numbers as the model writers put them in text: at most six significant
// digits, trailing zeros dropped, exponent form below 1e-4 and from 1e6 on
// ("0.5", "100", "1.23457e+06", "1e-05"), as printf's %.6g.
#include <QByteArray>
#include <charconv>

namespace realfmt {

inline void append(QByteArray &out, double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    if (r.ec == std::errc())
        out.append(buf, int(r.ptr - buf));
}

} // namespace realfmt
