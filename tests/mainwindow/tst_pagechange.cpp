/*
 * Pins the rule that maps a page number to two decisions, closing the banner and resetting the
 * model view. The data rows cover pages 0 to 2 and a number on either side of them, and rule()
 * compares both flags for each row.
 */
#include "mainwindow/controlvisibility.h"

#include <QtTest>

class TestPageChange : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
};

void TestPageChange::rule_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("closeBanner");
    QTest::addColumn<bool>("resetModelView");
    QTest::newRow("camera page") << 0 << true << true;
    QTest::newRow("cloud page keeps the banner") << 1 << false << true;
    QTest::newRow("model page keeps its panels") << 2 << true << false;
    // Numbers outside 0 to 2 are legal input and behave like page 0: both -1 and 3 set both flags.
    QTest::newRow("no page") << -1 << true << true;
    QTest::newRow("beyond the stack") << 3 << true << true;
}

void TestPageChange::rule()
{
    QFETCH(int, page);
    QFETCH(bool, closeBanner);
    QFETCH(bool, resetModelView);
    const controlvisibility::PageChange change = controlvisibility::pageChange(page);
    QCOMPARE(change.closeBanner, closeBanner);
    QCOMPARE(change.resetModelView, resetModelView);
}

QTEST_APPLESS_MAIN(TestPageChange)
#include "tst_pagechange.moc"
