#include "formats/simple_ply.h"

Simple_PLY::Simple_PLY(QObject *parent)
    : Simple_FILE(parent)
{
}

Simple_PLY::~Simple_PLY() = default;

void Simple_PLY::loadFromDevice(QIODevice &)
{
    setError(ReadUnsupported, QStringLiteral("reader not available yet"));
}

void Simple_PLY::load()
{
    loadFromImportPath();
}

void Simple_PLY::save()
{
    setError(WriteFileError, QStringLiteral("writer not available yet"));
}
