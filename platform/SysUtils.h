#pragma once

#include <QString>
#include <Qt>

#include <exception>
#include <functional>
#include <string>

class QObject;
using TObject = QObject;
// An event handler: every handler takes the object that raised it.
using TNotifyEvent = std::function<void(TObject *Sender)>;
// A mouse button going down or up at (X, Y) of the control.
using TMouseEvent = std::function<void(TObject *Sender, Qt::MouseButton Button,
                                       Qt::KeyboardModifiers Shift, int X, int Y)>;

// The programs' failure model: an operation that fails raises an Exception;
// the handler ends there and the application's error box shows Message.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const QString &Message() const { return message_; }
    const char *what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// A text that is not a whole number.
class EConvertError : public Exception
{
    using Exception::Exception;
};
// An index outside a list.
class EListError : public Exception
{
    using Exception::Exception;
};
// A file that cannot be opened.
class EFOpenError : public Exception
{
    using Exception::Exception;
};
// A file that opens but holds no picture we can read.
class EInvalidGraphic : public Exception
{
    using Exception::Exception;
};

// An optional sign and decimal digits within 32 bits; anything else, the empty
// text included, raises EConvertError "'<text>' is not a valid integer value".
int StrToInt(const QString &text);
QString IntToStr(int value);
// The shortest general form with up to 15 significant digits and the user's
// decimal separator (2.5 is "2,5" under a comma locale).
QString FloatToStr(double value);

// A text quoted in a message, cut to at most `most` characters: a longer one
// keeps its start and ends in "…", so a field of a megabyte from a file makes
// a box of one line.
QString Excerpt(const QString &text, int most = 40);

// The system's text for an error number ("No such file or directory").
QString SysErrorMessage(int error);

// Raises the list index error "List index out of bounds (<index>)".
[[noreturn]] void ListIndexError(int index);
