#pragma once
// File names of the scan's picture series in the working folder: prefix "0_"
// for the bottom camera and "1_" for the top camera, then the picture's number
// padded to four digits ("1_0009.jpg", "1_0010.jpg"); from 100 on the number
// keeps all its digits after "00" ("1_00100.jpg").
#include <string>

enum class ScanCamera { Bottom = 0, Top = 1 };

inline std::string scanPictureFileName(ScanCamera camera, int number)
{
    const std::string prefix = camera == ScanCamera::Bottom ? "0_00" : "1_00";
    const std::string digits = std::to_string(number);
    return prefix + (number <= 9 ? "0" : "") + digits + ".jpg";
}
