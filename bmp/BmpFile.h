#pragma once

// A BMP file read into a picture: only a regular file, its header first, then
// no more of it than the picture needs. The programs' bitmaps and tvline load
// through it.

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <limits>
#include <string>

struct BmpFileOptions {
    // The picture's format: Format_BGR888 and Format_RGB32 are decoded
    // straight into; any other is converted from Format_BGR888.
    QImage::Format format = QImage::Format_BGR888;
    // A larger file is refused before anything is read from it.
    std::uint64_t largestFile = std::numeric_limits<std::uint64_t>::max();
};

struct BmpFileResult {
    enum Failure {
        None,
        CannotOpen, // missing, a folder, no permission, a read error: see error
        NotRegular, // a device, a pipe, a socket
        NotBmp,     // no BMP signature
        Invalid,    // a BMP header that gives no picture we can read
        CutOff,     // shorter than its header says
        TooLarge,   // a picture or a file beyond the largest
    };
    QImage image;
    Failure failure = None;
    int error = 0;      // errno of CannotOpen
    std::string reason; // the failure in English, for people
    std::uint64_t fileSize = 0;
    std::uint64_t bytesRead = 0;
};

BmpFileResult ReadBmpFile(const QByteArray &nativePath, const BmpFileOptions &options = {});
