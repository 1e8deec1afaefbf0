#pragma once

// A file the user names (in an open dialog, a folder of pictures), read only
// when it is a regular file no larger than a stated limit. The name is opened
// without blocking, so a pipe with no writer opens at once and is refused, as
// a device such as /dev/zero is; the size is checked before a byte is read.
// The picture reader and the whole-file reader share it.

#include <QByteArray>
#include <QString>

#include <cstdint>

class RegularFile
{
public:
    enum Failure {
        None,
        CannotOpen, // missing, a folder, no permission: see error()
        NotRegular, // a device, a pipe, a socket
        TooLarge,   // larger than the limit
    };

    RegularFile(const QByteArray &nativePath, std::uint64_t largest);
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    Failure failure() const { return failure_; }
    int error() const { return error_; } // errno of CannotOpen (EISDIR for a folder)
    int fd() const { return fd_; }       // open for reading while failure() is None
    std::uint64_t size() const { return size_; }

private:
    int fd_ = -1;
    Failure failure_ = None;
    int error_ = 0;
    std::uint64_t size_ = 0;
};

struct UserFileBytes {
    QByteArray bytes;
    // Empty when the file was read; otherwise why not, in Russian, naming the file:
    // "Не удалось открыть файл "<name>": <reason>."
    QString error;
};

// The whole of a regular file of at most `largest` bytes. Running out of
// memory reads as a file too large, never as a crash.
UserFileBytes ReadUserFile(const QString &fileName, std::uint64_t largest);

// A size for people: "512 Б", "3 КБ", "1,5 МБ", "2 ГБ".
QString SizeText(std::uint64_t bytes);
