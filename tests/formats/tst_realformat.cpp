// The writers' number text: exactly printf's %.6g, also where the fast path
// meets rounding ties, powers of ten and the exponent-form boundaries.
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <limits>

#include "formats/real_format.h"

namespace {
// 64 bytes are ample: a sign, six digits, a point and an exponent such as e-308 come to 13
// characters at most, so n is the full length of the text.
QByteArray printed(double v)
{
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.6g", v);
    return QByteArray(buf, n);
}

QByteArray written(double v)
{
    char buf[64];
    // put returns the position after the last character it wrote; the length comes from that
    // difference, so no terminating zero is needed.
    return QByteArray(buf, int(realfmt::put(buf, v) - buf));
}
}

class TestRealFormat : public QObject
{
    Q_OBJECT

private slots:
    void writesAsPrintfDoes_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("half") << 0.5 << QByteArray("0.5");
        QTest::newRow("hundred") << 100.0 << QByteArray("100");
        QTest::newRow("seven digits") << 1234567.0 << QByteArray("1.23457e+06");
        QTest::newRow("small") << 0.00001 << QByteArray("1e-05");
        QTest::newRow("just below exponent form") << 999999.4 << QByteArray("999999");
        QTest::newRow("rounds into exponent form") << 999999.6 << QByteArray("1e+06");
        QTest::newRow("smallest fixed") << 0.0001 << QByteArray("0.0001");
        QTest::newRow("negative") << -2.5e-7 << QByteArray("-2.5e-07");
        QTest::newRow("zero") << 0.0 << QByteArray("0");
        QTest::newRow("negative zero") << -0.0 << QByteArray("-0");
        // A seventh digit of 5 looks like an exact tie, but the nearest double lies slightly to
        // one side of it, so printf supplies the expected text instead of a literal.
        QTest::newRow("tie") << 0.1234565 << printed(0.1234565);
        QTest::newRow("large") << 6.02214076e23 << QByteArray("6.02214e+23");
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QByteArray("inf");
    }
    void writesAsPrintfDoes()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        QCOMPARE(written(value), text);
        QCOMPARE(written(value), printed(value));
    }

    void agreesWithPrintfOnManyValues()
    {
        // The fixed seed gives the same values on each run, so a failure can be repeated.
        QRandomGenerator rng(1234);
        for (int i = 0; i < 300000; ++i) {
            // Any magnitude, and values near round decimals where ties and
            // carries happen.
            const double mantissa = rng.generateDouble() * 2.0 - 1.0;
            const int exponent = int(rng.bounded(40)) - 20;
            double v = mantissa * std::pow(10.0, exponent);
            // Moves a value rounded to six decimals by half a unit of the last one: 0.123456
            // becomes 0.1234565 at i = 3 and 0.1234555 at i = 6.
            if (i % 3 == 0)
                v = std::round(v * 1e6) / 1e6 + (i % 2 ? 5e-7 : -5e-7);
            // Going through float changes the digits further down: 0.1 becomes about
            // 0.10000000149.
            if (i % 5 == 0)
                v = float(v);
            const QByteArray a = written(v);
            const QByteArray b = printed(v);
            if (a != b)
                QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3").arg(v, 0, 'g', 17).arg(a, b)));
        }
    }
};

QTEST_APPLESS_MAIN(TestRealFormat)
#include "tst_realformat.moc"
