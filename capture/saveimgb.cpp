/*
 * Both constructors end in FrameSaver's with the bottom camera; workingFolder() fills in a folder
 * not given.
 */
#include "capture/saveimgb.h"

SaveImgB::SaveImgB(QObject *parent) : SaveImgB(workingFolder(), parent) {}

SaveImgB::SaveImgB(const QString &folder, QObject *parent) : FrameSaver(Camera::Bottom, folder, parent) {}
