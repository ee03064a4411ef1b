#pragma once
#include <QString>
#include <cstdint>
#include <memory>

// A picture read from top to bottom as 8-bit RGB rows.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Up to max_rows rows of 3 * width() bytes each; returns how many, 0 after the last.
    virtual int readRows(std::uint8_t* rgb, int max_rows) = 0;
};

// Opens a picture by its file name's extension, as the picture loader of the system
// did: JPEG (.jpg, .jpeg) is decoded row by row; bitmaps (.bmp) and icons (.ico) are
// read whole. Anything else (GIF included) is refused with a PlatformError.
std::unique_ptr<RowSource> open_picture_rows(const QString& path);
