#pragma once
// The kinds of model file, by file-name suffix: the one mapping that the mesh
// model's import and export and the model page share.
#include <QString>

namespace modelfile {
enum Type { None = 0, Obj = 1, Ply = 2, Stl = 3 };
}

// The kind of model a file name suffix stands for; the letter case does not
// matter, so "MODEL.OBJ" is an OBJ file like "model.obj". Anything else is
// modelfile::None.
int modelFileTypeForSuffix(const QString &suffix);
