#include "formats/simple_stl.h"

Simple_STL::Simple_STL(QObject *parent)
    : Simple_FILE(parent)
{
}

Simple_STL::~Simple_STL() = default;

void Simple_STL::loadFromDevice(QIODevice &)
{
    setError(ReadUnsupported, QStringLiteral("reader not available yet"));
}

void Simple_STL::load()
{
    loadFromImportPath();
}

void Simple_STL::save()
{
    setError(WriteFileError, QStringLiteral("writer not available yet"));
}

bool Simple_STL::read_STL_ascii(QString)
{
    return false;
}
int Simple_STL::convert_bytes_to_int(unsigned char *) { return 0; }
float Simple_STL::convert_bytes_to_float(unsigned char *) { return 0; }
void Simple_STL::convert_long_to_bytes(long, unsigned char *) {}
void Simple_STL::convert_float_to_bytes(float, unsigned char *) {}
bool Simple_STL::readAscii(QIODevice &) { return false; }
bool Simple_STL::readBinary(QIODevice &, quint32) { return false; }
