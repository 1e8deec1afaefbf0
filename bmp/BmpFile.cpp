/*
 * Opens a BMP by its path and returns it as a QImage in the format asked for, or a failure with
 * its reason. ReadBmpFile wraps the open file in a FileSource, lets bmp::ReadLayout check the
 * headers, and then picks Decode or, for forms left to Qt, DecodeWithQt. One bmp::Result runs
 * through these steps: the decoder overwrites it, and its final status decides between picture and
 * failure.
 */
#include "BmpFile.h"

#include "BmpDecoder.h"
#include "UserFile.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include <sys/uio.h>
#include <unistd.h>

namespace {

// An open regular file; counts what it reads and keeps the first read error.
class FileSource : public bmp::Source
{
public:
    // Borrows fd and does not close it, so the file must stay open while the source is in use. The
    // size is taken as given and not asked for again.
    FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

    std::uint64_t Size() const override { return size_; }

    bool Read(std::uint64_t offset, void *to, std::size_t n) override
    {
        auto *p = static_cast<char *>(to);
        while (n > 0) {
            // pread may bring fewer bytes than asked, so the loop goes on from where it stopped.
            // It works at the given offset and leaves the file position alone.
            const ssize_t got = ::pread(fd_, p, n, off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                // A file that shrank under us reads as cut off.
                error = got < 0 ? errno : 0;
                return false;
            }
            bytesRead += std::uint64_t(got);
            p += got;
            offset += std::uint64_t(got);
            n -= std::size_t(got);
        }
        return true;
    }

    bool ReadPieces(std::uint64_t offset, const std::vector<Piece> &pieces) override
    {
        // Many rows a call; a short read finishes row by row.
        std::vector<iovec> group;
        for (std::size_t first = 0; first < pieces.size();) {
            // preadv refuses more than IOV_MAX pieces a call; with a limit of 1024, 2500 rows go
            // as 1024, 1024 and 452.
            const std::size_t count = std::min<std::size_t>(IOV_MAX, pieces.size() - first);
            group.clear();
            std::size_t total = 0;
            for (std::size_t i = first; i < first + count; ++i) {
                group.push_back({pieces[i].to, pieces[i].n});
                total += pieces[i].n;
            }
            ssize_t got;
            do
                got = ::preadv(fd_, group.data(), int(count), off_t(offset));
            while (got < 0 && errno == EINTR);
            if (got > 0)
                bytesRead += std::uint64_t(got);
            // This covers errors as well as short reads: the group is read again from its first
            // piece through Read, which sets error if it fails too.
            if (got != ssize_t(total)) {
                std::uint64_t at = offset;
                for (std::size_t i = first; i < first + count; ++i) {
                    if (!Read(at, pieces[i].to, pieces[i].n))
                        return false;
                    at += pieces[i].n;
                }
            }
            offset += total;
            first += count;
        }
        return true;
    }

    // The errno of a failed read, or 0 when the file ended early; it has a meaning only after a
    // read returned false.
    int error = 0;
    std::uint64_t bytesRead = 0;

private:
    int fd_;
    std::uint64_t size_;
};

// OtherForm needs no case of its own: DecodeWithQt replaces it with its own outcome before the
// status gets here.
BmpFileResult::Failure FailureOf(bmp::Status status)
{
    switch (status) {
    case bmp::Status::NotBmp:
        return BmpFileResult::NotBmp;
    case bmp::Status::CutOff:
        return BmpFileResult::CutOff;
    case bmp::Status::TooLarge:
        return BmpFileResult::TooLarge;
    case bmp::Status::ReadError:
        return BmpFileResult::CannotOpen;
    default:
        return BmpFileResult::Invalid;
    }
}

// The picture of a layout our decoder knows, decoded into its rows.
QImage Decode(FileSource &source, const bmp::Layout &layout, QImage::Format format,
              bmp::Result &result)
{
    // DecodeRows can write these two formats itself; for others the picture is decoded as BGR888
    // and converted at the end.
    const bool direct = format == QImage::Format_BGR888 || format == QImage::Format_RGB32;
    QImage image(layout.width, layout.height, direct ? format : QImage::Format_BGR888);
    if (image.isNull()) {
        result = {bmp::Status::TooLarge, "no memory for the picture"};
        return {};
    }
    // QImage pads its lines to four bytes as BMP does, so a 24-bit picture bound for BGR888 is
    // read straight into these rows.
    const bmp::Target target{image.bits(), image.bytesPerLine(),
                             image.format() == QImage::Format_RGB32 ? 4 : 3};
    result = bmp::DecodeRows(source, layout, target);
    if (result.status != bmp::Status::Ok)
        return {};
    return direct ? image : image.convertToFormat(format);
}

// A form ours leaves to Qt: it gets exactly the bytes the header declares.
QImage DecodeWithQt(FileSource &source, const bmp::Layout &layout, QImage::Format format,
                    bmp::Result &result)
{
    // ReadLayout has held end() to MaxFileBytes and to the file's size, which bounds this
    // allocation. The bytes can start uninitialized because Read fills them all or fails.
    QByteArray bytes(qsizetype(layout.end()), Qt::Uninitialized);
    if (!source.Read(0, bytes.data(), std::size_t(bytes.size()))) {
        result = {bmp::Status::ReadError, "cannot read the picture"};
        return {};
    }
    // The buffer works on bytes itself, not on a copy, so bytes has to outlive the reading.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // Holds Qt to the format named above instead of letting it choose by content.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        result = {bmp::Status::Invalid, reader.errorString().toStdString()};
        return {};
    }
    // Clears the OtherForm that led here; ReadBmpFile would otherwise report a failure in spite of
    // the picture.
    result = {};
    return image.convertToFormat(format);
}

} // namespace

BmpFileResult ReadBmpFile(const QByteArray &nativePath, const BmpFileOptions &options)
{
    BmpFileResult out;
    // Sets only the failure and its reason; what out already holds, such as fileSize or error,
    // goes back with them.
    const auto fail = [&out](BmpFileResult::Failure failure, std::string reason) {
        out.failure = failure;
        out.reason = std::move(reason);
        return out;
    };
    // Has to live as long as source, which reads through its descriptor.
    const RegularFile file(nativePath, options.largestFile);
    out.fileSize = file.size();
    switch (file.failure()) {
    case RegularFile::None:
        break;
    case RegularFile::CannotOpen:
        out.error = file.error();
        return fail(BmpFileResult::CannotOpen, std::strerror(out.error));
    case RegularFile::NotRegular:
        return fail(BmpFileResult::NotRegular, "not a regular file");
    case RegularFile::TooLarge:
        return fail(BmpFileResult::TooLarge, "a file of " + std::to_string(out.fileSize) +
                                                 " bytes is larger than any picture");
    }

    FileSource source(file.fd(), out.fileSize);
    bmp::Layout layout;
    bmp::Result result = bmp::ReadLayout(source, layout);
    if (result.status == bmp::Status::Ok)
        out.image = Decode(source, layout, options.format, result);
    else if (result.status == bmp::Status::OtherForm)
        out.image = DecodeWithQt(source, layout, options.format, result);
    // Set before the failures are sorted out, so a failed read reports its count too.
    out.bytesRead = source.bytesRead;
    if (result.status == bmp::Status::ReadError) {
        if (source.error == 0) // the file shrank while it was read
            return fail(BmpFileResult::CutOff, "the file is cut off");
        out.error = source.error;
        return fail(BmpFileResult::CannotOpen, std::strerror(out.error));
    }
    if (result.status != bmp::Status::Ok)
        return fail(FailureOf(result.status), result.reason);
    return out;
}
