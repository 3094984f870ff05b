/*
 * Both constructors hand FrameSaver the top camera; only the folder differs.
 */
#include "capture/saveimgt.h"

SaveImgT::SaveImgT(QObject *parent) : SaveImgT(workingFolder(), parent) {}

SaveImgT::SaveImgT(const QString &folder, QObject *parent) : FrameSaver(Camera::Top, folder, parent) {}
