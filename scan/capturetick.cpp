#include "scan/capturetick.h"

namespace capturetick {

int picturesPerCamera(int qualityMode)
{
    return qualityMode == 2 ? 45 : 30;
}

Tick advance(bool bottom, bool frameArrived, int perCamera, int &count, int &bottomMisses)
{
    Tick tick;
    if (!frameArrived) {
        if (!bottom) {
            tick.outcome = Outcome::TopMissing;
        } else if (++bottomMisses > BottomMissesWaited) {
            tick.outcome = Outcome::BottomStopped;
        }
        return tick;
    }
    if (bottom)
        bottomMisses = 0;
    tick.save = count < perCamera;
    ++count;
    if (bottom && count == perCamera)
        tick.outcome = Outcome::Complete;
    return tick;
}

} // namespace capturetick
