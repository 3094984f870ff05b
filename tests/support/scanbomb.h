#pragma once
// A progressive JPEG of one grey component made of scans that hold no coded
// data: each scan still costs the decoder a pass over every block of the
// picture, so a small file decodes for as long as it has scans. The first
// scan is the DC one, the rest first AC scans (which the JPEG library takes
// with a warning about their order).
#include <QByteArray>

inline QByteArray scanBombJpeg(int width, int height, int scans)
{
    QByteArray j;
    auto byte = [&j](int v) { j.append(char(v & 0xff)); };
    auto word = [&byte](int v) {
        byte(v >> 8);
        byte(v);
    };
    j.append("\xff\xd8", 2);
    // Quantisation table 0, all ones.
    j.append("\xff\xdb", 2);
    word(67);
    byte(0);
    j.append(QByteArray(64, '\1'));
    // Progressive frame: 8 bits, width x height, one component sampled 1:1.
    j.append("\xff\xc2", 2);
    word(11);
    byte(8);
    word(height);
    word(width);
    byte(1);
    byte(1);
    byte(0x11);
    byte(0);
    // DC and AC table 0: a single one-bit code for symbol 0.
    for (int tableClass : {0x00, 0x10}) {
        j.append("\xff\xc4", 2);
        word(2 + 1 + 16 + 1);
        byte(tableClass);
        byte(1);
        j.append(QByteArray(15, '\0'));
        byte(0);
    }
    for (int k = 0; k < scans; ++k) {
        j.append("\xff\xda", 2);
        word(8);
        byte(1);    // one component
        byte(1);    // component 1
        byte(0x00); // tables 0 and 0
        byte(k == 0 ? 0 : 1);  // first coefficient
        byte(k == 0 ? 0 : 63); // last coefficient
        byte(0);    // no successive approximation
    }
    j.append("\xff\xd9", 2);
    return j;
}

inline QByteArray scanBombJpeg(int side, int scans)
{
    return scanBombJpeg(side, side, scans);
}
