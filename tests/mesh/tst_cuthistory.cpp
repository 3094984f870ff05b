/*
 * Checks the undo and redo history of plane cuts in Mesh, with short index lists in place of real
 * models. fill starts a history with planeCut_preset_undo_buffer and adds one record for each
 * further state. The tests then step through it and compare currentIndices, undo_StepRecord and
 * undo_currentStep. currentIndices has to hold the first state before the preset call, which takes
 * record 0 from there.
 */
#include <QtTest>

#include "mesh/mesh.h"

namespace {
// A distinguishable index list standing for the model state after step n.
QVector<unsigned int> state(unsigned int n)
{
    return {n, n + 1, n + 2};
}
}

class TestCutHistory : public QObject
{
    Q_OBJECT

    // A history of `records` states 0..records-1 with the last one shown.
    void fill(Mesh &m, int records)
    {
        m.currentIndices = state(0);
        m.planeCut_preset_undo_buffer();
        for (int i = 1; i < records; ++i) {
            m.currentIndices = state(unsigned(i));
            m.planeCut_add_to_undo_buffer(m.currentIndices);
        }
    }

private slots:
    void freshHistoryHasNoSteps()
    {
        Mesh m;
        fill(m, 1);
        QCOMPARE(m.undo_currentStep, 0);
        QVERIFY(!m.planeCut_undo());
        QVERIFY(!m.planeCut_redo());
        QCOMPARE(m.currentIndices, state(0));
    }

    void undoAndRedoWalkTheRecords()
    {
        Mesh m;
        fill(m, 3);
        QVERIFY(m.planeCut_undo());
        QCOMPARE(m.currentIndices, state(1));
        QVERIFY(m.planeCut_undo());
        QCOMPARE(m.currentIndices, state(0));
        // A refused step returns false and must leave the shown state alone.
        QVERIFY(!m.planeCut_undo());
        QCOMPARE(m.currentIndices, state(0));
        QVERIFY(m.planeCut_redo());
        QCOMPARE(m.currentIndices, state(1));
        QVERIFY(m.planeCut_redo());
        QCOMPARE(m.currentIndices, state(2));
        QVERIFY(!m.planeCut_redo());
        QCOMPARE(m.currentIndices, state(2));
    }

    void commitAfterUndoDropsRedoStates()
    {
        Mesh m;
        fill(m, 3);
        QVERIFY(m.planeCut_undo());
        m.currentIndices = state(30);
        m.planeCut_add_to_undo_buffer(m.currentIndices);
        // The undo shows record 1, so record 2 is the redo state that gives way to the new one.
        QCOMPARE(m.undo_StepRecord, (QVector<QVector<unsigned int> >{state(0), state(1), state(30)}));
        QVERIFY(!m.planeCut_redo());
        QVERIFY(m.planeCut_undo());
        QCOMPARE(m.currentIndices, state(1));
    }

    void limitDropsOldestRecords_data()
    {
        QTest::addColumn<int>("undos");
        QTest::addColumn<int>("recordsAfter");
        // The expected count is 100 - undos. After 49 undos record 50 is shown: records 0 to 50
        // are 51, the new one makes 52, and the oldest still goes, leaving 51. A commit onto 100
        // records thus drops the oldest even when redo states go as well.
        QTest::newRow("newest shown") << 0 << 100;
        QTest::newRow("middle shown") << 49 << 51;
        QTest::newRow("oldest shown") << 99 << 1;
    }
    void limitDropsOldestRecords()
    {
        QFETCH(int, undos);
        QFETCH(int, recordsAfter);
        Mesh m;
        fill(m, 100);
        QCOMPARE(m.undo_StepRecord.size(), 100);
        for (int i = 0; i < undos; ++i)
            QVERIFY(m.planeCut_undo());
        const QVector<unsigned int> shownBefore = m.currentIndices;

        m.currentIndices = state(1000);
        m.planeCut_add_to_undo_buffer(m.currentIndices);
        QCOMPARE(m.undo_StepRecord.size(), recordsAfter);
        QCOMPARE(m.undo_currentStep, recordsAfter - 1);
        QCOMPARE(m.undo_StepRecord.last(), state(1000));
        QVERIFY(!m.planeCut_redo());
        // After 99 undos the shown record is itself the oldest and gets dropped, so the new state
        // stands alone with no step back to shownBefore.
        if (recordsAfter > 1) {
            QVERIFY(m.planeCut_undo());
            QCOMPARE(m.currentIndices, shownBefore);
        } else {
            QVERIFY(!m.planeCut_undo());
        }
    }

    void newImportRestartsHistory()
    {
        Mesh m;
        fill(m, 5);
        m.currentIndices = state(77);
        m.planeCut_preset_undo_buffer();
        QCOMPARE(m.undo_StepRecord.size(), 1);
        QVERIFY(!m.planeCut_undo());
        QVERIFY(!m.planeCut_redo());
    }
};

QTEST_GUILESS_MAIN(TestCutHistory)
#include "tst_cuthistory.moc"
