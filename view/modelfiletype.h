#pragma once
// The kinds of model file the model page knows, by file-name suffix.
#include <QString>

namespace modelfile {
enum Type { None = 0, Obj = 1, Ply = 2, Stl = 3 };
}

// The kind of model a file name suffix stands for; the letter case does not
// matter, so "MODEL.OBJ" is an OBJ file like "model.obj". Anything else is
// modelfile::None.
int importFileTypeForSuffix(const QString &suffix);
