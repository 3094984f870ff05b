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

// The suffix a file dialog's name filter stands for: "obj" for
// "OBJ File (*.obj)", empty for "All Files (*)".
QString filterSuffix(const QString &nameFilter);

// A model file name as a save dialog should have given it: a name without a
// model suffix ("scan", "scan.v2") gets the chosen filter's suffix
// ("scan.obj", "scan.v2.obj"); any other name is kept as typed.
QString withFilterSuffix(const QString &path, const QString &nameFilter);
