#pragma once
// Animations that cost nothing while nobody sees them. An animated picture
// decodes and draws its frames on a timer whether or not its label is on the
// screen; gated, it runs only while the label is shown.
class QMovie;
class QWidget;

// From now on `movie` runs only while `shownBy` is visible (the widget and
// everything it lies in, down to its window). Its owner still starts and
// stops it: started while the widget is hidden, or running when it hides,
// the animation is held (paused) and goes on from where it was once the
// widget shows again; stopped, it stays stopped. The gate goes with the
// widget or the movie, whichever goes first.
void runOnlyWhileShown(QMovie *movie, QWidget *shownBy);
