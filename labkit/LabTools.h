#pragma once

// What a lab's main window holds beside its pages: the session's book, made at start, and the
// windows its function keys open, each made on its key's first press.

#include "KeyWindow.h"

class TLineScope;
namespace workbook {
class TProtocolWindow;
class Workbook;
} // namespace workbook

struct LabTools {
    // F2: the line scope.
    KeyWindow<TLineScope> *Scope = nullptr;
    // What F5 records into.
    workbook::Workbook *Book = nullptr;
    // F3: the protocol window.
    KeyWindow<workbook::TProtocolWindow> *Protocol = nullptr;
};
