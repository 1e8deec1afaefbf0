/*
 * Reads a BMP's headers into a Layout and turns the pixels it describes into rows of the caller's
 * bitmap. ReadLayout has to come first and succeed: it holds the declared sizes against the source
 * and against fixed limits, and DecodeRows relies on those checks without repeating them. From
 * there run-length pictures go to DecodeRunLengths, 24-bit rows that fit the target's lines are
 * read straight into it, and the rest pass through ConvertRow by way of a chunk buffer.
 */
#include "BmpDecoder.h"

#include "BmpRows.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace bmp {

namespace {

constexpr std::uint64_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12; // the old header: 16-bit sizes, 3-byte palette
constexpr std::uint32_t InfoHeaderSize = 40;
// The compression number for bit fields with a fourth mask, for alpha; after a 40-byte header that
// makes 16 bytes of masks instead of 12.
constexpr std::uint32_t AlphaBitFields = 6;

// Put together from single bytes, so neither the alignment of p nor the machine's byte order
// matters: 34 12 gives 0x1234.
std::uint32_t U16(const std::uint8_t *p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }

std::uint32_t U32(const std::uint8_t *p) { return U16(p) | U16(p + 2) << 16; }

std::int32_t I32(const std::uint8_t *p)
{
    const std::uint32_t u = U32(p);
    // A value above INT32_MAX is rebuilt by steps that each stay in range: for 0xFFFFFFFE, ~u is 1
    // and the result is -1 - 1 = -2.
    return u <= std::uint32_t(INT32_MAX) ? std::int32_t(u) : -std::int32_t(~u) - 1;
}

// ReadLayout leans on this list twice: the largest size, 124, is that of its header buffer, and
// the smallest, 12, keeps headerSize - 4 from wrapping. A larger size added here needs a larger
// buffer there.
bool KnownHeaderSize(std::uint32_t size)
{
    switch (size) {
    case 12:  // the old header
    case 40:  // the usual one
    case 52:  // with the colour masks
    case 56:  // with the alpha mask too
    case 64:  // the second old header
    case 108: // with colour space
    case 124: // with colour profile
        return true;
    default:
        return false;
    }
}

Result Fail(Status status, std::string reason) { return {status, std::move(reason)}; }

std::string Bytes(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// One file row into 3- or 4-byte pixels.
// `readable` is how many 3-byte pixels the file row holds with its padding.
void ConvertRow(const Layout &layout, const std::uint8_t *from, std::uint8_t *to, int bytesPerPixel,
                int readable)
{
    const auto put = [&](int x, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
        std::uint8_t *p = to + std::ptrdiff_t(x) * bytesPerPixel;
        p[0] = b;
        p[1] = g;
        p[2] = r;
        // In a 3-byte row a fourth byte would land on the blue of the next pixel.
        if (bytesPerPixel == 4)
            p[3] = 255;
    };
    const int width = layout.width;
    // There is no case for 16 bits: ownForm turns those pictures away before any row is decoded.
    switch (layout.bitCount) {
    case 1:
    case 4:
    case 8: {
        const int bits = layout.bitCount;
        const int perByte = 8 / bits;
        const unsigned mask = (1u << bits) - 1;
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 gives shift 4 and x =
            // 1 gives shift 0; at 1 bit, x = 0 gives shift 7.
            const int shift = 8 - bits * (x % perByte + 1);
            const unsigned index = (from[x / perByte] >> shift) & mask;
            // An index past the palette is black, as in Qt's reader.
            if (index < layout.palette.size()) {
                const auto &c = layout.palette[index];
                put(x, c[0], c[1], c[2]);
            } else {
                put(x, 0, 0, 0);
            }
        }
        break;
    }
    case 24:
        if (bytesPerPixel == 3)
            std::memcpy(to, from, std::size_t(width) * 3);
        else
            WidenBgrRow(from, reinterpret_cast<std::uint32_t *>(to), width, readable);
        break;
    case 32:
        // Little-endian 0xXXRRGGBB: blue, green, red, then a byte left unread.
        for (int x = 0; x < width; ++x)
            put(x, from[4 * x], from[4 * x + 1], from[4 * x + 2]);
        break;
    }
}

// Run-length pixels (8 or 4 bits, bottom row first) into the target. The
// picture starts in the palette's first colour, which stays where the runs
// skip (a delta, an early end of row or of picture); a run or a delta that
// passes the end of its row or the last row makes the picture invalid.
Result DecodeRunLengths(Source &source, const Layout &layout, const Target &target)
{
    // The whole compressed stream is held in memory, since its codes vary in length and a row has
    // no fixed place in it. ReadLayout has bounded pixelBytes by the picture's size.
    std::vector<std::uint8_t> data(std::size_t(layout.pixelBytes));
    if (!source.Read(layout.pixelOffset, data.data(), data.size()))
        return Fail(Status::ReadError, "cannot read the pixels");
    const auto colour = [&layout](unsigned index) {
        return index < layout.palette.size() ? layout.palette[index]
                                             : std::array<std::uint8_t, 3>{0, 0, 0};
    };
    const auto paint = [&](std::uint8_t *p, const std::array<std::uint8_t, 3> &c) {
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
        if (target.bytesPerPixel == 4)
            p[3] = 255;
    };
    const std::array<std::uint8_t, 3> first = colour(0);
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            paint(target.bits + std::ptrdiff_t(y) * target.bytesPerLine +
                      std::ptrdiff_t(x) * target.bytesPerPixel,
                  first);

    const bool four = layout.compression == std::uint32_t(Compression::Rle4);
    int x = 0;
    int row = 0; // from the bottom
    // Paints at the current place and steps right. It refuses instead of wrapping: only an
    // end-of-row code or a delta changes the row. The target has its top row first, hence height -
    // 1 - row.
    const auto put = [&](unsigned index) {
        if (x >= layout.width || row >= layout.height)
            return false;
        paint(target.bits + std::ptrdiff_t(layout.height - 1 - row) * target.bytesPerLine +
                  std::ptrdiff_t(x) * target.bytesPerPixel,
              colour(index));
        ++x;
        return true;
    };
    const auto passed = [&] {
        return Fail(Status::Invalid, "a run passes the end of row " + std::to_string(row));
    };
    std::size_t at = 0;
    const std::size_t size = data.size();
    // Codes start with two bytes. Data that stops without an end-of-picture code leaves the loop
    // here and still counts as decoded.
    while (at + 2 <= size) {
        const unsigned count = data[at];
        const unsigned value = data[at + 1];
        at += 2;
        if (count > 0) {
            // In 4-bit data the value holds two colours that take turns, high half first: count 5
            // with value 0x12 paints 1, 2, 1, 2, 1.
            for (unsigned i = 0; i < count; ++i)
                if (!put(four ? (i % 2 == 0 ? value >> 4 : value & 15) : value))
                    return passed();
            continue;
        }
        if (value == 0) { // end of row
            x = 0;
            ++row;
        } else if (value == 1) { // end of picture
            break;
        } else if (value == 2) { // delta: right and up
            if (at + 2 > size)
                break;
            x += data[at];
            row += data[at + 1];
            at += 2;
            // x may equal the width and row the height after a delta: nothing is painted there
            // yet, and put refuses a pixel that follows.
            if (x > layout.width || row > layout.height)
                return passed();
        } else { // absolute: `value` pixels, then padding to a word
            // Five 4-bit pixels take (5 + 1) / 2 = 3 bytes. The length is checked before the loop,
            // so its reads stay inside the data.
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            if (at + bytes > size)
                return Fail(Status::CutOff, "the compressed pixels end inside a run");
            for (unsigned i = 0; i < value; ++i) {
                const unsigned index =
                    four ? (i % 2 == 0 ? data[at + i / 2] >> 4 : data[at + i / 2] & 15)
                         : data[at + i];
                if (!put(index))
                    return passed();
            }
            // Rounds up to an even count: 3 bytes move on by 4. If the last padding byte is
            // missing, `at` ends one past the data and the loop condition stops there.
            at += (bytes + 1) / 2 * 2;
        }
    }
    return {};
}

} // namespace

// Stops at the first failing piece, with the earlier ones already filled. The offset moves on by
// each piece's length, so the pieces must cover the file without gaps, row padding included.
bool Source::ReadPieces(std::uint64_t offset, const std::vector<Piece> &pieces)
{
    for (const Piece &piece : pieces) {
        if (!Read(offset, piece.to, piece.n))
            return false;
        offset += piece.n;
    }
    return true;
}

std::uint64_t Layout::fileStride() const
{
    // Rounds the row's bits up to whole 32-bit words, in 64 bits because width times bitCount can
    // pass the range of int. Width 5 at 24 bits: (120 + 31) / 32 * 4 = 16 bytes for 15 of pixels.
    return (std::uint64_t(width) * std::uint64_t(bitCount) + 31) / 32 * 4;
}

bool Layout::ownForm() const
{
    // With the 64-byte header only uncompressed pixels are taken here; its run-length pictures go
    // to Qt's reader as well.
    if (headerSize == 64 && compression != 0)
        return false;
    if (compression == std::uint32_t(Compression::Rgb))
        return bitCount != 16;
    if (compression == std::uint32_t(Compression::Rle8) ||
        compression == std::uint32_t(Compression::Rle4))
        return true;
    // Bit fields that say what a plain 32-bit picture says.
    return compression == std::uint32_t(Compression::BitFields) && bitCount == 32 &&
           masks[0] == 0xff0000 && masks[1] == 0xff00 && masks[2] == 0xff;
}

Result ReadLayout(Source &source, Layout &layout)
{
    // Clears what an earlier call left: the 12-byte header sets neither compression nor masks and
    // relies on their zeros.
    layout = Layout();
    const std::uint64_t size = source.Size();
    std::uint8_t head[FileHeaderSize + 4];
    // A file shorter than 18 bytes is read as far as it goes, so that 10 bytes without the
    // signature are NotBmp and 10 bytes with it are CutOff.
    const std::size_t headBytes = std::size_t(std::min<std::uint64_t>(size, sizeof head));
    if (headBytes < 2)
        return Fail(Status::NotBmp, "no BMP signature");
    if (!source.Read(0, head, headBytes))
        return Fail(Status::ReadError, "cannot read the header");
    if (head[0] != 'B' || head[1] != 'M')
        return Fail(Status::NotBmp, "no BMP signature");
    if (headBytes < sizeof head)
        return Fail(Status::CutOff, "the file ends inside its header (" + Bytes(size) + ")");

    // Bytes 2 to 9, among them the file's own statement of its length, are passed over; the
    // source's size is what counts.
    layout.pixelOffset = U32(head + 10);
    layout.headerSize = U32(head + 14);
    if (!KnownHeaderSize(layout.headerSize))
        return Fail(Status::Invalid, "unknown header of " + Bytes(layout.headerSize));
    const std::uint64_t headerEnd = FileHeaderSize + layout.headerSize;
    if (headerEnd > size)
        return Fail(Status::CutOff, "the file ends inside its header (" + Bytes(size) + " of " +
                                        std::to_string(headerEnd) + ")");
    std::uint8_t h[124];
    // The header's first four bytes are already in head; copying them keeps offsets in h equal to
    // offsets in the header.
    std::memcpy(h, head + FileHeaderSize, 4);
    if (!source.Read(FileHeaderSize + 4, h + 4, layout.headerSize - 4))
        return Fail(Status::ReadError, "cannot read the header");

    std::uint32_t colourCount = 0;
    std::uint64_t sizeImage = 0;
    int height = 0;
    // The 12-byte header has unsigned 16-bit sizes and no compression or colour count, so its
    // pictures are bottom-up and uncompressed, and a palette has its full length.
    if (layout.headerSize == CoreHeaderSize) {
        layout.width = int(U16(h + 4));
        height = int(U16(h + 6));
        layout.bitCount = int(U16(h + 10));
    } else {
        layout.width = I32(h + 4);
        height = I32(h + 8);
        layout.bitCount = int(U16(h + 14));
        layout.compression = U32(h + 16);
        sizeImage = U32(h + 20);
        colourCount = U32(h + 32);
        if (layout.headerSize >= 52)
            layout.masks = {U32(h + 40), U32(h + 44), U32(h + 48), 0};
        if (layout.headerSize >= 56)
            layout.masks[3] = U32(h + 52);
    }
    // INT_MIN is refused because std::abs cannot give its opposite as an int. A height of -480
    // passes and becomes 480 rows, top row first.
    if (layout.width <= 0 || height == 0 || height == INT_MIN)
        return Fail(Status::Invalid, "a picture of " + std::to_string(layout.width) + " x " +
                                         std::to_string(height) + " pixels");
    layout.topDown = height < 0;
    layout.height = std::abs(height);
    const int bits = layout.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail(Status::Invalid, std::to_string(bits) + " bits a pixel");

    // The colour masks of the usual header follow it.
    std::uint64_t maskBytes = 0;
    const std::uint32_t c = layout.compression;
    const bool rle = c == std::uint32_t(Compression::Rle8) || c == std::uint32_t(Compression::Rle4);
    // The empty branches are the accepted pairs of compression and depth. Top-down run-length
    // pictures fall through to the refusal, and DecodeRunLengths, which counts rows from the
    // bottom, relies on that.
    if (c == std::uint32_t(Compression::Rgb)) {
    } else if (c == std::uint32_t(Compression::Rle8) && bits == 8 && !layout.topDown) {
    } else if (c == std::uint32_t(Compression::Rle4) && bits == 4 && !layout.topDown) {
    } else if ((c == std::uint32_t(Compression::BitFields) || c == AlphaBitFields) &&
               (bits == 16 || bits == 32)) {
        // Larger headers hold the masks inside themselves; only after the 40-byte one do they take
        // room of their own and push the palette back.
        if (layout.headerSize == InfoHeaderSize)
            maskBytes = c == AlphaBitFields ? 16 : 12;
    } else {
        return Fail(Status::Invalid, "compression " + std::to_string(c) + " at " +
                                         std::to_string(bits) + " bits a pixel");
    }
    if (maskBytes > 0) {
        std::uint8_t m[16];
        if (headerEnd + maskBytes > size)
            return Fail(Status::CutOff, "the file ends inside its colour masks");
        if (!source.Read(headerEnd, m, std::size_t(maskBytes)))
            return Fail(Status::ReadError, "cannot read the colour masks");
        layout.masks = {U32(m), U32(m + 4), U32(m + 8), maskBytes == 16 ? U32(m + 12) : 0};
    }

    const std::uint64_t paletteStart = headerEnd + maskBytes;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        if (colourCount > most)
            return Fail(Status::Invalid, std::to_string(colourCount) + " colours at " +
                                             std::to_string(bits) + " bits a pixel");
        // Zero stands for the full palette, 256 entries at 8 bits. With at most 256 entries of at
        // most 4 bytes, the palette fits p.
        const std::uint32_t count = colourCount == 0 ? most : colourCount;
        const std::size_t entry = layout.headerSize == CoreHeaderSize ? 3 : 4;
        const std::size_t paletteBytes = count * entry;
        if (paletteStart + paletteBytes > size)
            return Fail(Status::CutOff, "the file ends inside its palette (" + Bytes(size) +
                                            " of " + std::to_string(paletteStart + paletteBytes) +
                                            ")");
        std::uint8_t p[256 * 4];
        if (!source.Read(paletteStart, p, paletteBytes))
            return Fail(Status::ReadError, "cannot read the palette");
        layout.palette.resize(count);
        for (std::uint32_t i = 0; i < count; ++i)
            layout.palette[i] = {p[i * entry], p[i * entry + 1], p[i * entry + 2]};
    }
    // A gap before the pixels is accepted, since they are read at pixelOffset and not right after
    // the headers.
    if (layout.pixelOffset < paletteStart)
        return Fail(Status::Invalid, "the pixels start inside the header");

    // The limit is on the decoded size, so the file's depth plays no part: a 1-bit picture grows
    // about 24-fold. 1920 x 1080 gives 5760 * 1080 = 6,220,800 bytes. The product fits 64 bits
    // even for the largest int width and height.
    const std::uint64_t rows24 = (std::uint64_t(layout.width) * 3 + 3) / 4 * 4 * layout.height;
    if (rows24 > MaxPixelBytes)
        return Fail(Status::TooLarge, "a picture of " + std::to_string(layout.width) + " x " +
                                          std::to_string(layout.height) + " pixels is too large");
    if (rle) {
        if (sizeImage == 0)
            return Fail(Status::Invalid, "compressed pixels of no declared size");
        // No run takes more than two bytes a pixel, and each row ends in two;
        // a larger declared size is no picture of this size, and is refused
        // before anything of it is read.
        const std::uint64_t most =
            (2 * std::uint64_t(layout.width) + 4) * std::uint64_t(layout.height) + 8;
        // A 4 x 2 picture may declare up to (8 + 4) * 2 + 8 = 32 bytes.
        if (sizeImage > most)
            return Fail(Status::Invalid,
                        Bytes(sizeImage) + " of compressed pixels for a picture of " +
                            std::to_string(layout.width) + " x " + std::to_string(layout.height));
        layout.pixelBytes = sizeImage;
    } else {
        // The header's own image size is ignored for uncompressed rows; stride and height settle
        // it.
        layout.pixelBytes = layout.fileStride() * std::uint64_t(layout.height);
    }
    if (layout.end() > MaxFileBytes)
        return Fail(Status::TooLarge,
                    "the pixels would end at byte " + std::to_string(layout.end()));
    if (layout.end() > size)
        return Fail(Status::CutOff, "the file is cut off: " + Bytes(size) + " of the " +
                                        std::to_string(layout.end()) + " its header declares");
    // Comes after the size checks, so OtherForm also means that the source's size reaches end();
    // DecodeWithQt sizes its buffer by that.
    if (!layout.ownForm())
        return Fail(Status::OtherForm, "compression " + std::to_string(c) + " at " +
                                           std::to_string(bits) + " bits a pixel");
    return {};
}

Result DecodeRows(Source &source, const Layout &layout, const Target &target)
{
    if (layout.compression == std::uint32_t(Compression::Rle8) ||
        layout.compression == std::uint32_t(Compression::Rle4))
        return DecodeRunLengths(source, layout, target);
    const std::uint64_t stride = layout.fileStride();
    const int height = layout.height;
    const auto row = [&](int fileRow) {
        // In a bottom-up file of 480 rows, file row 0 lands on y = 479.
        const int y = layout.topDown ? fileRow : height - 1 - fileRow;
        return target.bits + std::ptrdiff_t(y) * target.bytesPerLine;
    };
    // Each read brings the row's padding along, so the target's line needs room for it: at width 5
    // that is 16 bytes, not 15. On a shorter line the padding would run into the next one.
    if (layout.bitCount == 24 && target.bytesPerPixel == 3 &&
        std::uint64_t(target.bytesPerLine) >= stride) {
        // The file's rows are the bitmap's rows: read each in its place.
        std::vector<Source::Piece> pieces;
        pieces.resize(std::size_t(height));
        for (int i = 0; i < height; ++i)
            pieces[std::size_t(i)] = {row(i), std::size_t(stride)};
        if (!source.ReadPieces(layout.pixelOffset, pieces))
            return Fail(Status::ReadError, "cannot read the pixels");
        return {};
    }
    // Other forms go through a small buffer of whole rows.
    const std::uint64_t rowsPerChunk = std::max<std::uint64_t>(1, (64 << 10) / stride);
    std::vector<std::uint8_t> chunk(std::size_t(rowsPerChunk * stride));
    for (int first = 0; first < height;) {
        const int rows = int(std::min<std::uint64_t>(rowsPerChunk, std::uint64_t(height - first)));
        if (!source.Read(layout.pixelOffset + std::uint64_t(first) * stride, chunk.data(),
                         std::size_t(stride * std::uint64_t(rows))))
            return Fail(Status::ReadError, "cannot read the pixels");
        // stride / 3 can exceed the width: three 24-bit pixels take 9 bytes, padded to 12, which
        // makes 4 readable.
        for (int i = 0; i < rows; ++i)
            ConvertRow(layout, chunk.data() + std::size_t(i) * stride, row(first + i),
                       target.bytesPerPixel, int(stride / 3));
        first += rows;
    }
    return {};
}

} // namespace bmp
