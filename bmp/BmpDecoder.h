#pragma once

// BMP pictures read straight into a bitmap's rows: the header first, its
// declared size held against the file's, then only the bytes the picture
// needs. Plain C++ on a byte source, so the file reader, tvline and the tests
// share it. Run-length pictures (8 and 4 bits) are decoded here too: their
// declared size is held against what a picture of their size can need, a run
// past its row is refused, and pixels the runs skip take the palette's first
// colour.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bmp {

// The largest picture taken: its rows as 24-bit pixels at most 256 MiB, the
// same bound Qt's image readers keep.
constexpr std::uint64_t MaxPixelBytes = std::uint64_t(256) << 20;
// No valid picture ends later in its file than this (headers, palette and a
// 32-bit picture of the largest size, with room to spare).
constexpr std::uint64_t MaxFileBytes = std::uint64_t(1) << 30;

// Where the bytes come from: a file, or memory in the tests.
class Source
{
public:
    virtual ~Source() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads n bytes at offset into to; false on a read error or a short read.
    virtual bool Read(std::uint64_t offset, void *to, std::size_t n) = 0;
    // Reads consecutive bytes at offset into several places, one after the
    // other (the rows of a picture); the default reads them one by one.
    struct Piece {
        void *to;
        std::size_t n;
    };
    virtual bool ReadPieces(std::uint64_t offset, const std::vector<Piece> &pieces);
};

enum class Compression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// What the headers of a BMP file say.
struct Layout {
    std::uint32_t headerSize = 0;
    int width = 0;
    int height = 0; // rows, whatever the order
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = 0;
    std::array<std::uint32_t, 4> masks{};             // red, green, blue, alpha of bit fields
    std::vector<std::array<std::uint8_t, 3>> palette; // blue, green, red
    std::uint64_t pixelOffset = 0;
    std::uint64_t pixelBytes = 0; // the pixel data as declared
    // Bytes of one row in the file, padded to four.
    std::uint64_t fileStride() const;
    // The end of the pixel data: the least size of a whole file.
    std::uint64_t end() const { return pixelOffset + pixelBytes; }
    // Our decoder knows the form; otherwise Qt's reader is asked (the sizes
    // are checked all the same).
    bool ownForm() const;
};

enum class Status {
    Ok,
    NotBmp,    // no BMP signature, or too short for one
    Invalid,   // headers that describe no picture
    CutOff,    // the file ends before its header, palette or rows do
    TooLarge,  // beyond MaxPixelBytes or MaxFileBytes
    ReadError, // the source failed
    OtherForm, // a valid header in a form left to Qt's reader
};

struct Result {
    Status status = Status::Ok;
    std::string reason; // for people, in English (tvline prints it)
};

// Reads and checks the headers and the palette, and that the file holds all
// the pixel data they declare.
Result ReadLayout(Source &source, Layout &layout);

// Where decoded rows go: 3 bytes a pixel (blue, green, red) or 4 (blue,
// green, red, 255), rows bytesPerLine apart, top row first.
struct Target {
    std::uint8_t *bits = nullptr;
    std::ptrdiff_t bytesPerLine = 0;
    int bytesPerPixel = 3;
};

// Decodes the pixels of a layout of our own form into target (of the
// layout's width and height).
Result DecodeRows(Source &source, const Layout &layout, const Target &target);

} // namespace bmp
