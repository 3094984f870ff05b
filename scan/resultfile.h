#pragma once
// The result files the reconstruction writes into the working folder, as the
// main window's polls see them: a file is taken only once it is whole, and a
// poll whose file does not come after its call has reported success gives up
// instead of running for ever.
#include <QString>
#include <QtGlobal>

namespace resultfile {

enum class State {
    Absent,      // no regular file under the name (a folder is not taken)
    Incomplete,  // the header is not ended, or the body holds fewer lines than it names
    Complete,
};

// Looks at a PLY file: an ASCII body is whole when it holds as many complete
// lines as the header's elements count together (the view's reader needs no
// more). A binary file is whole once its header has ended: the reader
// refuses it either way and says why.
State inspect(const QString &path);

// Size in bytes of the file as inspect saw it (0 when absent).
struct Inspection {
    State state = State::Absent;
    qint64 size = 0;
};
Inspection inspectWithSize(const QString &path);

// One poll's patience. Before its call has reported success a poll waits as
// long as it takes; after it, `patienceTicks` ticks in a row on which the
// file is missing or incomplete and has not grown end the wait.
class Watch
{
public:
    enum class Verdict { Wait, Take, GiveUp };

    explicit Watch(int patienceTicks = 3) : m_patience(patienceTicks) {}

    Verdict tick(const QString &path, bool callSucceeded);
    // What the last tick saw.
    State lastState() const { return m_last.state; }

private:
    int m_patience;
    int m_stalledTicks = 0;
    Inspection m_last;
};

}
