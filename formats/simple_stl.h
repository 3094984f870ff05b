#pragma once
// STL: binary and ASCII read, binary written.
#include "formats/simple_file.h"

class Simple_STL : public Simple_FILE
{
    Q_OBJECT
public:
    explicit Simple_STL(QObject *parent = nullptr);
    ~Simple_STL() override;

    void loadFromDevice(QIODevice &device) override;
    // The ASCII reader on a file path; true when the file could be read as
    // ASCII STL (the cause of a failure is kept in errorText()).
    bool read_STL_ascii(QString path);

    static int convert_bytes_to_int(unsigned char *p);
    static float convert_bytes_to_float(unsigned char *p);
    static void convert_long_to_bytes(long v, unsigned char *p);
    static void convert_float_to_bytes(float v, unsigned char *p);

public slots:
    void load() override;
    void save() override;

private:
    bool readAscii(QIODevice &device);
    bool readBinary(QIODevice &device, quint32 count);
};
