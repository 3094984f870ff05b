// The three error boxes' openers; the boxes and what opening them means live
// in dialogs/. The small and middle openers set the box's text themselves;
// setting the big box's text makes it emit signalOpenBigErrorString(), which
// the constructor connects to openBigErrorString().
#include "mainwindow/mainwindow.h"

#include "dialogs/erroropeners.h"

void MainWindow::openErrorDialog(QString text)
{
    openErrorBox(errorDialog, text);
}

void MainWindow::openBigErrorDialog(QString text)
{
    openBigErrorBox(bigErrorDialog, text);
}

void MainWindow::openMiddleErrorDialog(QString text)
{
    openMiddleErrorBox(middleErrorDialog, text);
}

void MainWindow::openBigErrorString()
{
    runBigErrorBox(bigErrorDialog);
}
