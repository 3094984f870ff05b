/*
 * Counts frames in variables that the caller owns, so the functions keep no state between calls.
 */
#include "capture/previewcount.h"

bool countEmptyFrame(int &emptyInARow)
{
    ++emptyInARow;
    // Equality reports a loss once per run: the 11th empty frame gives true, the 12th false.
    return emptyInARow == CameraLossFrames;
}

int warmUpLength(bool standardBrand)
{
    return standardBrand ? 50 : 5;
}

bool countWarmUpFrame(int &goodFrames, bool standardBrand)
{
    // The count before this frame decides: with a length of 5, the 6th frame sees 5 and hands
    // over.
    const int before = goodFrames;
    ++goodFrames;
    return before >= warmUpLength(standardBrand);
}

AutoSelection countMainBottomFrame(int &goodFrames, bool &selectionDone, bool &selectionDue)
{
    if (selectionDone)
        return AutoSelection::None;
    AutoSelection result = AutoSelection::None;
    if (goodFrames >= AutoSelectionFrames) {
        result = selectionDue ? AutoSelection::Click : AutoSelection::Pass;
        selectionDue = false;
        selectionDone = true;
    }
    ++goodFrames;
    return result;
}
