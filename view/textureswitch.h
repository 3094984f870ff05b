#pragma once
// The model page's texture switch: whether the model's colours and texture
// are shown, the drawer's draw mode for that and the switch's pictures.
#include <QString>

struct TextureSwitchState {
    bool textureOff = false;  // the switch has turned colours and texture off
    int glFlag = 3;           // drawer mode: 3 colours and texture, 4 single colour
};

// The state after one click on the switch.
TextureSwitchState toggledTexture(const TextureSwitchState &state);

// The state in which a newly loaded model is shown: its colours on.
TextureSwitchState textureShown();

// The switch's style sheet for the state: the "off" pictures (offering to
// switch the colours off) while they are shown, the "on" pictures while
// they are hidden.
QString textureSwitchStyle(const TextureSwitchState &state);
