#pragma once
// What the model page knows about the model it shows.
#include <QFileInfo>

#include "view/textureswitch.h"

struct ShownModel {
    bool valid = false;      // set while an import runs
    QFileInfo file;          // the main window's modelFileInfo
    int fileType = 0;        // its flag_importFileType
    int loadStage = 0;       // its flag_loadStage
    TextureSwitchState textureSwitch;  // its flag_Texture and textureGlFlag
};
