#include "formats/real_format.h"

#include <QtGlobal>

#include <cmath>
#include <cstring>

namespace realfmt {

namespace {

constexpr double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

char *general(char *p, double v)
{
    const auto r = std::to_chars(p, p + 32, v, std::chars_format::general, 6);
    return r.ptr;
}

// "00" to "99".
struct DigitPairs {
    char text[200];
    constexpr DigitPairs()
        : text()
    {
        for (int i = 0; i < 100; ++i) {
            text[2 * i] = char('0' + i / 10);
            text[2 * i + 1] = char('0' + i % 10);
        }
    }
};
constexpr DigitPairs Pairs;

// The six digits of m (100000 to 999999) without its trailing zeros.
int significantDigits(unsigned m, char digits[6])
{
    const unsigned high = m / 10000;
    const unsigned rest = m % 10000;
    std::memcpy(digits, Pairs.text + 2 * high, 2);
    std::memcpy(digits + 2, Pairs.text + 2 * (rest / 100), 2);
    std::memcpy(digits + 4, Pairs.text + 2 * (rest % 100), 2);
    int n = 6;
    while (n > 1 && digits[n - 1] == '0')
        --n;
    return n;
}

} // namespace

char *put(char *p, double v)
{
    // Model numbers are mostly of moderate size: those are scaled to six
    // digits in double arithmetic (one rounding, far below the last digit),
    // which rounds exactly as printf does except in a near tie. Ties, zero,
    // huge, tiny and non-finite values go the exact, slower way.
    const double a = std::fabs(v);
    if (!(a >= 1e-15 && a < 1e15))
        return general(p, v);
    // The decimal exponent from the binary one (log10(2) = 0.30103), then
    // put right by one where that estimate falls short. No library call:
    // the exponent bits are read, and no rounding function is needed below.
    quint64 bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int binary = int((bits >> 52) & 0x7ff) - 1023;
    int e = (binary * 78913) >> 18;
    auto scaled = [a](int exponent) {
        const int shift = 5 - exponent;
        return shift >= 0 ? a * Pow10[shift] : a / Pow10[-shift];
    };
    double s = scaled(e);
    if (s >= 1e6)
        s = scaled(++e);
    else if (s < 1e5)
        s = scaled(--e);
    if (s < 1e5 || s >= 1e6)
        return general(p, v);
    unsigned m = unsigned(s);
    const double fraction = s - double(m);
    if (fraction > 0.5 - 1e-6 && fraction < 0.5 + 1e-6)
        return general(p, v);
    if (fraction > 0.5)
        ++m;
    if (m == 1000000) {
        m = 100000;
        ++e;
    }

    char digits[6];
    const int n = significantDigits(m, digits);
    if (v < 0)
        *p++ = '-';
    if (e < -4 || e >= 6) {
        *p++ = digits[0];
        if (n > 1) {
            *p++ = '.';
            std::memcpy(p, digits + 1, size_t(n - 1));
            p += n - 1;
        }
        *p++ = 'e';
        *p++ = e < 0 ? '-' : '+';
        const int x = e < 0 ? -e : e;
        if (x < 10)
            *p++ = '0';
        return std::to_chars(p, p + 4, x).ptr;
    }
    if (e < 0) {
        *p++ = '0';
        *p++ = '.';
        for (int k = -1; k > e; --k)
            *p++ = '0';
        std::memcpy(p, digits, size_t(n));
        return p + n;
    }
    // e + 1 digits before the point.
    const int whole = e + 1;
    if (n <= whole) {
        std::memcpy(p, digits, size_t(n));
        p += n;
        for (int k = n; k < whole; ++k)
            *p++ = '0';
        return p;
    }
    std::memcpy(p, digits, size_t(whole));
    p += whole;
    *p++ = '.';
    std::memcpy(p, digits + whole, size_t(n - whole));
    return p + (n - whole);
}

} // namespace realfmt
