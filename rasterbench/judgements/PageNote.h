#pragma once

// A line shown for a while over the top right corner of a page's options: what F5 recorded, or
// why it recorded nothing. A label of the window, not a tool tip, whose popup window could take
// the next key.

#include <QLabel>
#include <QTimer>

namespace workbook {

class PageNote : public QLabel
{
public:
    explicit PageNote(QWidget *window);
    // Shows `text` over the top right corner of `over` (a widget of the same window).
    void Show(const QString &text, QWidget *over);

private:
    QTimer hide_;
};

} // namespace workbook
