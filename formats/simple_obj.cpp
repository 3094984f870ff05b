#include "formats/simple_obj.h"

Simple_OBJ::Simple_OBJ(QObject *parent)
    : Simple_FILE(parent)
{
}

Simple_OBJ::~Simple_OBJ() = default;

void Simple_OBJ::loadFromDevice(QIODevice &)
{
    setError(ReadUnsupported, QStringLiteral("reader not available yet"));
}

void Simple_OBJ::load()
{
    loadFromImportPath();
}

void Simple_OBJ::save()
{
    setError(WriteFileError, QStringLiteral("writer not available yet"));
}

void Simple_OBJ::readMaterialLibrary(QIODevice &)
{
}
