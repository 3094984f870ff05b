// The reconstruction's loops: every index once, whatever the threads; loops
// within a loop's body, loops from several threads at once and a body that
// throws, none of which may hang or leave the kept threads unusable.
#include "scan/reconstruction/parallel.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Runs a loop of `count` and checks that each index came once.
void checkEveryIndexOnce(int count, int threads)
{
    std::unique_ptr<std::atomic<int>[]> seen(new std::atomic<int>[size_t(std::max(count, 1))]);
    for (int i = 0; i < count; ++i)
        seen[size_t(i)] = 0;
    recon::parallelFor(count, threads, [&](int i) { ++seen[size_t(i)]; });
    for (int i = 0; i < count; ++i)
        QCOMPARE(seen[size_t(i)].load(), 1);
}

} // namespace

class TestParallel : public QObject
{
    Q_OBJECT

private slots:
    void everyIndexOnce_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("threads");
        QTest::newRow("nothing") << 0 << 4;
        QTest::newRow("one index, many threads") << 1 << 4;
        QTest::newRow("fewer indices than threads") << 3 << 8;
        QTest::newRow("one thread") << 7 << 1;
        QTest::newRow("two threads") << 1000 << 2;
        QTest::newRow("eight threads") << 1000 << 8;
    }
    void everyIndexOnce()
    {
        QFETCH(int, count);
        QFETCH(int, threads);
        // Twice: the second loop finds the threads the first one left.
        checkEveryIndexOnce(count, threads);
        checkEveryIndexOnce(count, threads);
    }

    void loopsWithinALoop()
    {
        std::atomic<int> inner{0};
        recon::parallelFor(8, 4, [&](int) { recon::parallelFor(50, 4, [&](int) { ++inner; }); });
        QCOMPARE(inner.load(), 8 * 50);
    }

    void loopsFromSeveralThreadsAtOnce()
    {
        constexpr int Callers = 4, Loops = 200, Count = 64;
        std::atomic<int> total{0};
        std::vector<std::thread> callers;
        for (int c = 0; c < Callers; ++c)
            callers.emplace_back([&]() {
                for (int loop = 0; loop < Loops; ++loop)
                    recon::parallelFor(Count, 3, [&](int) { ++total; });
            });
        for (std::thread &t : callers)
            t.join();
        QCOMPARE(total.load(), Callers * Loops * Count);
    }

    void aThrowingBodyReachesTheCaller()
    {
        bool thrown = false;
        try {
            recon::parallelFor(1000, 4, [&](int i) {
                if (i == 5)
                    throw std::runtime_error("out of memory for a picture");
            });
        } catch (const std::runtime_error &) {
            thrown = true;
        }
        QVERIFY(thrown);
        // The next loop runs in full.
        checkEveryIndexOnce(500, 4);
    }
};

QTEST_APPLESS_MAIN(TestParallel)
#include "tst_parallel.moc"
